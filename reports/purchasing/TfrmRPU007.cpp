// "Purchasing : Back Order List": what the suppliers still owe on partly
// delivered orders, printed by the unit repRPU007.
#include "core/StatusMessages.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/purchasing/repRPU007.h"

namespace {

const ReportFormSpec kSpec{.code = "RPU007",
                           .caption = "Purchasing : Back Order List",
                           .memo = "Back Order List",
                           .title = "Purchasing : Back Order List",
                           .confirm = "",
                           .waitMessage = ""};

class TfrmRPU007 : public TfrmReportBase {
public:
    TfrmRPU007() : TfrmReportBase(kSpec) {
        edAccount = addAccountEdit("edAccount", "Account No.", {.nameCaption = "Creditor Name"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
    }

private:
    QLineEdit* edAccount;
    BrtComboBox* cmbBranch;

    void OnShow() override { edAccount->setFocus(); }
    // The unit runs the report itself; the form's own run has nothing to print.
    bool Extract() override {
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Printing Report. Please wait....."));
        sg_SetCursor(QStringLiteral("BUSY"));
        gBOAccount = edAccount->text().trimmed();
        gBOName = AccountName(edAccount)->text();
        gBOBranch = sSourceBranch;
        PrintBackOrderList();
        ClearStatus();
        sg_SetCursor(QStringLiteral("RESET"));
        return false;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU007)
