// The footer rows of the age analyses' screen grids on the demo: RDR012's
// Total Due and its eight buckets, RCR003's aged and allocated buckets and
// totals; each against the period's aged balances summed here, and
// following the grid's filter.
#include "support/ReportFormFixture.h"

#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class ReportGridFooters : public ReportFormTest {
protected:
    // Gives null when the form has no grid of that name, so callers assert the pointer before
    // using it.
    BrtGrid* grid(TfrmReportBase& form, const char* name) { return form.findChild<BrtGrid*>(name); }
    // Checks the footer twice: the value to half a cent, and the text the user sees, which must be
    // the expected sum rounded to two decimals and then formatted.
    static void expectFooter(const BrtGrid& g, const QString& column, double want, const std::string& what) {
        EXPECT_NEAR(g.footerValue(column), want, 0.005) << what << ": " << column.toStdString();
        EXPECT_EQ(g.footerText(column), sg_FormatNumber(std::round(want * 100) / 100, 2)) << what << ": " << column.toStdString();
    }
};

TEST_F(ReportGridFooters, MonthlyAgeAnalysisSumsTotalDueAndItsBuckets) {
    const char* const buckets[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};
    QStringList sum, total;
    // Each bucket is rounded to four decimals per account before it is summed; the second list
    // holds the same columns unrounded for the balance. The comma operator fills both in one pass,
    // which keeps their order the same.
    for (const char* b : buckets) sum << QStringLiteral("SUM(ROUND(T1.%1, 4))").arg(b), total << QStringLiteral("T1.%1").arg(b);
    // The balance adds the raw buckets and rounds once per account to two decimals, so the sum of
    // the balances need not equal the sum of the bucket footers exactly.
    const QString balance = "ROUND(" + total.join(" + ") + ", 2)";
    // BAL in either condition is a placeholder for the balance expression. GridFilter and
    // gridWhere must describe the same restriction, or the footers are compared with other
    // accounts.
    struct Case {
        const char* branch;
        const char* option;
        bool negative;
        const char* where;       // on DEBBalance T1 of the period, beyond the zero rule
        GridFilter gridFilter;   // the user's filter on the grid
        const char* gridWhere;   // the same on the balances
    } cases[] = {
        {"01", "0", true, "1 = 1", {}, "1 = 1"},
        {"02", "0", true, "1 = 1", {}, "1 = 1"},
        {"01", "0", false, "BAL >= 0", {}, "1 = 1"},
        {"01", "4", true, "T1.D090 + T1.D120 + T1.D150 + T1.D180 + T1.DOver > 0", {}, "1 = 1"},
        {"01", "0", true, "1 = 1", GridFilter{true, {{"Balance", GridOp::Greater, "500"}}}, "BAL > 500"},
        {"01", "0", true, "1 = 1", GridFilter{true, {{"Name", GridOp::BeginsWith, "B"}}}, "T0.Name LIKE 'B%'"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("branch ") + c.branch + " option " + c.option + (c.negative ? "" : " no negatives") + " " + c.gridWhere;
        SCOPED_TRACE(what);
        auto form = open("RDR012");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edAP")->setText("113");
        choose(*form, "cmbBalOptions", c.option);
        // Goes with the "<> 0" on the balance in the query below; the two have to change together.
        form->findChild<QCheckBox*>("chkZeroBals")->setChecked(false);
        form->findChild<QCheckBox*>("chkNegBals")->setChecked(c.negative);
        form->findChild<QRadioButton*>("rbBalAP")->setChecked(true);
        form->findChild<QRadioButton*>("rbScreenReport")->setChecked(true);
        form->dxPrintClick();
        BrtGrid* g = grid(*form, "cxGrid1");
        ASSERT_TRUE(g && g->isVisibleTo(form.get()));
        // Applied after the report has filled the grid, so the footers must follow the filter and
        // not keep the sums of all rows.
        g->setFilter(c.gridFilter);
        const QString from = QStringLiteral("FROM DEBMaster T0 INNER JOIN DEBBalance T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                                            "T1.Account = T0.Account WHERE T0.CO = '01' AND T0.Branch = '%1' AND T1.AP = 113 AND %2 <> 0")
                                 .arg(c.branch, balance);
        QString where = QString(" AND (%1) AND (%2)").arg(c.where, c.gridWhere);
        where.replace("BAL", balance);
        // Columns 0 to 7 are the buckets in the order of the array, 8 is the total due and 9 the
        // number of accounts. The checks below read them by these positions.
        const auto want = company("SELECT " + sum.join(", ") + ", SUM(" + balance + "), COUNT(*) " + from + where);
        // SUM over no rows is null and reads as 0, so an empty case could match empty footers
        // without proving anything.
        ASSERT_GT(want.value(0, 9).toInt(), 0) << "the demo has accounts for the case";
        EXPECT_EQ(g->filteredRowCount(), want.value(0, 9).toInt());
        for (int b = 0; b < 8; ++b) expectFooter(*g, buckets[b], want.value(0, b).toDouble(), what);
        expectFooter(*g, "Balance", want.value(0, 8).toDouble(), what);
        EXPECT_EQ(g->footerText("CreditLimit"), "") << "the credit limit has no sum";
    }
}

TEST_F(ReportGridFooters, CreditorAgeAnalysisSumsBothPagesBuckets) {
    // Every creditor with a balance of the period (zero balances left out).
    const auto sums = [&](int ap, const QString& prefix, const QString& gridWhere) {
        // The @ stands for the column prefix, D or B, filled in at the end. ISNULL is needed
        // because one null bucket would make the whole sum null. This part is everything from 90
        // days up, which the grid shows as one column.
        QString over = QStringLiteral("ISNULL(B.@090,0) + ISNULL(B.@120,0) + ISNULL(B.@150,0) + ISNULL(B.@180,0) + ISNULL(B.@Over,0)");
        QString all = QStringLiteral("ISNULL(B.@Curr,0) + ISNULL(B.@030,0) + ISNULL(B.@060,0) + ") + over;
        // Returns four buckets, the balance and the count, in that order. The condition on zero
        // balances names the D columns outright, so both pages are measured over the same
        // creditors whatever the prefix is.
        QString sql = QStringLiteral("SELECT SUM(ISNULL(B.@Curr,0)), SUM(ISNULL(B.@030,0)), SUM(ISNULL(B.@060,0)), SUM(") + over + "), SUM(" + all +
                      "), COUNT(*) FROM CRDBalances B INNER JOIN CRDMaster M ON M.CO = B.CO AND M.Branch = 'HO' AND M.Account = B.Account "
                      "WHERE B.CO = '01' AND B.AP = " + QString::number(ap) +
                      " AND ROUND(ISNULL(B.DCurr,0) + ISNULL(B.D030,0) + ISNULL(B.D060,0) + ISNULL(B.D090,0) + ISNULL(B.D120,0) + "
                      "ISNULL(B.D150,0) + ISNULL(B.D180,0) + ISNULL(B.DOver,0), 4) <> 0 AND " + gridWhere;
        return company(sql.replace('@', prefix));
    };
    struct Case {
        int ap;
        GridFilter gridFilter;
        const char* gridWhere;
    } cases[] = {
        {113, {}, "1 = 1"},
        {104, {}, "1 = 1"},
        {113, GridFilter{true, {{"Account", GridOp::Less, "M"}}}, "B.Account < 'M'"},
    };
    for (const Case& c : cases) {
        const std::string what = "period " + std::to_string(c.ap) + " " + c.gridWhere;
        SCOPED_TRACE(what);
        auto form = open("RCR003");
        form->Edit("edAP")->setText(QString::number(c.ap));
        form->periodExitFor("edAP");
        form->findChild<QRadioButton*>("rbScreenReport")->setChecked(true);
        form->dxPrintClick();
        // One print fills both grids. The columns are listed in the order in which sums returns
        // its amounts; a change to one needs the same change to the other.
        struct Page {
            const char* grid;
            QString prefix;
            QStringList columns;
        } pages[] = {
            {"cxGrid1DBTableView1", "D", {"DCurr", "D030", "D060", "D090Over", "DBalance"}},
            {"cxGridDBTableView1", "B", {"BCurr", "B030", "B060", "B090Over", "BBalance"}},
        };
        for (const Page& p : pages) {
            BrtGrid* g = grid(*form, p.grid);
            ASSERT_TRUE(g);
            // Each grid has its own filter, so it is set on both pages.
            g->setFilter(c.gridFilter);
            const auto want = sums(c.ap, p.prefix, c.gridWhere);
            ASSERT_GT(want.value(0, 5).toInt(), 0);
            EXPECT_EQ(g->filteredRowCount(), want.value(0, 5).toInt()) << p.grid;
            for (int i = 0; i < 5; ++i) expectFooter(*g, p.columns[i], want.value(0, i).toDouble(), what + " " + p.grid);
            EXPECT_EQ(g->footerText("Name"), "");
        }
    }
}

}  // namespace
