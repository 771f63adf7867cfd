// "Reports : Buyer Cycles": the suppliers of a buyer with their ordering
// settings per branch: stock-take date and day and the order calendar.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/purchasing/OrderCycles.h"

namespace {

const ReportFormSpec kSpec{.code = "RPU010",
                           .caption = "Reports : Buyer Cycles",
                           .memo = "Print a Report of Buyer Cycles Excluding Non-Trade Accounts",
                           .title = "Buyer Cycles Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria"}};

// The cycle day field and its check come from the base class, as does the building of the buyer
// and calendar conditions. This class adds the controls, the supplier query and the sort order.
class TfrmRPU010 : public PurCycleForm {
public:
    TfrmRPU010() : PurCycleForm(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockTradingLocked);
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "All Buyers");
        cmbSequence = addCombo("cmbSequence", "Sequence", {"A - Account", "N - Name"});
        // The field is not declared in this class but inherited, and it has to be assigned here
        // before validCycleDay is called from Validate.
        edCycleDay = addNumberEdit("edCycleDay", "Cycle Day");
        addHint("lblCycleDay", "0 = All Cycles");
    }

private:
    BrtComboBox *cmbBranch, *cmbBuyer, *cmbSequence;

    bool Validate() override {
        return validCycleDay();
    }
    bool Extract() override {
        // A supplier gives one row for each of its branch settings rows. The left join alone would
        // also keep a supplier without settings, but a condition on a T1 column removes it, since
        // its T1 values are NULL.
        QString sql = QStringLiteral(
                          "SELECT T0.ACCOUNT, T0.NAME, T0.StockTakeDate, T1.BRANCH, T1.AvgStkBulk, T1.OrderCalender FROM CRDMaster "
                          "T0 LEFT OUTER JOIN CRDBranchInfo T1 ON (T1.CO = T0.CO) AND (T1.ACCOUNT = T0.ACCOUNT) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T1.BRANCH"), QStringLiteral("Branch"));
        sql += cycleConditions(cmbBuyer, QStringLiteral("T0.BUYER"), QStringLiteral("Buyer"), QStringLiteral("T1.OrderCalender"), "<>", "N");
        // In name sequence the account follows the name, so two suppliers with the same name do
        // not have their branch rows mixed. A code other than N falls back to account sequence.
        sql += code(cmbSequence) == QLatin1String("N") ? QStringLiteral(" ORDER BY T0.NAME, T0.ACCOUNT, T1.BRANCH")
                                                        : QStringLiteral(" ORDER BY T0.ACCOUNT, T1.BRANCH");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU010)
