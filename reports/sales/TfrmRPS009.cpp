// "Report : Department / Sub Department Sales Summary": the till sales of a
// date range per department and sub-department, returns against sales,
// with cost, profit, GP%, rebate and nett profit.
#include "core/SessionState.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS009",
                           .caption = "Report : Department / Sub Department Sales Summary",
                           .memo = "Print a Report of Daily Department Sales Values",
                           .title = "Department / Sub Department Sales Summary",
                           .confirm = "Begin Department/Sub-Department Sales SummaryReport?",
                           .waitMessage = "Printing Report...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::StockAll, .alias = "T1"}};

const char* const kSums[] = {"LineTotalExcl", "LineTotalIncl", "TotalCostExcl", "TotalCostIncl", "Profit"};

class TfrmRPS009 : public TfrmReportBase {
public:
    TfrmRPS009() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbDept = addLoadedCombo("cmbDept", "Department", "STKDEPT", "DEPARTMENTS");
        cmbSalesrep = addLoadedCombo("cmbSalesrep", "Sales Rep.", "SysSalesReps", "SALES REPRESENTATIVES");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        chkVAS = addCheckBox("chkVAS", "  Show VAS Sales ONLY");
        chkPrintProfit = addCheckBox("chkPrintProfit", "Print PROFIT Values");
    }

private:
    BrtComboBox *cmbBranch, *cmbDept, *cmbSalesrep;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkMiscItem, *chkVAS, *chkPrintProfit;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        til_ProfitBox(chkPrintProfit);
    }
    // Sales less returns of a value.
    static QString difference(const QString& value) {
        return QStringLiteral("SUM(CASE WHEN T0.TXTP IN ('POSCSH','POSASL') THEN %1 ELSE 0 END) - SUM(CASE WHEN T0.TXTP IN "
                              "('POSCSR','POSART') THEN %1 ELSE 0 END)")
            .arg(value);
    }
    QString query() {
        QString sql = QStringLiteral("SELECT T0.Dept, T2.[Description] AS DeptName, T0.SubDept, T3.[Description] AS SubDeptName");
        for (const char* s : kSums)
            sql += QStringLiteral(", ") + difference(QStringLiteral("T0.") + QLatin1String(s)) + QStringLiteral(" AS ") + QLatin1String(s);
        sql += QStringLiteral(", ") + difference(QStringLiteral("(T0.RebAmnt * T0.Quantity)")) + QStringLiteral(" AS RebAvgAmnt ");
        sql += QStringLiteral(
            " FROM DOCDetails T0 INNER JOIN STKMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.SourceBranch AND T1.StockCode = "
            "T0.StockCode AND T1.LinkCode = T0.LinkCode LEFT OUTER JOIN STKDept T2 ON T2.CO = T0.CO AND T2.DeptCode = T0.Dept LEFT "
            "OUTER JOIN STKSubDept T3 ON T3.CO = T0.CO AND T3.DeptCode = T0.Dept AND T3.SubDept = T0.SubDept");
        sql += til_DeptConditions(flow(), {.branch = sSourceBranch, .branchText = cmbBranch->currentText(),
                                           .fromDate = edFromDate->text().trimmed(), .toDate = edToDate->text().trimmed(),
                                           .dept = code(cmbDept), .deptText = cmbDept->currentText(), .rep = code(cmbSalesrep),
                                           .repText = cmbSalesrep->currentText(), .includeMisc = chkMiscItem->isChecked(),
                                           .vasOnly = chkVAS->isChecked(), .branchLabel = "Branch(s)",
                                           .fromLabel = "Sales Start Date", .toLabel = "Sales End Date",
                                           .deptLabel = "Department Code", .repLabel = "Sales Rep(s)"});
        sql += criteriaSQL();
        return sql + QStringLiteral(" GROUP BY T0.Dept, T2.[Description], T0.SubDept, T3.[Description]  ORDER BY T0.Dept, T0.SubDept ");
    }
    bool Extract() override {
        brt::db::ResultSet rs;
        if (!til_Open(*this, query(), QStringLiteral("DOCDETAILS"), QStringLiteral("ExtractData"), rs)) return false;
        if (rs.empty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO SALES DATA FOUND"));
            return false;
        }
        if (!BeginWorkTable({{"DeptCode", "C", 10}, {"DeptName", "C", 50}, {"SubDept", "C", 10}, {"SubDeptName", "C", 50},
                             {"LineTotalExcl", "F", 0}, {"LineTotalIncl", "F", 0}, {"TotalCostExcl", "F", 0},
                             {"TotalCostIncl", "F", 0}, {"Profit", "F", 0}, {"GP", "F", 0}, {"RebAvgAmnt", "F", 0},
                             {"NetProfit", "F", 0}, {"NetGP", "F", 0}, {"PrntProfit", "C", 1}}))
            return false;
        const QString prntProfit = til_PrintProfit(chkPrintProfit->isChecked());
        const bool profit = sal_MayViewProfit();
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto text = [&](const char* c) { return rs.value(r, c).toString(); };
            const auto num = [&](const char* c) { return til_NumValue(rs.value(r, c).toDouble()); };
            const auto cost = [&](const char* c) { return til_NumValue(til_Cost(rs.value(r, c).toDouble())); };
            const double excl = rs.value(r, "LineTotalExcl").toDouble(), rebate = rs.value(r, "RebAvgAmnt").toDouble();
            const double p = profit ? rs.value(r, "Profit").toDouble() : 0, nett = profit ? p + rebate : 0;
            if (!AddWorkValues({text("Dept"), text("DeptName"), text("SubDept"), text("SubDeptName"), num("LineTotalExcl"),
                                num("LineTotalIncl"), cost("TotalCostExcl"), cost("TotalCostIncl"), til_NumValue(p),
                                til_NumValue(til_GP(p, excl)), til_NumValue(rebate), til_NumValue(nett),
                                til_NumValue(til_GP(nett, excl)), prntProfit}))
                return false;
        }
        EndProgress();
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS009)
