// RPS002 monthly sales audit, driven through its form on the demo: each
// period's or day's sums against the documents they must add up to, for
// each criteria case; the grand totals on every line; the template per
// choice; profit only for users who may see it.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <cmath>
#include <map>
#include <set>

using namespace tilltest;

namespace {

// Expected figures for one printed line. Each starts at zero, so a bucket that the map creates on
// first use can be added to straight away.
struct Sums {
    double excl = 0, vat = 0, incl = 0, exempt = 0, noVat = 0, exportValue = 0, profit = 0, laySales = 0, layPaid = 0, cash = 0,
           disc = 0;
};

// Adds the documents up itself instead of reusing the report's query, so the form's output is
// compared with a separate calculation.
class Rps002 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Both flags are globals that outlive a test, and the profit test sets one to N, so they
        // go back to Y before each test.
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // Reads the headers of company 01 and filters them here, keyed by TranDate for detail or by AP
    // for a summary. A key exists only if at least one document passed the filters, so the map's
    // size is also the expected number of printed lines.
    std::map<QString, Sums> expected(bool detail, const QString& branch, const QString& from, const QString& to, bool vas) {
        std::set<QString> vasDocs;
        // Being a set, this holds a document with three VAS lines once, and its header is then
        // added once. The key is Branch, TxTp and DocNo joined, and the lookup below must build it
        // the same way.
        if (vas)
            for (const Row& l : rowsOf("SELECT Branch, TxTp, DocNo, SapDocNo FROM DOCDetails WHERE CO = '01'"))
                if (isVAS(l.s("SapDocNo"))) vasDocs.insert(l.s("Branch") + l.s("TxTp") + l.s("DocNo"));
        std::map<QString, Sums> out;
        for (const Row& h : rowsOf("SELECT * FROM DOCHeader WHERE CO = '01'")) {
            // The branch choice goes by SourceBranch, while Branch is part of the document's
            // identity in the VAS key.
            if (branch != "*ALL*" && h.s("SourceBranch") != branch) continue;
            if (!inRange(h.s("TranDate"), from, to)) continue;
            if (vas && !vasDocs.count(h.s("Branch") + h.s("TxTp") + h.s("DocNo"))) continue;
            const QString t = h.s("TxTp");
            // The sign applies to the header's totals: with -1, a TotalExcl of 100 takes 100 off
            // its period or day.
            const double s = saleSign(t);
            // The map makes the bucket before anything is added, so a day whose documents add up
            // to nothing still counts as a line.
            Sums& e = out[detail ? h.s("TranDate") : h.s("AP")];
            e.excl += s * h.d("TotalExcl");
            e.vat += s * h.d("TotalVAT");
            e.incl += s * h.d("TotalIncl");
            e.disc += s * h.d("DocDiscount");
            const bool noVat = h.s("VATIndicator") == "N", exp = h.s("ExportDoc") == "Y";
            // TotalExempt lands in one column at most. Without export it goes to noVat when
            // VATIndicator is N, otherwise to exempt. An export document counts in exportValue
            // only if its sign is negative or its indicator is N; one of 100 with sign +1 and
            // another indicator is counted nowhere.
            if (!exp) (noVat ? e.noVat : e.exempt) += s * h.d("TotalExempt");
            if (exp && (s < 0 || noVat)) e.exportValue += s * h.d("TotalExempt");
            e.profit += s * h.d("Profit");
            // Laybye and cash figures go by document type with their own plus or minus, and the
            // sale sign plays no part. Payments of 300 and a POSLBF of 50 leave layPaid at 250.
            if (t == "POSLBS") e.laySales += h.d("TotalIncl");
            if (t == "POSLPM") e.layPaid += h.d("TotalIncl");
            if (t == "POSLBF") e.layPaid -= h.d("TotalIncl");
            if (t == "POSCSH") e.cash += h.d("Cash");
            if (t == "POSCSR") e.cash -= h.d("Cash");
        }
        return out;
    }
    // Leaves the output in the fixture's rows and criteria, where the next run replaces it. The
    // form is returned so that a test can look at its plan and boxes. A refused print is recorded
    // as a failure but does not stop the test.
    std::unique_ptr<TfrmReportBase> run(const char* login, const char* branch, const char* type, const char* from, const char* to,
                                        bool vas, bool laybyes = true) {
        logIn(login);
        auto form = open("RPS002");
        choose(*form, "cmbBranch", branch);
        choose(*form, "cmbReportType", type);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        form->findChild<QCheckBox*>("chkVAS")->setChecked(vas);
        // The box excludes laybyes, so the argument is turned round: laybyes true leaves it
        // unticked.
        form->findChild<QCheckBox*>("chkExcludeLaybyes")->setChecked(!laybyes);
        EXPECT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        return form;
    }
};

TEST_F(Rps002, LinesAreTheDocumentsSumsPerPeriodOrDay) {
    const struct {
        const char* login;
        const char* branch;
        const char* type;
        const char* from;
        const char* to;
        bool vas;
    } cases[] = {{"HO", "*ALL*", "S", "2023/03/16", "2024/03/15", false}, {"01", "01", "D", "2024/02/01", "2024/02/29", false},
                 {"HO", "02", "D", "2023/12/20", "2024/01/10", true},     {"HO", "*ALL*", "S", "", "", false},
                 {"HO", "03", "S", "2023/10/01", "2024/03/15", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3..%4 vas %5").arg(c.branch, c.type, c.from, c.to).arg(c.vas).toStdString());
        const bool detail = QString(c.type) == "D";
        const auto exp = expected(detail, c.branch, c.from, c.to, c.vas);
        run(c.login, c.branch, c.type, c.from, c.to, c.vas);
        // Equal counts, a known key on each row and the strict ordering checked below together
        // prove that no period or day is missing, extra or repeated.
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        double profit = 0, excl = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, detail ? "TranDate" : "AP");
            ASSERT_TRUE(exp.count(key)) << key.toStdString();
            const Sums& e = exp.at(key);
            EXPECT_NEAR(rows.value(r, "TotalSalesEx").toDouble(), e.excl, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalSalesVAT").toDouble(), e.vat, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalSalesIncl").toDouble(), e.incl, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalSalesExempt").toDouble(), e.exempt, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalSalesNOVATExempt").toDouble(), e.noVat, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "Export").toDouble(), e.exportValue, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalSalesDiscount").toDouble(), e.disc, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "Profit").toDouble(), e.profit, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "LaybyeSales").toDouble(), e.laySales, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "LaybyePayments").toDouble(), e.layPaid, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "CashTaken").toDouble(), e.cash, 0.01) << key.toStdString();
            // A percentage rounded to two decimals: profit 1 on sales of 3 gives 3333.33, rounded
            // to 3333, so 33.33. Zero sales give 0 instead of a division by zero.
            const double gp = e.excl != 0 && e.profit != 0 ? std::round(e.profit / e.excl * 10000) / 100 : 0;
            EXPECT_NEAR(rows.value(r, "GP").toDouble(), gp, 0.011) << key.toStdString();
            // Dates written year first sort correctly as text, so a plain string comparison is
            // enough.
            if (r && detail) { EXPECT_LT(value(rows, r - 1, "TranDate"), key) << "days in order"; }
            // Periods are compared as numbers, because as text "10" would come before "9".
            if (r && !detail) { EXPECT_LT(value(rows, r - 1, "AP").toInt(), key.toInt()) << "periods in order"; }
            profit += e.profit;
            excl += e.excl;
        }
        // Every line carries the grand profit and GP%.
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_NEAR(rows.value(r, "TotalProfit").toDouble(), profit, 0.05);
            // The grand percentage comes from the grand sums, not from averaging the lines: 10 on
            // 100 and 90 on 300 give 25, where the average of 10 and 30 would be 20. It is not
            // rounded, hence the tight tolerance.
            EXPECT_NEAR(rows.value(r, "TotalGP").toDouble(), excl > 0 ? profit / excl * 100 : 0, 0.001);
        }
        // An empty string starts with its terminating zero, so a blank From Date must leave its
        // criterion out.
        EXPECT_EQ(criteria.join(",").contains("From Date="), *c.from != 0);
        EXPECT_EQ(criteria.join(",").contains("Branch="), QString(c.branch) != "*ALL*");
    }
}

TEST_F(Rps002, ValueAddedServicesCountEachDocumentOnceAndLaybyeProfitIsNotTakenOff) {
    run("HO", "*ALL*", "S", "2023/03/16", "2024/03/15", true);
    ASSERT_GT(rows.rowCount(), 0);
    // A document with several VAS lines counts once: the sums equal the
    // headers of the documents that have any.
    const auto exp = expected(false, "*ALL*", "2023/03/16", "2024/03/15", true);
    double excl = 0, got = 0;
    for (const auto& [k, e] : exp) excl += e.excl;
    for (int r = 0; r < rows.rowCount(); ++r) got += rows.value(r, "TotalSalesEx").toDouble();
    EXPECT_NEAR(got, excl, 0.05);
    // Guards the check above: without documents that hold more than one VAS line, a query that
    // counted a header once per line would pass unnoticed.
    const auto multi = company("SELECT COUNT(*) FROM (SELECT Branch, TxTp, DocNo FROM DOCDetails WHERE SUBSTRING(SapDocNo, 10, 1) IN "
                               "('B', 'H', 'R') GROUP BY Branch, TxTp, DocNo HAVING COUNT(*) > 1) X");
    EXPECT_GT(multi.value(0, 0).toInt(), 0) << "the demo has documents with several VAS lines";
    // Laybye, voided and cash-office documents carry profit of their own.
    const auto other = company("SELECT SUM(Profit) FROM DOCHeader WHERE TxTp IN ('POSLBS', 'POSLPM', 'POSLEF')");
    EXPECT_GT(other.value(0, 0).toDouble(), 100) << "the demo's laybye documents carry profit";
}

TEST_F(Rps002, TheTemplateFollowsTypeAndLaybyeChoice) {
    const struct {
        const char* type;
        bool laybyes;
        const char* templ;
    } cases[] = {{"D", false, "RPS002A"}, {"D", true, "RPS002"}, {"S", false, "RPS002C"}, {"S", true, "RPS002B"}};
    for (const auto& c : cases) {
        auto form = run("HO", "01", c.type, "2024/03/01", "2024/03/15", false, c.laybyes);
        EXPECT_EQ(form->LastPlan().templateName, QString(c.templ)) << c.type << c.laybyes;
        // The laybye columns are filled whichever template prints.
        double lay = 0;
        // Absolute values keep a period with more refunded than paid from cancelling out another.
        for (int r = 0; r < rows.rowCount(); ++r) lay += std::abs(rows.value(r, "LaybyePayments").toDouble());
        EXPECT_GT(lay, 0);
    }
}

TEST_F(Rps002, ProfitOnlyForUsersWhoMayViewIt) {
    // Set before run opens the form, since the box's state is checked on that form.
    gAllowViewProfit = "N";
    auto form = run("HO", "*ALL*", "S", "2024/01/01", "2024/03/15", false);
    auto* box = form->findChild<QCheckBox*>("chkPrintProfit");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "PrntProfit"), "N");
        // The amounts themselves must be zero, so hiding them does not rest on the template
        // obeying PrntProfit.
        EXPECT_EQ(rows.value(r, "Profit").toDouble(), 0);
        EXPECT_EQ(rows.value(r, "TotalProfit").toDouble(), 0);
    }
    gAllowViewProfit = "Y";
    // A new form is opened after the right is given back, and its profit box must start ticked.
    form = run("HO", "*ALL*", "S", "2024/01/01", "2024/03/15", false);
    EXPECT_TRUE(form->findChild<QCheckBox*>("chkPrintProfit")->isChecked());
    EXPECT_EQ(value(rows, 0, "PrntProfit"), "Y");
}

TEST_F(Rps002, DatesInOrderAndAnEmptyRangePrintsNothing) {
    logIn("HO");
    auto form = open("RPS002");
    form->Edit("edFromDate")->setText("2024/03/10");
    form->Edit("edToDate")->setText("2024/03/01");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("To Date cannot be prior to the From Date!"));
    // The From Date of 2024/03/10 is still in place here, which makes this the half-filled range.
    form->Edit("edToDate")->setText("");
    EXPECT_FALSE(print(*form)) << "a From Date without a To Date is refused";
    form->Edit("edFromDate")->setText("2030/01/01");
    form->Edit("edToDate")->setText("2030/01/31");
    // A valid range without documents is not an error for this report: the print succeeds with
    // zero rows.
    EXPECT_TRUE(print(*form));
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_F(Rps002, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    logIn("HO");
    auto form = open("RPS002");
    choose(*form, "cmbBranch", "01");
    form->Edit("edFromDate")->setText("2024/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Monthly Sales Audit")) << pdfText.left(300).toStdString() << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("From Date"));
    // The period is taken from the rows just printed, which ties the PDF text to the data behind
    // it.
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "AP")));
    EXPECT_TRUE(pdfText.contains("Taxable"));
}

}  // namespace
