// "Debtors Payments": the receipts of a date range, reversals included,
// with the slip notes of the receipt documents.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RDR009",
                           .caption = "Debtors Payments",
                           .memo = "Print a report of Debtor Payments",
                           .title = "Debtors Payments",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

// Bank transfers only: code -> payment types, the reversals always.
const std::pair<const char*, const char*> kTypes[] = {{"*ALL*", "'DEBPMX','DEBPMT','DEBPMR','DEBPXR'"},
                                                      {"Y", "'DEBPMX','DEBPMR','DEBPXR'"},
                                                      {"N", "'DEBPMT','DEBPMR','DEBPXR'"}};

class TfrmRDR009 : public TfrmReportBase {
public:
    TfrmRDR009() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::EveryFromAll);
        cmbXfers = addCombo("cmbXfers", "Bank Transfers Only", {"*ALL* - ALL", "Y - Yes", "N - No"});
        cmbDate = addCombo("cmbDate", "Use Posting Date", {"Y - Yes", "N - No"}, 1);
        cmbDetails = addCombo("cmbDetails", "Print Details", {"Y - Yes", "N - No"}, 1);
        edFromAccount = addAccountEdit("edFromAccount", "From Account No.", {.lookup = AccountLookup::Debtor, .nameEdit = "edFromName",
                                                                             .clearPanel = true, .questionMark = true, .refocus = true});
        edToAccount = addAccountEdit("edToAccount", "To Account No.", {.lookup = AccountLookup::Debtor, .nameEdit = "edToName",
                                                                       .clearPanel = true, .questionMark = true, .refocus = true});
        edFromAccount->setPlaceholderText(QStringLiteral("**Optional..."));
        edToAccount->setPlaceholderText(QStringLiteral("**Optional..."));
        chkOrderBy = addCheckBox("chkOrderBy", "Additional Ordering", "Receipt No");
    }

private:
    BrtComboBox *cmbBranch, *cmbXfers, *cmbDate, *cmbDetails;
    QLineEdit *edFromDate, *edToDate, *edFromAccount, *edToAccount;
    QCheckBox* chkOrderBy;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Extract() override {
        const bool posting = code(cmbDate) == QLatin1String("Y");
        QString sql = QStringLiteral(
                          "SELECT T0.TranDate AS Date, T0.DTODate, T0.DocNo AS ReceiptNo, T0.Account, T1.Name, T0.Reference, "
                          "T0.Details, CASE WHEN T0.DrCr = 'C' THEN T0.Discount ELSE T0.Discount * -1 END AS Discount, "
                          "CASE WHEN T0.DrCr = 'C' THEN T0.Amount ELSE T0.Amount * -1 END AS Amount, ") +
                      (posting ? QStringLiteral("T0.TranDate") : QStringLiteral("T0.DTODate")) + QStringLiteral(" AS Date, ") +
                      (code(cmbDetails) == QLatin1String("Y") ? QStringLiteral("1") : QStringLiteral("0")) +
                      QStringLiteral(" AS Det, T2.PaymentDate, T2.Notes FROM DEBTxan T0 WITH (NOLOCK) LEFT OUTER JOIN DEBMaster T1 "
                                     "WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account "
                                     "LEFT OUTER JOIN DOCHeader T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.Branch = T0.Branch AND "
                                     "T2.DocNo = T0.DocNo AND T2.TxTp = T0.TxTp WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.SourceBranch", "Branch");
        sql += sr_CodeRange("T0.Account", edFromAccount, edToAccount);
        const QString dateColumn = posting ? QStringLiteral("T0.DTODate") : QStringLiteral("T0.TranDate");
        sql += sr_DateRange(flow(), dateColumn, edFromDate, edToDate);
        line("Date Type", posting ? QStringLiteral("Create Date") : QStringLiteral("Transaction Date"));
        for (const auto& [xfers, types] : kTypes)
            if (code(cmbXfers) == QLatin1String(xfers)) sql += QStringLiteral(" AND T0.TxTp IN (") + QLatin1String(types) + QLatin1Char(')');
        if (code(cmbXfers) != QLatin1String("*ALL*"))
            line("Bank Transfers", code(cmbXfers) == QLatin1String("Y") ? QStringLiteral("Yes") : QStringLiteral("No"));
        sql += QStringLiteral(" ORDER BY ") + dateColumn + (chkOrderBy->isChecked() ? QStringLiteral(", T0.DocNo") : QString());
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR009)
