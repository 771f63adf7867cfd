// "Reports : Trade Creditors": each creditor with its buyer, stock-take day
// and the number of items it supplies.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST003",
                           .caption = "Reports : Trade Creditors",
                           .memo = "Print a Report of Trade Creditors",
                           .title = "Trade Creditors Report",
                           .confirm = "Begin Printing Report ?",
                           .criteria = {.item = "Additional Criteria"}};

// Extract builds one grouped query with creditors as its base, in three forms: one branch, every
// branch, or the global stock master. The chosen form decides which item table is joined and where
// the branch information comes from.
class TfrmRST003 : public TfrmReportBase {
public:
    TfrmRST003() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"A - Account Number", "N - Name "});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginWithGSM);
        cmbTrade = addCombo("cmbTrade", "Trade Accounts", {"*ALL* - All Accounts", "B - Trade Accounts Only", "C - Non-Trade Accounts Only"});
        cmbStatus = addCombo("cmbStatus", "Account Status",
                             {"*ALL* - All Accounts", "O - Accounts that are Open", "C - Accounts that are Closed",
                              "H - Accounts On Hold", "I  - In-Active Accounts"});
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "SysBuyer", "All Buyers");
        cxSTKDay = addDateEdit("cxSTKDay", "Last Counted Date");
        cmbStockType = addCombo("cmbStockType", "Stock Type", stk_StockTypeItems());
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbTrade, *cmbStatus, *cmbBuyer, *cmbStockType;
    QLineEdit* cxSTKDay;

    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Print Sequence", cmbSortSeq);
    }
    bool Extract() override {
        // This flag steers the select list, both joins, the WHERE clause and the grouping. T3 is
        // joined as a table only when it is true, so a T3 column outside the EXISTS subquery must
        // depend on it too. For every branch, a creditor with 3 item rows in one branch and 4 in
        // another shows 7 items.
        const bool single = sSourceBranch != QLatin1String("*ALL*") && sSourceBranch != QLatin1String("*GSM*");
        // For one branch, that branch's information row; for every branch,
        // one row per creditor (the per-branch figures do not add up, and a
        // row per branch would count the creditor's items once per branch).
        QString sql = QStringLiteral("SELECT T1.[Account], T1.[Name], T1.StockTakeDate, T2.BuyerName, ") +
                      (single ? QStringLiteral("T3.CountDay, T3.AvgStkBulk, COUNT(T0.StockCode) AS Items, "
                                               "CASE WHEN T3.Account IS NULL THEN 'NO' ELSE 'YES' END AS BranchInfo")
                              : QStringLiteral("NULL AS CountDay, NULL AS AvgStkBulk, COUNT(T0.StockCode) AS Items, "
                                               "CASE WHEN EXISTS (SELECT 1 FROM CRDBranchInfo T3 WITH (NOLOCK) WHERE T3.CO = T1.CO "
                                               "AND T3.Account = T1.Account) THEN 'YES' ELSE 'NO' END AS BranchInfo")) +
                      QStringLiteral(" FROM CRDMaster T1 WITH (NOLOCK)");
        // The global stock master belongs to no company.
        if (sSourceBranch == QLatin1String("*GSM*"))
            sql += QStringLiteral(" LEFT OUTER JOIN GSMMaster T0 WITH (NOLOCK) ON (T0.Supplier = T1.Account)");
        else
            sql += QStringLiteral(" LEFT OUTER JOIN STKMaster T0 WITH (NOLOCK) ON (T0.CO = T1.CO)") +
                   (single ? QStringLiteral(" AND (T0.Branch = ") + sg_Quoted(sSourceBranch) + QLatin1Char(')') : QString()) +
                   QStringLiteral(" AND (T0.Supplier = T1.Account)");
        // An outer join, so a creditor without a buyer, or with a code the buyer table does not
        // hold, stays in the report with an empty buyer name.
        sql += QStringLiteral(" LEFT OUTER JOIN SYSBuyer T2 WITH (NOLOCK) ON (T2.CO = T1.CO) AND (T2.BuyerCode = T1.Buyer)");
        // Also an outer join: a creditor without an information row for the branch is kept, and
        // its null T3.Account is what makes BranchInfo "NO".
        if (single)
            sql += QStringLiteral(" LEFT OUTER JOIN CRDBranchInfo T3 WITH (NOLOCK) ON (T3.CO = T1.CO) AND (T3.Branch = ") +
                   sg_Quoted(sSourceBranch) + QStringLiteral(") AND (T3.Account = T1.Account)");
        sql += QStringLiteral(" WHERE T1.CO = ") + sg_Quoted(gCO);
        if (single) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        // A null status does not pass NOT IN, so a creditor whose join found no item is left out
        // here. Each creditor printed therefore has at least one item with a status other than X
        // or D, and only such items are counted.
        sql += QStringLiteral(" AND T0.Status NOT IN ('X','D')");
        // The values are passed by position: trade code, status code and text, buyer code and
        // text, then the last counted date. The texts travel beside the codes, and the order must
        // stay as it is.
        sql += crd_CreditorConditions(flow(), {code(cmbTrade), code(cmbStatus), cmbStatus->currentText(), code(cmbBuyer),
                                               cmbBuyer->currentText(), cxSTKDay->text()});
        // Like the creditor conditions, this must come before the grouping. It narrows the items
        // counted, and a creditor with no item of the chosen type drops out.
        if (const QString type = code(cmbStockType); type != QLatin1String("*ALL*")) {
            sql += stk_StockTypeCondition(type);
            line("Item Type", cmbStockType);
        }
        // SQL Server accepts only grouped columns outside an aggregate, so each plain column
        // selected is listed. T1.CO is here for the EXISTS subquery and T3.Account for the
        // BranchInfo test, though neither is printed itself. Any sequence other than "N" sorts by
        // account.
        sql += QStringLiteral(" GROUP BY T1.CO, T1.[Account], T1.[Name], T1.StockTakeDate, T2.BuyerName") +
               (single ? QStringLiteral(", T3.CountDay, T3.AvgStkBulk, T3.Account") : QString()) + QStringLiteral(" ORDER BY ") +
               (code(cmbSortSeq) == QLatin1String("N") ? QStringLiteral("T1.[Name]") : QStringLiteral("T1.Account"));
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST003)
