// Kit cost recalculation: the costs of the demo's kits against an
// independent sum of their components and extra costs, the cases of the
// production quantity, the cost factor and the VAT code on small kits built
// for the test, a missing component, and the write-back committing or
// rolling back as one.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/lookups/SysSTKCalcKitCosts.h"
#include "support/SessionFixture.h"

#include <cmath>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Part {
    const char* code;
    double qty;
    const char* prod;
};

class KitCosts : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gStockBranch = "01";
        gUserCode = "SYSTEM";
        gMacID = "WS-TEST";
        gProgramVersion = "14.50.41";
        param("CO", 1, "15");
        sg_RecordedErrors().clear();
        sg_RecordedDialogs().clear();
    }
    void TearDown() override { fixture::closeSession(); }

    static void param(const char* code, int no, const char* value) {
        gParameters.push_back(std::make_unique<TParameter>(TParameter{code, no, "", value}));
    }
    static void exec(const QString& sql) { gData.Brantel.Execute(sql); }
    static double number(const QString& sql) { return gData.Brantel.Execute(sql).value(0, 0).toDouble(); }
    static QString text(const QString& sql) { return gData.Brantel.Execute(sql).value(0, 0).toString(); }

    // An item of the test's own with its last and average costs (excl/incl).
    static void item(const char* code, double excl, double incl, const char* vat = "S") {
        exec(QString("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Description1, VATCode, LastCostExcl, "
                     "LastCostIncl, AvgCostExcl, AvgCostIncl, BuyCostExcl, BuyCostIncl, BaseCostExcl, BaseCostIncl) VALUES "
                     "('01', '01', '%1', '', 'N', 'Test part %1', '%2', %3, %4, %3, %4, %3, %4, %3, %4)")
                 .arg(code, vat, sg_SqlNumber(excl), sg_SqlNumber(incl)));
    }
    static void kit(const char* code, std::initializer_list<Part> parts, double cost1 = 0, double waste = 0,
                    const char* function = "1", double factor = 0) {
        exec(QString("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Description1, KitCost1, KitWastePerc, "
                     "KitFunction, KitCostFactor, LastCostExcl) VALUES ('01', '01', '%1', '', 'K', 'Test kit %1', %2, %3, "
                     "'%4', %5, 1)")
                 .arg(code, sg_SqlNumber(cost1), sg_SqlNumber(waste), function, sg_SqlNumber(factor)));
        for (const Part& p : parts)
            exec(QString("INSERT INTO STKKitMaster (CO, Branch, StockCode, KitStockCode, KitLinkCode, KitQty, KitProdItem) "
                         "VALUES ('01', '01', '%1', '%2', '', %3, '%4')")
                     .arg(code, p.code, sg_SqlNumber(p.qty), p.prod));
    }
    static QString master(const char* kitCode, const char* column) {
        return text(QString("SELECT %1 FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = '%2'").arg(column, kitCode));
    }
};

TEST_F(KitCosts, ExtraCostsProductionQuantityAndCostFactor) {
    item("TA", 10, 11.5);
    item("TB", 5, 5.75);
    kit("TK1", {{"TA", 2, "N"}, {"TB", 1, "N"}});
    kit("TK2", {{"TA", 2, "N"}, {"TB", 1, "N"}}, 3, 10);
    kit("TK3", {{"TA", 2, "Y"}, {"TB", 1, "N"}, {"TA", 3, "Y"}}, 0, 0, "3");
    kit("TK4", {{"TA", 2, "N"}, {"TB", 1, "Y"}}, 0, 0, "1", 50);
    kit("TK5", {{"TB", 1, "Y"}, {"TA", 2, "N"}}, 0, 0, "1", 50);
    kit("TK6", {{"TA", 2, "N"}, {"TB", 1, "N"}}, 4, 10);
    const struct {
        const char* kit;
        double last, prodQty;
        const char* why;
    } cases[] = {
        {"TK1", 25, 0, "2 x 10 + 1 x 5"},
        {"TK2", 28.3, 0, "extra 3 and ten percent waste on it"},
        {"TK3", (20 + 5 + 30) / 5.0, 5, "per produced unit: the production rows' quantities"},
        {"TK4", 12.5, 1, "factor 50 at the last row halves every cost"},
        {"TK5", 22.5, 1, "factor 50 at the first row halves only that row's cost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kit) + ": " + c.why);
        ASSERT_TRUE(sckc_CalcKitCosts(c.kit, "N")) << gKitResultMessage.toStdString();
        EXPECT_EQ(gKitResultCode, "0");
        EXPECT_NEAR(gKitLastCostExcl, c.last, 1e-9);
        EXPECT_NEAR(gKitAvgCostExcl, c.last, 1e-9);
        EXPECT_DOUBLE_EQ(gKitProdQty, c.prodQty);
        EXPECT_DOUBLE_EQ(gKitVATRate, 15.0) << "standard components: the company's rate";
    }
    ASSERT_TRUE(sckc_CalcKitCosts("TK6", "N"));
    EXPECT_DOUBLE_EQ(gKitExtraExcl, 4.4);
    EXPECT_DOUBLE_EQ(gKitExtraIncl, 5.06) << "4.40 plus VAT, to the cent";
    EXPECT_NEAR(gKitLastCostIncl, 2 * 11.5 + 5.75 + 5.06, 1e-9);
    EXPECT_EQ(master("TK2", "LastCostExcl"), "1") << "no write without the request";
}

TEST_F(KitCosts, TheDemosKitsAgainstTheirComponents) {
    const auto kits = fixture::rows(gData.Brantel, "SELECT StockCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND "
                                                   "StockType = 'K' AND StockCode <> 'KIT9005' ORDER BY StockCode");
    ASSERT_GE(kits.size(), 5);
    for (const QString& code : kits) {
        SCOPED_TRACE(code.toStdString());
        const auto k = gData.Brantel.Execute("SELECT KitCost1 + KitCost2 + KitCost3, KitWastePerc, KitFunction, KitCostFactor "
                                             "FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = '" + code + "'");
        const double extra = k.value(0, 0).toDouble(), waste = k.value(0, 1).toDouble(), factor = k.value(0, 3).toDouble();
        const double extraExcl = extra + (waste > 0 ? std::round(waste * extra) / 100.0 : 0.0);
        const auto parts = gData.Brantel.Execute(
            "SELECT K.KitQty, K.KitProdItem, M.LastCostExcl, M.AvgCostExcl FROM STKKitMaster K INNER JOIN STKMaster M ON "
            "M.CO = K.CO AND M.Branch = K.Branch AND M.StockCode = K.KitStockCode AND M.LinkCode = K.KitLinkCode WHERE "
            "K.CO = '01' AND K.Branch = '01' AND K.StockCode = '" + code + "' ORDER BY K.RecID");
        double last = 0, avg = 0, produced = 0;
        for (int r = 0; r < parts.rowCount(); ++r) {
            last += parts.value(r, 0).toDouble() * parts.value(r, 2).toDouble();
            avg += parts.value(r, 0).toDouble() * parts.value(r, 3).toDouble();
            if (parts.value(r, 1).toString() == "Y") {
                produced += parts.value(r, 0).toDouble();
                if (factor != 0) last *= factor / 100, avg *= factor / 100;
            }
        }
        last += extraExcl, avg += extraExcl;
        if (k.value(0, 2).toString() == "3" && produced > 0) last /= produced, avg /= produced;
        ASSERT_TRUE(sckc_CalcKitCosts(code, "N")) << gKitResultMessage.toStdString();
        EXPECT_NEAR(gKitLastCostExcl, last, 1e-4);
        EXPECT_NEAR(gKitAvgCostExcl, avg, 1e-4);
    }
}

TEST_F(KitCosts, TheKitsVATCodeFromItsComponents) {
    item("SA", 100, 115);
    item("ZS", 100, 115.5, "Z");  // an implied rate of 15.5: the company's whole rate
    item("ZZ", 100, 100.5, "Z");  // an implied rate below one
    item("ZC", 100, 100, "Z");
    kit("VS", {{"SA", 1, "N"}, {"SA", 2, "N"}});
    kit("VS2", {{"ZS", 1, "N"}});
    kit("VZ", {{"ZZ", 1, "N"}});
    kit("VC", {{"SA", 1, "N"}, {"ZC", 1, "N"}});
    const struct {
        const char* kit;
        const char* code;
        double rate;
    } cases[] = {{"VS", "S", 0}, {"VS2", "S", 0}, {"VZ", "Z", 0}, {"VC", "C", 7.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kit);
        ASSERT_TRUE(sckc_CalcKitCosts(c.kit, "Y")) << gKitResultMessage.toStdString();
        EXPECT_EQ(master(c.kit, "VATCode"), c.code);
        EXPECT_DOUBLE_EQ(master(c.kit, "CustomVATRate").toDouble(), c.rate);
        EXPECT_DOUBLE_EQ(master(c.kit, "LastCostExcl").toDouble(), gKitLastCostExcl);
        EXPECT_DOUBLE_EQ(master(c.kit, "RebateAvgExcl").toDouble(), 0.0);
    }
}

TEST_F(KitCosts, ACustomRateKitsPricesKeepTheirPriceIncludingVAT) {
    // The demo's lawn-care pack holds zero-rated soil and fertiliser.
    const auto before = gData.Brantel.Execute("SELECT RecID, PriceCode, Excl, Incl FROM STKPrice WHERE CO = '01' AND "
                                              "Branch = '01' AND StockCode = 'KIT9002' ORDER BY RecID");
    ASSERT_GE(before.rowCount(), 2) << "retail and Millbrook's shelf price";
    const double audits = number("SELECT COUNT(*) FROM SYSAudit");
    ASSERT_TRUE(sckc_CalcKitCosts("KIT9002", "Y")) << gKitResultMessage.toStdString();
    ASSERT_EQ(master("KIT9002", "VATCode"), "C");
    const double rate = gKitVATRate;
    EXPECT_GT(rate, 1);
    EXPECT_LT(rate, 15);
    EXPECT_EQ(rate, std::round(rate * 10000) / 10000) << "four decimals";
    for (int r = 0; r < before.rowCount(); ++r) {
        const QString id = before.value(r, 0).toString();
        const auto now = gData.Brantel.Execute("SELECT Excl, Incl, MUP, GP, DTOUser FROM STKPrice WHERE RecID = " + id);
        const double incl = before.value(r, "Incl").toDouble();
        const double excl = std::round(incl / (rate / 100 + 1) * 100) / 100;
        EXPECT_DOUBLE_EQ(now.value(0, "Incl").toDouble(), incl);
        EXPECT_NEAR(now.value(0, "Excl").toDouble(), excl, 1e-9);
        EXPECT_NEAR(now.value(0, "MUP").toDouble(), std::round((excl - gKitAvgCostExcl) / gKitAvgCostExcl * 10000) / 100, 1e-9);
        EXPECT_NEAR(now.value(0, "GP").toDouble(), std::round((excl - gKitAvgCostExcl) / excl * 10000) / 100, 1e-9);
        EXPECT_EQ(now.value(0, "DTOUser").toString(), "SYSTEM");
    }
    // One audit row for the master and one per price.
    EXPECT_EQ(number("SELECT COUNT(*) FROM SYSAudit") - audits, 1 + before.rowCount());
    EXPECT_EQ(text("SELECT FieldName FROM SYSAudit WHERE FormCode = 'STKMSA' AND StockCode = 'KIT9002'"), "LastCostExcl");
    EXPECT_EQ(text("SELECT FieldDesc FROM SYSAudit WHERE FormCode = 'STKMSA' AND StockCode = 'KIT9002'"),
              "Costs Update from KITS Revaluation (KIT9002)");
    EXPECT_EQ(number("SELECT COUNT(*) FROM SYSAudit WHERE FormCode = 'STKPRC' AND StockCode = 'KIT9002' AND "
                     "FieldName = 'SELLPRICE'"),
              before.rowCount());
    EXPECT_TRUE(text("SELECT OldText FROM SYSAudit WHERE FormCode = 'STKPRC' AND StockCode = 'KIT9002'")
                    .startsWith(QString("KIT VAT Rate %1% : Previous Price : ").arg(rate, 0, 'f', 4)));
}

TEST_F(KitCosts, AMissingComponentFailsTheKitAndWritesNothing) {
    const QString old = master("KIT9005", "LastCostExcl");
    const double audits = number("SELECT COUNT(*) FROM SYSAudit");
    EXPECT_FALSE(sckc_CalcKitCosts("KIT9005", "Y"));
    EXPECT_EQ(gKitResultCode, "1");
    EXPECT_TRUE(gKitResultMessage.contains("PLB4099")) << gKitResultMessage.toStdString();
    EXPECT_EQ(master("KIT9005", "LastCostExcl"), old);
    EXPECT_EQ(number("SELECT COUNT(*) FROM SYSAudit"), audits);

    const struct {
        const char* code;
        const char* message;
    } refused[] = {{"", "Stock Code is Blank"}, {"BLD1001", "Stock Code is NOT A Kit Item"}, {"NOSUCH", "Stock Code is NOT A Kit Item"}};
    for (const auto& r : refused) {
        EXPECT_FALSE(sckc_CalcKitCosts(r.code, "Y"));
        EXPECT_EQ(gKitResultCode, "1");
        EXPECT_EQ(gKitResultMessage, r.message);
    }
    exec("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Description1) VALUES ('01', '01', 'EMPTYKIT', "
         "'', 'K', 'Kit without parts')");
    EXPECT_FALSE(sckc_CalcKitCosts("EMPTYKIT", "N"));
    EXPECT_EQ(gKitResultMessage, "NO KIT Details Found for : EMPTYKIT");
}

TEST_F(KitCosts, MasterAuditAndPricesCommitTogetherOrNotAtAll) {
    const QString lastCost = master("KIT9002", "LastCostExcl");
    const QString prices = fixture::rows(gData.Brantel, "SELECT Excl FROM STKPrice WHERE StockCode = 'KIT9002' ORDER BY RecID").join(',');
    // The audit rows cannot be written: the master update and the price
    // updates of the same batch go back with them.
    exec("DROP TABLE SYSAudit");
    EXPECT_FALSE(sckc_CalcKitCosts("KIT9002", "Y"));
    EXPECT_EQ(gKitResultCode, "1");
    EXPECT_EQ(master("KIT9002", "LastCostExcl"), lastCost);
    EXPECT_EQ(master("KIT9002", "VATCode"), "S");
    EXPECT_EQ(fixture::rows(gData.Brantel, "SELECT Excl FROM STKPrice WHERE StockCode = 'KIT9002' ORDER BY RecID").join(','), prices);
    EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("SQL Error")) << "the batch's failure is shown";
}

TEST_F(KitCosts, BeverageKitsTellThePriceListAndOfflineTillsHearOfTheMaster) {
    param("SYS", 198, "Y");
    param("BRANCH", 134, "Y");
    exec("UPDATE STKMaster SET BeverageItem = 'Y' WHERE CO = '01' AND Branch = '01' AND StockCode = 'KIT9002'");
    exec("ALTER TABLE POSTillMaster ADD OfflineTill nvarchar(1) NOT NULL DEFAULT 'N'");
    exec("UPDATE POSTillMaster SET OfflineTill = 'Y' WHERE CO = '01' AND Branch = '01' AND TillNo = '03'");
    const int prices = int(number("SELECT COUNT(*) FROM STKPrice WHERE CO = '01' AND Branch = '01' AND StockCode = 'KIT9002'"));
    ASSERT_TRUE(sckc_CalcKitCosts("KIT9002", "Y")) << gKitResultMessage.toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM SvrTrig WHERE TxTp = 'BEEPRA' AND StockCode = 'KIT9002' AND Text1 = 'PRICE_LIST'"),
              prices);
    EXPECT_EQ(number("SELECT COUNT(*) FROM SvrTrig WHERE TxTp = 'OTLSVR' AND StockCode = 'KIT9002' AND SubAccount = 'STKMST' "
                     "AND TillNo = '03'"),
              1);
    // A standard-rated kit writes no price rows and no price triggers.
    ASSERT_TRUE(sckc_CalcKitCosts("KIT9001", "Y"));
    EXPECT_EQ(master("KIT9001", "VATCode"), "S");
    EXPECT_EQ(number("SELECT COUNT(*) FROM SvrTrig WHERE TxTp = 'BEEPRA' AND StockCode = 'KIT9001'"), 0);
}

}  // namespace
