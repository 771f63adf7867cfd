// "Creditor Reports : Rebate Master List": the rebate agreements of every
// supplier, the active ones or those valid within two dates, read by the
// report definition's own statement with the form's condition after it.
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class TfrmRCR025 : public TfrmReportBase {
public:
    TfrmRCR025()
        : TfrmReportBase(crd_FormSpec("RCR025", {.memo = "This report prints a list or Rebates for ALL Suppliers.",
                                                 .title = "Rebates Master List",
                                                 .waitMessage = "Printing Report. Please wait....."})) {
        edFromDate = addDateEdit("edFromDate", "Valid From");
        edToDate = addDateEdit("edToDate", "Valid To");
        chkActiveRebates = addCheckBox("chkActiveRebates", QString(), QStringLiteral("   Print Active Rebates Only"));
        connect(chkActiveRebates, &QCheckBox::clicked, this, [this] { chkActiveRebatesClick(); });
    }

    // Active only: no dates; otherwise both dates, from the first.
    void chkActiveRebatesClick() {
        const bool active = chkActiveRebates->isChecked();
        if (active) {
            edFromDate->clear();
            edToDate->clear();
        }
        edFromDate->setEnabled(!active);
        edToDate->setEnabled(!active);
        if (!active) edFromDate->setFocus();
    }

private:
    QLineEdit *edFromDate, *edToDate;
    QCheckBox* chkActiveRebates;

    void OnShow() override {
        // Ticked at show; the dates stay open until the box is clicked.
        chkActiveRebates->setChecked(true);
        edFromDate->setFocus();
    }
    bool Validate() override {
        if (chkActiveRebates->isChecked()) {
            edFromDate->clear();
            edToDate->clear();
            return true;
        }
        if (edFromDate->text().trimmed().isEmpty()) return refuse(edFromDate, QStringLiteral("Enter the From Date"));
        if (edToDate->text().trimmed().isEmpty()) return refuse(edToDate, QStringLiteral("Enter the To Date"));
        return true;
    }
    void AddCriteriaLines() override {
        if (chkActiveRebates->isChecked()) line(QStringLiteral("Rebate Valid Dates"), QStringLiteral("All Active Rebate"));
        line(QStringLiteral("Rebate From/To Dates"), edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
    }
    bool Extract() override {
        plan().where[0] = chkActiveRebates->isChecked()
                              ? QStringLiteral(" AND T0.Status = ") + sg_Quoted(QStringLiteral("A"))
                              : QStringLiteral(" AND T0.FromDate >= ") + sg_Quoted(edFromDate->text().trimmed()) +
                                    QStringLiteral(" AND T0.ToDate <= ") + sg_Quoted(edToDate->text().trimmed());
        return true;
    }
    // "Report Printed" only when the report ran.
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        if (LastResult().ok()) ShowStatus(QStringLiteral("Msg"), QStringLiteral("Report Printed"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR025)
