// "Debtors Reports : Age Analysis By Salesrep": the aged balances of one
// period by default branch and salesrep, printed by the unit repRDR029.
#include "core/SessionState.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"
#include "reports/debtors/repRDR029.h"

#include <QCheckBox>

namespace {

// Gathers the choices on the form into one Rdr029Job and hands it to rep_RDR029_Run, which does
// the reading and printing. Validate checks the period and balance option first, so Extract copies
// the controls without checking them again. The outcome comes back as a flag and an error text,
// which the form shows in its status line.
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
        bal_ = addBalanceCriteria(deb_BalanceOptionItems(BalanceOptions::Salesrep));
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::DebtorAgeing);
    }

private:
    BalanceCriteria bal_;
    BrtComboBox* cmbBranch;

    void OnShow() override {
        showBalanceCriteria(bal_);
        bal_.period->setFocus();
    }
    bool Validate() override {
        ClearStatus();
        return requirePeriodAndBalanceOption(bal_);
    }
    // The unit prints; the form shows how it went.
    bool Extract() override {
        Rdr029Job job;
        // The job carries the branch code, not the text shown in the combo, whereas balOption
        // below is passed as its full text.
        job.branch = code(cmbBranch);
        job.ap = bal_.period->text().trimmed().toInt();
        job.apDates = Edit(QStringLiteral("edAPDates"))->text();
        job.balOption = bal_.options->currentText();
        job.zeroBals = bal_.zero->isChecked();
        job.negBals = bal_.negative->isChecked();
        job.criteriaSQL = criteriaSQL();
        job.criteriaLines = plan().criteria;
        ShowStatus(QStringLiteral("Warn"), QStringLiteral("Please Wait While The Report Loads.. "));
        const Rdr029Outcome done = rep_RDR029_Run(job);
        // The wait message is removed before the outcome is shown, whichever way the run went.
        ClearStatus();
        if (done.ok) ShowStatus(QStringLiteral("Info"), QStringLiteral("Report Printed.. "));
        else ShowStatus(QStringLiteral("Error"), done.errorMsg);
        // False is returned after success too: the unit has already printed, and this form has
        // filled no work table and set no select for the base to print from.
        return false;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR029)
