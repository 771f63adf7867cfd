// RCR007 the consignment accounts through its form on the demo: what each
// consignment supplier is owed against its stock valued from the stock
// master and balances directly; the batches the fill sends.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysParams.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportPrintFlow.h"

namespace {

class Rcr007 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        ASSERT_TRUE(par_LoadVATRates());
        gAllowViewCost = "Y";
    }
    // The net cost of an item: average cost incl. less the rebate incl. the
    // VAT of its code today.
    QString netCost() {
        return QStringLiteral("ROUND(M.AvgCostIncl - M.RebateAvgExcl * (1 + ISNULL((SELECT MAX(X.TaxRate) FROM SysTax X WHERE "
                              "X.TaxCode = M.VATCode AND (X.FromDate = '' OR X.FromDate <= '%1') AND (X.ToDate = '' OR X.ToDate >= "
                              "'%1')), 0) / 100), 4)")
            .arg(sg_GetDate(0));
    }
    // The stock value of a supplier's items of a type in a branch; packs at
    // their whole quantity.
    double stock(const QString& account, const QString& branch) {
        return company(QStringLiteral("SELECT ISNULL(SUM(ROUND(ISNULL((SELECT SUM(B.OnHand) FROM STKBalance B WHERE B.CO = M.CO AND "
                                      "B.Branch = M.Branch AND B.StockCode = M.StockCode), 0) * %1, 3)), 0) FROM STKMaster M WHERE "
                                      "M.CO = '01' AND M.Supplier = '%2' AND M.Branch = '%3' AND M.StockType IN ('N', 'P')")
                           .arg(netCost(), account, branch))
            .value(0, 0)
            .toDouble();
    }
    double owing(const QString& account) {
        return company(QStringLiteral("SELECT ISNULL(SUM(ISNULL(DCurr,0)+ISNULL(D030,0)+ISNULL(D060,0)+ISNULL(D090,0)+ISNULL(D120,0)+"
                                      "ISNULL(D150,0)+ISNULL(D180,0)+ISNULL(DOver,0)), 0) FROM CRDBalances WHERE CO = '01' AND AP = "
                                      "113 AND Account = '%1'")
                           .arg(account))
            .value(0, 0)
            .toDouble();
    }
    int row(const QString& account) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (value(rows, r, "Account") == account) return r;
        return -1;
    }
    // Consignment accounts of our own making, CS0001 on.
    void addConsignmentAccounts(int n) {
        for (int from = 1; from <= n; from += 200) {
            QStringList values;
            for (int i = from; i < from + 200 && i <= n; ++i)
                values << QStringLiteral("('01', 'HO', 'CS%1', 'Consignor %1', 'H', 'GC', 'LOCAL')").arg(i, 4, 10, QLatin1Char('0'));
            company("INSERT INTO CRDMaster (CO, Branch, Account, Name, Status, Reason, Category) VALUES " + values.join(", "));
        }
    }
};

TEST_F(Rcr007, OwingAgainstStockOfEachConsignmentSupplier) {
    // A second consignor with a pack of two child packs; a rebate on one of
    // the first's items; a pack with less than a child's units in one branch.
    company("UPDATE CRDMaster SET Status = 'H', Reason = 'GC' WHERE CO = '01' AND Account = 'ELC001'");
    company("UPDATE STKMaster SET RebateAvgExcl = 12.5 WHERE CO = '01' AND StockCode = 'PNT6001'");
    company("INSERT INTO STKBalance (CO, Branch, StockCode, WH, OnHand) VALUES ('01', '01', 'ELE5002', 'W1', 14), "
            "('01', '02', 'ELE5002', 'W1', 0.5)");
    auto form = open("RCR007");
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_EQ(column(rows, "Account"), (QStringList{"ELC001", "DUR001"})) << "category, buyer, account order";
    for (const char* account : {"DUR001", "ELC001"}) {
        SCOPED_TRACE(account);
        const int r = row(account);
        EXPECT_NEAR(rows.value(r, "TotalOwing").toDouble(), owing(account), 0.005);
        double total = 0;
        for (const char* branch : {"01", "02", "03"}) {
            double want = stock(account, branch);
            // The pack in branch 02 holds less than any child's units.
            if (QString(account) == "ELC001" && QString(branch) == "02")
                want -= company("SELECT ROUND(0.5 * " + netCost() + ", 3) FROM STKMaster M WHERE CO = '01' AND Branch = '02' AND "
                                "StockCode = 'ELE5002' AND StockType = 'P'").value(0, 0).toDouble();
            EXPECT_NEAR(rows.value(r, QString("Stk") + branch).toDouble(), want, 0.01) << "branch " << branch;
            total += rows.value(r, QString("Stk") + branch).toDouble();
        }
        EXPECT_EQ(rows.value(r, "Stk04").toDouble(), 0);
        EXPECT_EQ(rows.value(r, "Stk100").toDouble(), 0);
        EXPECT_NEAR(rows.value(r, "TotalStk").toDouble(), total, 0.0001);
        EXPECT_NEAR(rows.value(r, "Difference").toDouble(), rows.value(r, "TotalOwing").toDouble() - total, 0.0001);
    }
    // The rebate comes off with its VAT: 12.50 + 15%.
    const double onhand = company("SELECT SUM(OnHand) FROM STKBalance WHERE CO = '01' AND Branch = '01' AND StockCode = 'PNT6001'").value(0, 0).toDouble();
    ASSERT_GT(onhand, 0);
    company("UPDATE STKMaster SET RebateAvgExcl = 0 WHERE CO = '01' AND StockCode = 'PNT6001'");
    EXPECT_NEAR(stock("DUR001", "01") - rows.value(row("DUR001"), "Stk01").toDouble(), onhand * 12.5 * 1.15, 0.01);
    EXPECT_EQ(criteria, (QStringList{"Valuation Date=" + sg_GetDate(0), "Date=" + sg_GetDate(0), "Cost Used=Average Cost Incl"}));
}

TEST_F(Rcr007, EdgeCasesOfTheBalanceBranchesAndCostRight) {
    struct Case {
        const char* name;
        QStringList setUp;  // on the demo copy
        bool viewCost;
        double owingOf;     // -1: the balance of the period
        bool noStock;
    } cases[] = {
        {"no balance row this period", {"DELETE FROM CRDBalances WHERE CO = '01' AND Account = 'DUR001' AND AP = 113"}, true, 0, false},
        {"stock only outside the five branches",
         {"UPDATE STKBalance SET Branch = CONCAT('9', Branch) WHERE CO = '01' AND StockCode IN (SELECT StockCode FROM STKMaster WHERE "
          "Supplier = 'DUR001')",
          "UPDATE STKMaster SET Branch = CONCAT('9', Branch) WHERE CO = '01' AND Supplier = 'DUR001'"},
         true, -1, true},
        {"a user who may not view cost", {}, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& statement : c.setUp) company(statement);
        gAllowViewCost = c.viewCost ? "Y" : "N";
        auto form = open("RCR007");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const int r = row("DUR001");
        ASSERT_GE(r, 0);
        const double owed = c.owingOf < 0 ? owing("DUR001") : c.owingOf;
        EXPECT_NEAR(rows.value(r, "TotalOwing").toDouble(), owed, 0.005);
        if (c.noStock) {
            EXPECT_EQ(rows.value(r, "TotalStk").toDouble(), 0);
            EXPECT_NEAR(rows.value(r, "Difference").toDouble(), owed, 0.005);
        } else {
            EXPECT_GT(rows.value(r, "TotalStk").toDouble(), 0);
        }
    }
    company("UPDATE CRDMaster SET Reason = '' WHERE CO = '01'");
    auto form = open("RCR007");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "No Stock Master Records on File");
}

// Every account is one row, at and around a thousand rows; the rows go
// bound inside the fill's one transaction, no statement batch sent.
TEST_F(Rcr007, EveryAccountMakesOneRowWhateverTheCount) {
    int added = 0;
    for (const int accounts : {1, 999, 1000, 1001, 1999, 2000, 2500}) {
        SCOPED_TRACE(accounts);
        // DUR001 and ours.
        if (accounts - 1 > added) {
            company(QStringLiteral("DELETE FROM CRDMaster WHERE Account LIKE 'CS%'"));
            addConsignmentAccounts(accounts - 1);
            added = accounts - 1;
        }
        auto form = open("RCR007");
        ASSERT_TRUE(print(*form));
        EXPECT_EQ(rows.rowCount(), accounts);
        EXPECT_TRUE(form->LastPlan().batches.empty()) << "a row went as a statement text";
    }
}

// The fill the form runs stops at a failed batch and keeps none of its rows:
// no report on part of the accounts.
TEST_F(Rcr007, AFailedBatchTakesTheWholeFillBack) {
    ReportPrintFlow flow("RCR007");
    flow.Begin();
    flow.BatchRestart(1);
    ASSERT_TRUE(flow.BeginWorkTable({{"Account", "C", 25}}));
    bool ok = true;
    for (int i = 0; i < 1500 && ok; ++i)
        ok = flow.AddWorkRow("INSERT INTO " + flow.WorkTable() + " (Account) VALUES ('A" + QString::number(i) + "')");
    ASSERT_TRUE(ok) << "the first batch went";
    EXPECT_EQ(flow.Plan().batches, std::vector<int>{1000});
    ok = flow.AddWorkRow("INSERT INTO " + flow.WorkTable() + " (NoSuchColumn) VALUES ('x')") && flow.EndWorkTable();
    EXPECT_FALSE(ok);
    EXPECT_EQ(flow.Plan().data[0].kind, ReportDataSource::Kind::None) << "nothing to print";
    EXPECT_EQ(company("SELECT COUNT(*) FROM " + flow.WorkTable()).value(0, 0).toInt(), 0);
    flow.CleanUp();
}

TEST_F(Rcr007, RendersToPdf) {
    auto form = open("RCR007");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const QString& s : {QStringLiteral("Kestrel Hardware"), QStringLiteral("Consignment Accounts Report"), QStringLiteral("Cost Used"),
                             QStringLiteral("DUR001"), sg_FormatNumber(rows.value(0, "TotalStk").toDouble(), 2)})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR007 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
