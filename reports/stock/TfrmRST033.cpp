// "Reports : GRV / Supplier Return Summary": one line per goods-received
// voucher or supplier return of a date range with its supplier's name, by
// type, status and supplier.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"

namespace {

// Lists voucher headers from STKGrvHead for a date range, with the creditor's name joined in.
// OnShow presets the dates, ReadCriteria stores the account, Validate checks the range, and
// Extract turns the choices into conditions. Document type and status go through small tables that
// map a combo code to the stored value. AddCriteriaLines describes the same choices for the
// reader, so a new criterion has to be added both there and in Extract.
const ReportFormSpec kSpec{.code = "RST033",
                           .caption = "Reports : GRV / Supplier Return Summary",
                           .memo = "Print a GRV/Supplier Return Summary List",
                           .title = "GRV/Supplier Return Summary",
                           .waitMessage = "Please wait while report loads..."};

constexpr DateRangeTexts kDates{"Enter the Date Range Required", "Enter the Date Range Required",
                                "FROM-DATE Cannot be after the TO-DATE", true};
// Pairs each combo code with the stored TxTp. "A - All Documents" has no entry on purpose: with no
// match, Extract adds no condition and both types are listed.
const std::pair<const char*, const char*> kDocTypes[] = {{"G", "STKGRV"}, {"R", "STKRTD"}};
// Combo code first, stored GRVStatus second; the two differ, so U selects status O and A selects
// status C. B has no entry and therefore leaves the status open.
const std::pair<const char*, const char*> kStatuses[] = {{"U", "O"}, {"A", "C"}, {"X", "X"}};

class TfrmRST033 : public TfrmReportBase {
public:
    TfrmRST033() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbRepSeq = addCombo("cmbRepSeq", "Report Sequence", {"S - Supplier Account No.", "D - Document Number"});
        cmbDocType = addCombo("cmbDocType", "Document Type", {"G - GRVs [Stock Receipts]", "R - Supplier Returns", "A - All Documents"});
        cmbStatus = addCombo("cmbStatus", "Document Status",
                             {"B - All Documents", "U - UnAuthorised Documents", "A - Authorised Documents", "X - Parked Documents"});
        edAccount = addAccountEdit("edAccount", "Creditor Account.", {.lookup = AccountLookup::NameOnly, .nameCaption = "Creditor Name"});
    }

private:
    BrtComboBox *cmbBranch, *cmbRepSeq, *cmbDocType, *cmbStatus;
    QLineEdit *edFromDate, *edToDate, *edAccount;
    QString sAccount;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        cmbRepSeq->setFocus();
    }
    void ReadCriteria() override { sAccount = accountCriterion(edAccount); }
    bool Validate() override { return stk_CheckDateRange(*this, edFromDate, edToDate, kDates); }
    void AddCriteriaLines() override {
        line("Selected Branch", cmbBranch);
        line("Date Range", edFromDate->text() + QStringLiteral("  -  ") + edToDate->text());
        line("Report Sequence", cmbRepSeq);
        line("Document Type", cmbDocType);
        line("Document Status", cmbStatus);
        // The account line is left out when no account was chosen, just as Extract then leaves out
        // its account condition.
        if (!sAccount.isEmpty()) line("Selected Account", sAccount + QLatin1Char('/') + AccountName(edAccount)->text());
    }
    bool Extract() override {
        // The alias T1 given to the creditor join has to agree with T1.Name in the select list,
        // and T0 with the conditions below.
        QString sql = QStringLiteral("SELECT T0.*, T1.Name FROM STKGrvHead T0") +
                      stk_CreditorJoin(QStringLiteral("T1"), QStringLiteral("T0.CO"), QStringLiteral("T0.Account")) +
                      QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.Branch"));
        // The codes in the table differ from one another, so at most one condition is added.
        // Choosing R gives AND T0.TxTp = 'STKRTD'.
        for (const auto& [item, txTp] : kDocTypes)
            if (code(cmbDocType) == QLatin1String(item)) sql += QStringLiteral(" AND T0.TxTp = '%1'").arg(QLatin1String(txTp));
        for (const auto& [item, status] : kStatuses)
            if (code(cmbStatus) == QLatin1String(item)) sql += QStringLiteral(" AND T0.GRVStatus = '%1'").arg(QLatin1String(status));
        // Both limits are inclusive, so vouchers dated on the From Date or on the To Date are
        // listed.
        sql += QStringLiteral(" AND T0.GRVDate >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T0.GRVDate <= ") +
               sg_Quoted(edToDate->text());
        if (!sAccount.isEmpty()) sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(sAccount);
        // Any code other than D gives supplier order. Document type comes before number in both
        // orders, which keeps receipts and returns apart within each group.
        sql += code(cmbRepSeq) == QLatin1String("D") ? QStringLiteral(" ORDER BY T0.TxTp, T0.GRVNo")
                                                     : QStringLiteral(" ORDER BY T0.Account, T0.TxTp, T0.GRVNo");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST033)
