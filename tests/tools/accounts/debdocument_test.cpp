// The debtor document view: what it shows of a sale and of a payment, who
// may correct it, and the correction of its static details as a table of
// cases, each read back from the header, the debtor transaction, the lines,
// the ledger lines, the aged balances and the audit rows by plain queries.
#include "support/AccountsFixture.h"

#include "core/SysFuncGlobal.h"
#include "core/SysLoadCombo.h"
#include "core/SysServerDate.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridModel.h"
#include "tools/ToolForms.h"
#include "tools/accounts/TfrmDEB105.h"
#include "tools/accounts/TfrmDEB108.h"
#include "tools/accounts/ToolFormParts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace {

// The fixture picks one sale of period 113 straight from the tables, opens it in the window and
// reads it back with its own queries, so the expected values do not come from the form under test.
// SetUp fills docNo, account and trace for each test, and the helpers build their WHERE clauses
// from them.
class DebtorDocument : public AccountsTest {
protected:
    // More than one detail line is asked for because the heading test turns the first line into a
    // heading and checks that the second is not one. A GLTrace above 0 gives the ledger line
    // checks a trace to look up.
    void SetUp() override {
        AccountsTest::SetUp();
        // A sale of the open period with lines and ledger lines.
        const QStringList pick =
            query("SELECT h.DocNo, h.Account, t.GLTrace FROM DOCHeader h JOIN DEBTxan t ON t.CO = h.CO AND t.Branch = h.Branch AND "
                  "t.Account = h.Account AND t.TxTp = h.TxTp AND t.DocNo = h.DocNo WHERE h.CO = '01' AND h.TxTp = 'POSASL' AND h.AP = 113 "
                  "AND t.GLTrace > 0 AND (SELECT COUNT(*) FROM DOCDetails d WHERE d.CO = h.CO AND d.TxTp = h.TxTp AND d.DocNo = h.DocNo) > 1 "
                  "ORDER BY h.RecID");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty document number.
        ASSERT_FALSE(pick.isEmpty());
        // A row comes back as one string with its columns joined by '|' in the order of the
        // SELECT, so p[0] is DocNo, p[1] Account and p[2] GLTrace.
        const QStringList p = pick.first().split('|');
        docNo = p[0];
        account = p[1];
        trace = p[2];
    }
    // The document reaches the form through the global return variables. They are cleared first so
    // that nothing of an earlier open stays in them, and filled before the form is built and
    // FormShow is called by hand.
    std::unique_ptr<TfrmDEB108> open(const QString& txTp, const QString& doc, const QString& acc) {
        sg_ClearReturnVars(QString());
        gRetText[1] = acc;
        gRetText[2] = "name";
        gRetText[3] = doc;
        gRetText[4] = txTp;
        auto f = std::make_unique<TfrmDEB108>();
        f->FormShow();
        return f;
    }
    std::unique_ptr<TfrmDEB108> sale() { return open("POSASL", docNo, account); }
    // Names neither branch nor account: a query that needs one of them appends its own condition,
    // as ledger() does with the account.
    QString docWhere() const { return " WHERE CO = '01' AND TxTp = 'POSASL' AND DocNo = " + sg_Quoted(docNo); }
    QStringList header(const QString& columns) const { return query("SELECT " + columns + " FROM DOCHeader" + docWhere()); }
    QStringList ledger(const QString& columns) const {
        return query("SELECT " + columns + " FROM DEBTxan" + docWhere() + " AND Account = " + sg_Quoted(account));
    }
    // The audit rows keep the document number in StockCode. The order by RecID lets a test take
    // the rows added since a count with mid().
    QStringList audits() const {
        return query("SELECT FieldName, OldText, NewText FROM SYSAudit WHERE FormCode = 'DEB108' AND StockCode = " + sg_Quoted(docNo) +
                     " ORDER BY RecID");
    }
    // Takes the first row unasked, so the period must exist for company 01; the tests ask for 112
    // and 113.
    static QString periodStart(int ap) { return query("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = " + QString::number(ap)).first(); }
    // The trace's lines net to nothing.
    double traceNet() const {
        // Sums the whole trace, whatever document a line belongs to, because the debits and
        // credits only have to balance over all of it.
        return cents(number("SELECT SUM(Debit) - SUM(Credit) FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + trace));
    }
    QString docNo, account, trace;
};

TEST_F(DebtorDocument, ASaleShowsItsHeaderAndLines) {
    auto f = sale();
    const QStringList h = header("Reference, TotalIncl, Paid, Balance, RecID, SalesRep").first().split('|');
    EXPECT_EQ(f->Field("Reference"), h[0]);
    // The window shows formatted money while the query returns the bare number, so the expected
    // value goes through acc_Money first.
    EXPECT_EQ(f->Field("Total Incl."), acc_Money(h[1].toDouble()));
    EXPECT_EQ(f->Field("Paid Amount"), acc_Money(h[2].toDouble()));
    EXPECT_EQ(f->Field("Balance"), acc_Money(h[3].toDouble()));
    EXPECT_EQ(f->sHdrRecID, h[4].toInt());
    // The header holds what the debtor transaction holds.
    EXPECT_EQ(ledger("PaidAmount, Balance").first(), QStringList({h[2], h[3]}).join('|'));
    // A sale shows page 1, hides page 2 and opens on page 1; the payment test expects the two
    // pages the other way round and page 0 in front.
    EXPECT_TRUE(f->PageShown(1));
    EXPECT_FALSE(f->PageShown(2));
    EXPECT_EQ(f->CurrentPage(), 1);
    // LineNo stands in brackets because LINENO is a reserved word in Transact-SQL. The order
    // matters, as row r of the grid is compared with row r of this list.
    const QStringList lines =
        query("SELECT StockCode, Quantity, LineTotalExcl FROM DOCDetails" + docWhere() + " AND Branch = '01' ORDER BY [LineNo]");
    const BrtGrid& g = f->Lines();
    // Fatal on a difference, because the loop below uses one index for both the grid and the list.
    ASSERT_EQ(g.filteredRowCount(), lines.size());
    for (int r = 0; r < lines.size(); ++r)
        EXPECT_EQ(QStringList({g.cellValue(r, "StockCode").toString(), g.cellValue(r, "Quantity").toString(),
                               g.cellValue(r, "LineTotalExcl").toString()})
                      .join('|'),
                  lines[r]);
    // The window opens for viewing: no Save and locked fields until UpdateDetails is called,
    // though the utilities are offered to this user.
    EXPECT_FALSE(f->SaveShown());
    EXPECT_TRUE(f->UtilitiesShown());
    EXPECT_FALSE(f->Editable("Reference"));
}

TEST_F(DebtorDocument, APaymentShowsItsAllocationsAndHeadingLinesAreInverted) {
    // The payment is looked up on its own, in whatever period it lies, since the fixture's pick is
    // a sale.
    const QStringList pay = query("SELECT DocNo, Account FROM DOCHeader WHERE CO = '01' AND TxTp = 'DEBPMT' ORDER BY RecID");
    ASSERT_FALSE(pay.isEmpty());
    auto f = open("DEBPMT", pay.first().section('|', 0, 0), pay.first().section('|', 1, 1));
    EXPECT_FALSE(f->PageShown(1));
    EXPECT_TRUE(f->PageShown(2));
    EXPECT_EQ(f->CurrentPage(), 0);
    EXPECT_EQ(f->Allocations().filteredRowCount(),
              int(number("SELECT COUNT(*) FROM DOCDetails WHERE CO = '01' AND Branch = '01' AND TxTp = 'DEBPMT' AND DocNo = " +
                         sg_Quoted(pay.first().section('|', 0, 0)))));
    // A line of stock type "H" is drawn white on black.
    gData.Brantel.Execute("UPDATE DOCDetails SET StockType = 'H' WHERE CO = '01' AND TxTp = 'POSASL' AND DocNo = " + sg_Quoted(docNo) +
                          " AND [LineNo] = (SELECT MIN([LineNo]) FROM DOCDetails WHERE CO = '01' AND TxTp = 'POSASL' AND DocNo = " +
                          sg_Quoted(docNo) + ")");
    // Opened only after the UPDATE, so the window reads the changed line. The lowest LineNo was
    // marked, which makes it row 0; row 1 must then carry no background at all.
    auto s = sale();
    const GridDataModel* m = s->Lines().dataModel();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
    // Not on file.
    auto none = open("POSASL", "NOSUCHDOC", account);
    EXPECT_EQ(none->StatusText(), "Document NOT Found");
    // With no document found there is nothing to correct, so the switch to editing is refused as
    // well.
    EXPECT_FALSE(none->UpdateDetails());
}

TEST_F(DebtorDocument, OnlyAUserWithTheRightCorrects) {
    // The login comes before the window is opened, so that the window works with this user's
    // rights from the start.
    logIn("01", "CASH1", "CASH");
    auto f = sale();
    EXPECT_FALSE(f->UtilitiesShown());
    // UpdateDetails and Save are called directly: each must refuse by itself and not rely on the
    // hidden utilities.
    EXPECT_FALSE(f->UpdateDetails());
    EXPECT_FALSE(f->Save());
    EXPECT_TRUE(audits().isEmpty());
}

// Each correction: what is refused and why, or what it writes.
TEST_F(DebtorDocument, CorrectionsAsATableOfCases) {
    // Holds the document's own date, not the current day. No case that saves changes the date, so
    // it must read the same at the end.
    const QString today = header("TranDate").first();
    const QString stamps = header("DTODate, DTOTime, ServerDate").first();
    // Used for the negative balance case: with an amount of 100 it types 110 and -10, which still
    // add up to 100, so only the sign is left to refuse.
    const double amount = ledger("Amount").first().toDouble();
    const struct {
        const char* what;
        QString reference, date, paid, balance;
        // The answer given to the question Save asks before it writes.
        bool answer;
        const char* refusal;  // "" when it saves
    } cases[] = {
        {"a date in no period", "X", "2099/01/01", "", "", true, "The Doc.Date is in NO Period"},
        {"a date of a closed period", "X", periodStart(112), "", "", true, "The Period of the Doc.Date is NOT OPEN"},
        {"not a date", "X", "2026/13/45", "", "", true, "Doc.Date : [2026/13/45] is NOT a valid Date"},
        {"paid and balance not the amount", "X", "", acc_Money(1), acc_Money(1), true, "Paid Amount + Balance MUST EQUAL"},
        {"a negative balance", "X", "", acc_Money(amount + 10), acc_Money(-10), true, "Balance CANNOT BE Negative"},
        {"answered No", "NOT WRITTEN", "", "", "", false, ""},
        {"the reference only", "REF-NEW", "", "", "", true, ""},
    };
    // Each case opens a new window on the same document. Only the last one saves, so the earlier
    // ones all start from the same stored values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = header("Reference, TranDate, Paid, Balance");
        const int auditsBefore = audits().size();
        auto f = sale();
        ASSERT_TRUE(f->UpdateDetails());
        EXPECT_TRUE(f->Editable("Reference"));
        EXPECT_TRUE(f->SaveShown());
        f->SetField("Reference", c.reference);
        // An empty string in the table means that the field keeps what the window loaded, not that
        // it is blanked.
        if (!c.date.isEmpty()) f->SetField("Doc.Date", c.date);
        if (!c.paid.isEmpty()) f->SetField("Paid Amount", c.paid);
        if (!c.balance.isEmpty()) f->SetField("Balance", c.balance);
        sg_SetRecordedAnswer(c.answer);
        const bool saved = f->Save();
        // The recorded answer outlives the call, so it is put back to Yes at once; otherwise a
        // later save would be answered No.
        sg_SetRecordedAnswer(true);
        // "answered No" has no refusal text and still must not save, so both the answer and the
        // refusal decide.
        EXPECT_EQ(saved, c.answer && !*c.refusal);
        // Only the start is compared, because a message may go on with details such as the
        // document's amount.
        if (*c.refusal) { EXPECT_TRUE(f->StatusText().startsWith(QLatin1String(c.refusal))) << f->StatusText().toStdString(); }
        if (!saved) {
            EXPECT_EQ(header("Reference, TranDate, Paid, Balance"), before);
            EXPECT_EQ(audits().size(), auditsBefore);
            continue;
        }
        EXPECT_EQ(header("Reference").first(), c.reference);
        EXPECT_EQ(ledger("Reference").first(), c.reference);
        // Exactly one new audit row is expected, with field, old text and new text, for instance
        // "Reference|R1|REF-NEW" if the old reference was R1.
        EXPECT_EQ(audits().mid(auditsBefore), QStringList{"Reference|" + before.first().section('|', 0, 0) + "|" + c.reference});
        EXPECT_FALSE(f->SaveShown());
        EXPECT_FALSE(f->Editable("Reference"));
    }
    // The creation stamps stay.
    EXPECT_EQ(header("DTODate, DTOTime, ServerDate").first(), stamps);
    EXPECT_EQ(header("TranDate").first(), today);
}

// A malformed amount in the window: refused on the status bar, naming the
// field, which keeps the text and the focus; nothing is written.
TEST_F(DebtorDocument, MalformedAmountsKeepTheirTextAndWriteNothing) {
    const QString before = header("Paid, Balance, Reference").first();
    for (const char* field : {"Paid Amount", "Balance"})
        for (const char* text : {"nan", "inf", "abc", "-5", "1e308"}) {
            SCOPED_TRACE(std::string(field) + " " + text);
            auto f = sale();
            ASSERT_TRUE(f->UpdateDetails());
            // A valid change goes along with the bad amount, so a save that wrote only the good
            // field would show up in the header.
            f->SetField("Reference", "CHANGED");
            f->SetField(field, text);
            EXPECT_FALSE(f->Save());
            EXPECT_TRUE(f->StatusText().startsWith(QLatin1String(field))) << f->StatusText().toStdString();
            EXPECT_EQ(f->Field(field), text);
            EXPECT_EQ(f->FocusedField(), field);
            // The window stays in correction mode after the refusal, so the user can mend the text
            // and save again.
            EXPECT_TRUE(f->SaveShown());
            EXPECT_EQ(header("Paid, Balance, Reference").first(), before);
        }
    EXPECT_TRUE(audits().isEmpty());
}

// A new date inside the open period moves the lines and the document's
// ledger lines with it; the trace still nets to nothing and the aged
// balances follow the new balance.
TEST_F(DebtorDocument, ANewDateAndBalanceMoveEverythingTogether) {
    const double amount = ledger("Amount").first().toDouble();
    // The first day of the period the sale is already in, so the date changes while AP stays 113.
    const QString newDate = periodStart(113);
    const double net = traceNet();
    auto f = sale();
    ASSERT_TRUE(f->UpdateDetails());
    f->SetField("Doc.Date", newDate);
    // Nothing paid and the whole amount open: the two still add up to the document's amount, as a
    // correction requires.
    f->SetField("Paid Amount", acc_Money(0));
    f->SetField("Balance", acc_Money(amount));
    ASSERT_TRUE(f->Save()) << f->StatusText().toStdString();
    EXPECT_EQ(header("TranDate, AP, Paid, Balance").first(), QStringList({newDate, "113", "0", sld_ShortNumber(amount)}).join('|'));
    EXPECT_EQ(ledger("TranDate, AP, PaidAmount, Balance").first(), QStringList({newDate, "113", "0", sld_ShortNumber(amount)}).join('|'));
    // DISTINCT with a single expected row proves that no line kept another date.
    EXPECT_EQ(query("SELECT DISTINCT TranDate FROM DOCDetails" + docWhere()), QStringList{newDate});
    EXPECT_EQ(query("SELECT DISTINCT TranDate FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + trace + " AND DocNo = " + sg_Quoted(docNo)),
              QStringList{newDate});
    EXPECT_EQ(traceNet(), net);
    // The period's aged balance is the open balance of the account's documents.
    const double open = cents(number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Balance ELSE -Balance END) FROM DEBTxan WHERE CO = '01' AND "
                                     "Branch = '01' AND Account = " + sg_Quoted(account)));
    // The buckets are added up, so the check does not depend on which of them the new date puts
    // the balance in.
    const double aged = cents(number("SELECT BCurr + B030 + B060 + B090 + B120 + B150 + B180 + BOver FROM DEBBalance WHERE CO = '01' AND "
                                     "Branch = '01' AND AP = 113 AND Account = " + sg_Quoted(account)));
    EXPECT_EQ(aged, open);
    QStringList changed;
    for (const QString& a : audits()) changed << a.section('|', 0, 0);
    // Checked by name and not as a full list, because a new date can bring further audit rows,
    // such as one for the payment date.
    for (const char* c : {"TranDate", "Paid", "Balance"}) EXPECT_TRUE(changed.contains(c)) << c;
}

// A statement that fails half-way leaves every table as it was.
TEST_F(DebtorDocument, AFailedWriteRollsBackWhole) {
    const QStringList before = header("Reference, TranDate");
    const QStringList ledgerBefore = ledger("Reference, TranDate");
    // Throwing at step 2 means that an earlier statement has already run, so unchanged tables
    // prove a rollback and not just a change that never began.
    acc_SetLedgerFault([](int step, const QString&) {
        if (step == 2) throw brt::db::DbError("disk full");
    });
    auto f = sale();
    ASSERT_TRUE(f->UpdateDetails());
    f->SetField("Reference", "ROLLED-BACK");
    // The new date adds updates of the lines and ledger lines to those of the header and
    // transaction, so the change is long enough to reach the failing step.
    f->SetField("Doc.Date", periodStart(113));
    EXPECT_FALSE(f->Save());
    EXPECT_TRUE(f->StatusText().startsWith("Document NOT Updated")) << f->StatusText().toStdString();
    EXPECT_EQ(header("Reference, TranDate"), before);
    EXPECT_EQ(ledger("Reference, TranDate"), ledgerBefore);
    EXPECT_TRUE(audits().isEmpty());
}

// A sub-account's document is found in the ledger under its main account.
TEST_F(DebtorDocument, ASubAccountsDocumentCorrectsTheMainAccountsTransaction) {
    const QString main = query("SELECT Account FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Account <> " + sg_Quoted(account) +
                               " ORDER BY Account").first();
    gData.Brantel.Execute("UPDATE DEBMaster SET MainAccount = " + sg_Quoted(main) + " WHERE CO = '01' AND Branch = '01' AND Account = " +
                          sg_Quoted(account));
    // Moves the transaction to the main account while the header keeps the sub-account, the state
    // in which the correction has to look under the other account.
    gData.Brantel.Execute("UPDATE DEBTxan SET Account = " + sg_Quoted(main) + docWhere());
    auto f = sale();
    ASSERT_TRUE(f->UpdateDetails());
    f->SetField("Reference", "VIA-MAIN");
    ASSERT_TRUE(f->Save()) << f->StatusText().toStdString();
    // ledger() would search under the sub-account and find nothing now, so the query names the
    // main account itself.
    EXPECT_EQ(query("SELECT Reference FROM DEBTxan" + docWhere() + " AND Account = " + sg_Quoted(main)), QStringList{"VIA-MAIN"});
}

// The statement's "View Document" opens the document's window.
TEST_F(DebtorDocument, TheStatementOpensTheDocument) {
    // The statement also takes its input from the globals. Period 113 is the one the sale was
    // picked from, so its row is in the list.
    gRetText[1] = account;
    gRetInteger[1] = 113;
    gRetInteger[2] = 113;
    TfrmDEB105 statement;
    statement.FormShow();
    int row = -1;
    for (int r = 0; r < statement.RowCount(); ++r)
        if (statement.Value(r, "DocNo").toString() == docNo) row = r;
    ASSERT_TRUE(statement.SelectRow(row));
    std::unique_ptr<QWidget> opened;
    brt_RegisterToolForms();
    // Stands in for the main window's opener: it builds the form without showing it and reports
    // success. The unique_ptr outside the lambda keeps the form alive after ViewDocument returns.
    sg_SetMdiOpener([&](const QString&, const std::function<QWidget*()>& create, bool, const QString&) {
        opened.reset(create());
        return true;
    });
    statement.ViewDocument();
    auto* doc = dynamic_cast<TfrmDEB108*>(opened.get());
    ASSERT_NE(doc, nullptr) << statement.StatusText().toStdString();
    // The unique_ptr owns the form, so it must not also delete itself when closed.
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    // The opener only created the form, so it is loaded by hand here, from the return variables
    // that ViewDocument left.
    doc->FormShow();
    EXPECT_EQ(doc->Field("Document No."), docNo);
    EXPECT_EQ(doc->Field("Account No."), account);
}

}  // namespace
