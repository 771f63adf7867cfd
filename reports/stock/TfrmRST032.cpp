// "Reports : Deal Sheet History": the goods-received vouchers of a branch,
// optionally of one supplier, of suppliers with a running deal sheet, or
// with items the stock master does not know.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"

namespace {

// Selects goods-received voucher headers with the creditor's name and passes the finished
// statement to UseSelect. ReadCriteria stores the account in sAccount; Extract reads that member
// and the two combos, and appends one condition for each choice made. The conditions are joined by
// AND, so a voucher has to meet all of those that are switched on. Both optional filters are
// EXISTS tests on other tables, which keeps the result at header level.
const ReportFormSpec kSpec{.code = "RST032",
                           .caption = "Reports : Deal Sheet History",
                           .memo = "Print a Deal Sheet History Report",
                           .title = "Deal Sheet History",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria"}};

class TfrmRST032 : public TfrmReportBase {
public:
    TfrmRST032() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromAccount = addAccountEdit("edFromAccount", "Creditor Account",
                                       {.lookup = AccountLookup::NameOnly, .nameEdit = "edFromName", .nameCaption = "Creditor Name"});
        // Extract tests only for the code Y, so N and the blank item both leave the filter off.
        // The same holds for the next combo.
        cmbDealsOnly = addCombo("cmbDealsOnly", "Deals Only", {"N - No", "Y - Yes", " "});
        cmbItemsNotFound = addCombo("cmbItemsNotFound", "Items Not Found", {"N - No", "Y - Yes", " "});
    }

private:
    BrtComboBox *cmbBranch, *cmbDealsOnly, *cmbItemsNotFound;
    QLineEdit* edFromAccount;
    QString sAccount;

    void ReadCriteria() override { sAccount = accountCriterion(edFromAccount); }
    bool Extract() override {
        QString sql = QStringLiteral("SELECT T0.*, T1.NAME FROM STKGRVHEAD T0") +
                      stk_CreditorJoin(QStringLiteral("T1"), QStringLiteral("T0.CO"), QStringLiteral("T0.ACCOUNT")) +
                      QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        if (!sAccount.isEmpty()) {
            sql += QStringLiteral(" AND T0.ACCOUNT = ") + sg_Quoted(sAccount);
            line("Creditor", sAccount + QLatin1Char('/') + AccountName(edFromAccount)->text());
        }
        // A deal sheet of the voucher's branch, or of the creditors' own
        // branch (deals made for every branch), running on the voucher's date.
        if (code(cmbDealsOnly) == QLatin1String("Y")) {
            // EXISTS, not a join, so a voucher covered by two deals is still listed once. Both
            // ends of the deal count: a deal from 1 to 31 March covers a voucher dated 31 March,
            // but not one dated 1 April.
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STKDEALHDR D WHERE D.Co = T0.CO AND D.ACCOUNT = T0.ACCOUNT AND "
                                  "D.BRANCH IN (T0.BRANCH, ") +
                   sg_Quoted(gCreditorBranch) +
                   QStringLiteral(") AND D.FROMDATE <= T0.GRVDATE AND D.TODATE >= T0.GRVDATE)");
            line("Deals Only", "Yes");
        }
        if (code(cmbItemsNotFound) == QLatin1String("Y")) {
            // One unmatched line is enough to list the voucher, and a voucher without lines never
            // qualifies. The link code is part of the match, so a known stock code with a
            // different link code counts as not found.
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STKGRVDETL L WHERE L.CO = T0.CO AND L.BRANCH = T0.BRANCH AND "
                                  "L.GRVNO = T0.GRVNO AND NOT EXISTS (SELECT 1 FROM STKMASTER M WHERE M.CO = L.CO AND "
                                  "M.BRANCH = L.BRANCH AND M.STOCKCODE = L.STOCKCODE AND M.LINKCODE = L.LINKCODE))");
            line("Items Not Found", "Yes");
        }
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST032)
