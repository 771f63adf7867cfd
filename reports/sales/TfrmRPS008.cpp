// "Report : Daily Department Detail": the till sales of a date range per
// item within department and sub-department, returns against sales: average
// prices, values, cost, profit, GP%, rebate and nett profit, with the
// item's five category levels.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS008",
                           .caption = "Report : Daily Department Detail",
                           .memo = "DAILY DEPARTMENT SALES VALUES REPORT",
                           .title = "Daily Department Sales",
                           .waitMessage = "Printing Report.....",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::StockAll, .alias = "T2"}};

const std::vector<ReportPrintFlow::WorkColumn> kColumns = {
    {"Dept", "C", 10},       {"DeptName", "C", 50},  {"SubDept", "C", 10},       {"SubDeptName", "C", 50},
    {"StockCode", "C", 25},  {"LinkCode", "C", 25},  {"Description1", "C", 150}, {"Quantity", "F", 0},
    {"PriceExcl", "F", 0},   {"LineTotalExcl", "F", 0}, {"TotalCostExcl", "F", 0}, {"PriceIncl", "F", 0},
    {"LineTotalIncl", "F", 0}, {"TotalCostIncl", "F", 0}, {"Profit", "F", 0},     {"GP", "F", 0},
    {"Rebate", "F", 0},      {"NetProfit", "F", 0},  {"NetGP", "F", 0},          {"PrntProfit", "C", 1},
    {"Details", "C", 1},     {"Category0", "C", 10}, {"Cat0Desc", "C", 50},      {"Category1", "C", 10},
    {"Cat1Desc", "C", 50},   {"Category2", "C", 10}, {"Cat2Desc", "C", 50},      {"Category3", "C", 10},
    {"Cat3Desc", "C", 50},   {"Category4", "C", 10}, {"Cat4Desc", "C", 50}};

class TfrmRPS008 : public TfrmReportBase {
public:
    TfrmRPS008() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbDept = addLoadedCombo("cmbDept", "Department", "STKDEPT", "All Departments");
        cmbSalesRep = addLoadedCombo("cmbSalesRep", "SalesRep", "SysSalesReps", "All Salesreps");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        chkVAS = addCheckBox("chkVAS", "  Show VAS Sales ONLY");
        cmbDetails = addCombo("cmbDetails", "Print Details", {"Y - Yes", "N - No"});
        cmbProfit = addCombo("cmbProfit", "Print Pofits", {"Y - Yes", "N - No"});
    }

private:
    BrtComboBox *cmbBranch, *cmbDept, *cmbSalesRep, *cmbDetails, *cmbProfit;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkMiscItem, *chkVAS;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        cmbProfit->setEnabled(true);
        cmbProfit->setCurrentIndex(0);
        til_ProfitCombo(cmbProfit);
    }
    QString query() {
        const auto s = [](const char* column) { return til_Signed(QStringLiteral("T0.") + QLatin1String(column)); };
        QString sql = QStringLiteral(
            "SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.Dept, T3.[Description] AS DeptName, T0.SubDept, "
            "T4.[Description] AS SubDeptName, T2.Food AS Category0, T2.Category1, T2.Category2, T2.Category3, T2.Category4, "
            "T5.Description AS Cat0Desc, T6.Description AS Cat1Desc, T7.Description AS Cat2Desc, T8.Description AS Cat3Desc, "
            "T9.Description AS Cat4Desc, ");
        // Both prices are averages over the quantity sold; the rebate is per unit.
        sql += s("Quantity") + QStringLiteral(" AS Quantity, ") + s("LineTotalExcl") + QStringLiteral(" / NULLIF( ") + s("Quantity") +
               QStringLiteral(",0) AS PriceExcl, ") + s("LineTotalExcl") + QStringLiteral(" AS LineTotalExcl, ") + s("TotalCostExcl") +
               QStringLiteral(" AS TotalCostExcl, ") + s("LineTotalIncl") + QStringLiteral(" / NULLIF( ") + s("Quantity") +
               QStringLiteral(",0) AS PriceIncl, ") + s("LineTotalIncl") + QStringLiteral(" AS LineTotalIncl, ") + s("TotalCostIncl") +
               QStringLiteral(" AS TotalCostIncl, ") + s("Profit") + QStringLiteral(" AS Profit, ") +
               til_Signed(QStringLiteral("(T0.RebAmnt * T0.Quantity)")) + QStringLiteral(" AS Rebate");
        sql += QStringLiteral(
            " FROM DOCDetails T0 LEFT OUTER JOIN DOCHeader T1 ON T1.CO = T0.CO AND T1.SourceBranch = T0.SourceBranch AND "
            "T1.Account = T0.Account AND T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo AND T1.TranDate = T0.TranDate LEFT OUTER JOIN "
            "STKMaster T2 ON T2.CO = T0.CO AND T2.Branch = T0.SourceBranch AND T2.StockCode = T0.StockCode AND T2.LinkCode = "
            "T0.LinkCode LEFT OUTER JOIN STKDept T3 ON T3.CO = T0.CO AND T3.DeptCode = T0.Dept LEFT OUTER JOIN STKSubDept T4 ON "
            "T4.CO = T0.CO AND T4.DeptCode = T0.Dept AND T4.SubDept = T0.SubDept LEFT OUTER JOIN STKCategory0 T5 ON T5.CO = T2.CO "
            "AND T5.Category0 = T2.Food LEFT OUTER JOIN STKCategory1 T6 ON T6.CO = T2.CO AND T6.Category1 = T2.Category1 LEFT "
            "OUTER JOIN STKCategory2 T7 ON T7.CO = T2.CO AND T7.Category2 = T2.Category2 LEFT OUTER JOIN STKCategory3 T8 ON "
            "T8.CO = T2.CO AND T8.Category3 = T2.Category3 LEFT OUTER JOIN STKCategory4 T9 ON T9.CO = T2.CO AND T9.Category4 = "
            "T2.Category4");
        sql += til_DeptConditions(flow(), {.branch = sSourceBranch, .branchText = cmbBranch->currentText(),
                                           .fromDate = edFromDate->text().trimmed(), .toDate = edToDate->text().trimmed(),
                                           .dept = code(cmbDept), .deptText = cmbDept->currentText(), .rep = code(cmbSalesRep),
                                           .repText = cmbSalesRep->currentText(), .includeMisc = chkMiscItem->isChecked(),
                                           .vasOnly = chkVAS->isChecked(), .branchLabel = "Branch", .fromLabel = "From Date",
                                           .toLabel = "To Date", .deptLabel = "Dept Code", .repLabel = "Salesrep"});
        sql += criteriaSQL();
        return sql + QStringLiteral(
                         " GROUP BY T0.StockCode, T0.LinkCode, T0.Description1, T0.Dept, T3.[Description],  T0.SubDept, "
                         "T4.[Description],  T2.Food, T2.Category1, T2.Category2, T2.Category3, T2.Category4, T5.Description, "
                         "T6.Description, T7.Description, T8.Description, T9.Description  ORDER BY T0.Dept, T0.SubDept, "
                         "T0.StockCode ");
    }
    bool Extract() override {
        brt::db::ResultSet rs;
        if (!til_Open(*this, query(), QStringLiteral("DOCDETAILS"), QStringLiteral("ExtractData"), rs)) return false;
        if (rs.empty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO SALES DATA FOUND"));
            return false;
        }
        if (!flow().BeginWorkTable(kColumns)) return false;
        const QString prntProfit = til_PrintProfit(code(cmbProfit) == QLatin1String("Y"));
        // "Print Pofits" chooses what prints; the right, what is carried.
        const bool profit = sal_MayViewProfit();
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto field = [&](const char* c) { return rs.value(r, c); };
            const auto num = [&](const char* c) { return til_NumValue(rs.value(r, c).toDouble()); };
            const auto cost = [&](const char* c) { return til_NumValue(til_Cost(rs.value(r, c).toDouble())); };
            const double excl = rs.value(r, "LineTotalExcl").toDouble(), rebate = rs.value(r, "Rebate").toDouble();
            const double p = profit ? rs.value(r, "Profit").toDouble() : 0, nett = profit ? p + rebate : 0;
            std::vector<QVariant> v{field("Dept"), field("DeptName"), field("SubDept"), field("SubDeptName"), field("StockCode"),
                                    field("LinkCode"), field("Description1"), num("Quantity"), num("PriceExcl"), num("LineTotalExcl"),
                                    cost("TotalCostExcl"), num("PriceIncl"), num("LineTotalIncl"), cost("TotalCostIncl"), til_NumValue(p),
                                    til_NumValue(til_GP(p, excl)), til_NumValue(rebate), til_NumValue(nett), til_NumValue(til_GP(nett, excl)),
                                    prntProfit, code(cmbDetails)};
            for (int level = 0; level < 5; ++level) {
                v.push_back(rs.value(r, QStringLiteral("Category%1").arg(level)));
                v.push_back(rs.value(r, QStringLiteral("Cat%1Desc").arg(level)));
            }
            if (!AddWorkValues(v)) return false;
        }
        EndProgress();
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS008)
