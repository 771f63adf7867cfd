// "Stock Control: Bin Replenishment Report": the pick and bulk bins of the
// log-in branch holding less than the item's bin minimum, with what a pick
// bin needs from stock.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Fixed texts of the form. The criteria alias has to stay T0, because the SQL in Extract joins
// STKMaster under that name at each of the three places where the criteria are inserted.
const ReportFormSpec kSpec{.code = "RST080",
                           .caption = "Stock Control: Bin Replenishment Report",
                           .memo = "BIN REPLENISHMENT REPORT",
                           .title = "Stock Control: Bin Replenishment Report",
                           .confirm = "Print Report?",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report. Please Wait...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRST080 : public TfrmReportBase {
public:
    TfrmRST080() : TfrmReportBase(kSpec) {
        // The branch combo is locked to the log-in branch, which agrees with Extract: it filters
        // on gBranch and does not read the combo.
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginLocked);
        cmbWH = addWarehouseCombo("Warehouse");
    }

private:
    BrtComboBox *cmbBranch, *cmbWH;

    // The data are the log-in branch's: so are the warehouses offered.
    void OnShow() override { cmbBranchChange(); }
    void AddCriteriaLines() override { line("Sourcebranch", cmbBranch); }
    // Two CTEs feed one select. LatestBin numbers a bin's rows from the highest RecID down, so rn
    // = 1 is the latest; TotalOnhand sums STKBalance per item. Bins without a STKBinLoc row drop
    // out despite the outer join, because the WHERE asks for type P or B. With a minimum of 10 and
    // 4 in the bin, a pick bin shows QtyToReplenish 6; a bulk bin is listed with minimum, maximum
    // and quantity 0. Descending BinType puts an item's P bins before its B bins.
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data...Please Wait!"));
        const QString co = sg_Quoted(gCO);
        const QString branch = sg_Quoted(gBranch);
        // Goes into both CTEs and the final select, so that the item totals cover the same items
        // as the bins.
        const QString criteria = criteriaSQL();
        // *ALL* adds no condition. Otherwise the condition names T1, which exists only inside the
        // CTEs, so it cannot be added to the final WHERE. A chosen warehouse therefore limits
        // CurrentOnhand as well as the bins.
        const QString wh =
            sWH.trimmed() == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND T1.[WH] = ") + sg_Quoted(sWH.trimmed());
        // A bin's latest row per warehouse counts (bins of one name may lie
        // in two warehouses of the branch).
        QString sql = QStringLiteral(
            "WITH LatestBin AS ( SELECT T1.*, ROW_NUMBER() OVER (PARTITION BY T1.[StockCode], T1.[WH], T1.[BinLoc] "
            "ORDER BY T1.[RecID] DESC) AS rn FROM STKBalBins T1 WITH (NOLOCK) INNER JOIN STKMaster T0 WITH (NOLOCK) ON "
            "(T0.[CO] = T1.[CO]) AND (T0.[Branch] = T1.[Branch]) AND (T0.[StockCode] = T1.[StockCode]) AND "
            "(T0.[LinkCode] = '') WHERE T1.[CO] = ") +
                      co + QStringLiteral(" AND T1.[Branch] = ") + branch + criteria + wh +
                      QStringLiteral(
                          "), TotalOnhand AS ( SELECT T1.[StockCode], SUM(ISNULL(T1.Onhand,0)) AS CurrentOnhand FROM "
                          "STKBalance T1 WITH (NOLOCK) INNER JOIN STKMaster T0 WITH (NOLOCK) ON (T0.[CO] = T1.[CO]) AND "
                          "(T0.[Branch] = T1.[Branch]) AND (T0.[StockCode] = T1.[StockCode]) AND (T0.[LinkCode] = T1.[LinkCode]) "
                          "WHERE T1.[CO] = ") +
                      co + QStringLiteral(" AND T1.[Branch] = ") + branch + criteria + wh +
                      QStringLiteral(
                          " GROUP BY T1.[StockCode] ) SELECT (CASE WHEN T0.[LinkCode] > '' THEN T0.[LinkCode] ELSE "
                          "T0.[StockCode] END) AS [ItemCode], T0.[SuppCode], T0.[Description1], T0.[Description2], L.[WH], "
                          "L.[BinLoc], B.[BinType], CASE WHEN B.[BinType] = 'B' THEN 0 ELSE ISNULL(T0.BinlocMin,0) END AS "
                          "BinlocMin, CASE WHEN B.[BinType] = 'B' THEN 0 ELSE ISNULL(T0.BinlocMax,0) END AS BinlocMax, "
                          "T.[CurrentOnhand], ISNULL(L.Onhand,0) AS BinOnhand, L.[InDate], L.[OutDate], CASE WHEN "
                          "ISNULL(B.[BinType],'') <> 'B' AND ISNULL(T0.BinlocMin,0) > ISNULL(L.Onhand,0) THEN "
                          "ISNULL(T0.BinlocMin,0) - ISNULL(L.Onhand,0) ELSE 0 END AS QtyToReplenish "
                          "FROM STKMaster T0 WITH (NOLOCK) INNER JOIN LatestBin L ON (L.[StockCode] = T0.[StockCode]) AND "
                          "(L.[rn] = 1) LEFT OUTER JOIN STKBinLoc B WITH (NOLOCK) ON (B.[CO] = L.[CO]) AND (B.[Branch] = "
                          "L.[Branch]) AND (B.[WH] = L.[WH]) AND (B.[BinLoc] = L.[BinLoc]) LEFT OUTER JOIN TotalOnhand T ON "
                          "(T.[StockCode] = T0.[StockCode]) WHERE T0.[CO] = ") +
                      co + QStringLiteral(" AND T0.[Branch] = ") + branch + QStringLiteral(" AND T0.[Status] = 'A'") + criteria +
                      QStringLiteral("   AND B.[BinType] IN ( 'P','B')   AND ISNULL(L.[Onhand],0) < ISNULL(T0.[BinlocMin], 0)"
                                     " ORDER BY [ItemCode], B.[BinType] DESC, L.[BinLoc]");
        return UseSelect(sql);
    }
};

}  // namespace

// The class is in an unnamed namespace, so this line has to stay in the same source file, below
// the class.
BRT_REPORT_FORM(TfrmRST080)
