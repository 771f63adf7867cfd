// "Reports : Stock Count": the count sheet per warehouse, one line per item
// and warehouse with the system quantities beside a space for the count.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Joins items to their current balances, department and warehouse names in one SELECT and passes
// it to UseSelect. Nothing is summed: the quantities are those of the single balance row, so each
// line stands for one item in one warehouse. The controls are read directly while the SQL is
// built, and no period is involved.
const ReportFormSpec kSpec{.code = "RST015",
                           .caption = "Reports : Stock Count",
                           .memo = "Print a Stock Count Report",
                           .title = "Stock Count",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T0"}};

class TfrmRST015 : public TfrmReportBase {
public:
    TfrmRST015() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence",
                              {"P - Stock Code", "L - Link Code", "N - Description", "D - Department", "S - Supplier"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbWH = addWarehouseCombo("Warehouse");
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbWH;

    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Warehouse", cmbWH);
    }
    bool Extract() override {
        // The joins are outer, so an item stays on the sheet without a department or warehouse
        // name. Warehouse names are matched by branch as well as code, because the same code may
        // occur in several branches.
        QString sql = QStringLiteral(
            "SELECT T0.CO, T0.Branch, T0.StockCode, T0.LinkCode, T0.Description1, T0.Supplier, T0.Barcode, T0.SuppCode, "
            "T0.Status, T1.WH, T1.Onhand, T1.Laybye, T1.Dispatch, T2.Description AS DeptName, T3.WHName "
            "FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN STKBalance T1 WITH (NOLOCK) ON (T0.CO = T1.CO) AND "
            "(T0.Branch = T1.Branch) AND (T0.StockCode = T1.StockCode) LEFT OUTER JOIN STKDept T2 WITH (NOLOCK) ON "
            "(T0.CO = T2.CO) AND (T0.DeptCode = T2.DeptCode) LEFT OUTER JOIN SYSWH T3 WITH (NOLOCK) ON (T0.CO = T3.CO) AND "
            "(T0.BRANCH = T3.BRANCH) AND (T1.WH = T3.WH) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.Branch");
        sql += QStringLiteral(" AND T0.Status <> 'X' AND T0.StockType NOT IN ('C','K','M','X')");
        // A named warehouse is tested in WHERE, which drops items that have no balance row there.
        // With *ALL* those items remain, with empty warehouse and quantities.
        if (sWH.trimmed() != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T1.WH = ") + sg_Quoted(sWH.trimmed());
        sql += criteriaSQL();
        // Counters walk a warehouse: the sheet is one warehouse after the
        // other, each in the sequence chosen (by position).
        static const char* const order[] = {"T0.StockCode", "T0.LinkCode", "T0.Description1", "T0.DeptCode", "T0.Supplier"};
        // The combo's position is used, not its letter: "D - Department" is at position 3 and
        // picks T0.DeptCode. A new or moved combo item therefore needs the same change in this
        // array, and the limit of 5 must follow its length.
        const int seq = cmbSortSeq->currentIndex();
        sql += QStringLiteral(" ORDER BY T0.Branch, T1.WH, ") + QLatin1String(order[seq >= 0 && seq < 5 ? seq : 0]) +
               QStringLiteral(", T0.StockCode");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST015)
