// RPS015 store performance, driven through its form on the demo: per branch
// and day the sums and slip counts of the till documents (of accounts with
// or without a debtor record), the items per slip and day, and the grand
// totals on every line; a day of refunds only.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"

#include <cmath>
#include <map>
#include <set>

using namespace tilltest;

namespace {

// Rebuilds one entry per branch and day from the till documents and holds the report's rows
// against it. Headers supply the money and the slip counts, lines supply the sets from which the
// item counts come, and both pass through the same filter in expected(). run() fills and prints a
// new form, after which the tests read the fixture's rows, criteria and pdfText. One test adds a
// refund of its own to the database before printing.
struct Day {
    double sales = 0, returns = 0, nettExcl = 0, profit = 0;
    int slips = 0, refunds = 0;
    std::set<QString> pairs, items;
};

class Rps015 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    std::map<QString, Day> expected(const QString& branch, const QString& from, const QString& to, const QString& limit) {
        std::map<QString, double> limits;  // branch|account; no record: no limit
        for (const Row& d : rowsOf("SELECT Branch, Account, CreditLimit FROM DEBMaster WHERE CO = '01'"))
            limits[d.s("Branch") + "|" + d.s("Account")] = d.d("CreditLimit");
        // Shared by headers and lines so that both cover the same documents. The branch choice
        // goes by SourceBranch, but the debtor is looked up by the document's Branch and Account.
        const auto keep = [&](const Row& r) {
            if ((branch != "*ALL*" && r.s("SourceBranch") != branch) || !inRange(r.s("TranDate"), from, to)) return false;
            // An account without a debtor record gets limit 0 and so falls under "C", the debtors
            // without a limit. count() comes first because indexing a missing key would add it to
            // the map.
            const double l = limits.count(r.s("Branch") + "|" + r.s("Account")) ? limits[r.s("Branch") + "|" + r.s("Account")] : 0;
            return limit == "*ALL*" || (limit == "B" && l != 0) || (limit == "C" && l == 0);
        };
        std::map<QString, Day> out;
        const char* types = " AND TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART')";
        for (const Row& h : rowsOf(QStringLiteral("SELECT * FROM DOCHeader WHERE CO = '01'") + types)) {
            if (!keep(h)) continue;
            Day& d = out[h.s("SourceBranch") + "|" + h.s("TranDate")];
            // Returns add up as a positive sum of their own, and only the nett figures carry the
            // sign. A sale of 115 and a refund of 57.50 give sales 115, returns 57.50 and nett
            // sales 57.50.
            const double s = saleSign(h.s("TxTp"));
            (s > 0 ? d.sales : d.returns) += h.d("TotalIncl");
            (s > 0 ? d.slips : d.refunds) += 1;
            d.nettExcl += s * h.d("TotalExcl");
            d.profit += s * h.d("Profit");
        }
        for (const Row& l : rowsOf(QStringLiteral("SELECT * FROM DOCDetails WHERE CO = '01' AND StockType <> 'H'") + types)) {
            if (!keep(l)) continue;
            Day& d = out[l.s("SourceBranch") + "|" + l.s("TranDate")];
            // Sets make repeats count once. If slip 1 holds A, A and B and slip 2 holds A, the
            // pairs are A|1, B|1 and A|2, so three items per slip, while the day has two distinct
            // items.
            d.pairs.insert(l.s("StockCode") + "|" + l.s("DocNo"));
            d.items.insert(l.s("StockCode"));
        }
        return out;
    }
    // ASSERT leaves only run() itself, not the calling test, so a test still goes on to its own
    // checks after a failure here.
    void run(const char* login, const char* branch, const char* from, const char* to, const char* limit, bool pdf = false) {
        logIn(login);
        auto form = open("RPS015");
        choose(*form, "cmbBranch", branch);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        choose(*form, "cmbCRLimit", limit);
        ASSERT_TRUE(print(*form, pdf)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    }
};

TEST_F(Rps015, EachBranchAndDayAgainstItsDocuments) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        const char* limit;
    } cases[] = {{"HO", "*ALL*", "2024/03/01", "2024/03/15", "*ALL*"}, {"HO", "01", "2024/01/01", "2024/02/15", "B"},
                 {"HO", "02", "2023/12/01", "2024/01/31", "C"},        {"HO", "*ALL*", "2024/03/10", "", "*ALL*"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 limit %4").arg(c.branch, c.from, c.to, c.limit).toStdString());
        const auto exp = expected(c.branch, c.from, c.to, c.limit);
        run(c.login, c.branch, c.from, c.to, c.limit);
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        // The grand totals stand on every row, so they have to be summed over all days before the
        // first row is checked.
        double excl = 0, profit = 0;
        for (const auto& [k, d] : exp) {
            excl += d.nettExcl;
            profit += d.profit;
        }
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "SourceBranch") + "|" + value(rows, r, "TranDate");
            ASSERT_TRUE(exp.count(key)) << key.toStdString();
            const Day& d = exp.at(key);
            EXPECT_NEAR(rows.value(r, "Sales").toDouble(), d.sales, 0.011) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "Returns").toDouble(), d.returns, 0.011);
            EXPECT_NEAR(rows.value(r, "NettSales").toDouble(), d.sales - d.returns, 0.011);
            EXPECT_NEAR(rows.value(r, "NettProfit").toDouble(), d.profit, 0.011);
            EXPECT_EQ(rows.value(r, "NoOfSlips").toInt(), d.slips);
            EXPECT_EQ(rows.value(r, "NoRefundOfSlips").toInt(), d.refunds);
            EXPECT_EQ(rows.value(r, "ItemPerSlip").toInt(), int(d.pairs.size()));
            EXPECT_EQ(rows.value(r, "ItemPerDay").toInt(), int(d.items.size()));
            // The division is of whole numbers and drops the remainder: 7 pairs on 2 slips give 3.
            // The pairs include those of refund documents, the divisor counts sales slips only,
            // and a day without sales slips gives 0.
            EXPECT_EQ(rows.value(r, "AvgItemSPerSlip").toInt(), d.slips ? int(d.pairs.size()) / d.slips : 0);
            EXPECT_NEAR(rows.value(r, "TotNettSalesExcl").toDouble(), excl, 0.05) << "the grand totals on every line";
            EXPECT_NEAR(rows.value(r, "TotNettProfit").toDouble(), profit, 0.05);
            // Branch followed by a yyyy/mm/dd date sorts as text by branch and then by day.
            // Strictly rising keys also mean that no branch and day appears twice.
            if (r) { EXPECT_LT(value(rows, r - 1, "SourceBranch") + value(rows, r - 1, "TranDate"), value(rows, r, "SourceBranch") + value(rows, r, "TranDate")); }
        }
        const QString text = QString(c.limit) == "B" ? "Sales for Debtors With C/R Limit" : QString(c.limit) == "C" ? "Sales for Debtors Without C/R Limit" : "Sales for All Debtors";
        EXPECT_TRUE(criteria.contains("Credit Limit=" + text)) << criteria.join(",").toStdString();
    }
}

TEST_F(Rps015, CashAndWalkInSalesCountThoughTheyHaveNoDebtorRecord) {
    run("HO", "01", "2024/03/01", "2024/03/15", "*ALL*");
    // The expected count comes from the headers alone, without touching the debtor table. If the
    // report joined debtors strictly, slips on accounts without a record would be missing from its
    // sum.
    const auto cash = company("SELECT COUNT(*) FROM DOCHeader WHERE CO = '01' AND SourceBranch = '01' AND TxTp IN ('POSCSH', 'POSASL') "
                              "AND TranDate >= '2024/03/01' AND TranDate <= '2024/03/15'");
    int slips = 0;
    for (int r = 0; r < rows.rowCount(); ++r) slips += rows.value(r, "NoOfSlips").toInt();
    EXPECT_EQ(slips, cash.value(0, 0).toInt());
    // Confirms the premise of the test: without such accounts in the demo the slip counts would
    // agree even if those sales were lost.
    const auto orphan = company("SELECT COUNT(*) FROM DOCHeader H WHERE H.CO = '01' AND H.Account IN ('CASH01', 'WALKIN') AND NOT EXISTS "
                                "(SELECT 1 FROM DEBMaster D WHERE D.CO = H.CO AND D.Branch = H.Branch AND D.Account = H.Account)");
    EXPECT_GT(orphan.value(0, 0).toInt(), 0) << "the demo sells on accounts without a debtor record";
}

TEST_F(Rps015, ADayOfRefundsOnlyHasNoAverage) {
    // The refund has a header but no lines, so the row must come from the header alone. It is
    // written before the form prints, on a day that is expected to give exactly one row.
    company("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, TranDate, TotalExcl, TotalVAT, TotalIncl, Profit) "
            "VALUES ('01', '03', '03', 'POSCSR', '8000001', '01', 'CASH03', '2030/06/01', 50, 7.5, 57.5, 12)");
    run("HO", "03", "2030/06/01", "2030/06/01", "*ALL*");
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "NoOfSlips").toInt(), 0);
    EXPECT_EQ(rows.value(0, "NoRefundOfSlips").toInt(), 1);
    // With no sales slips there is nothing to divide by, and both averages are expected as 0.
    EXPECT_EQ(rows.value(0, "AvgTxanValue").toDouble(), 0);
    EXPECT_EQ(rows.value(0, "AvgItemSPerSlip").toInt(), 0);
    // Sales of 0 less returns of 57.50 leave nett sales of -57.50.
    EXPECT_NEAR(rows.value(0, "NettSales").toDouble(), -57.5, 1e-9);
}

TEST_F(Rps015, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    // The last argument asks for the PDF, whose text the checks below search.
    run("HO", "*ALL*", "2024/03/01", "2024/03/05", "*ALL*", true);
    EXPECT_TRUE(pdfText.contains("Store Performance")) << pdfText.left(300).toStdString();
    EXPECT_TRUE(pdfText.contains("Credit Limit"));
    EXPECT_TRUE(pdfText.contains("2024/03/01"));
    EXPECT_TRUE(pdfText.contains("Total Branch 01"));
}

}  // namespace
