// "Reports : Product Details": the buyer's product sheet. Per item its
// master data, the chosen cost, selling price, on-hand in total and in the
// branch warehouse, open orders, month- and year-to-date sales, the global
// buying cost and the last goods received, in the item's own units. A
// parent item is listed through its child packs, each with its own share of
// the parent's on-hand.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/purchasing/ProductSheet.h"

#include <QDate>

namespace {

const ReportFormSpec kSpec{.code = "RPU001",
                           .caption = "Reports : Product Details",
                           .memo = "Print a Product Detail Report",
                           .title = "Product Details Report",
                           .confirm = "Product Detail Report?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

const std::pair<const char*, const char*> kOnhand[] = {{"B", "> 0"}, {"C", "< 0"},  {"D", "= 0"},
                                                       {"E", ">= 0"}, {"F", "<= 0"}, {"G", "<> 0"}};
struct Sequence {
    const char* code;
    const char* column;  // after the supplier; "" : the supplier alone
    const char* text;
};
const Sequence kSequences[] = {{"S", "T0.StockCode", "Stock Code"}, {"D", "T0.Description1", "Description"},
                               {"T", "T0.DeptCode", "Department"},  {"C", "", "Supplier"},
                               {"H", "T0.Food", "Head Group"},      {"1", "T0.Category1", "Super Group"},
                               {"2", "T0.Category2", "Category"},   {"3", "T0.Category3", "Sub-Category"},
                               {"4", "T0.Category4", "Brand"}};


class TfrmRPU001 : public TfrmReportBase {
public:
    TfrmRPU001() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOrAllLocked);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence",
                              {"S - Stock Code", "D - Description", "T - Department", "C - Creditor", "H - Head Group",
                               "1 - Super Group", "2 - Category", "3 - Sub-Category", "4 - Branch Name"},
                              1);
        cmbOptions = addCombo("cmbOptions", "Report Options",
                              {"*ALL* - ALL ITEMS", "B - ONHAND > 0 Greater Than", "C - ONHAND < 0 Less      Than",
                               "D - ONHAND = 0 Equal To", "E - ONHAND >= 0 ", "F - ONHAND <= 0 ", "G - ONHAND <> 0 Not Equal To"});
        cmbPrntSupp = addCombo("cmbPrntSupp", "Print Supp. Code", {"Y - Yes", "N - No"});
        cmbPrntLines = addCombo("cmbPrntLines", "Rule Lines", {"Y - Yes", "N - No"});
        cmbPrntDesc2 = addCombo("cmbPrntDesc2", "Print Second Desc.", {"Y - Yes", "N - No"}, 1);
        cmbCost = addCombo("cmbCost", "Cost To Print", {"A - Average Cost", "B - Buying Cost", "L - Last Cost"}, 1);
        cmbBranchDet = addCombo("cmbBranchDet", "Print Branch Details", {"Y - Yes", "N - No"}, 1);
        cmbIncEx = addCombo("cmbIncEx", "Inclusive/Exclusive", {"E - Exclusive", "I - Inclusive"});
        cmbBuyItems = addCombo("cmbBuyItems", "Select Buy/Sell Items",
                               {"P - Purchase Items Only", "S - Sale Items Only", "A - All Items"}, 2);
        cmbItemStatus = addCombo("cmbItemStatus", "Item Status", {"A - Active", "X - Archived", "O - All Items"});
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq, *cmbOptions, *cmbPrntSupp, *cmbPrntLines, *cmbPrntDesc2, *cmbCost, *cmbBranchDet,
        *cmbIncEx, *cmbBuyItems, *cmbItemStatus;
    QString sInclEx, sFromPeriod, sToPeriod, sCurrentPeriod;
    ProductSheet sheet;

    void OnShow() override { cmbSortSeq->setFocus(); }

    QString itemQuery(const QString& types, const QString& stockCode = QString()) {
        const QString cost = code(cmbCost);
        const QString costColumn = cost == QLatin1String("L") ? QStringLiteral("LastCost")
                                   : cost == QLatin1String("A") ? QStringLiteral("AvgCost") : QStringLiteral("BuyCost");
        const QString costLabel = cost == QLatin1String("L") ? QStringLiteral(" Last Cost ")
                                  : cost == QLatin1String("A") ? QStringLiteral(" Average Cost ") : QStringLiteral(" Buy Cost ");
        QString sql = QStringLiteral(
            "SELECT T0.Branch, T0.StockCode, T0.LinkCode, T0.Description1, T0.Description2, T0.StockType, T0.Barcode, "
            "T0.SuppCode, T0.Supplier, T0.Units, T0.PackCase, T0.CasePall, T0.Status, T0.VATCode, T1.BRName, "
            "(T0.StockCode + T0.LinkCode) AS Grp, T2.Name, T0.SaleItem, T0.PurchaseItem, T0.DeptCode, T0.Food, T0.Category1, "
            "T0.Category2, T0.Category3, T0.Category4, T0.BuyCostExcl, T0.BuyCostIncl, T0.LastCostExcl, T0.LastCostIncl, "
            "T0.AvgCostExcl, T0.AvgCostIncl, ");
        sql += sg_Quoted(code(cmbBranchDet)) + QStringLiteral(" AS BrDet, ") + sg_Quoted(sInclEx) + QStringLiteral(" AS VATInd, T0.") +
               costColumn + sInclEx + QStringLiteral(" AS CostExcl, ") + sg_Quoted(costLabel + sInclEx) + QStringLiteral(" AS CostType");
        sql += QStringLiteral(
            " FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN SysBranch T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = "
            "T0.Branch LEFT OUTER JOIN CRDMaster T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.Account = T0.Supplier WHERE T0.CO = ") +
               sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.StockType IN (") + types + QLatin1Char(')');
        if (!stockCode.isEmpty()) sql += QStringLiteral(" AND T0.StockCode = ") + sg_Quoted(stockCode);
        const QString status = code(cmbItemStatus), buy = code(cmbBuyItems);
        if (status == QLatin1String("A")) sql += QStringLiteral(" AND T0.Status <> 'X'");
        if (status == QLatin1String("X")) sql += QStringLiteral(" AND T0.Status = 'X'");
        if (buy == QLatin1String("P")) sql += QStringLiteral(" AND T0.PurchaseItem = 'Y'");
        if (buy == QLatin1String("S")) sql += QStringLiteral(" AND T0.SaleItem = 'Y'");
        if (Criteria().selected) sql += Criteria().sql;
        return sql;
    }

    ProductSheetPrint print() const {
        return {code(cmbPrntLines), code(cmbPrntSupp), code(cmbPrntDesc2), code(cmbBranchDet)};
    }

    bool Extract() override {
        const QString option = code(cmbOptions), seq = code(cmbSortSeq);
        const Sequence* sequence = &kSequences[1];
        for (const Sequence& s : kSequences)
            if (seq == QLatin1String(s.code)) sequence = &s;
        // Sales periods are calendar months ("yyyymm") of today.
        const QDate today = QDate::fromString(sg_GetDate(0), QStringLiteral("yyyy/MM/dd"));
        sCurrentPeriod = today.toString(QStringLiteral("yyyyMM"));
        sFromPeriod = sCurrentPeriod.left(4) + QStringLiteral("01");
        sToPeriod = sCurrentPeriod;
        if (sSourceBranch != QLatin1String("*ALL*")) line("Branch", cmbBranch);
        sInclEx = code(cmbIncEx) == QLatin1String("I") ? QStringLiteral("Incl") : QStringLiteral("Excl");
        line("Vat", sInclEx);
        const QString cost = code(cmbCost);
        line("COST", cost == QLatin1String("L") ? QStringLiteral("LAST COST")
                     : cost == QLatin1String("A") ? QStringLiteral("AVERAGE COST") : QStringLiteral("BUY COST"));
        const QString buy = code(cmbBuyItems);
        line("Items Printed", buy == QLatin1String("P") ? QStringLiteral("BUY ITEMS ONLY")
                              : buy == QLatin1String("S") ? QStringLiteral("SALE ITEMS ONLY") : QStringLiteral("ALL ITEMS (Buy and Sale)"));
        QString sql = itemQuery(QStringLiteral("'P','N'"));
        if (Criteria().selected) flow().Lines(Criteria().lines);
        sql += QStringLiteral(" ORDER BY T0.Supplier");
        if (*sequence->column) sql += QStringLiteral(", ") + QLatin1String(sequence->column);
        line("Sort Sequence", QLatin1String(sequence->text));
        brt::db::ResultSet items;
        if (!pur_SheetOpen(ReportCode(), sql, QStringLiteral("STKMaster"), items)) return false;
        if (items.rowCount() == 0) {
            sg_ShowError(QStringLiteral("300006"), QStringLiteral("NO Data Found for Selection"), ReportCode(), QStringLiteral("ExtractData"));
            return false;
        }
        for (const auto& [o, comparison] : kOnhand)
            if (option == QLatin1String(o)) line("Total ONHAND", QLatin1String(comparison));
        if (!sheet.Read({ReportCode(), sSourceBranch, sInclEx, sCurrentPeriod, sFromPeriod, sToPeriod})) return false;
        if (!ProductSheet::BeginLines(flow())) return false;
        StartProgress();
        for (int r = 0; r < items.rowCount(); ++r) {
            StepProgress(r + 1, items.rowCount());
            const QString sc = items.value(r, "StockCode").toString();
            const auto [total, branchWh] = sheet.Onhand(sc, items.value(r, "Units").toDouble());
            if (!pur_OnhandPasses(option, total)) continue;
            if (items.value(r, "StockType").toString() != QLatin1String("P")) {
                if (!sheet.AddLine(flow(), print(), items, r, total, branchWh)) return false;
                continue;
            }
            // A parent is listed through its packs; without any it is a line itself.
            brt::db::ResultSet packs;
            QString childSql = itemQuery(QStringLiteral("'C'"), sc) + QStringLiteral(" AND T0.Branch = ") +
                               sg_Quoted(items.value(r, "Branch").toString()) + QStringLiteral(" ORDER BY T0.Units, T0.Supplier");
            if (*sequence->column) childSql += QStringLiteral(", ") + QLatin1String(sequence->column) + QStringLiteral(" DESC");
            if (!pur_SheetOpen(ReportCode(), childSql, QStringLiteral("STKMaster"), packs)) return false;
            if (packs.rowCount() == 0) {
                if (!sheet.AddLine(flow(), print(), items, r, total, branchWh)) return false;
                continue;
            }
            const auto share = sheet.PackShares(packs, sc);  // total, warehouse
            for (int c = 0; c < packs.rowCount(); ++c) {
                if (!pur_OnhandPasses(option, share[size_t(c)].first)) continue;
                if (!sheet.AddLine(flow(), print(), packs, c, share[size_t(c)].first, share[size_t(c)].second)) return false;
            }
        }
        EndProgress();
        plan().data[1] = ReportDataSource::select(QStringLiteral("SELECT COUNT(DISTINCT SUPPLIER) AS TOTALSUPPLIERS FROM ") +
                                                  flow().WorkTable());
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU001)
