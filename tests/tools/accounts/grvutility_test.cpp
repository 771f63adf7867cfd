// The GRV print utility as a user reaches it: a supplier invoice of the
// demo selected in the creditor statement, "Print GRV", and each of the nine
// prints making its document over the invoice's voucher (rows checked
// against the voucher's tables read directly); a print that finds nothing
// says on the status bar what it did not find.
#include "support/GrvPrintRuns.h"

#include "core/SysFuncGlobal.h"
#include "core/ui/ModalRunner.h"
#include "tools/accounts/TfrmCRD103.h"
#include "tools/stock/TfrmSTK299A.h"

#include <functional>
#include <memory>

namespace {

class GrvUtility : public GrvPrintRunsTest {
protected:
    void SetUp() override {
        GrvPrintRunsTest::SetUp();
        // The VAT rate the log-in loads (the claim sheet reads it).
        acc_SetParameter("CO", 1, "15");
    }
    struct Invoice {
        QString account, docNo, branch;
        int grvNo = 0;
    };
    // A supplier's latest invoice of the demo that names a voucher; with
    // `before` its latest of an earlier period.
    static Invoice invoice(const QString& account, bool before = false) {
        const QStringList rows = query("SELECT DocNo, SourceBranch, GRVNo FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDINV' AND GRVNo > 0 AND "
                                       "Account = " + sg_Quoted(account) + (before ? " AND AP < 113" : "") + " ORDER BY TranDate DESC, RecID DESC");
        if (rows.isEmpty()) return {};
        const QStringList c = rows.first().split('|');
        return {account, c[0], c[1], c[2].toInt()};
    }
    static QString keys(const Invoice& i) {
        return " CO = '01' AND Branch = " + sg_Quoted(i.branch) + " AND TxTp = 'STKGRV' AND GRVNo = " + QString::number(i.grvNo);
    }
    // The utility opened from the invoice's row of the creditor statement;
    // `work` runs while it is open.
    void fromStatement(const Invoice& inv, const std::function<void(TfrmSTK299A&)>& work) {
        gRetText[1] = inv.account;
        gRetText[2] = "opened from a report";
        gRetInteger[11] = 101;
        gRetInteger[12] = 113;
        TfrmCRD103 statement;
        statement.FormShow();
        int row = -1;
        for (int r = 0; r < statement.RowCount(); ++r)
            if (statement.Value(r, "DocNo").toString() == inv.docNo && statement.Value(r, "TxTp").toString() == "CRDINV") row = r;
        ASSERT_GE(row, 0) << inv.docNo.toStdString() << " is not on the statement";
        ASSERT_TRUE(statement.SelectRow(row));
        bool opened = false;
        sg_SetModalRunner(sg_ModalRunnerFor<TfrmSTK299A>([&](TfrmSTK299A& f) {
            opened = true;
            f.FormShow();
            work(f);
        }));
        statement.PrintGRV();
        sg_SetModalRunner({});
        EXPECT_TRUE(opened) << "Print GRV opened no utility";
    }
    static int rowsOf(const PrintRun& run) {
        int n = 0;
        for (const brt::db::ResultSet& rs : run.data) n += rs.rowCount();
        return n;
    }
};

TEST_F(GrvUtility, EveryPrintOfAnInvoicesVoucherMakesItsDocument) {
    for (const Invoice& inv : {invoice("CAP001"), invoice("ABR001")}) {
        SCOPED_TRACE(inv.account.toStdString() + " " + inv.docNo.toStdString());
        ASSERT_GT(inv.grvNo, 0) << "the demo has an invoice of " << inv.account.toStdString() << " with a voucher";
        const int lines = int(number("SELECT COUNT(*) FROM STKGRVDetl WHERE" + keys(inv)));
        const int scans = int(number("SELECT COUNT(*) FROM STKGRVDScan WHERE" + keys(inv)));
        // The open sales-order lines of the branch that wait for the voucher's items.
        const int waiting = int(number(
            "SELECT COUNT(*) FROM STKGRVDetl G INNER JOIN ORDDetails D ON D.CO = G.CO AND D.StockCode = G.StockCode AND D.LinkCode = G.LinkCode "
            "INNER JOIN ORDHeader O ON O.CO = D.CO AND O.Branch = D.Branch AND O.TxTp = D.TxTp AND O.DocNo = D.DocNo WHERE G." +
            keys(inv).trimmed().replace(" AND ", " AND G.") + " AND D.Branch = " + sg_Quoted(gDebtorBranch) +
            " AND D.TxTp = 'DEBSOR' AND O.Status <> '9' AND D.QtyBalance > 0"));
        ASSERT_GT(lines, 0) << "the voucher has lines";
        ASSERT_EQ(scans, lines) << "each line was scanned";
        struct Print {
            const char* key;
            const char* templ;
            int dataRows;  // -1: some
        } prints[] = {
            {"F2", "STK299A", -1},  {"F3", "STK299B", -1}, {"F4", "STK299C", -1}, {"F5", "STK299D", -1}, {"F6", "STK299E", -1},
            {"F7", "STK299H", -1},  {"F8", "STK299I", scans}, {"F9", "STK299J", -1}, {"F11", "STK299K", waiting},
        };
        if (inv.account == "CAP001") {
            EXPECT_GT(waiting, 0) << "customers wait for an item of the voucher";
        }
        fromStatement(inv, [&](TfrmSTK299A& f) {
            EXPECT_TRUE(f.SizeItemsShown());
            for (const Print& p : prints) {
                SCOPED_TRACE(p.key);
                runs.clear();
                EXPECT_TRUE(f.Print(p.key)) << f.StatusText().toStdString();
                ASSERT_EQ(runs.size(), 1u) << "one document";
                EXPECT_EQ(runs[0].repName, p.templ);
                EXPECT_EQ(runs[0].docNo, QString::number(inv.grvNo));
                if (p.dataRows < 0) {
                    EXPECT_GT(rowsOf(runs[0]), 0) << "the document has rows";
                } else {
                    ASSERT_FALSE(runs[0].data.empty());
                    EXPECT_EQ(runs[0].data[0].rowCount(), p.dataRows);
                }
                EXPECT_EQ(f.StatusText(), "");
            }
        });
        // The receiving sheet and the full report list the voucher's lines.
        runs.clear();
        fromStatement(inv, [&](TfrmSTK299A& f) { ASSERT_TRUE(f.Print("F9")); });
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_GE(runs[0].data.size(), 2u);
        EXPECT_EQ(runs[0].data[1].rowCount(), lines);
        EXPECT_FALSE(workTablesLeft());
    }
}

// The documents themselves: each print of the invoice's voucher written to
// a PDF whose text carries the voucher and its first line's item.
TEST_F(GrvUtility, EachPrintOfTheInvoicesVoucherReadsBackFromItsPdf) {
    const Invoice inv = invoice("CAP001");
    ASSERT_GT(inv.grvNo, 0);
    const QString item = query("SELECT StockCode FROM STKGRVDetl WHERE" + keys(inv) + " ORDER BY [LineNo]").value(0);
    // Every open order of the branch that waits for an item of the voucher.
    const QStringList waitingFor =
        query("SELECT D.DocNo FROM ORDDetails D INNER JOIN ORDHeader O ON O.CO = D.CO AND O.Branch = D.Branch AND O.TxTp = D.TxTp AND "
              "O.DocNo = D.DocNo INNER JOIN STKGRVDetl G ON G.CO = D.CO AND G.StockCode = D.StockCode AND G.LinkCode = D.LinkCode WHERE G." +
              keys(inv).trimmed().replace(" AND ", " AND G.") + " AND D.Branch = " + sg_Quoted(gDebtorBranch) +
              " AND D.TxTp = 'DEBSOR' AND O.Status <> '9' AND D.QtyBalance > 0");
    ASSERT_FALSE(waitingFor.isEmpty()) << "an open order waits for " << item.toStdString();
    toPdf();
    fromStatement(inv, [&](TfrmSTK299A& f) {
        for (const char* key : {"F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F11"}) {
            SCOPED_TRACE(key);
            pdf.clear();
            ASSERT_TRUE(f.Print(key)) << runError.toStdString() << " " << f.StatusText().toStdString();
            ASSERT_FALSE(pdf.isEmpty());
            const QString text = acc_PdfText(pdf);
            EXPECT_TRUE(text.contains(QString::number(inv.grvNo))) << "the voucher's number:\n" << text.toStdString();
            // The sheets of the voucher's lines name its item; the recon
            // and claim sheets are the voucher's totals, the orders sheet
            // names the order that waits.
            if (QString(key) == "F11") {
                for (const QString& order : waitingFor) EXPECT_TRUE(text.contains(order)) << order.toStdString() << "\n" << text.toStdString();
            } else if (QString(key) != "F4" && QString(key) != "F5") {
                EXPECT_TRUE(text.contains(item)) << text.toStdString();
            }
        }
    });
}

// A print that finds nothing of the voucher to print ends without a
// report, and says on the status bar what it did not find. The voucher
// loses its rows case by case: its scans, its lines, its supplier, its
// header.
TEST_F(GrvUtility, APrintWithNothingToPrintSaysWhatItDidNotFind) {
    const Invoice inv = invoice("CAP001");
    ASSERT_GT(inv.grvNo, 0);
    struct Case {
        const char* gone;  // the table whose rows of the voucher go before the case; "" none
        const char* key;
        const char* said;  // "" the print comes out
    } cases[] = {
        {"STKGRVDScan", "F8", "No GRV SCAN Details Found"},
        {"", "F7", "No GRV Details Records Found"},
        {"", "F2", ""},
        {"STKGRVDetl", "F2", "No GRV Details Records Found"},
        {"", "F3", "No GRV Details Records Found"},
        {"", "F6", "No GRV Details Records Found"},
        {"", "F9", "No GRV Details Records Found"},
        {"", "F11", "No GRV Detail Found"},
        {"", "F4", ""},  // the recon sheet and the claim sheet read the header
        {"", "F5", ""},
        {"CRDMaster", "F4", "No CREDITOR Master Record Found"},
        {"", "F5", "No CREDITOR Master Record Found"},
        {"STKGRVHead", "F2", "No GRV Header Record Found"},
        {"", "F7", "No GRV Header Record Found"},
    };
    // The demo's invoices of earlier periods name vouchers of a header
    // alone: those prints that need lines say so.
    const Invoice older = invoice("CAP001", true);
    ASSERT_GT(older.grvNo, 0);
    fromStatement(older, [&](TfrmSTK299A& f) {
        EXPECT_FALSE(f.Print("F2"));
        EXPECT_EQ(f.StatusText(), "No GRV Details Records Found");
        EXPECT_TRUE(f.Print("F4")) << "the recon sheet of the voucher's header";
        EXPECT_EQ(f.StatusText(), "");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gone) + " " + c.key);
        if (QString(c.gone) == "CRDMaster") gData.Brantel.Execute("DELETE FROM CRDMaster WHERE CO = '01' AND Account = " + sg_Quoted(inv.account));
        else if (*c.gone) gData.Brantel.Execute(QString("DELETE FROM %1 WHERE").arg(c.gone) + keys(inv));
        const double before = number("SELECT COUNT(*) FROM SYSPrintAudit WHERE TxTp = 'STKGRV'");
        TfrmSTK299A f;
        f.xAccount = inv.account;
        f.xTxTp = "STKGRV";
        f.xBranch = inv.branch;
        f.xGRVNo = inv.grvNo;
        f.FormShow();
        runs.clear();
        EXPECT_EQ(f.Print(c.key), !*c.said);
        EXPECT_EQ(f.StatusText(), c.said);
        if (*c.said) {
            // The message panel (drawn at 8 points after its icon) holds it whole.
            f.show();
            QFont small = f.StatusBar().font();
            small.setPointSize(8);
            EXPECT_GE(f.StatusBar().panelRect(1).width(), 30 + QFontMetrics(small).horizontalAdvance(c.said));
        }
        EXPECT_EQ(runs.size(), *c.said ? 0u : 1u);
        if (*c.said) {
            EXPECT_EQ(number("SELECT COUNT(*) FROM SYSPrintAudit WHERE TxTp = 'STKGRV'"), before) << "nothing printed, nothing audited";
        }
    }
}

TEST_F(GrvUtility, ARowWithoutAGrvSaysSoAndOpensNothing) {
    // The demo's latest payment and opening line of a supplier with invoices.
    const QStringList pay = query("SELECT DocNo FROM CRDTxans WHERE CO = '01' AND Account = 'CAP001' AND AP BETWEEN 101 AND 113 AND "
                                  "TxTp NOT IN ('CRDINV', 'CRDDBN') ORDER BY TranDate DESC, RecID DESC");
    ASSERT_FALSE(pay.isEmpty()) << "CAP001 has a payment or journal on its statement";
    gRetText[1] = "CAP001";
    gRetText[2] = "opened from a report";
    gRetInteger[11] = 101;
    gRetInteger[12] = 113;
    TfrmCRD103 statement;
    statement.FormShow();
    bool opened = false;
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmSTK299A>([&](TfrmSTK299A&) { opened = true; }));
    int row = -1, opening = -1;
    for (int r = 0; r < statement.RowCount(); ++r) {
        if (statement.Value(r, "DocNo").toString() == pay.first().split('|').first()) row = r;
        if (statement.Value(r, "TxanRecID").toInt() == 0) opening = r;
    }
    ASSERT_GE(row, 0);
    ASSERT_TRUE(statement.SelectRow(row));
    const QString txTp = statement.Value(row, "TxTp").toString();
    statement.PrintGRV();
    EXPECT_EQ(statement.StatusText(), "No GRV to Print for : [" + txTp + "] - " + pay.first().split('|').first() +
                                          " : only a Supplier Invoice or Debit Note has one");
    if (opening >= 0) {
        ASSERT_TRUE(statement.SelectRow(opening));
        statement.PrintGRV();
        EXPECT_EQ(statement.StatusText(), "Opening Balance Line.... Please select a Transaction Line");
    }
    sg_SetModalRunner({});
    EXPECT_FALSE(opened) << "no utility for a row without a GRV";
}

}  // namespace
