#include "reports/sales/SalesAnalysis.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/SalesAnalysisLines.h"
#include "reports/sales/TillReports.h"

#include <map>
#include <vector>

namespace {

struct Sequence {
    const char* code;
    const char* orderBy;     // of the report data set
    const char* column;      // of the extraction after T1.Units DESC
    const char* groupedBy;   // "" : the company's caption of category level 0
    const char* templateLetter;
};
const Sequence kSequences[] = {
    {"C", "Supplier", "T1.Supplier", "Supplier Account", "A"}, {"T", "DeptCode", "T1.DeptCode", "Department", "B"},
    {"H", "Food", "T1.Food", "", "C"},                        {"D", "Description1", "T1.Description1", "Item Description", "D"},
    {"S", "StockCode", "", "Stock Code", "E"}};

}  // namespace

SalesAnalysisForm::SalesAnalysisForm(const ReportFormSpec& spec, const SalesAnalysisKind& kind)
    : TfrmReportBase(spec), kind_(kind) {
    // Every branch of the company, head office too; never disabled.
    cmbBranch = addBranchCombo("Source Branch", BranchRule{.items = BranchItems::NoAll, .home = HomeBranch::Login,
                                                           .headOfficeItems = false});
    cmbBranchCat = addCombo("cmbBranchCat", "Branch Category",
                            {"*ALL* - ALL Category", "C - Wholesale/Retail Store (Cash & Carry)", "D - Distribution Center ",
                             "E - Express Store ", ""});
    if (kind_.warehouse) cmbWH = addLoadedCombo("cmbWH", "Warehouse", "SysWH", "Y");
    cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence",
                          {"C - Supplier", "T - Department", "H - Head Group", "D - Description #1", "S - Stock Code"});
    cmbDetails = addCombo("cmbDetails", "Print Detail Lines", {"Y - Yes", "N - No"});
    edFromDate = addDateEdit("edFromDate", "From Date");
    edToDate = addDateEdit("edToDate", "To Date");
    dateRange(edFromDate, edToDate);
}

void SalesAnalysisForm::OnShow() {
    // Head office starts at all branches, any other user at a branch of the
    // list (RPS010 its log-in branch, RPS011 the first).
    const bool headOffice = gBranchCategory.trimmed() == QLatin1String("H");
    cmbBranch->clearItems();
    sld_LoadCombo(QStringLiteral("SYSBRANCH"), *cmbBranch, headOffice ? QStringLiteral("All Branches") : QStringLiteral("N"));
    cmbBranch->setCurrentIndex(cmbBranch->count() > 0 ? 0 : -1);
    if (!headOffice && kind_.linkCode) cmbBranch->selectCode(gBranch);
    cmbBranch->setEnabled(true);
    sr_Today({edFromDate, edToDate});
    cmbBranch->setFocus();
}

bool SalesAnalysisForm::Extract() {
    const QString branchCat = code(cmbBranchCat), seq = code(cmbSortSeq);
    const Sequence* sequence = &kSequences[0];
    for (const Sequence& s : kSequences)
        if (seq == QLatin1String(s.code)) sequence = &s;
    const QString wh = cmbWH ? code(cmbWH) : QStringLiteral("*ALL*");
    const QString lock = QLatin1String(kind_.lock);
    const QString from = sg_DateToYMD(edFromDate->text().trimmed()), to = sg_DateToYMD(edToDate->text().trimmed());
    const QString dayKey = QStringLiteral("CAST(Period as VARCHAR(6)) + RIGHT(REPLICATE(") + sg_Quoted(QStringLiteral("0")) +
                           QStringLiteral(",2)+CAST(DayNo as VARCHAR(2)),2)");
    const QString itemKey = kind_.linkCode ? QStringLiteral("T0.StockCode, T0.LinkCode") : QStringLiteral("T0.StockCode");

    QString sql = QStringLiteral("SELECT ") + itemKey + (kind_.linkCode ? QStringLiteral(", T1.StockType") : QString()) +
                  QStringLiteral(
                      ", T1.Description1, T1.Supplier, T2.Name, T1.[Status], T1.DeptCode, T1.Food, T4.Description AS DeptName, "
                      "T5.Description AS FoodName, T1.Units, SUM(T0.%1) AS Qty, SUM(T0.RebateExcl) AS TotRebAmnt, "
                      "SUM(T0.SaleExcl) AS LineTotExcl, SUM(T0.SaleCostEx) AS TotCostExcl")
                      .arg(QLatin1String(kind_.quantity));
    sql += QStringLiteral(" FROM %1 T0 %2 INNER JOIN SYSBranch T6 %2 ON T0.CO = T6.CO AND T0.Branch = T6.Branch LEFT OUTER JOIN "
                          "STKMaster T1 %2 ON T0.CO = T1.CO AND T0.Branch = T1.Branch AND T0.StockCode = T1.StockCode")
               .arg(QLatin1String(kind_.statsTable), lock);
    if (kind_.linkCode) sql += QStringLiteral(" AND T0.LinkCode = T1.LinkCode");
    sql += QStringLiteral(" LEFT OUTER JOIN CRDMaster T2 %1 ON T1.CO = T2.CO AND T1.Supplier = T2.Account LEFT OUTER JOIN STKDept T4 "
                          "%1 ON T1.CO = T4.CO AND T1.DeptCode = T4.DeptCode LEFT OUTER JOIN STKCategory0 T5 %1 ON T1.CO = T5.CO "
                          "AND T1.Food = T5.Category0")
               .arg(lock);
    sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
    if (sSourceBranch != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        line("Branch", cmbBranch);
    } else {
        line("All Branches", cmbBranch);
    }
    if (branchCat != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T6.BranchCategory = ") + sg_Quoted(branchCat);
        line("Branch Category", cmbBranchCat);
    } else {
        line("All Branch Category", cmbBranchCat);
    }
    sql += QStringLiteral(" AND (") + dayKey + QStringLiteral(" >= ") + sg_Quoted(from) + QStringLiteral(") AND (") + dayKey +
           QStringLiteral(" <= ") + sg_Quoted(to) + QLatin1Char(')');
    line("From Date", edFromDate->text());
    line("To Date", edToDate->text());
    // The item sold from the warehouse in the range: a test of existence, so
    // that each statistics row counts once whatever its number of lines.
    if (wh != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM DOCDetails T7 WITH (NOLOCK) INNER JOIN SysWH T8 WITH (NOLOCK) ON T8.CO = "
                              "T7.CO AND T8.Branch = T7.Branch AND T8.WH = T7.WH WHERE T7.CO = T0.CO AND T7.Branch = T0.Branch AND "
                              "T7.StockCode = T0.StockCode AND T7.LinkCode = T0.LinkCode AND T7.TranDate >= ") +
               sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND T7.TranDate <= ") + sg_Quoted(edToDate->text().trimmed()) +
               QStringLiteral(" AND T8.WH = ") + sg_Quoted(wh) + QLatin1Char(')');
        line("Warehouse", cmbWH);
    }
    sql += criteriaSQL();
    sql += QStringLiteral(" GROUP BY ") + itemKey + (kind_.linkCode ? QStringLiteral(", T1.StockType") : QString()) +
           QStringLiteral(", T1.Description1, T4.Description, T5.Description, T1.[Status], T1.Supplier, T2.Name, T1.DeptCode, "
                          "T1.Food, T1.Units ORDER BY T1.Units DESC, ");
    if (*sequence->column) sql += QLatin1String(sequence->column) + QStringLiteral(", ");
    sql += itemKey;

    ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data...Please Wait!"));
    brt::db::ResultSet rs;
    if (!til_Open(*this, sql, QStringLiteral("STKDAILYSTATS"), QStringLiteral("PrintReport"), rs)) return false;
    if (rs.rowCount() == 0) {
        ShowStatus(QStringLiteral("Error"), QStringLiteral("No Data Found"));
        return false;
    }
    ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracted : %1 Records....").arg(rs.rowCount()));

    // Merge the branch records of an item; the first in extraction order
    // keeps its master values and on-hand.
    struct Item {
        int row;
        double qty = 0, reb = 0, excl = 0, cost = 0;
    };
    std::vector<Item> items;
    std::map<QString, size_t> index;
    StartProgress();
    for (int r = 0; r < rs.rowCount(); ++r) {
        StepProgress(r + 1, rs.rowCount());
        const double excl = rs.value(r, "LineTotExcl").toDouble();
        if (excl == 0) continue;
        const QString key = rs.value(r, "StockCode").toString() + QLatin1Char('\x1f') +
                            (kind_.linkCode ? rs.value(r, "LinkCode").toString() : QString());
        auto [it, fresh] = index.emplace(key, items.size());
        if (fresh) items.push_back({r});
        Item& item = items[it->second];
        item.qty += rs.value(r, "Qty").toDouble();
        item.reb += rs.value(r, "TotRebAmnt").toDouble();
        item.excl += excl;
        item.cost += rs.value(r, "TotCostExcl").toDouble();
    }
    EndProgress();

    // On-hand of each listed stock code today, every link code and warehouse.
    std::map<QString, double> onhand;
    if (!sal_OnhandByStockCode(ReportCode(), sSourceBranch, onhand)) return false;

    const std::vector<WorkColumn> columns = sal_AnalysisColumns(kind_.linkCode);
    if (!flow().BeginWorkTable(columns)) return false;
    const QString details = code(cmbDetails) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    for (const Item& item : items) {
        const int r = item.row;
        const auto field = [&](const char* col) { return rs.value(r, col); };
        const double profit = item.excl - item.cost;
        std::vector<QVariant> v{field("StockCode")};
        if (kind_.linkCode) v.push_back(field("LinkCode"));
        v.insert(v.end(), {field("Description1"), field("Supplier"), field("Name"), field("DeptCode"), field("DeptName"), field("Food"),
                           field("FoodName"), field("Status")});
        for (double x : {item.qty, item.reb, item.excl, item.cost, profit, profit + item.reb, onhand[rs.value(r, "StockCode").toString()]})
            v.push_back(til_NumValue(x));
        v.insert(v.end(), {field("Units"), details});
        if (!AddWorkValues(v)) return false;
    }
    if (!EndWorkTable(QStringLiteral(" ORDER BY ") + QLatin1String(sequence->orderBy))) return false;
    line("Grouped by", *sequence->groupedBy ? QString::fromLatin1(sequence->groupedBy) : sfbrt_GetParamValue(QStringLiteral("STK"), 148));
    plan().templateName = ReportCode() + QLatin1String(sequence->templateLetter);
    ClearStatus();
    return true;
}
