// RPS057 salesrep profitability, driven through its form on the demo: per
// branch and representative the signed sums of the till lines whose item
// the branch stocks, their GP% and what they sold for against the items'
// base prices, each figure added up here from the lines themselves.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <cmath>
#include <map>

using namespace tilltest;

namespace {

// One expected row of the report. The amounts start at zero because expected() adds to an entry
// the moment its key first appears.
struct Sums {
    QString name, brName;
    double excl = 0, incl = 0, cost = 0, profit = 0, baseExcl = 0, baseIncl = 0;
};

// Rounds to cents, with halves going away from zero, so that negative sums are treated like
// positive ones.
double round2(double v) { return std::round(v * 100) / 100; }

// expected() works out the figures from the document lines, and form() opens RPS057 with the
// criteria filled in. A test gives both the same criteria, prints, and compares.
class SalesrepProfit : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Both rights are granted before each test, since without them the cost and profit columns
        // come back null. One test below changes these globals, and this line undoes that for the
        // test after it.
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // Per branch|rep the sums of the lines the report takes; `dropped`
    // counts the lines left out because the branch does not stock the item.
    std::map<QString, Sums> expected(const QString& branch, const QString& from, const QString& to, bool commission, bool misc,
                                     int* dropped = nullptr) {
        std::map<QString, Sums> out;
        // The outer joins keep every document line, also one without a known rep, branch name or
        // stock record. Stocked turns the last join into 0 or 1, and it matches on the branch that
        // made the sale as well as on stock and link code.
        for (const Row& l : rowsOf("SELECT D.*, R.RepName, R.EarnComm, B.BRName, CASE WHEN M.StockCode IS NULL THEN 0 ELSE 1 END AS "
                                   "Stocked FROM DOCDetails D LEFT OUTER JOIN SYSSALESREPS R ON R.CO = D.CO AND R.Branch = "
                                   "D.SourceBranch AND R.RepCode = D.Salesrep LEFT OUTER JOIN SysBranch B ON B.CO = D.CO AND "
                                   "B.Branch = D.SourceBranch LEFT OUTER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = "
                                   "D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode WHERE D.CO = '01'")) {
            const QString type = l.s("StockType");
            // A sign of 0 marks a transaction type that is no sale or return for this report.
            // Lines of stock type H are skipped whatever their transaction.
            if (saleSign(l.s("TxTp")) == 0 || type == "H") continue;
            if ((branch != "*ALL*" && l.s("SourceBranch") != branch) || !inRange(l.s("TranDate"), from, to)) continue;
            // Lines of type M and X count only when miscellaneous items are asked for. With the
            // commission filter on, a line needs a rep whose EarnComm is Y.
            if ((!misc && (type == "M" || type == "X")) || (commission && l.s("EarnComm") != "Y")) continue;
            // This test comes after the other filters on purpose: the counter then holds just
            // those lines that would have been reported if the branch stocked the item.
            if (l.d("Stocked") == 0) {
                if (dropped) ++*dropped;
                continue;
            }
            const double s = saleSign(l.s("TxTp")), q = l.d("Quantity"), rate = l.d("VATRate"), base = l.d("BasePrice");
            const QString vi = l.s("VATIndicator");
            // The first line of a branch and rep creates the entry, so a rep whose sales and
            // returns cancel out still has a row, with zero sums. Lines without a rep gather under
            // a key such as "01|".
            Sums& e = out[l.s("SourceBranch") + "|" + l.s("Salesrep")];
            e.name = l.s("RepName");
            e.brName = l.s("BRName");
            e.excl += s * l.d("LineTotalExcl");
            e.incl += s * l.d("LineTotalIncl");
            e.cost += s * l.d("TotalCostExcl");
            e.profit += s * l.d("Profit");
            e.baseExcl += s * (vi == "I" ? base / (1 + rate / 100) * q : base * q);
            e.baseIncl += s * (vi == "E" ? base * (1 + rate / 100) * q : base * q);
        }
        return out;
    }
    // Opens the form and fills in the criteria but leaves the printing to the test. Both
    // checkboxes are set each time, so the result does not hang on the form's own defaults.
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& from, const QString& to, bool commission = false,
                                         bool misc = false) {
        auto f = open("RPS057");
        choose(*f, "cmbBranch", branch);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        f->findChild<QCheckBox*>("chkCommission")->setChecked(commission);
        f->findChild<QCheckBox*>("chkMiscItem")->setChecked(misc);
        return f;
    }
};

// The cases vary login, branch, period and the two checkboxes. The figures are compared per row by
// key, and the order of rows is checked against a list sorted separately.
TEST_F(SalesrepProfit, RowsAreEachRepsSignedSumsInBranchAndRepOrder) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        bool commission, misc;
    } cases[] = {{"HO", "*ALL*", "2024/03/01", "2024/03/15", false, false},
                 {"01", "01", "2024/02/01", "2024/03/15", true, false},
                 {"HO", "03", "2024/03/01", "2024/03/15", false, true},
                 // the quiet day at branch 03 sells an item the branch does not stock
                 {"HO", "*ALL*", "2021/01/01", "2024/03/15", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 commission %4 misc %5").arg(c.branch, c.from, c.to).arg(c.commission).arg(c.misc).toStdString());
        int dropped = 0;
        const auto exp = expected(c.branch, c.from, c.to, c.commission, c.misc, &dropped);
        logIn(c.login);
        auto f = form(c.branch, c.from, c.to, c.commission, c.misc);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // The counts must agree before the rows are walked, because order[r] below is read with
        // the row number of the report.
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        QStringList order;
        // Rows are expected in order of branch name, not branch code, so the key's branch part is
        // replaced by the name. section('|', 1) takes the rep code from a key such as "01|R02".
        for (const auto& [key, e] : exp) order << e.brName + "|" + key.section('|', 1);
        order.sort();
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "SourceBranch") + "|" + value(rows, r, "RepCode");
            // A key that is not expected must stop the test here, as at() on the next line would
            // throw for it.
            ASSERT_TRUE(exp.count(key)) << "RPS057 listed " << key.toStdString() << " which sold nothing the report takes";
            const Sums& e = exp.at(key);
            EXPECT_EQ(value(rows, r, "BRName") + "|" + value(rows, r, "RepCode"), order[r]) << "ordered by branch name and rep";
            EXPECT_EQ(value(rows, r, "RepName"), e.name) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "LineTotalExcl").toDouble(), e.excl, 0.005) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "LineTotalIncl").toDouble(), e.incl, 0.005) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalCostExcl").toDouble(), e.cost, 0.005) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalProfit").toDouble(), e.profit, 0.005) << key.toStdString();
            // The percentage is profit over exclusive sales: 25 on 200 gives 12.5. When either sum
            // is within 0.0001 of zero the result is 0, which avoids dividing by the tiny
            // remainder that cancelling sales and returns can leave in floating point.
            const double gp = std::abs(e.excl) > 0.0001 && std::abs(e.profit) > 0.0001 ? round2(e.profit / e.excl * 100) : 0;
            EXPECT_NEAR(rows.value(r, "TotalGP").toDouble(), gp, 0.011) << key.toStdString();
            // Base price values are expected to the cent, and the tolerance of 0.011 lets a single
            // cent of rounding difference pass.
            EXPECT_NEAR(rows.value(r, "TotalBasePriceExcl").toDouble(), round2(e.baseExcl), 0.011) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalBasePriceIncl").toDouble(), round2(e.baseIncl), 0.011) << key.toStdString();
            // What the goods sold for, less their base value, both exclusive: sales of 180 against
            // a base of 200 give -20.
            EXPECT_NEAR(rows.value(r, "BasePriceProfit").toDouble(), round2(e.excl - e.baseExcl), 0.011) << key.toStdString();
        }
        // Only the long period is sure to hold a line of an item its branch does not stock.
        // Without this check the exclusion could go untested unnoticed.
        if (QString(c.from) == "2021/01/01") { EXPECT_GT(dropped, 0) << "a line of an item the branch does not stock"; }
        EXPECT_TRUE(criteria.contains(c.commission ? "Sales Rep(s)=Marked for Commission" : "Sales Rep(s)=ALL Salesreps"));
        // The branch appears among the criteria only when a single one is chosen.
        EXPECT_EQ(criteria.filter("Branch(s)=").size(), QString(c.branch) == "*ALL*" ? 0 : 1);
        EXPECT_TRUE(criteria.contains(QString("Sales Start Date=") + c.from));
    }
}

TEST_F(SalesrepProfit, RepsWithoutTermsReturnsEqualToSalesAndBasePrices) {
    logIn("HO");
    auto f = form("*ALL*", "2024/03/01", "2024/03/15");
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    // Maps branch and rep to the row number of this print. The numbers no longer apply once the
    // form is printed again further down, so all lookups come before that.
    std::map<QString, int> at;
    for (int r = 0; r < rows.rowCount(); ++r) at[value(rows, r, "SourceBranch") + "|" + value(rows, r, "RepCode")] = r;
    // A code the branch does not list stands with an empty name.
    ASSERT_TRUE(at.count("01|R09"));
    EXPECT_EQ(value(rows, at["01|R09"], "RepName"), "");
    // The returns representative took back all he sold.
    ASSERT_TRUE(at.count("03|R05"));
    // The row has to be present although its sums are zero, and its percentage must be 0 instead
    // of the result of a division by zero.
    EXPECT_EQ(rows.value(at["03|R05"], "LineTotalExcl").toDouble(), 0);
    EXPECT_EQ(rows.value(at["03|R05"], "TotalGP").toDouble(), 0);
    // Lines priced beside their base price, inclusive and exclusive.
    ASSERT_TRUE(at.count("01|R01"));
    EXPECT_NE(rows.value(at["01|R01"], "TotalBasePriceExcl").toDouble(), 0);
    EXPECT_NE(rows.value(at["01|R01"], "TotalBasePriceIncl").toDouble(), rows.value(at["01|R01"], "TotalBasePriceExcl").toDouble());
    // Only commission reps: the rep without terms, the rep not marked and
    // the lines without a rep drop out.
    f = form("*ALL*", "2024/03/01", "2024/03/15", true);
    ASSERT_TRUE(print(*f));
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_TRUE(QStringList({"R01", "R03", "R04"}).contains(value(rows, r, "RepCode"))) << value(rows, r, "RepCode").toStdString();
}

// The representatives' summary (RPS006) prints the same sales and profit
// per branch and rep, but for the lines of items their branch does not
// stock, which it keeps and this report leaves out.
TEST_F(SalesrepProfit, TotalsAgreeWithTheRepresentativesSummary) {
    logIn("HO");
    // Per branch and rep, the exclusive sales in first and the profit in second, of just those
    // lines the profitability report leaves out.
    std::map<QString, std::pair<double, double>> unstocked;
    // The conditions repeat those of expected() for all branches without miscellaneous items, with
    // the stock test turned round by NOT EXISTS. BETWEEN includes both end dates, like the period
    // on the forms.
    for (const Row& l : rowsOf("SELECT D.* FROM DOCDetails D WHERE D.CO = '01' AND D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND "
                               "D.StockType NOT IN ('H', 'M', 'X') AND D.TranDate BETWEEN '2024/03/01' AND '2024/03/15' AND NOT EXISTS "
                               "(SELECT 1 FROM STKMaster M WHERE M.CO = D.CO AND M.Branch = D.SourceBranch AND M.StockCode = D.StockCode "
                               "AND M.LinkCode = D.LinkCode)")) {
        auto& u = unstocked[l.s("SourceBranch") + "|" + l.s("Salesrep")];
        u.first += saleSign(l.s("TxTp")) * l.d("LineTotalExcl");
        u.second += saleSign(l.s("TxTp")) * l.d("Profit");
    }
    // If every line were stocked, the two reports would agree without the correction and the test
    // would show nothing about it.
    EXPECT_FALSE(unstocked.empty()) << "lines the two reports treat apart";
    auto f = form("*ALL*", "2024/03/01", "2024/03/15");
    ASSERT_TRUE(print(*f));
    // The figures are copied out now because printing the summary replaces the contents of rows.
    std::map<QString, std::pair<double, double>> profitability;
    for (int r = 0; r < rows.rowCount(); ++r)
        profitability[value(rows, r, "SourceBranch") + "|" + value(rows, r, "RepCode")] = {rows.value(r, "LineTotalExcl").toDouble(),
                                                                                          rows.value(r, "TotalProfit").toDouble()};
    auto summary = open("RPS006");
    choose(*summary, "cmbBranch", "*ALL*");
    // Type E makes the summary work with exclusive amounts, the basis on which the other two sets
    // of figures were gathered.
    choose(*summary, "cmbReportType", "E");
    summary->Edit("edFromDate")->setText("2024/03/01");
    summary->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*summary));
    ASSERT_GT(rows.rowCount(), 0);
    // The walk goes over the summary's rows, since a rep who sold nothing but unstocked items
    // appears there and not in the profitability report.
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString key = value(rows, r, "SourceBranch") + "|" + value(rows, r, "RepCode");
        // A missing key counts as zero on either side. If the profitability report shows 900 and
        // the unstocked lines come to 100, the summary must show 1000.
        const auto p = profitability.count(key) ? profitability[key] : std::pair<double, double>{};
        const auto u = unstocked.count(key) ? unstocked[key] : std::pair<double, double>{};
        EXPECT_NEAR(rows.value(r, "NettSales").toDouble(), p.first + u.first, 0.005) << key.toStdString();
        EXPECT_NEAR(rows.value(r, "TotalProfit").toDouble(), p.second + u.second, 0.005) << key.toStdString();
    }
}

TEST_F(SalesrepProfit, CostAndProfitFollowTheUsersRights) {
    // The pair with both rights granted is left out, as SetUp() gives it to the other tests.
    const struct {
        const char* cost;
        const char* profit;
    } cases[] = {{"Y", "N"}, {"N", "Y"}, {"N", "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("cost %1 profit %2").arg(c.cost, c.profit).toStdString());
        // The rights are set before the form is opened, and each case opens its own form, so the
        // report is built under the rights of that case.
        gAllowViewCost = c.cost;
        gAllowViewProfit = c.profit;
        auto f = form("01", "2024/03/01", "2024/03/15");
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        // With no rows the loop below would pass without having checked a thing.
        ASSERT_GT(rows.rowCount(), 0);
        for (int r = 0; r < rows.rowCount(); ++r) {
            // A figure the user may not see is expected as null, not as zero. Cost covers both
            // cost columns, profit covers the amount and its percentage, and the sales value is
            // shown in every case.
            EXPECT_EQ(rows.value(r, "TotalCostExcl").isNull(), QString(c.cost) == "N");
            EXPECT_EQ(rows.value(r, "TotalCostIncl").isNull(), QString(c.cost) == "N");
            EXPECT_EQ(rows.value(r, "TotalProfit").isNull(), QString(c.profit) == "N");
            EXPECT_EQ(rows.value(r, "TotalGP").isNull(), QString(c.profit) == "N");
            EXPECT_FALSE(rows.value(r, "LineTotalExcl").isNull());
        }
    }
}

TEST_F(SalesrepProfit, TheBranchComboAndTheDateMessages) {
    logIn("01");
    auto f = open("RPS057");
    EXPECT_EQ(f->Combo("cmbBranch")->currentText().left(2), "01");
    EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled());
    logIn("HO");
    // The combo is set up for the user who opens the form, so the form has to be opened anew after
    // the login changes. A branch user gets his own branch locked, head office a free choice that
    // starts on all branches.
    f = open("RPS057");
    EXPECT_EQ(f->Combo("cmbBranch")->currentText(), "*ALL* - BRANCHES");
    EXPECT_TRUE(f->Combo("cmbBranch")->isEnabled());
    const struct {
        const char* from;
        const char* to;
        const char* message;
        const char* focus;
    } cases[] = {{"", "2024/03/01", "Enter the FROM Date", "edFromDate"},
                 {"2024/03/01", "", "Enter the TO Date", "edToDate"},
                 {"2024/03/05", "2024/03/01", "Date Range Error", "edFromDate"}};
    // One form serves all three cases. Both dates are written each time, so a date from the case
    // before cannot hide a missing one.
    for (const auto& c : cases) {
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
}

// The sales figures are covered by the tests above. This one checks that heading, criteria, a
// rep's name, the branch total and the grand total reach the printed text.
TEST_F(SalesrepProfit, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    logIn("HO");
    auto f = form("*ALL*", "2024/03/01", "2024/03/15");
    ASSERT_TRUE(print(*f, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Salesrep - Profitability Report")) << pdfText.left(400).toStdString() << result.errorText.toStdString() << pdfPath.toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Start Date"));
    EXPECT_TRUE(pdfText.contains("Tom Haddon"));
    EXPECT_TRUE(pdfText.contains("Total Kestrel Millbrook"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace
