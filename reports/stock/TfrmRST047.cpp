// "Reports : Missing Bin-Locs": the items of a branch whose bin location is
// blank on the stock master, one line per warehouse with its bins.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

// Lists items without a bin on the stock master beside the bins held on their balance rows.
// ReadCriteria keeps the sequence and on-hand codes, and Extract adds its conditions to one
// ungrouped SELECT. As nothing is summed, the on-hand option can stand in WHERE with the rest, and
// only the sort has to come last.
const ReportFormSpec kSpec{.code = "RST047",
                           .caption = "Reports : Missing Bin-Locs",
                           .memo = "This Report will print a list of Stock Items where the Bin \n"
                                   "Location is Blank on the Stock Master File",
                           .title = "Missing Bin Locations",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Printing Report. Please wait.....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRST047 : public TfrmReportBase {
public:
    TfrmRST047() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbWH = addWarehouseCombo("WareHouse");
        cmbOptions = addCombo("cmbOptions", "Onhand Selection", stk_OnhandOptionItems());
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq, *cmbWH, *cmbOptions;
    QString sSortSeq, sRepOptions;

    void ReadCriteria() override {
        sSortSeq = code(cmbSortSeq);
        sRepOptions = code(cmbOptions);
    }
    // An item with balances in three warehouses gives three lines, each with its own five bins and
    // its balance times UNITS. A master bin of spaces alone counts as blank, because it is trimmed
    // before the test.
    bool Extract() override {
        QString sql = QStringLiteral(
            "SELECT T0.[Branch], T0.[StockCode], T0.[Description1], T0.[BinLocation], T1.[Wh], T0.[Status], T1.[BinLoc1], "
            "T1.[BinLoc2], T1.[BinLoc3], T1.[BinLoc4], T1.[BinLoc5], T1.OnHand * T0.Units AS OnHand "
            "FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN STKBalance T1 WITH (NOLOCK) ON (T0.[CO] = T1.[CO]) AND "
            "(T0.[Branch] = T1.[Branch]) AND (T0.[StockCode] = T1.[StockCode]) WHERE T0.[CO] = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.[Branch]", "Branch");
        sql += QStringLiteral(" AND T0.[StockType] NOT IN ('P')");
        // The report is of blank bin locations, as its description says.
        sql += QStringLiteral(" AND LTRIM(RTRIM(T0.[BinLocation])) = ''");
        // The cast rounds to six decimals before the comparison, so a remainder such as 0.0000001
        // is tested as zero. UNITS plays no part in this test.
        sql += stk_OnhandCondition(flow(), sRepOptions, "CAST(T1.Onhand AS DECIMAL(18,6))");
        // With a warehouse chosen, items that have no balance row drop out, since their T1.WH is
        // null. The code is trimmed for both the test and the condition, so padding does not
        // matter.
        if (sWH.trimmed() != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.WH = ") + sg_Quoted(sWH.trimmed());
            line("WH", cmbWH);
        }
        // The dialog's conditions use the alias T0 from kSpec, which is the stock master here.
        sql += criteriaSQL();
        sql += stk_SequenceOrder(sSortSeq, "T0.[Branch], T0.[StockCode], T1.[WH]");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST047)
