// "Debtors Reports : Age Analysis By Salesrep": the aged balances of one
// period by default branch and salesrep, printed by the unit repRDR029.
#include "core/SessionState.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"
#include "reports/debtors/repRDR029.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RDR029",
                           .caption = "Debtors Reports : Age Analysis By Salesrep",
                           .memo = "Print an AGE Analysis Report - By Salesrep",
                           .title = "AGE Analysis : by Salesrep",
                           .confirm = "Print Debtors Age Analysis",
                           .waitMessage = "",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Debtor, .alias = "T0"}};

class TfrmRDR029 : public TfrmReportBase {
public:
    TfrmRDR029() : TfrmReportBase(kSpec) {
        edAP = addPeriodEdit(QStringLiteral("edAP"), QStringLiteral("Period"), QStringLiteral("Select the Period"));
        chkZeroBals = addCheckBox(QStringLiteral("chkZeroBals"), QStringLiteral("Include ZERO Balances"));
        chkNegBals = addCheckBox(QStringLiteral("chkNegBals"), QStringLiteral("Include Negative Balances"));
        cmbBalOptions = addCombo(QStringLiteral("cmbBalOptions"), QStringLiteral("Balance Options"), deb_BalanceOptionItems(BalanceOptions::Salesrep));
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::DebtorAgeing);
    }

private:
    QLineEdit* edAP;
    QCheckBox *chkZeroBals, *chkNegBals;
    BrtComboBox *cmbBalOptions, *cmbBranch;

    void OnShow() override {
        chkNegBals->setChecked(true);
        edAP->setText(QString::number(gAP));
        periodExit(edAP);
        edAP->setFocus();
    }
    bool Validate() override {
        ClearStatus();
        return requirePeriodAndBalanceOption(edAP, cmbBalOptions);
    }
    // The unit prints; the form shows how it went.
    bool Extract() override {
        Rdr029Job job;
        job.branch = code(cmbBranch);
        job.ap = edAP->text().trimmed().toInt();
        job.apDates = Edit(QStringLiteral("edAPDates"))->text();
        job.balOption = cmbBalOptions->currentText();
        job.zeroBals = chkZeroBals->isChecked();
        job.negBals = chkNegBals->isChecked();
        job.criteriaSQL = criteriaSQL();
        job.criteriaLines = plan().criteria;
        ShowStatus(QStringLiteral("Warn"), QStringLiteral("Please Wait While The Report Loads.. "));
        const Rdr029Outcome done = rep_RDR029_Run(job);
        ClearStatus();
        if (done.ok) ShowStatus(QStringLiteral("Info"), QStringLiteral("Report Printed.. "));
        else ShowStatus(QStringLiteral("Error"), done.errorMsg);
        return false;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR029)
