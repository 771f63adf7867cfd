// RPU001 product details, driven through its form on a demo built for the
// workstation's today (month- and year-to-date figures follow the clock):
// each item's figures against the balances, documents, orders and
// goods received they come from, and a parent's packs sharing its on-hand.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QDate>
#include <cmath>
#include <map>

namespace {

// Each test starts at head office with price code RETL and reads its expected figures from the
// stock, document and order tables. Since run() refills rows, a test that compares two runs has to
// keep what it needs from the first.
class Rpu001 : public ReportFormTest {
protected:
    // Set in the constructor because GoogleTest constructs the fixture before it calls SetUp, so
    // the date is in place when the base set-up runs.
    Rpu001() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        // A global that the tests do not set through the form, so it is given a known value before
        // each test.
        gPriceCode = "RETL";
        logIn("HO");
    }
    // Reads the first column of the first row. SUM over no rows gives NULL, which becomes 0 here,
    // so an item without sales or orders is compared with zero and needs no case of its own.
    double scalar(const QString& sql) { return company(sql).value(0, 0).toDouble(); }
    // Opens a new form, sets the branch and the combo boxes named in the pairs, and prints. Boxes
    // that are not named keep the form's defaults. Failures here are reported but do not stop the
    // test, so callers check that rows were found before relying on them.
    std::unique_ptr<TfrmReportBase> run(const QString& branch, std::initializer_list<std::pair<const char*, const char*>> choices,
                                        bool pdf = false) {
        auto form = open("RPU001");
        choose(*form, "cmbBranch", branch);
        for (const auto& [combo, item] : choices) choose(*form, combo, item);
        EXPECT_TRUE(print(*form, pdf)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_TRUE(result.ok()) << result.errorText.toStdString();
        return form;
    }
    // Gives the row number of an item, or -1 when it is not listed. An empty link code finds the
    // item itself, and a filled one finds one of its packs.
    int find(const QString& code, const QString& link) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (value(rows, r, "StockCode") == code && value(rows, r, "LinkCode") == link) return r;
        return -1;
    }
};

TEST_F(Rpu001, EachItemsFiguresComeFromItsBalancesSalesOrdersAndReceipts) {
    run("01", {{"cmbSortSeq", "S"}});
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(rows.rowCount(), 20);
    // Year and month in the form of the stored dates, used as the start of a LIKE pattern: 2030/05
    // would match each day of that month.
    const QString month = QDate::currentDate().toString("yyyy/MM");
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString sc = value(rows, r, "StockCode"), lc = value(rows, r, "LinkCode");
        SCOPED_TRACE(sc.toStdString() + " " + lc.toStdString());
        const double units = rows.value(r, "Units").toDouble();
        const auto master = company(QStringLiteral("SELECT StockType, Units, BuyCostExcl FROM STKMaster WHERE CO = '01' AND Branch = '01' AND "
                                                   "StockCode = %1 AND LinkCode = %2").arg(sg_Quoted(sc), sg_Quoted(lc)));
        // Company, branch, stock code and link code together must name a single master record,
        // since row 0 supplies the values compared next.
        ASSERT_EQ(master.rowCount(), 1);
        EXPECT_DOUBLE_EQ(units, master.value(0, "Units").toDouble()) << "Units is the item's own";
        EXPECT_NEAR(rows.value(r, "CostExcl").toDouble(), master.value(0, "BuyCostExcl").toDouble(), 1e-6);
        if (value(master, 0, "StockType") == "P") {
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = %1 AND "
                                            "StockType = 'C'").arg(sg_Quoted(sc))), 0)
                << "a parent with packs is listed through them";
        }
        // Net quantity sold this month: cash and account sales add, their returns subtract, and
        // other document types are left out. Five sold and two returned give 3.
        const double month0 = scalar(QStringLiteral(
            "SELECT SUM(CASE WHEN D.TxTp IN ('POSCSR', 'POSART') THEN -D.Quantity ELSE D.Quantity END) FROM DOCDetails D WHERE D.CO = '01' "
            "AND D.SourceBranch = '01' AND D.StockCode = %1 AND D.LinkCode = %2 AND D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') "
            "AND D.TranDate LIKE %3").arg(sg_Quoted(sc), sg_Quoted(lc), sg_Quoted(month + "%")));
        EXPECT_NEAR(rows.value(r, "MTD").toDouble(), month0, 1e-6) << "month to date in the item's units";
        // What is still to come on open order lines: 10 ordered with 4 received leaves 6. Lines
        // with another status do not count.
        const double ordered = scalar(QStringLiteral("SELECT SUM(OrderQty - ReceivedQty) FROM PURORDDet WHERE CO = '01' AND Branch = '01' AND "
                                                     "StockCode = %1 AND LinkCode = %2 AND LineStatus = 'O'").arg(sg_Quoted(sc), sg_Quoted(lc)));
        EXPECT_NEAR(rows.value(r, "ORD").toDouble(), ordered, 1e-6);
        // Limited to type N because a pack's on-hand is a share of its parent's stock, which the
        // next test works out.
        if (value(master, 0, "StockType") == "N") {
            const double onhand = scalar(QStringLiteral("SELECT SUM(Onhand) FROM STKBalance WHERE CO = '01' AND Branch = '01' AND StockCode = %1")
                                             .arg(sg_Quoted(sc)));
            // The balance is divided by the item's units, so 24 on hand with 12 units shows 2.
            // Units of 0 give 0 and avoid a division by zero.
            EXPECT_NEAR(rows.value(r, "Onhand").toDouble(), units ? onhand / units : 0, 1e-6);
            // the last voucher received, posted or not (the form reads the vouchers' lines)
            const auto grv = company(QStringLiteral("SELECT MAX(GRVDate) FROM STKGRVDetl WHERE CO = '01' AND Branch = '01' AND StockCode = %1 "
                                                    "AND TxTp = 'STKGRV'").arg(sg_Quoted(sc)));
            // MAX returns NULL for an item never received, and then there is no date to look for.
            if (!grv.value(0, 0).isNull()) {
                EXPECT_TRUE(value(rows, r, "GRVDetl").contains(grv.value(0, 0).toString())) << value(rows, r, "GRVDetl").toStdString();
            }
        }
    }
    EXPECT_TRUE(criteria.contains("Sort Sequence=Stock Code")) << criteria.join(", ").toStdString();
    EXPECT_TRUE(criteria.contains("COST=BUY COST"));
}

// The parent's stock is handed out from the largest pack down. With 1270 on hand and packs of 500,
// 100 and 20, the shares are 2, leaving 270, then 2, leaving 70, and then 70 / 20 = 3.5.
TEST_F(Rpu001, APacksShareOfItsParentIsWholeLargePacksAndTheRestInTheSmallest) {
    run("01", {});
    const double base = scalar("SELECT SUM(Onhand) FROM STKBalance WHERE CO = '01' AND Branch = '01' AND StockCode = 'HWR3003'");
    // The descending order matters: the loop gives whole packs to the larger sizes first and
    // treats the last record as the smallest.
    const auto packs = company("SELECT LinkCode, Units FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = 'HWR3003' AND "
                               "StockType = 'C' ORDER BY Units DESC");
    ASSERT_GE(packs.rowCount(), 3) << "the demo's screws come in several packs";
    double rest = base;
    // Starts one past the last row. The loop goes from large packs to small while the report lists
    // small before large, so each row found must lie above the one before.
    int previous = rows.rowCount();
    for (int p = 0; p < packs.rowCount(); ++p) {
        const double units = packs.value(p, "Units").toDouble();
        const bool smallest = p == packs.rowCount() - 1;
        // Only the smallest pack may show a fraction, so nothing of the parent's stock is lost by
        // truncating.
        const double share = smallest ? rest / units : std::trunc(rest / units);
        rest -= share * units;
        const int r = find("HWR3003", value(packs, p, "LinkCode"));
        ASSERT_GE(r, 0) << value(packs, p, "LinkCode").toStdString();
        EXPECT_NEAR(rows.value(r, "Onhand").toDouble(), share, 1e-9) << "pack of " << units;
        EXPECT_LT(r, previous) << "packs in ascending order of their size";
        previous = r;
    }
    // A result below 0 means not found, so the parent is represented by its packs alone.
    EXPECT_LT(find("HWR3003", ""), 0) << "the parent itself is not listed";
    // A parent without packs is a line of its own.
    EXPECT_GE(find("HWR3009", ""), 0) << "the assortment case has no packs set up";
}

TEST_F(Rpu001, OptionsStatusItemsAndCostChooseTheRows) {
    run("01", {{"cmbOptions", "B"}});
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_GT(rows.value(r, "Onhand").toDouble(), 0) << value(rows, r, "StockCode").toStdString();
    EXPECT_TRUE(criteria.contains("Total ONHAND=> 0")) << criteria.join(", ").toStdString();
    // Kept because the following runs refill rows. The run with default options must list more,
    // which shows that option B really leaves items out.
    const int positive = rows.rowCount();
    run("01", {{"cmbOptions", "F"}});
    EXPECT_GT(rows.rowCount(), 0);
    run("01", {});
    EXPECT_GT(rows.rowCount(), positive);

    run("01", {{"cmbItemStatus", "X"}});
    // Packs are not selected, so the report is expected to list discontinued items of types N and
    // P only. Both lists are sorted by code, as the report's own order is not the subject here.
    const auto discontinued = company("SELECT StockCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND Status = 'X' AND "
                                      "StockType IN ('N', 'P') ORDER BY StockCode");
    ASSERT_GT(discontinued.rowCount(), 0);
    QStringList listed = column(rows, "StockCode");
    listed.sort();
    EXPECT_EQ(listed, column(discontinued, "StockCode"));
    EXPECT_TRUE(column(rows, "StockCode").contains("TLS8007"));

    run("01", {{"cmbCost", "L"}, {"cmbIncEx", "I"}});
    const int r = find("BLD1001", "");
    ASSERT_GE(r, 0);
    // The column keeps the name CostExcl whatever cost is chosen; with last cost and VAT included
    // it carries LastCostIncl.
    EXPECT_NEAR(rows.value(r, "CostExcl").toDouble(),
                scalar("SELECT LastCostIncl FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = 'BLD1001' AND LinkCode = ''"), 1e-6);
    // The leading space is part of the text the report returns, so it must stay in the comparison.
    EXPECT_EQ(value(rows, r, "CostType"), " Last Cost Incl");
    EXPECT_TRUE(criteria.contains("Vat=Incl"));
}

TEST_F(Rpu001, ABranchUserPrintsItsOwnStockBranch) {
    // The purchasing share is head office's, which keeps no stock and is not
    // a trading branch: a branch user reports its stock branch.
    for (const char* branch : {"01", "03"}) {
        SCOPED_TRACE(branch);
        // Replaces the head office log-in made by SetUp, and comes before the form is opened
        // because the log-in fixes the branch box.
        logIn(branch);
        auto form = open("RPU001");
        BrtComboBox* b = form->Combo("cmbBranch");
        EXPECT_EQ(sg_GetCode(b->currentText()), branch);
        EXPECT_FALSE(b->isEnabled());
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // Normal items that are not discontinued must each be found in the list. The loop over
        // rows then checks the other direction, that no line belongs to a different branch.
        const auto items = company(QStringLiteral("SELECT StockCode, LinkCode FROM STKMaster WHERE CO = '01' AND Branch = '%1' AND "
                                                  "StockType = 'N' AND Status <> 'X'").arg(branch));
        ASSERT_GT(items.rowCount(), 0);
        for (int r = 0; r < items.rowCount(); ++r)
            EXPECT_GE(find(value(items, r, "StockCode"), value(items, r, "LinkCode")), 0) << value(items, r, "StockCode").toStdString();
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "Branch"), branch);
    }
}

TEST_F(Rpu001, ThePdfShowsHeadingCriteriaItemsAndTotals) {
    // The last argument asks for the PDF, whose text is then searched. The choices are empty, so
    // the report prints with the form's defaults.
    run("01", {}, true);
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Product Details Report"));
    EXPECT_TRUE(pdfText.contains("Sort Sequence"));
    EXPECT_TRUE(pdfText.contains("BLD1001"));
    EXPECT_TRUE(pdfText.contains("Total"));
}

}  // namespace
