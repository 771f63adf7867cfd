// RPS060 sales analysis by GP, driven through its form on the demo: per
// item, sale type and average rebate the sales lines signed by their side,
// the GP% and the net GP% after the rebate, and only the groups whose net
// GP% passes the chosen comparison, all worked out here from the lines.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QAction>
#include <QLabel>
#include <cmath>
#include <map>
#include <optional>

using namespace tilltest;

namespace {

// Signed totals of one report group. They start at zero because expected adds line after line to a
// group that std::map creates on first use.
struct Group {
    double qty = 0, excl = 0, profit = 0, net = 0;
    // Net profit as a percentage of sales excluding tax, or no value when the sales come to
    // exactly 0. Expected drops a group without a value, so every group it returns has a sales
    // total that can be divided by.
    std::optional<double> netGP() const {
        if (excl == 0) return std::nullopt;
        // Rounds to two decimals of a percent: net 1 on sales of 3 gives 3333.33, rounded to 3333,
        // then 33.33. The comparison sees this rounded figure, so 0.004 % counts as 0.
        return std::round(net / excl * 10000) / 100;
    }
};

// A is greater, B less, C equal and D at least; any other code falls through to at most, which is
// what E relies on. C, D and E allow 1e-9 for the floating-point result of the rounding, while A
// and B are strict, so a net GP equal to the figure passes neither.
bool passes(const QString& op, double v, int figure) {
    if (op == "A") return v > figure;
    if (op == "B") return v < figure;
    if (op == "C") return std::abs(v - figure) < 1e-9;
    if (op == "D") return v >= figure - 1e-9;
    return v <= figure + 1e-9;
}

// Expected works the groups out from the sales lines, form fills in the criteria without printing,
// and checkRows compares the printed rows with the groups. A test that changes DOCDetails has to
// call expected again, since nothing is kept between calls.
class GPAnalysis : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Without these rights the cost and profit columns come back null and checkRows would have
        // nothing to compare. Set again for each test, so the one that takes the rights away does
        // not affect the others.
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // Per TxTp|StockCode|RebAvgAmnt|the branch's supplier|Description1 the
    // groups the report keeps.
    std::map<QString, Group> expected(const QString& branch, const QString& from, const QString& to, const QString& op, int figure) {
        std::map<QString, Group> all;
        // The outer join keeps sales lines whose item has no stock master row in the selling
        // branch; an inner join would lose their amounts. Branch and dates are filtered below in
        // C++, not in the query.
        for (const Row& l : rowsOf("SELECT D.TxTp, D.StockCode, D.Description1, D.SourceBranch, D.TranDate, D.DrCr, D.Quantity, D.LineTotalExcl, D.Profit, "
                                   "D.RebAvgAmnt, M.Supplier FROM DOCDetails D LEFT OUTER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = "
                                   "D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode WHERE D.CO = '01' AND "
                                   "D.TxTp IN ('POSCSH', 'POSASL')")) {
            // The branch is the line's SourceBranch, the one that the supplier is also looked up
            // by.
            if ((branch != "*ALL*" && l.s("SourceBranch") != branch) || !inRange(l.s("TranDate"), from, to)) continue;
            // A debit line adds to its group and a line with any other side takes away from it.
            const double s = l.s("DrCr") == "D" ? 1 : -1;
            // The parts and the number format have to match key() exactly, or no printed row finds
            // its group. QString::number gives 2.5 as "2.5" and 0 as "0", so one item sold with
            // and without a rebate makes two groups.
            Group& g = all[l.s("TxTp") + "|" + l.s("StockCode") + "|" + QString::number(l.d("RebAvgAmnt")) + "|" + l.s("Supplier") + "|" +
                            l.s("Description1")];
            g.qty += s * l.d("Quantity");
            g.excl += s * l.d("LineTotalExcl");
            g.profit += s * l.d("Profit");
            // The rebate is an amount per unit, so it is multiplied by the quantity before it
            // joins the profit. A loss of 5 on 2 units with a rebate of 2.5 nets -5 + 2.5 * 2 = 0.
            g.net += s * (l.d("Profit") + l.d("RebAvgAmnt") * l.d("Quantity"));
        }
        std::map<QString, Group> kept;
        // The comparison can run only after all lines are summed, because a later credit line may
        // still move a group across the figure.
        for (const auto& [key, g] : all)
            if (const auto v = g.netGP(); v && passes(op, *v, figure)) kept[key] = g;
        return kept;
    }
    // The figure is passed as text, not as a number, so that tests can also type input the form
    // must refuse.
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& from, const QString& to, const QString& op,
                                         const QString& figure) {
        auto f = open("RPS060");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbGP", op);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        f->Edit("edGP")->setText(figure);
        return f;
    }
    QString key(int r) const {
        return value(rows, r, "TxTp") + "|" + value(rows, r, "StockCode") + "|" + QString::number(rows.value(r, "RebAvgAmnt").toDouble()) +
               "|" + value(rows, r, "Supplier") + "|" + value(rows, r, "Description1");
    }
    // Needs groups that came from expected, because it relies on their sales not being 0. An
    // ASSERT here ends only this method; the calling test carries on.
    void checkRows(const std::map<QString, Group>& exp) {
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Has to come before exp.at, which throws on a key that is not in the map.
            ASSERT_TRUE(exp.count(key(r))) << "RPS060 kept " << key(r).toStdString() << " whose net GP does not pass";
            const Group& g = exp.at(key(r));
            EXPECT_NEAR(rows.value(r, "Quantity").toDouble(), g.qty, 0.005) << key(r).toStdString();
            EXPECT_NEAR(rows.value(r, "SalesExcl").toDouble(), g.excl, 0.005) << key(r).toStdString();
            EXPECT_NEAR(rows.value(r, "Profit").toDouble(), g.profit, 0.005) << key(r).toStdString();
            EXPECT_NEAR(rows.value(r, "NetProfit").toDouble(), g.net, 0.005) << key(r).toStdString();
            // The optional can be dereferenced because expected keeps only groups that have a net
            // GP.
            EXPECT_NEAR(rows.value(r, "NetGP").toDouble(), *g.netGP(), 0.0001) << key(r).toStdString();
            // GP is rounded in the same way as the net GP but leaves the rebate out: a profit of
            // -5 on sales of 80 is -6.25.
            EXPECT_NEAR(rows.value(r, "GP").toDouble(), std::round(g.profit / g.excl * 10000) / 100, 0.0001) << key(r).toStdString();
            // Comparing each row with the one before it is enough to show that suppliers never go
            // down; equal suppliers may follow each other in any order.
            if (r > 0) { EXPECT_LE(value(rows, r - 1, "Supplier"), value(rows, r, "Supplier")) << "ordered by supplier"; }
        }
    }
};

// Each of the five comparisons runs once, over one branch or all of them. The filter text is the
// wording the criteria must show for that comparison and figure.
TEST_F(GPAnalysis, KeepsTheGroupsWhoseNetGPPassesTheComparison) {
    const struct {
        const char* branch;
        const char* from;
        const char* to;
        const char* op;
        int figure;
        const char* filter;
    } cases[] = {{"*ALL*", "2024/03/01", "2024/03/15", "B", 0, "Net GP Less Than 0 %"},
                 {"01", "2024/03/01", "2024/03/15", "C", 0, "Net GP Equals 0 %"},
                 {"01", "2024/03/01", "2024/03/15", "D", 0, "Net GP Greater Than And Equal To 0 %"},
                 {"*ALL*", "2024/02/01", "2024/03/15", "A", 25, "Net GP Greater Than 25 %"},
                 {"02", "2024/01/01", "2024/03/15", "E", 30, "Net GP Less Than And Equal To 30 %"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 %4 %5").arg(c.branch, c.from, c.to, c.op).arg(c.figure).toStdString());
        const auto exp = expected(c.branch, c.from, c.to, c.op, c.figure);
        auto f = form(c.branch, c.from, c.to, c.op, QString::number(c.figure));
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // A case that no group passes would let checkRows succeed on an empty report without
        // testing anything.
        ASSERT_FALSE(exp.empty());
        checkRows(exp);
        EXPECT_TRUE(criteria.contains(QString("Filter on=") + c.filter)) << criteria.join(";").toStdString();
        EXPECT_TRUE(criteria.contains(QString("Selected Dates=%1 to %2").arg(c.from, c.to)));
        // A single branch adds one branch line to the criteria, while all branches add none.
        EXPECT_EQ(criteria.filter("Sourcebranch=").size(), QString(c.branch) == "*ALL*" ? 0 : 1);
    }
}

TEST_F(GPAnalysis, RebatesSaleTypesAndCreditLinesMakeTheirOwnGroups) {
    // The item sold below cost whose rebate makes up the loss nets exactly 0;
    // the same item without a rebate is a group of its own.
    auto f = form("01", "2024/03/01", "2024/03/15", "D", "0");
    ASSERT_TRUE(print(*f));
    QStringList rebates;
    // Collects the rebates of the cash rows of one item; each rebate should show up as its own
    // row. The rebate of 2.5 has a negative profit but a net of 0, so it is kept by "at least 0".
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "StockCode") == "TIM2001" && value(rows, r, "TxTp") == "POSCSH") {
            rebates << QString::number(rows.value(r, "RebAvgAmnt").toDouble());
            if (rows.value(r, "RebAvgAmnt").toDouble() == 2.5) {
                EXPECT_LT(rows.value(r, "Profit").toDouble(), 0);
                EXPECT_EQ(rows.value(r, "NetProfit").toDouble(), 0);
            }
        }
    // Sorted as text, "0" comes before "2.5". The comparison of the whole list also fails on a
    // third rebate or on a group printed twice.
    EXPECT_EQ(sorted(rebates), QStringList({"0", "2.5"}));
    // A cash and an account sale of one item are two rows.
    f = form("*ALL*", "2023/06/01", "2024/03/15", "A", "-1000");
    ASSERT_TRUE(print(*f));
    std::map<QString, QStringList> types;
    // Gathers the sale types per item; an item with both types in its list was printed on separate
    // rows. The figure of -1000 lets through every group with a net GP above -1000 %.
    for (int r = 0; r < rows.rowCount(); ++r) types[value(rows, r, "StockCode")] << value(rows, r, "TxTp");
    bool both = false;
    for (auto& [code, list] : types) both = both || (list.contains("POSCSH") && list.contains("POSASL"));
    EXPECT_TRUE(both) << "an item sold for cash and on account";
    // A credit line inside a sale counts against its group.
    const auto before = expected("01", "2024/03/01", "2024/03/15", "A", -1000);
    company("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, [LineNo], StockCode, LinkCode, StockType, Description1, "
            "Quantity, LineTotalExcl, LineTotalIncl, TotalCostExcl, Profit, RebAvgAmnt, DrCr, TranDate) SELECT CO, Branch, SourceBranch, "
            "TxTp, DocNo, 9, StockCode, LinkCode, StockType, Description1, 1, LineTotalExcl / Quantity, LineTotalIncl / Quantity, "
            "TotalCostExcl / Quantity, Profit / Quantity, RebAvgAmnt, 'C', TranDate FROM DOCDetails WHERE DocNo = '8800006' AND "
            "[LineNo] = 2");
    // Worked out again because the table has changed; the first result had to be taken before the
    // insert.
    const auto after = expected("01", "2024/03/01", "2024/03/15", "A", -1000);
    f = form("01", "2024/03/01", "2024/03/15", "A", "-1000");
    ASSERT_TRUE(print(*f));
    checkRows(after);
    // The prefix names sale type, item and a rebate of 0, leaving supplier and description open.
    // If no group matched, both figures would stay 0 and the check below would fail, since 0 is
    // not 0 - 1.
    double was = 0, now = 0;
    for (const auto& [k, g] : before)
        if (k.startsWith("POSCSH|BLD1002|0|")) was = g.qty;
    for (const auto& [k, g] : after)
        if (k.startsWith("POSCSH|BLD1002|0|")) now = g.qty;
    EXPECT_EQ(now, was - 1) << "the credit line lowers its group";
}

// Without the rights the report still prints its rows but leaves every cost and profit column
// null. SalesExcl must stay filled, which shows that only those columns are blanked.
TEST_F(GPAnalysis, CostAndProfitFollowTheUsersRights) {
    gAllowViewCost = gAllowViewProfit = "N";
    auto f = form("01", "2024/03/01", "2024/03/15", "A", "-1000");
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (const char* hidden : {"CostExcl", "CostIncl", "Profit", "GP", "NetProfit", "NetGP"})
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_TRUE(rows.value(r, hidden).isNull()) << hidden;
    EXPECT_FALSE(rows.value(0, "SalesExcl").isNull());
}

TEST_F(GPAnalysis, AsksFirstThenRefusesWhatIsNoFigureOrNoDate) {
    // The From Date is left blank on purpose: if the checks ran before the question, this run
    // would leave a status message.
    auto f = form("*ALL*", "", "2024/03/15", "B", "0");
    sg_SetRecordedAnswer(false);
    EXPECT_FALSE(print(*f));
    EXPECT_TRUE(sg_StatusMessage(1).text.isEmpty()) << "a No ends the run before the checks";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("Print Report?"));
    sg_SetRecordedAnswer(true);
    const struct {
        const char* from;
        const char* to;
        const char* figure;
        const char* message;
    } cases[] = {{"", "2024/03/15", "0", "Select the From Date!"},
                 {"2024/03/01", "", "0", "Select the To Date!"},
                 {"2024/03/15", "2024/03/01", "0", "From Date Cannot Exceed To Date!"},
                 {"2024/03/01", "2024/03/15", "10; DROP TABLE DOCDetails", "Filter By Net GP % must be a whole number"},
                 {"2024/03/01", "2024/03/15", "2.5", "Filter By Net GP % must be a whole number"}};
    // Each case gets a new form and breaks one rule, so the message can come only from that rule.
    // The figure must be a whole number over its full text: both "2.5" and digits followed by
    // other text are refused.
    for (const auto& c : cases) {
        f = form("*ALL*", c.from, c.to, "B", c.figure);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
}

TEST_F(GPAnalysis, TheFiguresLabelFollowsTheComparison) {
    auto f = open("RPS060");
    // Looks for the text among all labels of the form, so it does not depend on the label's object
    // name. The trailing space is part of the text compared.
    const auto labelled = [&](const QString& text) {
        for (const QLabel* l : f->findChildren<QLabel*>())
            if (l->text() == text) return true;
        return false;
    };
    EXPECT_TRUE(labelled("Net GP < ")) << "B is the comparison at show";
    const std::pair<const char*, const char*> cases[] = {
        {"A", "Net GP > "}, {"B", "Net GP < "}, {"C", "Net GP = "}, {"D", "Net GP >= "}, {"E", "Net GP <= "}};
    for (const auto& [op, label] : cases) {
        choose(*f, "cmbGP", op);
        EXPECT_TRUE(labelled(label)) << op;
    }
}

// The first Esc only arms the close and the second one closes. Showing the form and printing both
// put the count back to the start.
TEST_F(GPAnalysis, EscClosesOnlyWhenPressedTwice) {
    auto f = open("RPS060");
    f->show();
    QAction* esc = f->findChild<QAction*>("acExit");
    ASSERT_NE(esc, nullptr);
    esc->trigger();
    EXPECT_TRUE(f->isVisible()) << "the first Esc after showing leaves the form open";
    esc->trigger();
    EXPECT_FALSE(f->isVisible());
    f = form("01", "2024/03/01", "2024/03/15", "B", "0");
    f->show();
    // The assignment above destroyed the first form together with its action, so the old pointer
    // must not be used any more.
    esc = f->findChild<QAction*>("acExit");
    // Spends the first press before printing. If the print did not start the count over, the next
    // press would be the second and would close the form.
    esc->trigger();
    ASSERT_TRUE(print(*f));
    esc->trigger();
    EXPECT_TRUE(f->isVisible()) << "the first Esc after a print leaves it open";
    esc->trigger();
    EXPECT_FALSE(f->isVisible());
}

// The criteria are those under which the earlier test finds TIM2001 on the report, so the item has
// to appear in the PDF text as well.
TEST_F(GPAnalysis, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    auto f = form("01", "2024/03/01", "2024/03/15", "D", "0");
    ASSERT_TRUE(print(*f, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Analysis - by GP%")) << pdfText.left(400).toStdString() << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Filter on"));
    EXPECT_TRUE(pdfText.contains("TIM2001"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace
