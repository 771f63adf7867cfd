// "Report : Cheque Deposits": the cheques the tills took, with their
// deposit, of a branch and deposit day (every deposit when no day is given).
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Builds one query on the cheque table from the company and two optional filters, branch and
// deposit date, and passes it on without a work table.
const ReportFormSpec kSpec{.code = "RPS025",
                           .caption = "Report : Cheque Deposits",
                           .memo = "Print a Report of the Cheques Deposited",
                           .title = "Check Deposits",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS025 : public TfrmReportBase {
public:
    TfrmRPS025() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginAlwaysOrAll);
        edDate = addDateEdit("edDate", "Deposit Date");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit* edDate;

    bool Extract() override {
        QString sql = QStringLiteral("SELECT * FROM POSCHEQMST WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO);
        // Each filter adds its condition and its criteria line together, so the criteria name only
        // what narrowed the list. With all branches and no date, every cheque of the company is
        // selected.
        if (sSourceBranch != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND BRANCH = ") + sg_Quoted(sSourceBranch);
            line("Branch", cmbBranch);
        }
        if (const QString date = edDate->text().trimmed(); !date.isEmpty()) {
            sql += QStringLiteral(" AND DEPOSITDATE = ") + sg_Quoted(date);
            line("Deposit Date", date);
        }
        // RecID comes last to settle the order among cheques of the same day, branch and till.
        return UseSelect(sql + QStringLiteral(" ORDER BY DEPOSITDATE, BRANCH, TILLNO, RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS025)
