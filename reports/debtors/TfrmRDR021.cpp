// "Debtors : Post Dated Cheque Due List": the cheques still held, due by a
// date.
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR021",
                           .caption = "Debtors : Post Dated Cheque Due List",
                           .memo = "Debtors : Post Dated Cheque Due List",
                           .title = "Debtors : PDC List",
                           .confirm = "Print Debtors PDC Report?",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRDR021 : public TfrmReportBase {
public:
    TfrmRDR021() : TfrmReportBase(kSpec) {
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Debtor,
                                                                .clearPanel = true, .questionMark = true, .refocus = true});
        edAccount->setPlaceholderText(QStringLiteral("Blank For All Accounts"));
        edDate = addDateEdit("edDate", "Due Date");
    }

private:
    QLineEdit *edAccount, *edDate;

    void OnShow() override {
        sr_Today({edDate});
        edAccount->setFocus();
    }
    bool Extract() override {
        const QString account = edAccount->text().trimmed();
        QString sql = deb_PDCSelect(account) + QStringLiteral(" AND T0.STATUS = 'U'");
        if (!account.isEmpty()) line("Debtors Account", account);
        if (!edDate->text().trimmed().isEmpty()) sql += QStringLiteral(" AND T0.DUEDATE <= ") + sg_Quoted(edDate->text().trimmed());
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.TRANDATE"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR021)
