// RPS012 sales by customer group, driven through its form on the demo: each
// group's totals against the document lines of its customers, credit lines
// against debit lines.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"

#include <QCheckBox>
#include <cmath>
#include <map>

namespace {

// Works out the report's figures a second time from the raw tables and compares them with what the
// form delivers. expected() reads debtors and document lines through separate queries and adds
// them up in C++, so a mistake in the report's own SQL is not repeated in the check. A test logs
// in, opens the form, sets its fields and calls print(); the outcome is then read from the shared
// fixture members rows, result, criteria and pdfText. Those members describe the latest print, so
// the checks of a case must come before the next one is printed.
class Rps012 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // The cost and profit rights are set after the base set-up so that nothing done there can
        // overwrite them; the tests read CostExcl and GP.
        gAllowViewCost = "Y";
        gAllowViewProfit = "Y";
    }
    struct Totals {
        double qty = 0, excl = 0, cost = 0, nettCost = 0;
    };
    // Per customer group ("" for no debtor or no group) from the lines.
    std::map<QString, Totals> expected(const QString& branch, const QString& from, const QString& to, bool misc) {
        std::map<QString, QString> groups;  // branch|account -> group
        const auto deb = company("SELECT Branch, Account, GroupCode FROM DEBMaster WHERE CO = '01'");
        for (int r = 0; r < deb.rowCount(); ++r)
            groups[value(deb, r, "Branch") + "|" + value(deb, r, "Account")] = value(deb, r, "GroupCode");
        // The left join keeps a line whose header is missing, and EXISTS keeps only lines that
        // have a stock record at the source branch. EXISTS is used rather than a join because a
        // join could repeat a line and count its amounts twice.
        const auto rs = company(
            "SELECT H.Branch AS HB, H.Account AS HA, D.SourceBranch, D.TranDate, D.StockType, D.DrCr, D.Quantity, D.LineTotalExcl, "
            "D.TotalCostExcl, D.RebAvgAmnt FROM DOCDetails D LEFT OUTER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND "
            "H.TxTp = D.TxTp AND H.DocNo = D.DocNo WHERE D.CO = '01' AND D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND "
            "EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = D.CO AND M.Branch = D.SourceBranch AND M.StockCode = D.StockCode AND "
            "M.LinkCode = D.LinkCode)");
        std::map<QString, Totals> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (branch != "*ALL*" && value(rs, r, "SourceBranch") != branch) continue;
            const QString date = value(rs, r, "TranDate"), type = value(rs, r, "StockType");
            // Dates are yyyy/mm/dd text, so comparing strings compares dates. Both ends are
            // included, and an empty bound leaves that side open.
            if ((!from.isEmpty() && date < from) || (!to.isEmpty() && date > to)) continue;
            // H lines are left out in every case, M and X lines only while the miscellaneous box
            // is off.
            if (type == "H" || (!misc && (type == "M" || type == "X"))) continue;
            // Only "C" turns the sign. A debit line of 100 and a credit line of 30 give a group
            // total of 70.
            const double s = value(rs, r, "DrCr") == "C" ? -1 : 1;
            const auto g = groups.find(value(rs, r, "HB") + "|" + value(rs, r, "HA"));
            // Indexing creates the group on its first line, so a group whose debits and credits
            // cancel to zero is still expected as a row. A line without a debtor record and one
            // whose debtor has a blank group share the "" entry.
            Totals& t = out[g == groups.end() ? QString() : g->second];
            t.qty += s * rs.value(r, "Quantity").toDouble();
            t.excl += s * rs.value(r, "LineTotalExcl").toDouble();
            t.cost += s * rs.value(r, "TotalCostExcl").toDouble();
            t.nettCost += s * (rs.value(r, "TotalCostExcl").toDouble() - rs.value(r, "RebAvgAmnt").toDouble());
        }
        return out;
    }
};

TEST_F(Rps012, GroupTotalsAreTheSignedSumsOfTheirCustomersLines) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        bool misc;
        const char* belowCost;
        const char* belowNett;
    } cases[] = {
        {"HO", "*ALL*", "2024/01/01", "2024/03/15", false, "N", "N"}, {"01", "01", "2023/12/01", "2024/02/29", true, "N", "N"},
        {"HO", "02", "", "2024/03/15", false, "N", "N"},              {"HO", "03", "2024/03/01", "", true, "N", "N"},
        {"HO", "*ALL*", "2023/03/16", "2024/03/15", true, "Y", "N"},  {"HO", "*ALL*", "2023/03/16", "2024/03/15", true, "N", "Y"},
        {"HO", "*ALL*", "2023/03/16", "2024/03/15", true, "Y", "Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2..%3, misc %4, below %5/%6").arg(c.branch, c.from, c.to).arg(c.misc).arg(c.belowCost, c.belowNett).toStdString());
        auto exp = expected(c.branch, c.from, c.to, c.misc);
        for (auto it = exp.begin(); it != exp.end();) {
            // The below-cost choices judge the summed group and not its single lines. Cost 120
            // against sales of 100 stays, while cost 100 against 100 is dropped, because the cost
            // must exceed the sales by more than the rounding margin. With both choices on "Y" a
            // group has to pass both.
            const bool drop = (QString(c.belowCost) == "Y" && !(it->second.cost > it->second.excl + 1e-9)) ||
                              (QString(c.belowNett) == "Y" && !(it->second.nettCost > it->second.excl + 1e-9));
            // erase() returns the entry after the removed one; advancing the erased iterator would
            // be undefined.
            it = drop ? exp.erase(it) : std::next(it);
        }
        logIn(c.login);
        auto form = open("RPS012");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->findChild<QCheckBox*>("chkMiscItem")->setChecked(c.misc);
        choose(*form, "cmbBelowCost", c.belowCost);
        choose(*form, "cmbBelowNettCost", c.belowNett);
        if (exp.empty()) {
            // Nothing qualifies: the report runs on no rows.
            print(*form);
            EXPECT_EQ(rows.rowCount(), 0);
            continue;
        }
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString group = value(rows, r, "CustGroup");
            ASSERT_TRUE(exp.count(group)) << "RPS012 listed group '" << group.toStdString() << "' which no line of the case sold to";
            const Totals& t = exp[group];
            EXPECT_NEAR(rows.value(r, "Quantity").toDouble(), t.qty, 0.006) << group.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalExcl").toDouble(), t.excl, 0.006) << group.toStdString();
            EXPECT_NEAR(rows.value(r, "CostExcl").toDouble(), t.cost, 0.006) << group.toStdString();
            // Gross profit is a percentage of sales rounded to two decimals: sales 200 and cost
            // 150 give 0.25, then 2500, then 25.00. Zero sales give 0 instead of a division by
            // zero.
            const double gp = t.excl != 0 ? std::round((t.excl - t.cost) / t.excl * 10000) / 100 : 0;
            EXPECT_NEAR(rows.value(r, "GP").toDouble(), gp, 0.02) << group.toStdString();
            // Strictly rising codes also rule out a group listed twice. Together with the equal
            // row count and the lookup above, this proves that each expected group has exactly one
            // row.
            if (r > 0) { EXPECT_LT(value(rows, r - 1, "CustGroup"), group) << "groups in code order"; }
        }
        EXPECT_EQ(criteria.join(",").contains("Below Cost="), QString(c.belowCost) == "Y");
        // The first character of an empty string is the terminator, so the criterion is expected
        // only when a from date was entered.
        EXPECT_EQ(criteria.join(",").contains("Sales Start Date="), *c.from != 0);
    }
}

// Only the from date is set here; branch, end date and the other choices stay as the form opens
// with them.
TEST_F(Rps012, SalesWithoutAGroupShareOneLineAndThePdfShowsTheGroups) {
    logIn("HO");
    auto form = open("RPS012");
    form->Edit("edFromDate")->setText("2024/01/01");
    // The second argument asks for the PDF as well, which the pdfText checks below depend on.
    ASSERT_TRUE(print(*form, true));
    const QStringList groups = column(rows, "CustGroup");
    EXPECT_TRUE(groups.contains("")) << "cash sales and accounts without a group";
    for (const char* g : {"BUILD", "FARM", "RETAIL"}) EXPECT_TRUE(groups.contains(g)) << g;
    EXPECT_TRUE(pdfText.contains("Customer Groups")) << pdfText.left(400).toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Start Date"));
    EXPECT_TRUE(pdfText.contains("Building contractors"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace
