// "Debtors PDC Report": the post-dated cheques taken in a date range, paid,
// unpaid or both.
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR022",
                           .caption = "Debtors PDC Report",
                           .memo = "Debtors Post Dated Cheques Report",
                           .title = "Debtors : PDC Due List",
                           .confirm = "Print Debtors PDC Report?",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRDR022 : public TfrmReportBase {
public:
    TfrmRDR022() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Debtor,
                                                                .clearPanel = true, .questionMark = true, .refocus = true});
        edAccount->setPlaceholderText(QStringLiteral("Blank For All Accounts"));
        cmbStatus = addCombo("cmbStatus", "Account Status", {"*ALL* - All", "P - Paid", "U - UnPaid"});
    }

private:
    QLineEdit *edFromDate, *edToDate, *edAccount;
    BrtComboBox* cmbStatus;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Extract() override {
        const QString account = edAccount->text().trimmed();
        QString sql = deb_PDCSelect(account);
        if (!account.isEmpty()) line("Debtors Account", account);
        if (code(cmbStatus) != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.STATUS = ") + sg_Quoted(code(cmbStatus));
        line("Status", cmbStatus);
        sql += sr_DateRange(flow(), "T0.TRANDATE", edFromDate, edToDate);
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.TRANDATE"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR022)
