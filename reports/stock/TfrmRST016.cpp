// "Reports : Out of Stock Report": the items of a branch whose on-hand over
// all its warehouses is nothing or less, once per branch.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RST016",
                           .caption = "Reports : Out of Stock Report",
                           .memo = "Print a Report of Current Out of Stock Items",
                           .title = "Out Stock Report",
                           .confirm = "Begin Report?",
                           .waitMessage = "Printing Report. Please wait.....",
                           // The item shows but nothing sets criteria for this report.
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::None}};

class TfrmRST016 : public TfrmReportBase {
public:
    TfrmRST016() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"S - Stock Code", "D - Description"});
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq;
    QString sRepSeq;

    void ReadCriteria() override { sRepSeq = code(cmbSortSeq); }
    void AddCriteriaLines() override { line("Branch", cmbBranch); }
    bool Extract() override {
        // The balance drives: an item that never moved is not "out of stock".
        // The balance is the item's own, not its packs' (same stock code).
        QString sql = QStringLiteral(
            "SELECT T0.Branch, T0.StockCode, T0.LinkCode, T1.Description1, SUM(T0.Onhand) AS Onhand "
            "FROM STKBalance T0 WITH (NOLOCK) LEFT OUTER JOIN STKMaster T1 WITH (NOLOCK) ON (T0.CO = T1.CO) AND "
            "(T0.Branch = T1.Branch) AND (T0.StockCode = T1.StockCode) AND (T0.LinkCode = T1.LinkCode) WHERE T1.Status <> 'X' "
            "GROUP BY T0.CO, T0.Branch, T0.StockCode, T0.LinkCode, T1.Description1 HAVING T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.Branch");
        sql += QStringLiteral(" AND SUM(T0.Onhand) <= 0 ");
        if (sRepSeq == QLatin1String("D")) {
            sql += QStringLiteral(" ORDER BY T1.Description1, T0.Branch ");
            line("Report Sequence", "Description");
        } else {
            sql += QStringLiteral(" ORDER BY T0.StockCode, T0.Branch ");
            line("Report Sequence", "Stock Code");
        }
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST016)
