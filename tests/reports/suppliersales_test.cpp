// Sales by supplier RPS054 (detail) and RPS055 (summary), through their
// forms and their print units on the demo: the sale lines (returns left out)
// of the items whose supplier has a creditor record, against a join written
// here; the date checks in the units' words; the two units' totals tie; GP
// blank on a line without sales; cost and profit only for the right; each
// unit runs without its form to a PDF.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reports/sales/repRPS054.h"
#include "reports/sales/repRPS055.h"

#include <cmath>
#include <map>
#include <set>

using namespace tilltest;

namespace {

class SupplierSales : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
        gCreditorBranch = "HO";
    }
    // The sale lines of items with a stock record in the line's branch and a
    // supplier on file at the creditor branch, as "TranDate|StockCode|Quantity".
    QStringList expected(const QString& branch, const QString& from, const QString& to, const QString& supplier, double* excl) {
        std::set<QString> creditors;
        for (const Row& r : rowsOf("SELECT Account FROM CRDMaster WHERE CO = '01' AND Branch = 'HO'")) creditors.insert(r.s("Account"));
        std::map<QString, QString> supplierOf;
        for (const Row& r : rowsOf("SELECT Branch, StockCode, LinkCode, Supplier FROM STKMaster WHERE CO = '01'"))
            supplierOf[r.s("Branch") + "|" + r.s("StockCode") + "|" + r.s("LinkCode")] = r.s("Supplier");
        QStringList out;
        *excl = 0;
        for (const Row& l : rowsOf("SELECT Branch, SourceBranch, TxTp, DocNo, TranDate, StockCode, LinkCode, Quantity, LineTotalExcl "
                                   "FROM DOCDetails WHERE CO = '01'")) {
            if (!isSale(l.s("TxTp")) || (branch != "*ALL*" && l.s("SourceBranch") != branch) || l.s("TranDate") < from ||
                l.s("TranDate") > to)
                continue;
            const auto it = supplierOf.find(l.s("Branch") + "|" + l.s("StockCode") + "|" + l.s("LinkCode"));
            if (it == supplierOf.end() || !creditors.count(it->second) || (!supplier.isEmpty() && it->second != supplier)) continue;
            out << QStringLiteral("%1|%2|%3").arg(l.s("TranDate"), l.s("StockCode")).arg(l.d("Quantity"));
            *excl += l.d("LineTotalExcl");
        }
        return sorted(out);
    }
    QStringList listed(const char* stockCode) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3").arg(value(rows, r, "TranDate"), value(rows, r, stockCode)).arg(rows.value(r, "Quantity").toDouble());
        return sorted(out);
    }
};

TEST_F(SupplierSales, TheDetailListsEachSaleLineOfTheChosenSuppliers) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        const char* supplier;
    } cases[] = {{"HO", "*ALL*", "2024/03/01", "2024/03/04", ""},
                 {"HO", "02", "2024/02/01", "2024/02/10", "BOL001"},
                 {"HO", "01", "2024/03/01", "2024/03/08", "DUR001"},
                 // An account not on file finds nothing, yet the report runs.
                 {"HO", "01", "2024/03/01", "2024/03/10", "NOSUCH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 %4").arg(c.branch, c.from, c.to, c.supplier).toStdString());
        double excl = 0;
        const QStringList want = expected(c.branch, c.from, c.to, c.supplier, &excl);
        logIn(c.login);
        auto form = open("RPS054");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edAccount")->setText(c.supplier);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        print(*form);
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_EQ(listed("StockCode"), want);
        if (QString(c.supplier) != "NOSUCH") { EXPECT_FALSE(want.isEmpty()); }
        EXPECT_EQ(sg_StatusMessage(1).text, QString("Report Printed"));
        EXPECT_TRUE(criteria.contains(QStringLiteral("Supplier=") + (*c.supplier ? c.supplier : "*ALL*"))) << criteria.join(",").toStdString();
        EXPECT_TRUE(criteria.contains("Report Type=Details"));
        // By supplier, then date.
        for (int r = 1; r < rows.rowCount(); ++r) {
            const QString a = value(rows, r - 1, "Supplier") + value(rows, r - 1, "TranDate"), b = value(rows, r, "Supplier") + value(rows, r, "TranDate");
            EXPECT_LE(a, b);
        }
        runs = 0;
    }
}

TEST_F(SupplierSales, ABranchUserReportsItsOwnSalesAndAnInvalidAccountDoesNotStopTheRun) {
    logIn("01");
    auto form = open("RPS054");
    EXPECT_EQ(sg_GetCode(form->Combo("cmbBranch")->currentText()), QString("01")) << "not the creditor-share branch, which sells nothing";
    EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled());
    form->Edit("edAccount")->setText("NOSUCH");
    form->lookupExitFor("edAccount");
    EXPECT_EQ(sg_StatusMessage(1).text, QString("Creditor Account Number is INVALID"));
    form->Edit("edAccount")->setText("BOL001");
    form->lookupExitFor("edAccount");
    EXPECT_EQ(form->Edit("edName")->text(), QString("Bolton Fasteners"));
}

TEST_F(SupplierSales, TheUnitsCheckTheDatesInTheirOwnWords) {
    const struct {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {{"", "2024/03/01", "From-Date CANNOT be *BLANK "},
                 {"2024/03/01", "", "To-Date CANNOT be *BLANK"},
                 {"2024/03/02", "2024/03/01", "From-Date CANNOT be Greater Than Then To-Date"},
                 {"2024/03/01", "2024/03/01", ""}};
    logIn("HO");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        gRps054FromDate = gRps055FromDate = c.from;
        gRps054ToDate = gRps055ToDate = c.to;
        gRps054Branch = gRps055Branch = "*ALL*";
        gRps054Supplier = gRps055Supplier = "";
        EXPECT_EQ(repRPS054_ValidateDates(), !*c.error);
        EXPECT_EQ(gRps054Error, QString(c.error));
        EXPECT_EQ(repRPS055_Print(), !*c.error) << "the unit answers what came of its run";
        EXPECT_EQ(gRps055Error, QString(c.error));
    }
    // A failed run is answered as such.
    company("DROP TABLE CRDMaster");
    EXPECT_FALSE(repRPS054_Print());
    EXPECT_FALSE(gRps054Error.isEmpty());
}

TEST_F(SupplierSales, TheSummaryTiesToTheDetailAndRunsWithoutItsForm) {
    logIn("HO");
    double excl = 0;
    const QStringList want = expected("01", "2024/03/01", "2024/03/10", "", &excl);
    gRps055Branch = gRps054Branch = "01";
    gRps055FromDate = gRps054FromDate = "2024/03/01";
    gRps055ToDate = gRps054ToDate = "2024/03/10";
    gRps055Supplier = gRps054Supplier = "";
    wantPdf_ = true;
    ASSERT_TRUE(repRPS055_Print()) << gRps055Error.toStdString();
    EXPECT_EQ(listed("STOCKCODE"), want) << "the summary's lines are the detail's";
    double summaryExcl = 0;
    for (int r = 0; r < rows.rowCount(); ++r) summaryExcl += rows.value(r, "LINETOTALEXCL").toDouble();
    EXPECT_NEAR(summaryExcl, excl, 0.01);
    EXPECT_TRUE(pdfText.contains("Sales By Supplier - Sales By Item Summary")) << pdfText.left(300).toStdString();
    EXPECT_TRUE(pdfText.contains("Supplier")) ;
    EXPECT_TRUE(pdfText.contains("Grand Total"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "STOCKCODE")));
    ASSERT_TRUE(repRPS054_Print()) << gRps054Error.toStdString();
    EXPECT_EQ(listed("StockCode"), want);
    EXPECT_TRUE(pdfText.contains("Sales By Supplier - Sales By Item Detail"));
    EXPECT_TRUE(pdfText.contains("From Date"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "DocNo")));
}

TEST_F(SupplierSales, GPIsBlankWithoutSalesAndCostAndProfitNeedTheRight) {
    // A free line: no sales, so no GP.
    const auto free = company("SELECT DocNo, StockCode, TranDate, SourceBranch FROM DOCDetails WHERE CO = '01' AND TxTp = 'POSCSH' AND "
                              "LineTotalExcl = 0 AND StockType = 'N' ORDER BY TranDate DESC");
    ASSERT_GT(free.rowCount(), 0);
    const QString day = free.value(0, "TranDate").toString(), doc = free.value(0, "DocNo").toString();
    logIn("HO");
    QString error;
    for (const char* right : {"Y", "N"}) {
        gAllowViewCost = gAllowViewProfit = right;
        ASSERT_TRUE(repRPS054_Run(SupplierSalesJob{"", free.value(0, "SourceBranch").toString(), day, day, ""}, error)) << error.toStdString();
        bool seen = false, costs = false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (!rows.value(r, "CostExcl").isNull() || !rows.value(r, "Profit").isNull()) costs = true;
            if (value(rows, r, "DocNo") == doc && rows.value(r, "LineTotalExcl").toDouble() == 0) {
                seen = true;
                EXPECT_TRUE(rows.value(r, "GP").isNull());
            }
        }
        EXPECT_EQ(seen, true);
        EXPECT_EQ(costs, QString(right) == "Y");
    }
}

}  // namespace
