// RPS006 sales representative summary and RPS007 sales detail, driven
// through their forms on the demo: per branch and rep the sums of the sales
// lines, the commission earned over each rep's limit, and the detail lines
// signed by the sales sign rule.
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

// The exclusive sales are kept beside the net sales because the profit percentage is based on them
// even when the report shows inclusive amounts. The threshold is kept apart from the profit
// because it follows its own sign rule.
struct Sums {
    double cashSales = 0, nett = 0, profit = 0, threshold = 0, excl = 0;
    int lines = 0;
};

// lines() fetches the document lines that a set of criteria should select. The RPS006 test adds
// them up per rep, and the RPS007 test compares their number and quantities with the printed rows.
class SalesReps : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Grants both rights before each test, which also undoes the profit right taken away in
        // one of the tests below.
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    std::vector<Row> lines(const QString& branch, const QString& from, const QString& to, bool commission, bool misc,
                           const QString& rep = "*ALL*") {
        std::vector<Row> out;
        // The outer join keeps lines without a known rep and adds the commission terms to the
        // others. Transaction types and stock type H are filtered in the SQL, the form's criteria
        // in the loop.
        for (const Row& l : rowsOf("SELECT D.*, R.EarnComm, R.BaseLimit, R.TargetPerc FROM DOCDetails D LEFT OUTER JOIN SYSSALESREPS R "
                                   "ON R.CO = D.CO AND R.Branch = D.SourceBranch AND R.RepCode = D.Salesrep WHERE D.CO = '01' AND D.TxTp "
                                   "IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND D.StockType <> 'H' ORDER BY D.Salesrep, D.TranDate, "
                                   "D.StockCode")) {
            const QString type = l.s("StockType");
            if ((branch != "*ALL*" && l.s("SourceBranch") != branch) || !inRange(l.s("TranDate"), from, to)) continue;
            // Types M and X need the miscellaneous option. The commission option drops every line
            // whose rep is not marked with Y, and with them the lines that have no rep.
            if ((!misc && (type == "M" || type == "X")) || (commission && l.s("EarnComm") != "Y")) continue;
            if (rep != "*ALL*" && l.s("Salesrep") != rep) continue;
            out.push_back(l);
        }
        return out;
    }
};

TEST_F(SalesReps, Rps006RowsAreEachRepsSignedSumsAndCommission) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        bool commission, misc;
        const char* type;
    } cases[] = {{"HO", "*ALL*", "2024/01/01", "2024/03/15", false, false, "E"},
                 {"01", "01", "2023/06/01", "2024/03/15", true, true, "E"},
                 {"HO", "*ALL*", "2023/03/16", "2024/03/15", true, false, "I"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 commission %4 type %5").arg(c.branch, c.from, c.to).arg(c.commission).arg(c.type).toStdString());
        const bool excl = QString(c.type) == "E";
        std::map<QString, Sums> exp;
        // Base limit and percentage by branch and rep. They come with each line of the rep, so
        // writing them again for every line does no harm.
        std::map<QString, std::pair<double, double>> terms;
        for (const Row& l : lines(c.branch, c.from, c.to, c.commission, c.misc)) {
            const QString key = l.s("SourceBranch") + "|" + l.s("Salesrep");
            const QString t = l.s("TxTp");
            // The report type decides which amount is summed, exclusive for E and inclusive for I.
            // Profit is the same in both.
            const double s = saleSign(t), v = l.d(excl ? "LineTotalExcl" : "LineTotalIncl");
            Sums& e = exp[key];
            // Cash sales are the POSCSH lines alone, with no returns taken off. The net figure
            // below takes all four transaction types with their sign.
            if (t == "POSCSH") e.cashSales += v;
            e.nett += s * v;
            e.profit += s * l.d("Profit");
            e.excl += s * l.d("LineTotalExcl");
            // The profit is added only for a sale by a rep who earns commission, and subtracted in
            // every other case. Such a rep with 500 profit on sales and 80 on a returned line
            // reaches 420, while a rep without commission arrives at -500 on the same sales.
            e.threshold += (s > 0 && l.s("EarnComm") == "Y") ? l.d("Profit") : -l.d("Profit");
            ++e.lines;
            terms[key] = {l.d("BaseLimit"), l.d("TargetPerc")};
        }
        logIn(c.login);
        auto form = open("RPS006");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbReportType", c.type);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->findChild<QCheckBox*>("chkCommission")->setChecked(c.commission);
        form->findChild<QCheckBox*>("chkMiscItem")->setChecked(c.misc);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        // Collects over the rows whether a commission was expected anywhere. If none was, the
        // comparison would only ever have been zero with zero.
        bool earned = false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "SourceBranch") + "|" + value(rows, r, "RepCode");
            ASSERT_TRUE(exp.count(key)) << key.toStdString();
            const Sums& e = exp.at(key);
            EXPECT_NEAR(rows.value(r, "CashSales").toDouble(), e.cashSales, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "NettSales").toDouble(), e.nett, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalProfit").toDouble(), e.profit, 0.01) << key.toStdString();
            const auto [limit, perc] = terms[key];
            // A row whose MinSalesValue is null has no terms to work with, so no commission is
            // expected for it.
            const bool known = !rows.value(r, "MinSalesValue").isNull();
            // The threshold decides whether commission is due, but the amount is worked out from
            // the profit above the limit. With both at 1200, a limit of 1000 and 5 percent, that
            // is 200 * 0.05 = 10. A threshold exactly at the limit earns nothing.
            const double commission = known && e.threshold > limit ? (e.profit - limit) * (perc / 100) : 0;
            EXPECT_NEAR(rows.value(r, "EarnedCommission").toDouble(), commission, 0.01) << key.toStdString();
            earned = earned || commission > 0;
            // The four counters cover cash and account sales and their returns, so together they
            // must account for every line of the rep.
            const int count = rows.value(r, "CashSaleCnt").toInt() + rows.value(r, "CashReturnsCnt").toInt() +
                              rows.value(r, "AccSalesCnt").toInt() + rows.value(r, "AccReturnsCnt").toInt();
            EXPECT_EQ(count, e.lines) << "the counts count lines";
            // Multiplying by 10000 and dividing by 100 rounds the percentage to two decimals: 1 on
            // 3 gives 33.33. A zero on either side gives 0 and avoids the division.
            const double gp = e.excl != 0 && e.profit != 0 ? std::round(e.profit / e.excl * 10000) / 100 : 0;
            EXPECT_NEAR(rows.value(r, "TotalGP").toDouble(), gp, 0.011);
        }
        EXPECT_TRUE(earned) << "some rep earns commission";
        EXPECT_TRUE(criteria.contains(c.commission ? "Sales Rep(s)=Marked for Commission" : "Sales Rep(s)=ALL Salesreps"));
        // Without the commission filter, lines that carry no rep must form a group of their own,
        // under a key that ends in the separator, such as "01|".
        if (!c.commission) { EXPECT_TRUE(exp.count(QString(c.branch == QString("*ALL*") ? "01" : c.branch) + "|")) << "lines without a rep"; }
    }
}

TEST_F(SalesReps, Rps007ListsEveryLineOfTheRepSigned) {
    const struct {
        const char* login;
        const char* branch;
        const char* rep;
        bool commission;
    } cases[] = {{"01", "01", "*ALL*", false}, {"01", "01", "R02", false}, {"HO", "*ALL*", "*ALL*", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rep %2 commission %3").arg(c.branch, c.rep).arg(c.commission).toStdString());
        // The period is all of February in a leap year, and the same dates are typed into the form
        // below.
        const auto exp = lines(c.branch, "2024/02/01", "2024/02/29", c.commission, false, c.rep);
        logIn(c.login);
        auto form = open("RPS007");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbSalesRep", c.rep);
        form->Edit("edFromDate")->setText("2024/02/01");
        form->Edit("edToDate")->setText("2024/02/29");
        form->findChild<QCheckBox*>("chkCommission")->setChecked(c.commission);
        // Printing of profits is switched on explicitly, because the PrtProfit flag and the
        // criteria line checked below depend on it.
        form->findChild<QCheckBox*>("chkProfits")->setChecked(true);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // This report has one row for each document line, unlike the summary with its one row per
        // rep.
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        // Rows are not paired with lines one by one. The signed quantities are compared as totals
        // instead: a sale of 3 and a return of 1 must come to 2, so a wrong sign shows up in the
        // sum.
        double qty = 0, got = 0;
        for (const Row& l : exp) qty += saleSign(l.s("TxTp")) * l.d("Quantity");
        for (int r = 0; r < rows.rowCount(); ++r) {
            got += rows.value(r, "Quantity").toDouble();
            const double p = rows.value(r, "Profit").toDouble(), x = rows.value(r, "LineTotalExcl").toDouble();
            // The percentage is expected unrounded here, hence the much smaller tolerance than in
            // the summary. It is 0 when profit or sales are zero.
            EXPECT_NEAR(rows.value(r, "GP").toDouble(), p != 0 && x != 0 ? p / x * 100 : 0, 1e-6);
            if (isReturn(value(rows, r, "TxTp"))) { EXPECT_LE(rows.value(r, "Quantity").toDouble(), 0); }
            EXPECT_EQ(value(rows, r, "PrtProfit"), "Y");
        }
        EXPECT_NEAR(got, qty, 1e-6);
        EXPECT_TRUE(criteria.contains(c.commission ? "SalesRep=Marked for Commission" : "SalesRep=ALL SalesReps"));
        EXPECT_TRUE(criteria.contains("Print Profit Values=True"));
    }
}

TEST_F(SalesReps, MessagesAndTheProfitRight) {
    logIn("HO");
    auto form = open("RPS007");
    form->Edit("edFromDate")->setText("2024/03/05");
    form->Edit("edToDate")->setText("2024/03/01");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("Date Range Error"));
    // The dates are in the right order but lie where the demo has no sales, so the check of the
    // range passes and the message for no data follows.
    form->Edit("edFromDate")->setText("2030/01/01");
    form->Edit("edToDate")->setText("2030/01/02");
    print(*form);
    EXPECT_EQ(sg_StatusMessage(1).text, QString("NO SALES DATA FOUND"));
    gAllowViewProfit = "N";
    // The form is opened again after the right is withdrawn, since the state of its checkbox is
    // set for the rights in force at that time.
    form = open("RPS007");
    EXPECT_FALSE(form->findChild<QCheckBox*>("chkProfits")->isEnabled());
    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/03/05");
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    // The detail report is checked for a profit of zero on each line, while the summary below is
    // checked for null.
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(rows.value(r, "Profit").toDouble(), 0);
    form = open("RPS006");
    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/03/05");
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_TRUE(rows.value(0, "TotalProfit").isNull());
}

TEST_F(SalesReps, ThePdfsShowHeadingCriteriaRowsAndTotals) {
    // A branch user is logged in, so neither form needs a branch to be chosen.
    logIn("01");
    auto form = open("RPS006");
    form->Edit("edFromDate")->setText("2024/02/01");
    form->Edit("edToDate")->setText("2024/02/29");
    ASSERT_TRUE(print(*form, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Representative Summary Report")) << pdfText.left(300).toStdString() << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Start Date"));
    EXPECT_TRUE(pdfText.contains("Tom Haddon"));
    form = open("RPS007");
    // Three days are enough here, since only the heading and a total are looked for.
    form->Edit("edFromDate")->setText("2024/02/01");
    form->Edit("edToDate")->setText("2024/02/03");
    ASSERT_TRUE(print(*form, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Detail Report by Sales Representative"));
    // The text stops after R0, so it matches the total of any rep whose code begins that way and
    // does not depend on who sold in those days.
    EXPECT_TRUE(pdfText.contains("Total R0"));
}

}  // namespace
