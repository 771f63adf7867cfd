// "Reports : Supplier Order Card": the purchase items of a branch with their
// last cost and the selling price of the session's price code, printed as a
// blank order card to fill in by hand.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// The criteria alias T0 has to match the alias of StkMaster in Extract, because the conditions
// chosen under [F5] are appended to that query as text.
const ReportFormSpec kSpec{.code = "RPU013",
                           .caption = "Reports : Supplier Order Card",
                           .memo = "Print a Blank Supplier Order Card\n\nPress [F5] for additional Selection Criteria.",
                           .title = "Blank Order Card",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T0"}};

class TfrmRPU013 : public TfrmReportBase {
public:
    TfrmRPU013() : TfrmReportBase(kSpec) { cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockAllHeadOffice); }

private:
    BrtComboBox* cmbBranch;

    // One SELECT does the whole job, without a work table. The inner join on STKPrice also
    // filters: an item with no price row for gPriceCode in its own branch does not appear on the
    // card. The branch is part of the join so that one branch's price is not paired with another
    // branch's item. The branch and extra criteria come last because both extend the WHERE clause
    // already begun.
    bool Extract() override {
        line("Branch", cmbBranch);
        QString sql = QStringLiteral("SELECT T0.StockCode, T0.LinkCode, T0.Description1, ") +
                      sr_CostColumn(QStringLiteral("T0.LastCostIncl"), QStringLiteral("LastCostIncl")) +
                      QStringLiteral(", T0.PackSize, T0.Units, T1.Incl FROM StkMaster T0 INNER JOIN STKPrice T1 ON (T1.CO = T0.CO) AND "
                                     "(T1.Branch = T0.Branch) AND (T1.StockCode = T0.StockCode) AND (T1.LinkCode = T0.LinkCode) AND "
                                     "T1.PriceCode = ") +
                      sg_Quoted(gPriceCode) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) +
                      branchCondition(QStringLiteral("T0.Branch")) +
                      QStringLiteral(" AND T0.StockType <> 'P' AND T0.PurchaseItem = 'Y'") + criteriaSQL();
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU013)
