// RST068 price list by price codes through its form on the demo, and the
// embedded GetSellPrice: the price valid today, a price that ran out
// yesterday and its successor, a price that starts tomorrow.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/SysServerDate.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

namespace {

// Checks the selling prices of items against rows read straight from STKPrice, once through the
// GetSellPrice procedure and once through the printed RST068 rows. validIncl gives the expected
// figure and procedure the one under test. They mark a missing price differently, 0.0 against -1,
// so a test that compares them has to translate. The report tests set the form's combos, print,
// and only then read request, rows, criteria and pdfText, which hold the outcome of that print.
class Rst068 : public ReportFormTest {
protected:
    // Prices and promotions are valid by the workstation's clock.
    Rst068() { demoToday_ = demofiles::workstationToday(); }
    // The price including VAT valid today of an item and code, read directly.
    double validIncl(const QString& branch, const QString& code, const QString& link, const QString& priceCode) {
        // Both bounds are inclusive: a price whose ToDate is today still counts, one that ended
        // yesterday does not, and a blank ToDate never runs out.
        const QString today = sg_Quoted(sg_GetDate(0));
        const auto rs = company("SELECT Incl FROM STKPrice WHERE CO = '01' AND Branch = " + sg_Quoted(branch) + " AND StockCode = " +
                                sg_Quoted(code) + " AND LinkCode = " + sg_Quoted(link) + " AND PriceCode = " + sg_Quoted(priceCode) +
                                " AND FromDate <= " + today + " AND (ToDate = '' OR ToDate >= " + today + ") ORDER BY RecID");
        // Two prices can be valid on the same day, such as a promotion beside the standing price;
        // the lowest RecID then wins. No row gives 0.0.
        return rs.rowCount() ? rs.value(0, 0).toDouble() : 0.0;
    }
    // Passes a blank fourth argument, which is why the callers compare it with validIncl on a
    // blank link code. No row gives -1, so it cannot be mistaken for a price of zero.
    double procedure(const QString& branch, const QString& code, const QString& priceCode) {
        const auto rs = gData.Brantel.OpenDataSet("Exec GetSellPrice '01'," + sg_Quoted(branch) + "," + sg_Quoted(code) + ",''," +
                                                  sg_Quoted(priceCode));
        return rs.rowCount() ? rs.value(0, "INCL").toDouble() : -1;
    }
};

TEST_F(Rst068, GetSellPriceGivesThePriceValidToday) {
    struct Case {
        const char* item;
        const char* code;
        const char* what;
    } cases[] = {
        {"HWR3004", "P1", "a price that ran out yesterday gives way to today's"},
        {"TIM2001", "P1", "a price that starts tomorrow is not yet valid"},
        {"PNT6003", "P1", "a price that ran out ten days ago"},
        {"BLD1001", "P1", "a promotion beside the standing price: the first written"},
        {"HWR3002", "03", "a contract price at cost"},
    };
    for (const Case& c : cases) {
        const double want = validIncl("01", c.item, "", c.code);
        // validIncl's 0 for "no price" becomes the procedure's -1, while a found price such as
        // 205.85 is compared as it is.
        EXPECT_DOUBLE_EQ(procedure("01", c.item, c.code), want == 0 ? -1 : want) << c.item << ": " << c.what;
    }
    EXPECT_EQ(procedure("01", "HWR3004", "NOPE"), -1) << "no row for a code the item does not have";
    // A fixed figure, so the test does not rest only on two queries agreeing with each other.
    EXPECT_DOUBLE_EQ(procedure("01", "HWR3004", "P1"), 205.85) << "the price set today";
}

TEST_F(Rst068, ItemsWithTheirThreePricesForEachCriteriaCase) {
    struct Case {
        const char* branch;
        const char* status;
        const char* buyer;
    } cases[] = {{"01", "*ALL*", "*ALL*"}, {"*ALL*", "A", "*ALL*"}, {"02", "*ALL*", "B01"}, {"01", "X", "*ALL*"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.branch, c.status, c.buyer).toStdString());
        auto form = open("RST068");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbStatus", c.status);
        choose(*form, "cmbBuyer", c.buyer);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(request.repName, "RST068R");
        // The LEFT JOIN keeps items whose supplier has no account row. Once a buyer is chosen they
        // drop out, because their C.Buyer is null.
        QString q = "SELECT M.Branch, M.StockCode, M.LinkCode FROM STKMaster M LEFT JOIN CRDMaster C ON C.CO = M.CO AND "
                    "C.Account = M.Supplier WHERE M.CO = '01' AND M.StockType <> 'P'";
        if (QString(c.branch) != "*ALL*") q += " AND M.Branch = " + sg_Quoted(c.branch);
        if (QString(c.status) != "*ALL*") q += " AND M.Status = " + sg_Quoted(c.status);
        if (QString(c.buyer) != "*ALL*") q += " AND C.Buyer = " + sg_Quoted(c.buyer);
        EXPECT_EQ(sorted(reported({"BRANCH", "STOCKCODE", "LINKCODE"})), sorted(lines(q)));
        // Samples rows 0, 7, 14 and so on, as each sampled row costs three more queries. A price
        // column left null reads as 0.0, which matches validIncl when there is no valid price.
        for (int r = 0; r < rows.rowCount(); r += 7)
            for (const char* code : {"01", "02", "03"})
                EXPECT_DOUBLE_EQ(rows.value(r, QString("Sell") + code).toDouble(),
                                 validIncl(value(rows, r, "BRANCH"), value(rows, r, "STOCKCODE"), value(rows, r, "LINKCODE"), code))
                    << value(rows, r, "STOCKCODE").toStdString() << " code " << code;
        if (QString(c.buyer) != "*ALL*") { EXPECT_TRUE(criteria.join("\n").contains("Buyer=B01")); }
    }
}

TEST_F(Rst068, ThePdfShowsHeadingCriteriaRowAndTotal) {
    auto form = open("RST068");
    choose(*form, "cmbStatus", "A");
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Selling Price List - by Buyer"));
    EXPECT_TRUE(pdfText.contains("Item Status"));
    // Takes the code from the rows of the same print, so the PDF is tied to its data and not just
    // to fixed labels.
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "STOCKCODE")));
    EXPECT_TRUE(pdfText.contains("Items:"));
}

}  // namespace
