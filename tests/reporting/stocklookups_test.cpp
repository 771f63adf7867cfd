// The stock look-ups and the bin picker on a demo built for today: combos
// of the stock lists, on-hand and committed sums, the selling price valid
// today, an item's costs and the check of a bin, each against independent
// queries of the demo.
#include "core/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/lookups/SysSTK.h"
#include "reporting/lookups/TfrmBRT106.h"
#include "support/SessionFixture.h"

#include <QDate>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class StockLookups : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_, demofiles::workstationToday()));
        gStockBranch = "01";
        sg_RecordedDialogs().clear();
        sg_RecordedErrors().clear();
    }
    void TearDown() override {
        sg_SetModalRunner({});
        fixture::closeSession();
    }
    static QStringList rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }
    static double number(const QString& sql) { return gData.Brantel.Execute(sql).value(0, 0).toDouble(); }
    static QString errorNumbers() {
        QStringList n;
        for (const auto& e : sg_RecordedErrors()) n << e.xErrorNo;
        return n.join(',');
    }
};

TEST_F(StockLookups, ComboOfEachStockListWithItsFirstEntry) {
    const struct {
        const char* kind;
        const char* first;
        const char* list;  // the independent query of the items' codes
        const char* firstItem;
    } cases[] = {
        {"STKDEPT", "All Departments", "SELECT DeptCode FROM STKDept WHERE CO = '01' ORDER BY DeptCode", "*ALL* - All Departments"},
        {"stkdept", "*BLANK*", "SELECT DeptCode FROM STKDept WHERE CO = '01' ORDER BY DeptCode", ""},
        {"StkPack", "N", "SELECT PackSize FROM STKPack WHERE CO = '01' ORDER BY PackSize", nullptr},
        {"STKCATEGORY0", "N", "SELECT Category0 FROM STKCategory0 WHERE CO = '01' ORDER BY Category0", nullptr},
        {"STKCATEGORY3", "N", "SELECT Category3 FROM STKCATEGORY3 WHERE CO = '01' ORDER BY Category3", nullptr},
        {"STKVARIANT", "Variants", "SELECT VariantCode FROM StkVariant WHERE CO = '01' ORDER BY VariantCode", "*ALL* - Variants"},
        {"STKADJREASONS", "N", "SELECT Code FROM STKAdjReasons WHERE CO = '01' ORDER BY Code", nullptr},
        // The sub-departments are always those of the parent given: none here.
        {"STKSUBDEPT", "N", "SELECT SubDept FROM StkSubDept WHERE CO = '01' AND DeptCode = '' ORDER BY SubDept", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ComboItems combo;
        combo.items << "left over";
        sk_LoadComboBox(c.kind, combo, c.first);
        QStringList codes;
        for (const QString& i : combo.items) codes << sg_GetCode(i);
        QStringList expected = rows(c.list);
        if (c.firstItem) {
            ASSERT_FALSE(combo.items.isEmpty());
            EXPECT_EQ(combo.items.first(), QString::fromUtf8(c.firstItem));
            codes.removeFirst();
        }
        EXPECT_EQ(codes, expected);
        EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << errorNumbers().toStdString();
    }
    // A parent code narrows the levels that take one.
    ComboItems sub;
    sk_LoadComboBox("STKSUBDEPT", sub, "N", "PNT");
    EXPECT_EQ(sub.items, QStringList({"PNT1 - Paint & coatings"}));
    ComboItems level1;
    sk_LoadComboBox("STKCATEGORY1", level1, "N", "PT");
    QStringList l1;
    for (const QString& i : level1.items) l1 << sg_GetCode(i);
    EXPECT_EQ(l1, rows("SELECT Category1 FROM STKCATEGORY1 WHERE CO = '01' AND FOODLINK = 'PT' ORDER BY Category1"));
    EXPECT_TRUE(level1.items.first().contains(" - ")) << "code and description";
}

TEST_F(StockLookups, ComboOfAnUnknownKindOrAFailingReadKeepsOnlyItsFirstEntry) {
    ComboItems combo;
    sk_LoadComboBox("STKBRANDS", combo, "All Brands");
    EXPECT_EQ(combo.items, QStringList({"*ALL* - All Brands"}));
    EXPECT_EQ(errorNumbers(), "800001");
    EXPECT_TRUE(sg_RecordedErrors().value(0).xMessage.trimmed().startsWith("SQL Error: STKBRANDS"));
    sg_RecordedErrors().clear();
    gData.Brantel.Execute("DROP TABLE STKAdjReasons");
    sk_LoadComboBox("STKADJREASONS", combo, "*BLANK*");
    EXPECT_EQ(combo.items, QStringList({""}));
    EXPECT_EQ(errorNumbers(), "800001");
}

TEST_F(StockLookups, OnhandAndCommittedQuantitiesOfEveryLinkCode) {
    const struct {
        const char* code;
        const char* wh;
        const char* branch;
        const char* where;  // the same rows, independently
    } cases[] = {
        {"HWR3003", "", "", "Branch = '01'"},      // a parent: its packs share the stock code's balances
        {"BLD1001", "", "*ALL*", "1 = 1"},         // every branch
        {"BLD1001", "", "02", "Branch = '02'"},    // another branch
        {"BLD1003", "011", "", "Branch = '01' AND WH = '011'"},
        {"HWR3001", "", "", "Branch = '01'"},      // never moved: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.code, c.wh, c.branch).toStdString());
        const QString where = QString(" FROM STKBalance WHERE CO = '01' AND StockCode = '%1' AND %2").arg(c.code, c.where);
        gRetText[3] = "stale";
        const double onhand = sk_GetOnhandStock(c.code, c.wh, c.branch, "");
        EXPECT_DOUBLE_EQ(onhand, number("SELECT COALESCE(SUM(Onhand), 0)" + where));
        const char* sums[] = {"PurOrder", "SalesOrder", "Laybye", "Dispatch", "Consignment", "InTransit", "Unpacked"};
        for (int i = 0; i < 7; ++i)
            EXPECT_DOUBLE_EQ(gRetValue[i + 1], number(QString("SELECT COALESCE(SUM(%1), 0)").arg(sums[i]) + where)) << sums[i];
        EXPECT_TRUE(gRetText[3].isEmpty()) << "the return area is cleared first";
    }
    EXPECT_GT(number("SELECT COUNT(*) FROM STKBalance WHERE CO = '01' AND StockCode = 'BLD1001' AND Branch <> '01'"), 0)
        << "the demo needs an item in several branches";
    // The stock-share branch stands for a blank branch.
    gStockBranch = "02";
    EXPECT_DOUBLE_EQ(sk_GetOnhandStock("BLD1001", "", "", "01"),
                     number("SELECT SUM(Onhand) FROM STKBalance WHERE CO = '01' AND Branch = '02' AND StockCode = 'BLD1001'"));
}

TEST_F(StockLookups, AFailingOnhandReadIsShownAndRaisedAgain) {
    gData.Brantel.Execute("DROP TABLE STKBalance");
    EXPECT_THROW(sk_GetOnhandStock("BLD1001", "", "", ""), brt::db::DbError);
    EXPECT_EQ(errorNumbers(), "200009");
}

TEST_F(StockLookups, SellingPriceIsTheFirstRowValidToday) {
    const QString today = sg_FormatDate(QDate::currentDate());
    const struct {
        const char* code;
        bool valid;
        const char* why;
    } cases[] = {
        {"BLD1001", true, "a week's promotion beside the standing price: the standing price is the first row"},
        {"HWR3004", true, "the standing price ran out yesterday; today's price replaced it"},
        {"TIM2001", false, "the only price starts tomorrow"},
        {"PNT6003", false, "the only price has run out"},
        {"PLB4001", false, "no price row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.why);
        // An earlier call's values must not survive a call that finds nothing.
        ASSERT_TRUE(sk_GetSellPrice("BLD1003", "", "P1", "", "01"));
        const bool found = sk_GetSellPrice(c.code, "", "P1", "", "01");
        EXPECT_EQ(found, c.valid);
        const auto expected = gData.Brantel.Execute(
            QString("SELECT RecID, Excl, Incl, FromDate, ToDate, PriceRule FROM STKPrice WHERE CO = '01' AND Branch = '01' AND "
                    "StockCode = '%1' AND LinkCode = '' AND PriceCode = 'P1' AND FromDate <= '%2' AND (ToDate = '' OR "
                    "ToDate >= '%2') ORDER BY RecID")
                .arg(c.code, today));
        ASSERT_EQ(expected.rowCount() > 0, c.valid);
        if (c.valid) {
            EXPECT_EQ(gFoundRecID, expected.value(0, "RecID").toInt());
            EXPECT_DOUBLE_EQ(gSellExcl, expected.value(0, "Excl").toDouble());
            EXPECT_DOUBLE_EQ(gSellIncl, expected.value(0, "Incl").toDouble());
            EXPECT_EQ(gSellFromDate, expected.value(0, "FromDate").toString());
            EXPECT_EQ(gSellToDate, expected.value(0, "ToDate").toString());
        } else {
            EXPECT_EQ(gFoundRecID, 0);
            EXPECT_EQ(gSellExcl, 0.0);
            EXPECT_EQ(gSellIncl, 0.0);
            EXPECT_TRUE(gSellFromDate.isEmpty() && gSellToDate.isEmpty() && gSellPriceRule.isEmpty());
        }
    }
    EXPECT_EQ(number("SELECT COUNT(*) FROM STKPrice WHERE CO = '01' AND Branch = '01' AND StockCode = 'BLD1001' AND "
                     "PriceCode = 'P1' AND FromDate <= '" + today + "' AND (ToDate = '' OR ToDate >= '" + today + "')"),
              2)
        << "BLD1001 has two prices valid today";
    // Another branch's code and a pack of its own.
    ASSERT_TRUE(sk_GetSellPrice("BLD1001", "", "P2", "", "02"));
    EXPECT_DOUBLE_EQ(gSellExcl, number("SELECT Excl FROM STKPrice WHERE CO = '01' AND Branch = '02' AND StockCode = 'BLD1001' "
                                       "AND PriceCode = 'P2'"));
    EXPECT_FALSE(sk_GetSellPrice("BLD1001", "", "P1", "", "02")) << "P1 is Millbrook's code";
    ASSERT_TRUE(sk_GetSellPrice("HWR3003", "HWR3003/6", "RETL", "", ""));
    EXPECT_GT(gSellExcl, 0.0);
}

TEST_F(StockLookups, AFailingPriceReadIsShownAndFindsNothing) {
    ASSERT_TRUE(sk_GetSellPrice("BLD1001", "", "P1", "", "01"));
    gData.Brantel.Execute("DROP TABLE STKPrice");
    EXPECT_FALSE(sk_GetSellPrice("BLD1001", "", "P1", "", "01"));
    EXPECT_EQ(errorNumbers(), "200011");
    EXPECT_EQ(gSellExcl, 0.0);
    EXPECT_EQ(gFoundRecID, 0);
}

TEST_F(StockLookups, CostsOfAnItemAndOfOneNotOnFile) {
    ASSERT_TRUE(sk_GetCosts("01", "01", "GDN7002", ""));
    const auto row = gData.Brantel.Execute(
        "SELECT LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, BuyCostExcl, BuyCostIncl, RebateLastExcl, "
        "RebateAvgExcl, BaseCostExcl, BaseCostIncl, ListCostExcl, ListCostIncl, VATCode, Units, CostDecimal, SellDecimal, "
        "QtyDecimal FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = 'GDN7002' AND LinkCode = ''");
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(gRetValue[i + 1], row.value(0, i).toDouble()) << "slot " << i + 1;
    EXPECT_EQ(gRetText[1], "Z") << "the soil is zero-rated";
    EXPECT_EQ(gRetInteger[1], 1);
    EXPECT_EQ(gRetInteger[2], 2);
    // A pack of six, with the rebates of its supplier.
    ASSERT_TRUE(sk_GetCosts("01", "01", "HWR3003", "HWR3003/6"));
    EXPECT_EQ(gRetInteger[1], 6);
    EXPECT_GT(gRetValue[7], 0.0) << "rebate on the last cost";
    // Timber by the metre counts in decimals.
    ASSERT_TRUE(sk_GetCosts("01", "01", "TIM2001", ""));
    EXPECT_EQ(gRetInteger[4], 2);

    EXPECT_FALSE(sk_GetCosts("01", "01", "NOSUCH", "NOSUCH/2"));
    EXPECT_EQ(gLastError, "Stock Item NOT FOUND : NOSUCH [NOSUCH/2]");
    EXPECT_EQ(gRetValue[1], 0.0) << "the return area is cleared";
    gData.Brantel.Execute("DROP TABLE STKMaster");
    EXPECT_FALSE(sk_GetCosts("01", "01", "BLD1001", ""));
    EXPECT_EQ(errorNumbers(), "999999");
}

TEST_F(StockLookups, BinLocationsOfTheStockShareBranch) {
    ASSERT_TRUE(sk_Validate_BinLoc("01-A1", "01"));
    EXPECT_EQ(gRetText[1], "PICK1");
    EXPECT_EQ(gRetText[2], "P");
    EXPECT_EQ(gRetText[3], "Y");
    EXPECT_EQ(gRetText[4], "N");
    EXPECT_DOUBLE_EQ(gRetValue[1], 12.0);
    ASSERT_TRUE(sk_Validate_BinLoc("011-R1", ""));
    EXPECT_EQ(gRetText[2], "R") << "no warehouse: any warehouse of the branch";
    ASSERT_TRUE(sk_Validate_BinLoc("OVERFLOW", "011"));
    EXPECT_EQ(gRetText[5], "Y") << "bulk bin";
    EXPECT_FALSE(sk_Validate_BinLoc("01-A1", "011")) << "another warehouse's bin";
    EXPECT_FALSE(sk_Validate_BinLoc("02-A1", "")) << "another branch's bin";
    EXPECT_TRUE(gRetText[1].isEmpty());
    gStockBranch = "02";  // the log-in branch stays 01
    EXPECT_TRUE(sk_Validate_BinLoc("02-A1", ""));
    EXPECT_TRUE(sg_RecordedErrors().isEmpty());
}

TEST_F(StockLookups, BinPickerListsTheLoginBranchByBinAndWarehouse) {
    gStockBranch = "02";  // the picker lists the log-in branch's bins whatever the stock share
    TfrmBRT106 picker;
    picker.FormShow();
    const QStringList expected =
        rows("SELECT T0.WH, T0.BinLoc, T0.StockCode, COALESCE(T1.Description1, '') FROM STKBinLoc T0 LEFT OUTER JOIN "
             "STKMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.StockCode = T0.StockCode AND "
             "T1.LinkCode = T0.LinkCode WHERE T0.CO = '01' AND T0.Branch = '01' ORDER BY T0.BinLoc, T0.WH");
    ASSERT_EQ(picker.RowCount(), expected.size());
    for (int r = 0; r < picker.RowCount(); ++r)
        EXPECT_EQ(QStringList({picker.Cell(r, 0), picker.Cell(r, 1), picker.Cell(r, 3), picker.Cell(r, 5)}).join('|'),
                  expected[r]);
    QStringList types;
    for (int r = 0; r < picker.RowCount(); ++r) types << picker.Cell(r, 2);
    for (const char* t : {"Pick Bin", "Receive Bin", "Bulk Bin"}) EXPECT_TRUE(types.contains(t)) << t;
    EXPECT_TRUE(picker.Cell(0, 0).size() > 0);

    // One bin type, named on the status bar.
    const struct {
        const char* type;
        const char* text;
        const char* shown;
    } only[] = {{"P", "Select only : PICK BINS", "Pick Bin"},
                {"R", "Select only : RECEIVING BINS", "Receive Bin"},
                {"B", "Select only : BUKL BINS", "Bulk Bin"}};
    for (const auto& o : only) {
        TfrmBRT106 typed;
        typed.xBinType = o.type;
        typed.FormShow();
        EXPECT_EQ(sg_StatusMessage(2).text, QString(o.text));
        EXPECT_EQ(typed.RowCount(), rows(QString("SELECT BinLoc FROM STKBinLoc WHERE CO = '01' AND Branch = '01' AND "
                                                 "BinType = '%1'").arg(o.type)).size());
        for (int r = 0; r < typed.RowCount(); ++r) EXPECT_EQ(typed.Cell(r, 2), o.shown);
    }
}

TEST_F(StockLookups, SelectBinLocReturnsThePickedBinOrNothing) {
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT106>([](TfrmBRT106& d) {
        d.FormShow();
        for (int r = 0; r < d.RowCount(); ++r)
            if (d.Cell(r, 1) == "011-R1") d.SetCurrentRow(r);
        d.Select();
    }));
    QString bin = "typed";
    sk_SelectBinLoc(bin, "R");
    EXPECT_EQ(bin, "011-R1");
    EXPECT_EQ(gRetText[1], "011-R1");
    EXPECT_EQ(gRetText[2], "011");

    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT106>([](TfrmBRT106& d) {
        d.FormShow();
        d.Exit();
    }));
    sk_SelectBinLoc(bin);
    EXPECT_TRUE(bin.isEmpty());
    EXPECT_TRUE(gRetText[1].isEmpty() && gRetText[2].isEmpty());

    // A list that cannot be read is reported and leaves nothing to pick.
    gData.Brantel.Execute("DROP TABLE STKBinLoc");
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT106>([](TfrmBRT106& d) {
        d.FormShow();
        d.Select();
    }));
    sk_SelectBinLoc(bin);
    EXPECT_TRUE(bin.isEmpty());
    EXPECT_EQ(errorNumbers(), "999999");
}

}  // namespace
