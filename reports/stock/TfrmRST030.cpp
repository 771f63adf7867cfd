// "Reports : Deal Sheet check": the supplier deal sheets that run within a
// date range, for a range of suppliers, with each supplier's buyer.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"


namespace {

// Builds one SELECT of deal sheet headers from the criteria on the form and hands it to UseSelect.
// Extract adds the branch, date and account conditions to a fixed WHERE, then the chosen order. It
// depends on ReadCriteria having stored the two account limits.
const ReportFormSpec kSpec{.code = "RST030",
                           .caption = "Reports : Deal Sheet check",
                           .memo = "Print a Deal Sheet Check Report",
                           .title = "Deal Sheet Check",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria"}};

// The letters must match the leading letters of the Sequence combo. The columns use the aliases of
// the query in Extract, so T1.BUYER needs the creditor join there.
const std::pair<const char*, const char*> kOrder[] = {{"A", "T0.ACCOUNT"}, {"N", "T0.[NAME]"}, {"B", "T1.BUYER"}};

class TfrmRST030 : public TfrmReportBase {
public:
    TfrmRST030() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edFromAccount = addAccountEdit("edFromAccount", "From Account.",
                                       {.lookup = AccountLookup::NameOnly, .nameEdit = "edFromName", .nameCaption = "From Acc.Name"});
        edToAccount = addAccountEdit("edToAccount", "To Account.",
                                     {.lookup = AccountLookup::NameOnly, .nameEdit = "edToName", .nameCaption = "To Acc.Name"});
        cmbSequence = addCombo("cmbSequence", "Sequence", {"A - Account Number", "N - Account Name", "B - Buyer"});
    }

private:
    BrtComboBox *cmbBranch, *cmbSequence;
    QLineEdit *edFromDate, *edToDate, *edFromAccount, *edToAccount;
    QString sFromAccount, sToAccount;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
    }
    void ReadCriteria() override {
        // An account left empty means no limit on that side, as Extract tests each one separately.
        sFromAccount = accountCriterion(edFromAccount);
        sToAccount = accountCriterion(edToAccount);
    }
    // An empty To Date counts as the earliest date.
    bool Validate() override { return stk_CheckToNotBeforeFrom(*this, edFromDate, edToDate, true); }
    bool Extract() override {
        // The creditor join must come before the buyer join, which uses T1.BUYER. The buyer type
        // is tested inside the outer join, so a deal sheet without a matching buyer is still
        // listed, with no buyer name. The company condition opens the WHERE, so that later
        // conditions can start with AND.
        QString sql = QStringLiteral("SELECT T0.ACCOUNT, T0.[NAME], T0.DEALNO, T0.[DESCRIPTION], T0.FROMDATE, T0.TODATE, "
                                     "T2.BUYERNAME FROM STKDEALHDR T0") +
                      stk_CreditorJoin(QStringLiteral("T1"), QStringLiteral("T0.Co"), QStringLiteral("T0.ACCOUNT")) +
                      QStringLiteral(" LEFT OUTER JOIN CRDBUYERS T2 ON (T2.CO = T0.Co) AND (T2.BUYERCODE = T1.BUYER) AND "
                                     "(T2.BuyerType = 'H') WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        // With both dates, only deal sheets wholly inside the range.
        sql += dateConditions("T0.FROMDATE", "T0.TODATE", edFromDate, edToDate);
        // Either limit works alone: with only a From Account of C100, accounts from C100 upwards
        // are read with no upper end. A limit is added to the criteria lines only when it is used.
        if (!sFromAccount.isEmpty()) {
            sql += QStringLiteral(" AND T0.ACCOUNT >= ") + sg_Quoted(sFromAccount);
            line("From Account", sFromAccount);
        }
        if (!sToAccount.isEmpty()) {
            sql += QStringLiteral(" AND T0.ACCOUNT <= ") + sg_Quoted(sToAccount);
            line("To Account", sToAccount);
        }
        // Has to come last, since no condition may follow an ORDER BY. The letters differ, so at
        // most one entry matches: N gives ORDER BY T0.[NAME].
        for (const auto& [seq, column] : kOrder)
            if (code(cmbSequence) == QLatin1String(seq)) sql += QStringLiteral(" ORDER BY ") + QLatin1String(column);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST030)
