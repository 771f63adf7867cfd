// RST006 stock transaction list, driven through its form on the demo: the
// lines of each criteria case against the stock transactions and balances
// read on their own, the sequence, the criteria lines, and a failed batch.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QTimer>

#include <map>
#include <tuple>

namespace {

using Line = std::tuple<QString, QString, QString, QString, double, double>;  // item, doc, type, date, debit, credit

// Every case follows one path: form() opens RST006 and fills in its criteria, print() runs it, and
// reported() counts the printed rows in the shape in which expected() counts the rows it works out
// from STKTxan and STKBalance. The inherited rows, criteria and pdfText hold what the last run
// left, so they are read only after print().
class Rst006 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // The cases of type V need the value entry in cmbType, which the form leaves out when this
        // is "N". It has to be set before the form is opened.
        gAllowViewCost = QStringLiteral("Y");
    }

    // The transactions a case must list: one per distinct line, with the
    // item's on-hand in the warehouse deciding the option.
    std::map<Line, int> expected(const QString& branch, const QString& wh, int fromAp, int toAp, const QString& option,
                                 bool byValue) {
        // Keyed by branch, item and warehouse without the link code, so transactions of a pack are
        // judged by the balance found under their stock code.
        std::map<std::tuple<QString, QString, QString>, double> onhand;
        const auto bal = company("SELECT Branch, StockCode, WH, Onhand FROM STKBalance WHERE CO = '01'");
        for (int r = 0; r < bal.rowCount(); ++r)
            onhand[{value(bal, r, "Branch"), value(bal, r, "StockCode"), value(bal, r, "WH")}] = bal.value(r, "Onhand").toDouble();
        QString q = QStringLiteral(
            "SELECT Branch, StockCode, LinkCode, WH, AP, TranDate, TxTp, DocNo, Details, RefNo, DrCr, Qty, Amount FROM STKTxan "
            "WHERE CO = '01' AND AP >= %1 AND AP <= %2").arg(fromAp).arg(toAp);
        // "*ALL*" stands for no restriction, so it adds no condition; any other value must match
        // exactly.
        if (branch != "*ALL*") q += " AND Branch = " + sg_Quoted(branch);
        if (wh != "*ALL*") q += " AND WH = " + sg_Quoted(wh);
        const auto tx = company(q);
        // The key decides what counts as one printed line, the value is what the row shows. Two
        // transactions alike in the whole key merge, while two that differ only in Details keep
        // separate keys but give the same Line, which is then counted twice below.
        std::map<QStringList, Line> distinct;  // what the report groups by
        for (int r = 0; r < tx.rowCount(); ++r) {
            const auto found = onhand.find({value(tx, r, "Branch"), value(tx, r, "StockCode"), value(tx, r, "WH")});
            // A missing balance row is not the same as a zero one. Without a row only option A
            // lets the transaction through; D, E and F accept an on-hand of 0 only when the row
            // exists.
            const bool has = found != onhand.end();
            const double oh = has ? found->second : 0;
            // For example, an on-hand of -3 passes A, C, F and G, and an on-hand of 0 passes A, D,
            // E and F.
            const bool passes = option == "A" || (has && ((option == "B" && oh > 0) || (option == "C" && oh < 0) ||
                                                          (option == "D" && oh == 0) || (option == "E" && oh >= 0) ||
                                                          (option == "F" && oh <= 0) || (option == "G" && oh != 0)));
            if (!passes) continue;
            const double amount = tx.value(r, byValue ? "Amount" : "Qty").toDouble();
            const bool debit = value(tx, r, "DrCr") == "D";
            QStringList key;
            // Qty and Amount are both in the key whichever of them is printed, so two transactions
            // of equal quantity but different amount stay two lines in a quantity report.
            for (const char* c : {"StockCode", "LinkCode", "AP", "TranDate", "TxTp", "DocNo", "Details", "RefNo", "DrCr", "Qty", "Amount"})
                key << value(tx, r, c);
            // Branch and warehouse are not part of the key, but the on-hand is. Otherwise equal
            // transactions in two warehouses therefore merge when both hold 5, and stay apart when
            // one holds 5 and the other 7.
            key << QString::number(oh);
            // Exactly one side carries the amount: "D" puts it in the debit, and any other DrCr
            // value puts it in the credit.
            distinct[key] = {value(tx, r, "StockCode"), value(tx, r, "DocNo"), value(tx, r, "TxTp"), value(tx, r, "TranDate"),
                             debit ? amount : 0, debit ? 0 : amount};
        }
        std::map<Line, int> out;
        // Counting instead of collecting a set keeps equal-looking lines visible: a line expected
        // twice but printed once fails the comparison.
        for (const auto& [k, line] : distinct) ++out[line];
        return out;
    }
    // Counts the rows of the last run by the same six fields as expected(), and checks each row's
    // balance on the way. The amounts are part of the map key and so are compared exactly, without
    // a tolerance.
    std::map<Line, int> reported() {
        std::map<Line, int> out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            ++out[{value(rows, r, "StockCode"), value(rows, r, "DocNo"), value(rows, r, "TxTp"), value(rows, r, "TranDate"),
                   rows.value(r, "Debit").toDouble(), rows.value(r, "Credit").toDouble()}];
            EXPECT_DOUBLE_EQ(rows.value(r, "Balance").toDouble(), rows.value(r, "Debit").toDouble() - rows.value(r, "Credit").toDouble())
                << "Balance is the line's debit less its credit";
        }
        return out;
    }
    // Returns the form filled in but not yet printed, so that a test can still add selection
    // criteria or watch its progress label. The caller owns it. The defaults list any on-hand, by
    // quantity, in stock code order.
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& wh, const QString& from, const QString& to,
                                         const QString& option = "A", const QString& type = "Q", const QString& seq = "S") {
        auto f = open("RST006");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbWH", wh);
        f->Edit("edAPFrom")->setText(from);
        f->Edit("edApTo")->setText(to);
        choose(*f, "cmbOptions", option);
        choose(*f, "cmbType", type);
        choose(*f, "cmbSortSeq", seq);
        return f;
    }
};

TEST_F(Rst006, LinesOfEachCriteriaCaseAreTheDistinctTransactionsOfTheRange) {
    // from and to are what is typed into the form, fromAp and toAp the periods the check query
    // uses; a typed "0" becomes 113, the demo's current period. Together the cases take each
    // option from A to G, both types and eight different sequences. Row order plays no part here,
    // because reported() returns a map.
    const struct {
        const char *branch, *wh, *from, *to, *option, *type, *seq;
        int fromAp, toAp;
    } cases[] = {
        {"01", "*ALL*", "0", "0", "A", "Q", "S", 113, 113},      {"01", "011", "110", "113", "A", "Q", "D", 110, 113},
        {"02", "*ALL*", "108", "112", "B", "V", "T", 108, 112},  {"*ALL*", "*ALL*", "112", "113", "G", "Q", "C", 112, 113},
        {"03", "*ALL*", "101", "113", "C", "V", "H", 101, 113},  {"01", "*ALL*", "105", "113", "D", "Q", "1", 105, 113},
        {"02", "021", "113", "113", "E", "Q", "4", 113, 113},    {"01", "*ALL*", "111", "113", "F", "V", "2", 111, 113},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, warehouse %2, periods %3-%4, option %5, type %6, sequence %7")
                         .arg(c.branch, c.wh, c.from, c.to, c.option, c.type, c.seq).toStdString());
        auto f = form(c.branch, c.wh, c.from, c.to, c.option, c.type, c.seq);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        const auto want = expected(c.branch, c.wh, c.fromAp, c.toAp, c.option, QString(c.type) == "V");
        // An empty expectation would agree with an empty report and prove nothing.
        ASSERT_FALSE(want.empty()) << "the demo has no transactions for this case";
        EXPECT_EQ(reported(), want);
    }
}

TEST_F(Rst006, EachSequenceOrdersByItsColumn) {
    // Pairs a sequence code with the result column that has to come out in order.
    const std::pair<const char*, const char*> seqs[] = {{"S", "StockCode"}, {"D", "Description1"}, {"C", "Supplier"}};
    for (const auto& [seq, col] : seqs) {
        auto f = form("01", "*ALL*", "112", "113", "A", "Q", seq);
        ASSERT_TRUE(print(*f));
        const QStringList got = column(rows, col);
        QStringList sorted = got;
        // A list already in order passes through a stable sort unchanged, so the comparison fails
        // only on a real misplacement. Ignoring case makes "abc" and "ABC" equal, and either may
        // then come first.
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(got, sorted) << "sequence " << seq << " orders by " << col;
    }
}

TEST_F(Rst006, CriteriaLinesCurrentPeriodAndTheSameLineTwicePrintedOnce) {
    // Both periods "0" and the current period typed are the current period.
    for (const char* period : {"0", "113"}) {
        auto f = form("01", "*ALL*", period, period);
        ASSERT_TRUE(print(*f));
        // Option A leaves no on-hand line among the criteria; the run with option B further down
        // adds "ONHAND=> 0" after the type.
        EXPECT_EQ(criteria, QStringList({"Branch=01 - Millbrook", "Type=Quantity", "FROM AP=Current AP", "TO AP=Current AP",
                                         "Warehouse=ALL Warehouses"}))
            << period;
        // The till batch booked twice shows once.
        EXPECT_EQ(column(rows, "DocNo").count("RS00001"), 1);
    }
    auto f = form("01", "011", "108", "112", "B", "V", "D");
    ASSERT_TRUE(print(*f));
    // Periods other than the current one print as their numbers, and a single warehouse prints
    // with its name.
    EXPECT_EQ(criteria, QStringList({"Branch=01 - Millbrook", "Type=Value", "ONHAND=> 0", "FROM AP=108", "TO AP=112",
                                     "Warehouse=011 - Millbrook Timber Yard"}));
    auto all = form("*ALL*", "*ALL*", "0", "0");
    ASSERT_TRUE(print(*all));
    EXPECT_TRUE(criteria.contains("Branch=All Branches")) << criteria.join(", ").toStdString();
}

TEST_F(Rst006, TextsAreCutToTheirColumnsAndQuotesSurvive) {
    auto f = form("01", "*ALL*", "112", "112");
    ASSERT_TRUE(print(*f));
    const auto src = company("SELECT Details FROM STKTxan WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKADC' AND "
                             "LEN(Details) > 80 AND AP = 112");
    ASSERT_GT(src.rowCount(), 0) << "the demo needs a long detail text";
    const QString cut = value(src, 0, "Details").left(80);
    // The apostrophe has to lie within the first 80 characters, or the cut text would not show
    // that quotes get through.
    ASSERT_TRUE(cut.contains('\''));
    EXPECT_TRUE(column(rows, "Details").contains(cut)) << "details longer than 80 characters are cut to 80";
}

TEST_F(Rst006, ValuesOnlyForUsersWhoMayViewCost) {
    gAllowViewCost = "N";
    auto f = open("RST006");
    QStringList types;
    for (int i = 0; i < f->Combo("cmbType")->count(); ++i) types << f->Combo("cmbType")->itemText(i);
    EXPECT_EQ(types, QStringList({"Q - Quantity"})) << "the cost values are not offered";
    gAllowViewCost = "Y";
    // The flag takes effect on a newly opened form, so the test opens another one instead of
    // looking at the first again.
    f = open("RST006");
    EXPECT_EQ(f->Combo("cmbType")->count(), 2);
}

TEST_F(Rst006, NoTransactionsAndAnUnknownPeriodRunNoReport) {
    // Answers the criteria request in place of a user. The returned condition is written against
    // the alias the form hands over, so the alias is checked first; no demo item is expected in
    // department NONE.
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(QString(spec.alias), "T1");
        return CriteriaChoice{true, " AND T1.DEPTCODE = 'NONE'", "", {{"Department", "NONE"}}};
    });
    auto f = form("01", "*ALL*", "0", "0");
    // The selection has to be made before printing, since print() uses whatever the form holds by
    // then.
    f->dxSTKCriteriaClick();
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "NO Data Found for Selection");
    // Selecting from a table that does not exist raises DbError, which serves here as proof that
    // the run removed its work table.
    EXPECT_THROW(company("SELECT * FROM ##tmp_RST006_77"), brt::db::DbError) << "no work table is left";

    // A fresh form, so the department selection above does not reach this run and the period alone
    // is refused.
    auto g = form("01", "*ALL*", "0", "999");
    EXPECT_FALSE(print(*g));
    EXPECT_EQ(sg_StatusMessage(1).text, "Select the Period");
    EXPECT_EQ(runs, 0);
}

// A batch that fails after the first thousand lines were sent ends the run
// with the error: no report on the lines stored before, and none kept.
TEST_F(Rst006, AFailedBatchEndsTheRunAndKeepsNothing) {
    // Enough lines for several batches.
    for (int copy = 1; copy <= 5; ++copy)
        company(QStringLiteral("INSERT INTO STKTxan (CO, Branch, StockCode, LinkCode, WH, AP, TxDate, TranDate, TxTp, DocNo, Qty, "
                               "LinkQty, UnitCost, Amount, DrCr, Details, RefNo) SELECT CO, Branch, StockCode, LinkCode, WH, AP, "
                               "TxDate, TranDate, TxTp, CONCAT(DocNo, '-%1'), 0, 0, UnitCost, 0, 'D', Details, RefNo FROM STKTxan WHERE "
                               "CO = '01' AND Branch = '01'").arg(copy));
    // Each pass of the loop above copies the branch's transactions, earlier copies included, so
    // five passes leave 32 times the original number. The suffix on DocNo keeps the copies
    // distinct, and their zero quantities and amounts add nothing to the figures.
    auto f = form("01", "*ALL*", "101", "113");
    QTimer watch;
    bool dropped = false;
    // Runs from inside print(), whenever the run lets the event loop turn. It waits for the label
    // to show 1500 lines, past the first batch, and then drops the work table so that a later
    // batch fails. The flag prevents a second drop.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (dropped || f->lblCnt()->text() != "Processing : 1500") return;
        dropped = true;
        company("DROP TABLE ##tmp_RST006_77");
    });
    // An interval of zero fires on every turn of the event loop, so the moment when the label
    // reads 1500 is not slept through.
    watch.start(0);
    EXPECT_FALSE(print(*f));
    // Without this check a run that failed early for some other reason would pass for the failure
    // wanted here.
    ASSERT_TRUE(dropped) << "the run did not get past 1500 lines";
    EXPECT_EQ(runs, 0) << "a report opened after a failed batch";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error")) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_THROW(company("SELECT * FROM ##tmp_RST006_77"), brt::db::DbError) << "the work table outlived the run";
    // The failure must also end the transaction, or later work on this connection would fall
    // inside it.
    EXPECT_FALSE(gData.Brantel.InTransaction());
}

TEST_F(Rst006, RendersToPdf) {
    auto f = form("01", "*ALL*", "113", "113");
    // The second argument asks for the PDF as well, whose text the checks below read.
    ASSERT_TRUE(print(*f, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Stock Transaction List", "Branch", "01 - Millbrook", "Current AP", "RS00001", "Transactions:"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST006 PDF lacks \"" << s << "\"";
}

}  // namespace
