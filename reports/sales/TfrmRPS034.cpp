// "Till Status Report : Archived": the form hands the branch, till and
// cash-up date to the print unit repPOS504.
#include "core/SessionState.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/repPOS504.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS034",
                           .caption = "Till Status Report : Archived",
                           .memo = "Till Status Report : Archived",
                           .title = "Till Status Report : Archived",
                           .waitMessage = "",
                           .templateName = "POS504"};

class TfrmRPS034 : public TfrmReportBase {
public:
    TfrmRPS034() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginAlwaysOrAll);
        // The till list starts at all tills: no look-up's leftover return
        // slot chooses a till for the user.
        cmbTill = addLoadedCombo("cmbTill", "Till Number", "POSTILLMASTER", "All Tills");
        edCashUpDate = addDateEdit("edCashUpDate", "Date");
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit* edCashUpDate;

    void OnShow() override {
        sr_Today({edCashUpDate});
        edCashUpDate->setFocus();
    }
    bool Extract() override {
        const QString till = code(cmbTill);
        gPos504CO = gCO;
        gPos504Branch = sSourceBranch;
        gPos504TillNo = till;
        gPos504CashUpDate = edCashUpDate->text().trimmed();
        gPos504AllTills = till == QLatin1String("*ALL*") ? QStringLiteral("Y") : QStringLiteral("N");
        gPos504BranchText = cmbBranch->currentText();
        bool found = true;
        if (!repPOS504_Print(&found) && !found) noData();
        return false;  // the unit ran the report
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS034)
