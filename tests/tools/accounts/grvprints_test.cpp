// The GRV print utility and its prints: the receiving sheet and the GRV
// print row by row against the voucher's tables read directly, the log and
// the print-audit rows only for prints that came out, the currency question
// and the template each choice prints, and the PDFs read back.
#include "support/GrvPrintRuns.h"

#include "core/SysServerDate.h"
#include "demo/DemoGrvPrints.h"
#include "printing/GrvPrint.h"
#include "printing/PrintRegistry.h"
#include "reporting/run/ReportRunner.h"
#include "tools/stock/TfrmSTK299A.h"

#include <QCheckBox>
#include <map>
#include <memory>

namespace {

using brt::demo::kDemoPrintGrvForeign;
using brt::demo::kDemoPrintGrvLocal;

// Short local name for the parameter setter; TearDown and the reconciliation test both change CRD
// 19 through it.
const auto setParameter = acc_SetParameter;

// Shared fixture. A print's result lands in runs, which the tests index as runs[0] after asserting
// that it holds one entry, so a test that prints several times clears runs, or sets up capturing
// again, before the next print.
class GrvPrints : public GrvPrintRunsTest {
protected:
    // The reconciliation test sets CRD 19 to a claim code. Blanking it here, before the base
    // fixture is torn down, also covers a test that stops at a failed ASSERT halfway through its
    // cases.
    void TearDown() override {
        setParameter("CRD", 19, "");
        GrvPrintRunsTest::TearDown();
    }
    // The utility on a voucher of branch 01, shown.
    std::unique_ptr<TfrmSTK299A> open(int grvNo, const QString& account, const QString& ccy = QString(), double rate = 0) {
        // The voucher's keys, account and currency go in before FormShow, so the dialog opens on
        // this voucher. The caller owns the form, and tick boxes are set on it afterwards.
        auto f = std::make_unique<TfrmSTK299A>();
        f->xAccount = account;
        f->xName = "Supplier";
        f->xTxTp = "STKGRV";
        f->xBranch = "01";
        f->xGRVNo = grvNo;
        f->xCCYCode = ccy;
        f->xCCYRate = rate;
        f->FormShow();
        return f;
    }
    // One column of every row of a run's data set, joined.
    static QStringList rows(const brt::db::ResultSet& rs, const QStringList& columns) { return acc_Rows(rs, columns); }
    // Starts with a space because callers append it directly after WHERE or AND. The column names
    // carry no table alias, so a query that needs one must add it, as the full report test does
    // with L.
    static QString grvKeys(int grvNo) { return " CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = " + QString::number(grvNo); }
    static int count(const QString& sql) { return int(number(sql)); }
    // Changes company data directly, past the utility, to put the tables into the state a case
    // needs.
    static void company(const QString& sql) { gData.Brantel.Execute(sql); }
    // DocNo is compared as quoted text, while GRVNo elsewhere is compared as a number. The table
    // may already hold rows for the voucher, so tests compare this count before and after a print.
    static int audits(int grvNo) {
        return count("SELECT COUNT(*) FROM SYSPrintAudit WHERE TxTp = 'STKGRV' AND DocNo = '" + QString::number(grvNo) + "'");
    }

// The lines of a voucher read directly, each as often as the line query
// gives it: once per size or serial row of its item (once without).
struct LineRead {
    // returned keeps the ReturnLine flag as read; "Y" marks a returned line and anything else
    // counts as received.
    QString code, returned;
    double discount = 0, total = 0;
    // How many rows the print is expected to make of the line, before price codes are added.
    int times = 1;
};
// Reads the lines in line number order. An empty table name means no breakdown was chosen and
// leaves each line at one row.
static std::vector<LineRead> linesOf(int grvNo, const QString& breakdownTable) {
    std::vector<LineRead> out;
    for (const QString& l : query("SELECT StockCode, ReturnLine, RecvDiscount, RecvTotal FROM STKGRVDetl WHERE CO = '01' AND Branch = '01' "
                                                "AND TxTp = 'STKGRV' AND GRVNo = " + QString::number(grvNo) + " ORDER BY [LineNo]")) {
        const QStringList c = l.split('|');
        LineRead r{c[0], c[1], c[2].toDouble(), c[3].toDouble(), 1};
        // Behaves like a left join: three size rows give the line three times, and no size rows
        // still give it once. The count goes by stock code and not by line, so two lines of one
        // item would each be repeated for all of that item's rows.
        if (!breakdownTable.isEmpty())
            r.times = std::max(1, int(number("SELECT COUNT(*) FROM " + breakdownTable + " WHERE CO = '01' AND Branch = '01' AND GRVNo = " +
                                                           QString::number(grvNo) + " AND StockCode = " + sg_Quoted(c[0]))));
        out.push_back(r);
    }
    return out;
}

// The item rows the GRV print must write: per line query row, the discount
// rows of a discounted line that has them, else its price-code rows and
// then the line row; returned lines apart. Each as "code|discount|price
// code|amount" (the discount's excl, the price's excl, the line's total).
static QStringList expectedItems(int grvNo, const std::vector<LineRead>& lines) {
    // Builds the rows from the tables alone, in print order, so that itemRows of the run can be
    // compared with it as a whole list. The key text here leaves out TxTp, unlike grvKeys.
    QStringList out;
    const QString keys = " CO = '01' AND Branch = '01' AND GRVNo = " + QString::number(grvNo);
    for (const LineRead& l : lines) {
        // Returned lines have a data set of their own in the GRV print, so they must not appear
        // among the items.
        if (l.returned == "Y") continue;
        const QString item = keys + " AND StockCode = " + sg_Quoted(l.code);
        // Read once per line but written once per repetition, so a discounted line with two size
        // rows would show its discount rows twice.
        const QStringList discounts = query("SELECT Description, Discount FROM STKGRVDDisc WHERE" + item + " ORDER BY SeqNo");
        for (int t = 0; t < l.times; ++t) {
            // Both conditions matter: a line with a discount amount but no discount rows falls
            // through and is printed as an ordinary line.
            if (l.discount > 0 && !discounts.isEmpty()) {
                for (const QString& d : discounts) out << l.code + "|" + d.section('|', 0, 0) + "||" + grv_Money(d.section('|', 1, 1).toDouble());
                // The discount rows stand in place of the price-code rows and of the line row
                // itself.
                continue;
            }
            // The price codes are repeated with the line: one price code and two size rows give
            // price, line, price, line, which is four rows.
            for (const QString& p : query("SELECT PriceCode, Excl FROM STKGRVDPrice WHERE" + item + " ORDER BY PriceCode"))
                out << l.code + "||" + p.section('|', 0, 0) + "|" + grv_Money(p.section('|', 1, 1).toDouble());
            out << l.code + "|||" + grv_Money(l.total);
        }
    }
    return out;
}

// Brings a run's item rows into the form expectedItems writes, so the two lists can be compared
// directly.
static QStringList itemRows(const brt::db::ResultSet& rs) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString disc = rs.value(r, "DiscDesc").toString(), price = rs.value(r, "PriceCode").toString();
        // The kind of row is told by which text is filled: a discount description first, then a
        // price code, and with neither it is the line row. That decides which column holds the
        // amount, DiscExcl, Excl or RecvTotal.
        const double amount = rs.value(r, !disc.isEmpty() ? "DiscExcl" : !price.isEmpty() ? "Excl" : "RecvTotal").toDouble();
        out << rs.value(r, "StockCode").toString() + "|" + disc + "|" + price + "|" + grv_Money(amount);
    }
    return out;
}

};

// ---- the receiving sheet ----

TEST_F(GrvPrints, ReceivingSheetSplitsLinesByTheirOrder) {
    for (const int grvNo : {kDemoPrintGrvLocal, kDemoPrintGrvForeign}) {
        SCOPED_TRACE(grvNo);
        runs.clear();
        // The account comes from the voucher's head, so the same checks serve both vouchers
        // without a fixed supplier.
        const QString account = query("SELECT Account FROM STKGRVHead WHERE" + grvKeys(grvNo)).value(0);
        auto f = open(grvNo, account);
        ASSERT_TRUE(f->Print("F2"));
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_EQ(runs[0].repName, "STK299A");
        ASSERT_EQ(runs[0].data.size(), 3u) << "the returns table is bound to no data set";
        // The lines read directly: a returned line is on neither list; one
        // without order only on the not-ordered list; one invoiced above its
        // order on both.
        QStringList detail, notOrdered;
        int all = 0;
        for (const QString& l : query("SELECT StockCode, OrderQty, InvQty, ReturnLine FROM STKGRVDetl WHERE" + grvKeys(grvNo) + " ORDER BY RecID")) {
            const QStringList c = l.split('|');
            // Counted before returned lines are skipped, because the header's DetLines includes
            // them.
            ++all;
            const double ordered = c[1].toDouble(), invoiced = c[2].toDouble();
            if (c[3] == "Y") continue;
            // The quantity that no order covers: all of it when nothing was ordered, otherwise the
            // excess. With 4 ordered and 6 invoiced it is 2; with 6 ordered and 4 invoiced it is
            // held at 0 and the line stays off the not-ordered list.
            const double over = ordered == 0 ? invoiced : std::max(0.0, invoiced - ordered);
            // The ordered quantity shows as 0 on this list even for a line that had an order,
            // since this part of it was not ordered.
            if (over > 0) notOrdered << c[0] + "|" + grv_Money(0) + "|" + grv_Money(over);
            // Not an else branch: an over-invoiced line goes on both lists. The 4 and 6 line gives
            // 4.00 with balance 2.00 here and 0.00 with balance 2.00 on the other.
            if (ordered != 0) detail << c[0] + "|" + grv_Money(ordered) + "|" + grv_Money(invoiced - ordered > 0 ? invoiced - ordered : 0);
        }
        EXPECT_EQ(rows(runs[0].data[1], {"StockCode", "OrdQty", "BalQty"}), detail);
        EXPECT_EQ(rows(runs[0].data[2], {"StockCode", "OrdQty", "BalQty"}), notOrdered);
        // Creditor rows are kept under branch HO, although the voucher itself belongs to branch
        // 01.
        const QString name = query("SELECT Name FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account)).value(0);
        const QString buyer = query("SELECT Buyer FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account)).value(0);
        // DetLines counts all the voucher's lines, ShtLines the rows of the not-ordered list, and
        // NotLines is expected to be 0 for both vouchers.
        EXPECT_EQ(rows(runs[0].data[0], {"Account", "Name", "GRVNo", "BuyerCode", "DetLines", "ShtLines", "NotLines"}),
                  QStringList{account + "|" + name + "|" + QString::number(grvNo) + "|" + buyer + "|" + QString::number(all) + "|" +
                              QString::number(notOrdered.size()) + "|0"});
    }
}

// The expected rows are written out by hand here, where the test before works them out from the
// tables. A change to the demo voucher's quantities therefore has to be carried over to these
// lists.
TEST_F(GrvPrints, ReceivingSheetOfTheLocalVoucherHoldsEachCase) {
    auto f = open(kDemoPrintGrvLocal, "ABR001");
    ASSERT_TRUE(f->Print("F2"));
    ASSERT_EQ(runs.size(), 1u);
    // Over-invoiced BLD1002 (4 ordered, 6 invoiced), not-ordered TIM2002,
    // under-invoiced PLB4003; the returned BLD1001 is on neither list.
    EXPECT_EQ(rows(runs[0].data[1], {"StockCode", "OrdQty", "InvQty", "BalQty"}),
              (QStringList{"BLD1001|10.00|10.00|0.00", "BLD1002|4.00|6.00|2.00", "PLB4003|6.00|4.00|0.00"}));
    // BLD1002 appears with the 2 invoiced above its 4 ordered, TIM2002 with all 5 because it had
    // no order at all.
    EXPECT_EQ(rows(runs[0].data[2], {"StockCode", "OrdQty", "BalQty"}), (QStringList{"BLD1002|0.00|2.00", "TIM2002|0.00|5.00"}));
    EXPECT_TRUE(gPendingLogText.isEmpty()) << "the sheet's name stays behind for the errors of later prints";
}

// ---- the utility: log and audit ----

TEST_F(GrvPrints, OpeningWritesNothingAndTheFirstStampMakesTheLogRow) {
    // Any existing log row is removed first, otherwise the count of 0 after opening would prove
    // nothing.
    company("DELETE FROM STKGLog WHERE" + grvKeys(kDemoPrintGrvLocal));
    const int before = audits(kDemoPrintGrvLocal);
    auto f = open(kDemoPrintGrvLocal, "ABR001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STKGLog WHERE" + grvKeys(kDemoPrintGrvLocal)), 0) << "opening the dialog inserted a log row";
    EXPECT_EQ(audits(kDemoPrintGrvLocal), before);
    EXPECT_TRUE(f->LogText("Recv").trimmed().isEmpty());
    // The first print that comes out creates the row. The receiving sheet fills the RECV columns
    // and leaves PrintDate and ReconDate empty, which is why the expected text ends in two bars.
    ASSERT_TRUE(f->Print("F2"));
    const QStringList log = query("SELECT DocType, GRVType, GRVDate, Account, SubAccount, RECVDate, RECVUser, PrintDate, ReconDate FROM STKGLog WHERE" +
                                  grvKeys(kDemoPrintGrvLocal));
    EXPECT_EQ(log, QStringList{"G|G|" + sg_GetDate(0) + "|ABR001|ABR001|" + sg_GetDate(0) + "|DEMO||"});
    // A second kind of print from the same open dialog fills PrintDate and PrintUser on the
    // existing row; the count of 1 below shows that no second row was added.
    ASSERT_TRUE(f->Print("F3"));
    EXPECT_EQ(query("SELECT PrintDate, PrintUser FROM STKGLog WHERE" + grvKeys(kDemoPrintGrvLocal)), QStringList{sg_GetDate(0) + "|DEMO"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM STKGLog WHERE" + grvKeys(kDemoPrintGrvLocal)), 1);
    EXPECT_TRUE(f->LogText("Recv").trimmed().isEmpty()) << "the boxes show the log as it was when the dialog opened";
}

// Audit and stamp are two separate results: an authorised voucher is audited but keeps its empty
// stamps, while a refused report or an unknown voucher leaves neither. Each case is judged from
// the tables after the print.
TEST_F(GrvPrints, OnlyPrintsThatCameOutAreAuditedAndStamped) {
    struct Case {
        const char* what;
        int grvNo;
        const char* key;
        // Handed to capture, which decides whether the report run succeeds.
        bool runnerOk;
        // Puts a date in the log's AuthDate before the dialog is opened.
        bool authorised;
        int audits;          // rows added
        // Compared only when a row is expected; the F11 case expects a row whose comment is empty.
        const char* comment;
        // Refers to RECVDate and PrintDate together. The reconciliation sheet has columns of its
        // own and therefore counts as not stamped here.
        bool stamped;
    };
    const Case cases[] = {
        {"receiving sheet", kDemoPrintGrvLocal, "F2", true, false, 1, "[STK299A] - Print Receiving Sheet", true},
        {"GRV print", kDemoPrintGrvLocal, "F3", true, false, 1, "[STK299A] - Print GRV", true},
        {"authorised voucher: audited, not stamped", kDemoPrintGrvLocal, "F2", true, true, 1, "[STK299A] - Print Receiving Sheet", false},
        {"report refused", kDemoPrintGrvLocal, "F2", false, false, 0, "", false},
        {"no such voucher", 69000099, "F2", true, false, 0, "", false},
        {"full report", kDemoPrintGrvLocal, "F9", true, false, 1, "[STK299A] - GRV Full Report", true},
        {"full report of no voucher", 69000099, "F9", true, false, 0, "", false},
        {"recon sheet", kDemoPrintGrvLocal, "F4", true, false, 1, "[STK299A] - Print Recon Sheet", false},
        {"lines against open sales orders: audited without a comment, not stamped", kDemoPrintGrvLocal, "F11", true, false, 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one log row, so a stamp left by an earlier case would make a later one
        // look stamped. AuthDate is written each time too, which undoes the authorised case for
        // those after it.
        company("UPDATE STKGLog SET RECVDate = '', RECVUser = '', PrintDate = '', PrintUser = '', AuthDate = " +
                sg_Quoted(c.authorised ? "2026/01/01" : "") + " WHERE" + grvKeys(c.grvNo));
        prt_ResetPrints();
        capture(c.runnerOk);
        // Taken before the form is opened, so a row written by opening would show up in the
        // difference as well.
        const int before = audits(c.grvNo);
        auto f = open(c.grvNo, "ABR001");
        // The return value is not checked, because some of the cases are meant to fail and the
        // audit and log rows show the outcome.
        f->Print(c.key);
        EXPECT_EQ(audits(c.grvNo) - before, c.audits);
        if (c.audits) {
            // Newest row first, so value(0) is the row this print has just added.
            EXPECT_EQ(query("SELECT CO, Branch, ModCode, Comment, DTOUser, DTOMacID FROM SYSPrintAudit WHERE TxTp = 'STKGRV' AND DocNo = '" +
                            QString::number(c.grvNo) + "' ORDER BY RecID DESC").value(0),
                      QString("01|01|STK|") + c.comment + "|DEMO|TEST-PC");
        }
        // The two dates are joined so that either one makes the text non-empty. A voucher without
        // a log row gives an empty text too, which counts as not stamped.
        const QString stamp = query("SELECT RECVDate + PrintDate FROM STKGLog WHERE" + grvKeys(c.grvNo)).value(0);
        // The reconciliation sheet writes its date and user to ReconDate and ReconUser, which the
        // joined stamp above does not see.
        if (QString(c.key) == "F4" && c.audits) {
            EXPECT_EQ(query("SELECT ReconDate + ReconUser FROM STKGLog WHERE" + grvKeys(c.grvNo)).value(0), sg_GetDate(0) + "DEMO");
        }
        EXPECT_EQ(!stamp.isEmpty(), c.stamped) << stamp.toStdString();
    }
}

TEST_F(GrvPrints, SizeItemBoxShowsForAVoucherWithLines) {
    // The form lives to the end of the statement, long enough for the check. 69000099 stands for a
    // voucher that does not exist, so it has no lines and the box must stay hidden.
    EXPECT_TRUE(open(kDemoPrintGrvLocal, "ABR001")->SizeItemsShown());
    EXPECT_FALSE(open(69000099, "ABR001")->SizeItemsShown());
}

// ---- the GRV print ----

TEST_F(GrvPrints, TemplateAndCurrencyQuestionFollowTheChoices) {
    // Size items win over serial numbers: with both ticked the template is STK299S. They also win
    // over the currency, where a yes to USD with sizes ticked still prints STK299S and not
    // STK299BA.
    struct Case {
        const char* ccy;
        bool yes, sizes, serials;
        const char* templ;
        // A null pointer means that no question may be asked.
        const char* question;
    };
    const Case cases[] = {
        {"", true, false, false, "STK299B", nullptr},
        {"", true, false, true, "STK299G", nullptr},
        {"", true, true, true, "STK299S", nullptr},
        {"USD", true, false, false, "STK299BA", "YesNo|Print GRV|Print GRV Report in USD?"},
        {"USD", false, false, false, "STK299B", "YesNo|Print GRV|Print GRV Report in USD?"},
        {"USD", true, true, false, "STK299S", "YesNo|Print GRV|Print GRV Report in USD?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + c.ccy);
        runs.clear();
        sg_RecordedDialogs().clear();
        // The answer must be in place before Print, which asks the question while it runs. In the
        // cases without a currency it is not used.
        sg_SetRecordedAnswer(c.yes);
        // The rate of 18.5 is passed in the local cases as well, so they show that an empty
        // currency code is enough to suppress the question.
        auto f = open(kDemoPrintGrvForeign, "CAP001", c.ccy, 18.5);
        f->SizeItems().setChecked(c.sizes);
        f->Serials().setChecked(c.serials);
        ASSERT_TRUE(f->Print("F3"));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].repName, c.templ);
        EXPECT_EQ(runs[0].title, "GRV");
        EXPECT_EQ(runs[0].docNo, QString::number(kDemoPrintGrvForeign));
        // The question dialog sets its text two lines down.
        EXPECT_EQ(sg_RecordedDialogs().filter("YesNo").value(0).remove('\r'), c.question ? QString(c.question) : QString());
    }
}

// Checks all four data sets of the print for each setting of the two boxes: header, item rows,
// returned lines and serial numbers.
TEST_F(GrvPrints, GrvPrintRowsFollowTheVoucherTables) {
    struct Case {
        bool sizes, serials;
        const char* table;   // the breakdown's table
        const char* column;  // its column on the line rows
    };
    // With both boxes ticked the size table is expected, the same precedence as for the template.
    // With neither, the SerialNo column of the line rows must be empty.
    const Case cases[] = {{false, false, "", "SerialNo"}, {true, false, "STKGRVDSizes", "SizeCode"}, {false, true, "STKGRVDSer", "SerialNo"},
                          {true, true, "STKGRVDSizes", "SizeCode"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.sizes && c.serials ? " (both chosen)" : ""));
        runs.clear();
        auto f = open(kDemoPrintGrvLocal, "ABR001");
        f->SizeItems().setChecked(c.sizes);
        f->Serials().setChecked(c.serials);
        ASSERT_TRUE(f->Print("F3"));
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_EQ(runs[0].data.size(), 4u);
        // Passing the breakdown's table makes a line repeat here as often as the print repeats it.
        const std::vector<LineRead> lines = linesOf(kDemoPrintGrvLocal, c.table);
        EXPECT_EQ(itemRows(runs[0].data[1]), expectedItems(kDemoPrintGrvLocal, lines));
        // The breakdown on the line rows: the size or serial rows in order.
        QStringList breakdown;
        // A row that starts with two bars has no price code and no discount, so it is a line row.
        // Text beyond the bars is its size or serial number, and a line row without one is left
        // out.
        for (const QString& r : rows(runs[0].data[1], {"PriceCode", "DiscDesc", c.column}))
            if (r.startsWith("||") && r.size() > 2) breakdown << r.mid(2);
        // Breakdown rows of items that were only returned are excluded. The comparison needs
        // discounted items without size or serial rows, because their discount rows replace the
        // line row that would carry them.
        const QStringList expected = *c.table ? query(QString("SELECT ") + c.column + " FROM " + c.table + " WHERE" + grvKeys(kDemoPrintGrvLocal) +
                                                      " AND StockCode IN (SELECT StockCode FROM STKGRVDetl WHERE ReturnLine <> 'Y' AND" +
                                                      grvKeys(kDemoPrintGrvLocal) + ") ORDER BY RecID")
                                              : QStringList{};
        EXPECT_EQ(breakdown, expected);
        // Header: every row of the line query counts, returned ones included.
        int lineRows = 0;
        double discounts = 0;
        QStringList returned;
        for (const LineRead& l : lines) {
            // Counts query rows and not voucher lines: a line with three size rows adds three to
            // GRVLines and its discount three times to GRVLineDiscounts.
            lineRows += l.times;
            discounts += l.discount * l.times;
            // The test for a returned line sits in the loop condition, so other lines add nothing.
            // A returned line is repeated for its breakdown like any other.
            for (int t = 0; l.returned == "Y" && t < l.times; ++t) returned << l.code + "|" + grv_Money(l.total);
        }
        const QStringList head = query("SELECT H.DocTotalIncl, H.GRVTotalIncl, H.GRVDiscount, C.BusAddress1, C.BusPostCode FROM STKGRVHead H JOIN CRDMaster C ON "
                                       "C.CO = H.CO AND C.Branch = 'HO' AND C.Account = H.Account WHERE H.CO = '01' AND H.Branch = '01' AND H.GRVNo = " +
                                       QString::number(kDemoPrintGrvLocal));
        // Exactly one row is needed: a missing creditor would give none, and first() below must
        // not run on an empty list.
        ASSERT_EQ(head.size(), 1);
        const QStringList h = head.first().split('|');
        EXPECT_EQ(rows(runs[0].data[0], {"DocTotalIncl", "GRVTotalIncl", "GRVDiscount", "Addr1", "Addr5", "GRVLines", "GRVLineDiscounts"}),
                  QStringList{grv_Money(h[0].toDouble()) + "|" + grv_Money(h[1].toDouble()) + "|" + grv_Money(h[2].toDouble()) + "|" + h[3] + "|" + h[4] + "|" +
                              QString::number(lineRows) + "|" + grv_Money(discounts)});
        // Returned lines apart; every serial number whatever the choice.
        EXPECT_EQ(rows(runs[0].data[2], {"StockCode", "RecvTotal"}), returned);
        // No filter on returned lines and no link to the boxes. The order is by line and then by
        // RecID, where the breakdown above goes by RecID alone.
        EXPECT_EQ(rows(runs[0].data[3], {"SerialNo"}), query("SELECT SerialNo FROM STKGRVDSer WHERE" + grvKeys(kDemoPrintGrvLocal) + " ORDER BY [LineNo], RecID"));
    }
}

TEST_F(GrvPrints, ASupplierWithoutACreditorRowPrintsNothing) {
    // Moves the creditor row off branch HO, so the lookup for the voucher's supplier finds
    // nothing. The print must then return false without starting a report or recording an error.
    company("UPDATE CRDMaster SET Branch = 'XX' WHERE CO = '01' AND Branch = 'HO' AND Account = 'ABR001'");
    auto f = open(kDemoPrintGrvLocal, "ABR001");
    EXPECT_FALSE(f->Print("F3"));
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(sg_RecordedErrors().isEmpty());
}

TEST_F(GrvPrints, PreviousReceiptIsTheLatestOtherReceiptOfTheItem) {
    auto f = open(kDemoPrintGrvLocal, "ABR001");
    ASSERT_TRUE(f->Print("F3"));
    ASSERT_EQ(runs.size(), 1u);
    std::map<QString, QString> seen;
    // Keyed by stock code, so where an item has several rows the last one is the one compared.
    for (const QString& r : rows(runs[0].data[1], {"StockCode", "PrevGRVNo", "PrevGRVPrice"})) seen[r.section('|', 0, 0)] = r.section('|', 1);
    ASSERT_FALSE(seen.empty());
    for (const auto& [code, prev] : seen) {
        SCOPED_TRACE(code.toStdString());
        // Latest means the highest voucher number other than this one, not the latest date, and it
        // may be higher than this voucher's own. Lines with a LinkCode are passed over.
        const QStringList last = query("SELECT TOP 1 GRVNo, RecvPrice FROM STKGRVDetl WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND StockCode = " +
                                       sg_Quoted(code) + " AND LinkCode = '' AND GRVNo <> " + QString::number(kDemoPrintGrvLocal) +
                                       " ORDER BY GRVNo DESC, RecID");
        // An item with no other receipt shows number 0 and price 0.00.
        EXPECT_EQ(prev, last.isEmpty() ? "0|0.00" : last[0].section('|', 0, 0) + "|" + grv_Money(last[0].section('|', 1, 1).toDouble()));
    }
}

TEST_F(GrvPrints, CurrencyModeShowsTheVoucherInItsCurrency) {
    // Answers yes to the currency question for both rates; a no would print the local template
    // instead.
    sg_SetRecordedAnswer(true);
    for (const double rate : {18.5, 0.0}) {
        SCOPED_TRACE(rate);
        runs.clear();
        // The rate is written to the voucher's head as well as to the form, so both agree
        // whichever one the print uses.
        company("UPDATE STKGRVHead SET CCYRate = " + QString::number(rate) + " WHERE" + grvKeys(kDemoPrintGrvForeign));
        auto f = open(kDemoPrintGrvForeign, "CAP001", "USD", rate);
        ASSERT_TRUE(f->Print("F3"));
        ASSERT_EQ(runs.size(), 1u);
        // Divides by the rate and rounds to cents: 185.00 at 18.5 becomes 10.00. A rate of 0 gives
        // 0 and avoids the division.
        const auto conv = [&](double v) { return grv_Money(rate > 0 ? std::round(v / rate * 100) / 100 : 0); };
        const QStringList h = query("SELECT GRVTotalIncl, DocTotalExcl, GRVDiscount FROM STKGRVHead WHERE" + grvKeys(kDemoPrintGrvForeign)).first().split('|');
        EXPECT_EQ(rows(runs[0].data[0], {"GRVTotalIncl", "DocTotalExcl", "GRVDiscount", "CCYCode"}),
                  QStringList{conv(h[0].toDouble()) + "|" + conv(h[1].toDouble()) + "|" + grv_Money(h[2].toDouble()) + "|USD"})
            << "the header discount stays local";
        // Line rows from the foreign-currency columns; a discount row by
        // the discount's own rate.
        QStringList expected;
        // Price and total come ready in the currency from their own columns, so they keep their
        // values even at rate 0. Document charges exist in local money here and go through conv,
        // which turns them to 0 at that rate.
        for (const QString& l : query("SELECT StockCode, printf('%.2f', RecvCCYPrice), printf('%.2f', RecvCCYTotalExcl), printf('%.2f', RecvDocCharges) "
                                      "FROM STKGRVDetl WHERE RecvCCYDiscount <= 0 AND" + grvKeys(kDemoPrintGrvForeign) + " ORDER BY [LineNo]")) {
            const QStringList c = l.split('|');
            expected << c[0] + "|" + c[1] + "|" + c[2] + "|" + conv(c[3].toDouble());
        }
        QStringList lineRows;
        // Price code and discount are put last so that a line row ends in two bars, which chopped
        // then removes.
        for (const QString& r : rows(runs[0].data[1], {"StockCode", "RecvPrice", "RecvTotal", "RecvDocCharges", "PriceCode", "DiscDesc"}))
            if (r.endsWith("||")) lineRows << r.chopped(2);
        EXPECT_EQ(lineRows, expected);
        const QStringList d = query("SELECT DiscValue, CCYRate, CCYTotal FROM STKGRVDDisc WHERE GRVNo = " + QString::number(kDemoPrintGrvForeign)).first().split('|');
        // The discount row keeps its own rate, so its value does not change when the loop sets the
        // voucher's rate to 0.
        const double own = d[1].toDouble();
        // The converted value is expected in both DiscValue and DiscExcl, while DiscIncl is the
        // stored CCYTotal without conversion.
        const QString value = grv_Money(own > 0 ? std::round(d[0].toDouble() / own * 100) / 100 : 0);
        QStringList discRows;
        for (const QString& r : rows(runs[0].data[1], {"DiscDesc", "DiscValue", "DiscExcl", "DiscIncl"}))
            if (!r.startsWith("|")) discRows << r;
        EXPECT_EQ(discRows, QStringList{"Import rebate|" + value + "|" + value + "|" + grv_Money(d[2].toDouble())});
    }
}

// ---- the reconciliation sheet ----

TEST_F(GrvPrints, ReconSheetSetsTheInvoiceAgainstTheGrv) {
    struct Case {
        const char* what;
        const char* taxIndicator;
        // Claims under this code are counted as NOTORDERED and no longer in CLAIMTOTAL.
        const char* notOrderedCode;  // parameter CRD 19
        const char* ccy;
        double rate;
        const char* templ;
    };
    const Case cases[] = {
        {"exclusive prices", "E", "", "", 0, "STK299C"},
        {"a claim code counted as not ordered", "E", "SHORT", "", 0, "STK299C"},
        {"inclusive prices", "I", "", "", 0, "STK299C"},
        {"no VAT basis", "N", "PRICE", "", 0, "STK299C"},
        {"in the document's currency", "E", "", "USD", 18.5, "STK299CA"},
        {"in the document's currency without a rate", "E", "", "USD", 0, "STK299CA"},
    };
    const int grvNo = kDemoPrintGrvLocal;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runs.clear();
        // The indicator stays on the voucher from one case to the next, so each case writes its
        // own.
        company(QString("UPDATE STKGRVHead SET TaxIndicator = '") + c.taxIndicator + "' WHERE" + grvKeys(grvNo));
        setParameter("CRD", 19, c.notOrderedCode);
        auto f = open(grvNo, "ABR001", c.ccy, c.rate);
        ASSERT_TRUE(f->Print("F4"));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].repName, c.templ);
        const bool ccy = *c.ccy;
        // Local amounts pass through unrounded; currency amounts are rounded to cents, and a
        // missing rate gives 0.
        const auto conv = [&](double v) { return ccy ? (c.rate > 0 ? std::round(v / c.rate * 100) / 100 : 0.0) : v; };
        // Claims by code: with VAT on exclusive prices only.
        QStringList claims;
        double claimTotal = 0, notOrdered = 0;
        // Summed by code before conversion, so rounding happens once per code and not once per
        // claim.
        for (const QString& r : query("SELECT ClaimCode, SUM(Total), SUM(TaxAmount) FROM STKGRVDClm WHERE" + grvKeys(grvNo) + " GROUP BY ClaimCode ORDER BY ClaimCode")) {
            const QStringList v = r.split('|');
            const double total = conv(v[1].toDouble()), vat = conv(v[2].toDouble());
            // With exclusive prices the sum is converted, not the two rounded parts: 11 and 11 at
            // 18.5 give 0.59 each, but 1.19 together. For "I" and "N" the total stands without
            // VAT.
            const double incl = QString(c.taxIndicator) == "E" ? conv(v[1].toDouble() + v[2].toDouble()) : total;
            (v[0] == c.notOrderedCode ? notOrdered : claimTotal) += incl;
            claims << v[0] + "|" + grv_Money(total) + "|" + grv_Money(vat) + "|" + grv_Money(incl);
        }
        EXPECT_EQ(rows(runs[0].data[2], {"CLMCODE", "AMOUNT", "VAT", "TOTALINCL"}), claims);
        // Rebates by rebate: with VAT unless the prices are inclusive.
        QStringList rebates;
        double rebateTotal = 0;
        // A frequency outside this list prints an empty description.
        const std::map<QString, QString> how = {{"I", "Off Invoice"}, {"A", "Claimed Annually"}, {"B", "Claimed Bi-Annually"}, {"Q", "Claimed Quarterly"}, {"M", "Claimed Monthly"}};
        for (const QString& r : query("SELECT RebateCode, ClaimFreq, SUM(RebateTotal), SUM(RebateVAT) FROM STKGRVDREB WHERE" + grvKeys(grvNo) +
                                      " GROUP BY RebateCode, ClaimFreq ORDER BY RebateCode")) {
            const QStringList v = r.split('|');
            // The rule differs from the claims: "N" adds the VAT to a rebate but not to a claim.
            const double total = conv(v[2].toDouble() + (QString(c.taxIndicator) == "I" ? 0 : v[3].toDouble()));
            rebateTotal += total;
            rebates << v[0] + "|" + (how.count(v[1]) ? how.at(v[1]) : QString()) + "|" + grv_Money(total);
        }
        EXPECT_EQ(rows(runs[0].data[1], {"REBCODE", "REBTYPEDESC", "REBTOTAL"}), rebates);
        const double charges = conv(number("SELECT SUM(ChgIncl) FROM STKGRVHCHG WHERE" + grvKeys(grvNo)));
        // Read from the currency column instead of being converted, so returns keep their value
        // even when the rate is 0.
        const double returns = number(QString("SELECT SUM(") + (ccy ? "RecvCCYTotalIncl" : "RecvTotalIncl") + ") FROM STKGRVDetl WHERE ReturnLine = 'Y' AND" + grvKeys(grvNo));
        const QStringList h = query("SELECT DocTotalIncl, GRVTotalIncl, GRVDiscount FROM STKGRVHead WHERE" + grvKeys(grvNo)).first().split('|');
        const double doc = conv(h[0].toDouble()), grv = conv(h[1].toDouble()), discount = conv(h[2].toDouble());
        // What the invoice leaves unexplained. With an invoice of 1000, a GRV of 900, claims 60,
        // not ordered 20, charges 30, discount 10 and returns 5 it is 1000 - (980 + 30 - 15) = 5.
        // Rebates are printed but play no part in it.
        const double difference = doc - (grv + claimTotal + notOrdered + charges - (discount + returns));
        const QStringList m = query("SELECT Name, TermFromValue, TermFromType, TermFrom FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = 'ABR001'").first().split('|');
        // Both parts bring a space of their own, so a term with a unit and a starting point has
        // two spaces between them, as in "30 Days  from Statement".
        const QString terms = m[1] + (m[2] == "D" ? " Days " : m[2] == "W" ? " Weeks " : "") + (m[3] == "I" ? " from Invoice" : m[3] == "S" ? " from Statement" : "");
        EXPECT_EQ(rows(runs[0].data[0], {"NAME", "DOCTOTALINCL", "GRVTOTALINCL", "CLAIMTOTAL", "NOTORDERED", "CHARGES", "GRVDISCOUNT", "RETURNVALUE", "REBATETOTAL",
                                         "DIFFERENCE", "TERMS"}),
                  QStringList{m[0] + "|" + grv_Money(doc) + "|" + grv_Money(grv) + "|" + grv_Money(claimTotal) + "|" + grv_Money(notOrdered) + "|" + grv_Money(charges) + "|" +
                              grv_Money(discount) + "|" + grv_Money(returns) + "|" + grv_Money(rebateTotal) + "|" + grv_Money(difference) + "|" + terms});
    }
}

TEST_F(GrvPrints, ReconTermsText) {
    // An unknown unit such as "M" or starting point such as "X" adds nothing, and the bare number
    // is left.
    const struct {
        const char *value, *type, *from, *text;
    } cases[] = {{"30", "D", "S", "30 Days  from Statement"}, {"2", "W", "I", "2 Weeks  from Invoice"}, {"45", "", "", "45"}, {"1", "M", "X", "1"}};
    for (const auto& c : cases) EXPECT_EQ(rep_STK299RC_TermsText(c.value, c.type, c.from), QString(c.text));
}

TEST_F(GrvPrints, ReconSheetNeedsTheCreditor) {
    // The same condition as for the GRV print: without a creditor row under branch HO no report is
    // started.
    company("UPDATE CRDMaster SET Branch = 'XX' WHERE CO = '01' AND Branch = 'HO' AND Account = 'ABR001'");
    EXPECT_FALSE(open(kDemoPrintGrvLocal, "ABR001")->Print("F4"));
    EXPECT_TRUE(runs.empty());
}

// ---- the full report ----

TEST_F(GrvPrints, FullReportAddsChargesDiscountsClaimsAndTheSplit) {
    struct Case {
        int grvNo;
        const char* account;
        const char* ccy;
        double rate;
        const char* taxIndicator;
    };
    const Case cases[] = {{kDemoPrintGrvLocal, "ABR001", "", 0, "E"},      {kDemoPrintGrvLocal, "ABR001", "", 0, "I"},
                          {kDemoPrintGrvForeign, "CAP001", "USD", 18.5, "I"}, {kDemoPrintGrvForeign, "CAP001", "USD", 0, "E"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grvNo) + " rate " + std::to_string(c.rate) + " '" + c.taxIndicator + "'");
        runs.clear();
        // Each case sets rate and tax indicator on the head, since the same voucher is used twice
        // with different values.
        company("UPDATE STKGRVHead SET CCYRate = " + QString::number(c.rate) + ", TaxIndicator = '" + c.taxIndicator + "' WHERE" + grvKeys(c.grvNo));
        auto f = open(c.grvNo, c.account, c.ccy, c.rate);
        ASSERT_TRUE(f->Print("F9"));
        ASSERT_EQ(runs.size(), 1u);
        // The currency template is chosen by the currency code alone and is expected at rate 0
        // too.
        EXPECT_EQ(runs[0].repName, *c.ccy ? "STK299JA" : "STK299J");
        // In order: header, item rows, split over suppliers, claims and charges.
        ASSERT_EQ(runs[0].data.size(), 5u);
        const bool ccy = *c.ccy;
        const auto conv = [&](double v) { return ccy ? (c.rate > 0 ? std::round(v / c.rate * 100) / 100 : 0.0) : v; };
        // Item rows as the GRV print's, without the returned lines.
        if (!ccy) { EXPECT_EQ(itemRows(runs[0].data[1]), expectedItems(c.grvNo, linesOf(c.grvNo, QString()))); }
        QStringList lineNos;
        for (const QString& r : rows(runs[0].data[1], {"PriceCode", "DiscDesc", "LineNo"}))
            if (r.startsWith("||")) lineNos << r.mid(2);
        // The key text is given the alias L: trimming lets the prefix meet the first column, and
        // each " AND " becomes " AND L.", so it reads L.CO = '01' AND L.Branch = '01' and so on.
        EXPECT_EQ(lineNos, query("SELECT [LineNo] FROM STKGRVDetl L WHERE ReturnLine <> 'Y' AND (RecvDiscount <= 0 OR NOT EXISTS (SELECT 1 FROM "
                                 "STKGRVDDisc D WHERE D.CO = L.CO AND D.Branch = L.Branch AND D.GRVNo = L.GRVNo AND D.StockCode = L.StockCode)) AND L." +
                                 grvKeys(c.grvNo).trimmed().replace(" AND ", " AND L.") + " ORDER BY [LineNo]"))
            << "the line rows of lines without discount rows carry their line number";
        // Charges cut to 50 characters; their totals in the header.
        QStringList charges;
        // Total, VAT and inclusive amount, in that order; i + 1 below skips the description.
        double chg[3] = {};
        for (const QString& r : query("SELECT CHGDesc, ChgTotal, ChgVAT, ChgIncl FROM STKGRVHCHG WHERE" + grvKeys(c.grvNo) + " ORDER BY RecID")) {
            const QStringList v = r.split('|');
            // Each charge is rounded before it is added, so the header totals agree with the sum
            // of the printed charge rows.
            for (int i = 0; i < 3; ++i) chg[i] += conv(v[i + 1].toDouble());
            charges << v[0].left(50) + "|" + grv_Money(conv(v[1].toDouble())) + "|" + grv_Money(conv(v[3].toDouble()));
        }
        EXPECT_EQ(rows(runs[0].data[4], {"ChargeType", "ChargeTotal", "ChargeIncl"}), charges);
        double disc[3] = {};
        for (const QString& r : query("SELECT Discount, DiscountVAT, DiscountIncl FROM STKGRVHDisc WHERE" + grvKeys(c.grvNo) + " ORDER BY RecID")) {
            const QStringList v = r.split('|');
            // In the currency the running total is rounded after each discount; local amounts are
            // added up without rounding.
            for (int i = 0; i < 3; ++i) disc[i] = ccy ? (c.rate > 0 ? std::round((disc[i] + v[i].toDouble() / c.rate) * 100) / 100 : 0) : disc[i] + v[i].toDouble();
        }
        // One per voucher line, returned ones included. This report has no size or serial
        // breakdown that would repeat a line.
        const int lines = count("SELECT COUNT(*) FROM STKGRVDetl WHERE" + grvKeys(c.grvNo));
        // Line discounts come from the currency's own column and are not converted.
        const double lineDiscounts = number(QString("SELECT SUM(") + (ccy ? "RecvCCYDiscount" : "RecvDiscount") + ") FROM STKGRVDetl WHERE" + grvKeys(c.grvNo));
        const QStringList h = query("SELECT DocTotalIncl, GRVTotalIncl FROM STKGRVHead WHERE" + grvKeys(c.grvNo)).first().split('|');
        // The values are joined into one text in the same order as the columns asked for below,
        // because the header is a single row.
        const QStringList expectedHead{QStringList{grv_Money(conv(h[0].toDouble())), grv_Money(conv(h[1].toDouble())), grv_Money(disc[0]), grv_Money(disc[1]), grv_Money(disc[2]),
                                                   grv_Money(chg[0]), grv_Money(chg[1]), grv_Money(chg[2]), grv_Money(lineDiscounts), QString::number(lines)}
                                           .join('|')};
        EXPECT_EQ(rows(runs[0].data[0], {"DocTotalIncl", "GRVTotalIncl", "GRVDiscountExcl", "GRVDiscountVAT", "GRVDiscountIncl", "GRVChargesExcl", "GRVChargesVAT",
                                         "GRVChargesIncl", "GRVLineDiscounts", "GRVLines"}),
                  expectedHead);
        // Claims: VAT added only for exclusive prices written exactly "E".
        QStringList claims;
        // One row per claim in the order of entry, where the reconciliation sheet groups them by
        // code.
        for (const QString& r : query("SELECT ClaimCode, Total, TaxAmount FROM STKGRVDClm WHERE" + grvKeys(c.grvNo) + " ORDER BY RecID")) {
            const QStringList v = r.split('|');
            const double incl = QString(c.taxIndicator) == "E" ? v[1].toDouble() + v[2].toDouble() : v[1].toDouble();
            claims << v[0] + "|" + grv_Money(conv(v[1].toDouble())) + "|" + grv_Money(conv(incl));
        }
        EXPECT_EQ(rows(runs[0].data[3], {"ClmCode", "Amount", "TotalIncl"}), claims);
        QStringList split;
        for (const QString& r : query("SELECT Supplier, DocTotalIncl FROM STKGRVHSupp WHERE" + grvKeys(c.grvNo) + " ORDER BY RecID"))
            split << r.section('|', 0, 0) + "|" + grv_Money(conv(r.section('|', 1, 1).toDouble())) + "|Y";
        EXPECT_EQ(rows(runs[0].data[2], {"Supplier", "DocTotalIncl", "PrtLines"}), split);
    }
}

TEST_F(GrvPrints, FullReportRoundsTheRunningHeaderDiscount) {
    // Three amounts of 0.004 at rate 1 fall back to 0 at each step, so the currency total is 0,
    // while the local total keeps 0.012. At rate 2, 10.02 twice gives 5.01 and then 10.02. Rate 0
    // gives 0.
    const struct {
        bool ccy;
        double rate;
        std::vector<double> amounts;
        double total;
    } cases[] = {{true, 1, {0.004, 0.004, 0.004}, 0}, {false, 1, {0.004, 0.004, 0.004}, 0.012}, {true, 2, {10.02, 10.02}, 10.02}, {true, 0, {5, 5}, 0}};
    for (const auto& c : cases) {
        double t = 0;
        for (double a : c.amounts) t = rep_STK299RJ_AddDiscount(t, a, c.ccy, c.rate);
        EXPECT_NEAR(t, c.total, 1e-9) << c.ccy << " " << c.rate;
    }
}

TEST_F(GrvPrints, PrintsReadBackFromTheirPdfs) {
    // Switches the fixture from captured data sets to real PDF output, which arrives in pdf.
    toPdf();
    struct Case {
        const char* key;
        const char* heading;
        QStringList texts;
    };
    const Case cases[] = {
        {"F2", "RECEIVING SHEET", {"GRV No.", "Building Sand per cube", "Lines not ordered or invoiced above their order", "Lines on the GRV"}},
        {"F3", "GOODS RECEIVED VOUCHER", {"Supp. Doc. No.", "Building Sand per cube", "Volume discount", "Returned lines", "SN-TIM-0001", "2 272.23"}},
        {"F4", "GRV RECONCILIATION SHEET", {"Terms", "Short delivery - 2 bags torn", "Claimed Monthly", "Difference"}},
        {"F9", "GRV FULL REPORT", {"Document split over suppliers", "Driver's fuel levy", "Claims raised on the GRV", "Header discounts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, a print that produced nothing could pass on the text of the one before.
        pdf.clear();
        auto f = open(kDemoPrintGrvLocal, "ABR001");
        // On failure the recorded dialogs are shown, as they may hold the message that stopped the
        // print.
        ASSERT_TRUE(f->Print(c.key)) << sg_RecordedDialogs().join('\n').toStdString();
        ASSERT_FALSE(pdf.isEmpty());
        const QString text = acc_PdfText(pdf);
        EXPECT_TRUE(text.contains(c.heading)) << text.toStdString();
        for (const QString& t : c.texts) EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
}

}  // namespace
