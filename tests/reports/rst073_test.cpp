// RST073 items on promotion through its form on the demo: the promotions of
// the branch inside the range, their sales under the promotion, and the
// profit as the sales less the cost of the units sold.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/SysServerDate.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysParams.h"

#include <cmath>

namespace {

// Prints RST073 through its form and works out the promotions, sales, profit and GP again from the
// promotion and sales tables. run opens a fresh form, fills it in and prints it; the tests then
// read rows, request and criteria, which the next run replaces. sales holds the shared condition
// for what counts as a sale under a promotion, so the list of sold items and the figures use the
// same definition. SetUp grants the rights to see cost and profit, and one test takes them away
// again.
class Rst073 : public ReportFormTest {
protected:
    // Prices and promotions are valid by the workstation's clock.
    Rst073() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        // The base class is set up first, as the parameters and rights below build on it. Without
        // the two rights the cost, profit and GP columns come out null, and the tests on figures
        // would fail.
        ReportFormTest::SetUp();
        ASSERT_TRUE(par_LoadSystemParameters("01", "01"));
        gAllowViewCost = QStringLiteral("Y");
        gAllowViewProfit = QStringLiteral("Y");
    }
    // In the default rounding mode nearbyint sends exact halves to the even neighbour: 0.125
    // becomes 12.5, then 12, then 0.12, where std::round would give 0.13. The tests compare for
    // equality, so the way of rounding matters.
    static double round2(double v) { return std::nearbyint(v * 100) / 100; }
    // Returns the query from FROM onwards, so a caller puts its own SELECT in front and adds
    // conditions with AND on the aliases H and D. Only the types POSCSH and POSASL count as sales.
    // Callers match D.Text1 with the promotion's CPRNo.
    QString sales(const QString& from, const QString& to) const {
        return "FROM DOCHeader H INNER JOIN DOCDetails D ON D.CO = H.CO AND D.SourceBranch = H.SourceBranch AND D.DocNo = H.DocNo AND "
               "D.TxTp = H.TxTp WHERE H.CO = '01' AND H.SourceBranch = '01' AND H.TxTp IN ('POSCSH','POSASL') AND H.TranDate "
               "BETWEEN " + sg_Quoted(from) + " AND " + sg_Quoted(to) + " AND D.PromotionCode LIKE 'CONTR%'";
    }
    void run(const QString& from, const QString& to, const char* lines, const char* status, const char* seq = "S",
             const char* type = "E") {
        auto form = open("RST073");
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        choose(*form, "cmbPrintLines", lines);
        choose(*form, "cmbStatus", status);
        choose(*form, "cmbReportSeq", seq);
        choose(*form, "cmbReportType", type);
        // A failed ASSERT leaves only this helper and not the test that called it, so the test
        // goes on with whatever rows there are.
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    }
};

TEST_F(Rst073, PromotionsInsideTheRangeAndTheirItems) {
    struct Case {
        int from, to;  // days from today
        const char* lines;
        const char* status;
    } cases[] = {{-20, 10, "B", "*ALL*"}, {-20, 10, "A", "*ALL*"}, {-60, 30, "B", "*ALL*"}, {-60, 0, "B", "E"}, {-6, 0, "A", "A"}};
    for (const Case& c : cases) {
        const QString from = sg_GetDate(c.from), to = sg_GetDate(c.to);
        SCOPED_TRACE(QStringLiteral("%1 - %2 lines %3 status %4").arg(from, to, c.lines, c.status).toStdString());
        run(from, to, c.lines, c.status);
        // A promotion must lie wholly inside the range. For 20 days back to 10 days ahead, one
        // that began 30 days ago is left out even if it is still running.
        QString q = "SELECT P.StockCode, P.CPRNo FROM STKCPRDet P INNER JOIN STKCPRHdr H ON H.CO = P.CO AND H.Branch = P.Branch AND "
                    "H.CPRNo = P.CPRNo INNER JOIN STKMaster M ON M.CO = P.CO AND M.Branch = P.Branch AND M.StockCode = P.StockCode "
                    "AND M.LinkCode = P.LinkCode WHERE H.CO = '01' AND H.Branch = '01' AND H.FromDate >= " + sg_Quoted(from) +
                    " AND H.ToDate <= " + sg_Quoted(to);
        if (QString(c.status) != "*ALL*") q += " AND H.Status = " + sg_Quoted(c.status);
        // Lines "A" keeps only the items with at least one sale under that promotion inside the
        // range; "B" adds no such condition and also lists unsold items.
        if (QString(c.lines) == "A")
            q += " AND EXISTS (SELECT 1 " + sales(from, to) + " AND D.Text1 = P.CPRNo AND D.StockCode = P.StockCode)";
        const QStringList expected = sorted(lines(q));
        // Guards against a case that matches no promotion, where two empty lists would agree.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(sorted(reported({"StockCode", "PromoNo"})), expected);
        EXPECT_TRUE(criteria.contains("From Date=" + from) && criteria.contains("To Date=" + to)) << criteria.join(", ").toStdString();
    }
}

TEST_F(Rst073, SalesProfitAndGpOfEachPromotionItem) {
    const QString from = sg_GetDate(-60), to = sg_GetDate(30);
    run(from, to, "B", "*ALL*");
    int sold = 0, twice = 0;
    QMap<QString, int> promotionsOf;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = value(rows, r, "StockCode"), promo = value(rows, r, "PromoNo");
        ++promotionsOf[code];
        // SUM over no sales is null, and ISNULL makes it 0, so an unsold item is expected with
        // zero sales and zero profit.
        const auto s = company("SELECT ISNULL(SUM(D.LineTotalExcl), 0), ISNULL(SUM(D.Quantity), 0) " + sales(from, to) +
                               " AND D.Text1 = " + sg_Quoted(promo) + " AND D.StockCode = " + sg_Quoted(code));
        const double salesValue = round2(s.value(0, 0).toDouble()), units = s.value(0, 1).toDouble();
        const auto line = company("SELECT P.AvgCostExcl, P.OverCostExcl, H.PriceRule FROM STKCPRDet P INNER JOIN STKCPRHdr H ON "
                                  "H.CO = P.CO AND H.Branch = P.Branch AND H.CPRNo = P.CPRNo WHERE P.CO = '01' AND P.Branch = '01' "
                                  "AND P.CPRNo = " + sg_Quoted(promo) + " AND P.StockCode = " + sg_Quoted(code));
        // Price rule "A" takes the OverCostExcl of the promotion line as the unit cost; any other
        // rule takes AvgCostExcl.
        const bool over = value(line, 0, "PriceRule") == "A";
        const double basis = line.value(0, over ? "OverCostExcl" : "AvgCostExcl").toDouble();
        // The cost is multiplied by the units sold before it is taken off. Sales of 300.00 for 3
        // units at 80.00 give a profit of 60.00 and a GP of 20.00.
        const double profit = round2(salesValue - units * basis);
        EXPECT_DOUBLE_EQ(rows.value(r, "SalesExcl").toDouble(), salesValue) << code.toStdString() << " " << promo.toStdString()
                                                                       << ": cash and account sales, returns not deducted";
        EXPECT_DOUBLE_EQ(rows.value(r, "Profit").toDouble(), profit) << code.toStdString() << " " << promo.toStdString();
        // Without sales the GP is expected to be 0, which also avoids a division by zero.
        EXPECT_DOUBLE_EQ(rows.value(r, "GP").toDouble(), salesValue != 0 ? round2(profit / salesValue * 100) : 0.0) << code.toStdString();
        if (salesValue != 0) ++sold;
        // With one unit sold, the unit cost and the cost of the units are the same number, so only
        // rows above one unit show that the profit multiplies. The check after the loop requires
        // at least one.
        if (units > 1) ++twice;
    }
    EXPECT_GT(sold, 1);
    EXPECT_GT(twice, 0) << "the demo sells more than one unit under a promotion";
    // Rows are per promotion and item, so the sales of TLS8001 must be split over its two
    // promotions and not merged or repeated.
    EXPECT_EQ(promotionsOf.value("TLS8001"), 2) << "the same item on two promotions gives two rows";
}

TEST_F(Rst073, ReportTypeChangesOnlyTheCostColumnsAndSequencePicksTheTemplate) {
    const QString from = sg_GetDate(-20), to = sg_GetDate(10);
    run(from, to, "B", "*ALL*", "C", "E");
    EXPECT_EQ(request.repName, "RST073B");
    // Cost comes last on purpose, so the first four fields can be cut out of each line further
    // down.
    const QStringList excl = reported({"StockCode", "PromoNo", "Profit", "GP", "Cost"});
    run(from, to, "B", "*ALL*", "D", "I");
    EXPECT_EQ(request.repName, "RST073A");
    const QStringList incl = reported({"StockCode", "PromoNo", "Profit", "GP", "Cost"});
    ASSERT_EQ(excl.size(), incl.size());
    EXPECT_NE(sorted(excl), sorted(incl)) << "the inclusive report shows costs including VAT";
    QStringList a, b;
    // Fields 0 to 3 are StockCode, PromoNo, Profit and GP. Dropping Cost leaves exactly what the
    // report type must not change.
    for (const QString& r : excl) a << r.section('|', 0, 3);
    for (const QString& r : incl) b << r.section('|', 0, 3);
    EXPECT_EQ(sorted(a), sorted(b)) << "profit and GP always on costs excluding VAT";
}

TEST_F(Rst073, CostAndProfitFollowTheRights) {
    // Set after SetUp has granted the rights and before run opens the form, so both the form and
    // the report see them withheld.
    gAllowViewCost = QStringLiteral("N");
    gAllowViewProfit = QStringLiteral("N");
    run(sg_GetDate(-20), sg_GetDate(10), "B", "*ALL*");
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r)
        for (const char* c : {"Cost", "OverCost", "Profit", "GP"}) EXPECT_TRUE(rows.value(r, c).isNull()) << c;
    // Sales are not covered by either right and stay visible.
    EXPECT_FALSE(rows.value(0, "SalesExcl").isNull());
}

TEST_F(Rst073, RefusesBlankAndReversedDatesAndKeepsTheAdditionalCriteriaLines) {
    auto form = open("RST073");
    form->Edit("edFromDate")->clear();
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date is BLANK");
    // The To Date is left as the form opened it, so this relies on that date being earlier than
    // tomorrow.
    form->Edit("edFromDate")->setText(sg_GetDate(1));
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date is AFTER To Date");
    // The callback takes the place of the additional criteria dialog and has to be in place before
    // the button is clicked. Its sql narrows the rows, and its lines must appear among the printed
    // criteria.
    answerCriteria([](const CriteriaSpec&) {
        CriteriaChoice c;
        c.selected = true;
        c.sql = " AND T0.DeptCode = 'TLS'";
        c.lines = {{"Department", "TLS"}};
        return c;
    });
    auto again = open("RST073");
    again->dxSTKCriteriaClick();
    again->Edit("edFromDate")->setText(sg_GetDate(-20));
    again->Edit("edToDate")->setText(sg_GetDate(10));
    choose(*again, "cmbPrintLines", "B");
    ASSERT_TRUE(print(*again, true));
    ASSERT_GT(rows.rowCount(), 0);
    // Relies on the demo's stock codes in department TLS starting with the same three letters.
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_TRUE(value(rows, r, "StockCode").startsWith("TLS"));
    EXPECT_TRUE(criteria.contains("Department=TLS")) << criteria.join(", ").toStdString();
    EXPECT_TRUE(pdfText.contains("Items on Promotion"));
    EXPECT_TRUE(pdfText.contains("Department"));
    EXPECT_TRUE(pdfText.contains("TLS8001"));
    EXPECT_TRUE(pdfText.contains("Promotion items:"));
}

}  // namespace
