// "Reports : Global Trade Creditors ": each creditor per branch with its
// items, last count and stock-holding figures.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

// Builds one SELECT over the creditors and their stock items and hands it to the base form with
// UseSelect. The constructor sets up the combos whose codes Extract turns into SQL conditions;
// nothing but the widgets is kept between runs. The grouping gives one row per creditor and
// branch, so a supplier stocked in three branches prints three lines, each with its own item count
// and latest count date.
const ReportFormSpec kSpec{.code = "RST004",
                           .caption = "Reports : Global Trade Creditors ",
                           .memo = "Print a Report of Global Trade Creditors",
                           .title = "Global Trade Creditors Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria"}};

class TfrmRST004 : public TfrmReportBase {
public:
    TfrmRST004() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"A - Account Number", "N - Name "});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::EveryStockHeadOffice);
        cmbTrade = addCombo("cmbTrade", "Trade Accounts", {"*ALL* - All", "B - Trade", "C - Non-Trade"});
        cmbStatus = addCombo("cmbStatus", "Account Status", {"*ALL* - ALL", "O - Open", "C - Closed", "H - On Hold", "I  - In-Active"});
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "SysBuyer", "Y");
        cxSTKDay = addDateEdit("cxSTKDay", "Stock Date ");
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbTrade, *cmbStatus, *cmbBuyer;
    QLineEdit* cxSTKDay;

    bool Extract() override {
        // T3.ACCOUNT is null only when the left join finds no CRDBranchInfo row for the branch and
        // creditor, so PURCH tells whether that row exists.
        QString sql = QStringLiteral(
            "SELECT T1.ACCOUNT, T1.[NAME], T4.BRANCH, T4.BRNAME, MAX(T0.LASTCOUNTEDDATE) AS LASTCOUNTDATE, "
            "T1.STOCKTAKEDATE, T2.BUYERNAME, CASE WHEN T3.ACCOUNT IS NULL THEN 'No' ELSE 'Yes' END AS PURCH, "
            "COUNT(T0.STOCKCODE) AS ITEMS, T3.AVGSTKBULK, T3.AVGSTKREPLENISH FROM CRDMASTER T1 WITH (NOLOCK)");
        sql += QStringLiteral(" LEFT OUTER JOIN STKMASTER T0 WITH (NOLOCK) ON (T0.CO = T1.CO) AND (T0.SUPPLIER = T1.ACCOUNT)"
                              " LEFT OUTER JOIN SYSBRANCH T4 WITH (NOLOCK) ON (T4.CO = T0.CO) AND (T4.BRANCH = T0.BRANCH)");
        // Head-office buyers only; the branch's own information row.
        sql += QStringLiteral(" LEFT OUTER JOIN CrdBuyers T2 WITH (NOLOCK) ON (T2.CO = T1.CO) AND (T2.BUYERCODE = T1.BUYER) AND"
                              " (T2.BuyerType = 'H') LEFT OUTER JOIN CRDBranchInfo T3 WITH (NOLOCK) ON (T3.CO = T0.CO) AND"
                              " (T3.BRANCH = T0.BRANCH) AND (T3.ACCOUNT = T0.SUPPLIER)");
        // This test on T0 also drops creditors with no stock item, as the left join gives them a
        // null T0.CO.
        sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        // A null STOCKTYPE or STATUS fails NOT IN as well, so such items are not counted.
        sql += QStringLiteral(" AND T0.STOCKTYPE NOT IN ('P') AND T0.STATUS NOT IN ('X')");
        sql += crd_CreditorConditions(flow(), {code(cmbTrade), code(cmbStatus), cmbStatus->currentText(), code(cmbBuyer),
                                       cmbBuyer->currentText(), cxSTKDay->text()});
        // PURCH needs T3.ACCOUNT in the grouping, as SQL Server refuses a selected column that is
        // neither grouped nor aggregated. Any sequence code but N sorts by account; the branch
        // comes second in both orders.
        sql += QStringLiteral(" GROUP BY T4.BRANCH, T4.BRNAME, T1.ACCOUNT, T1.[NAME], T1.STOCKTAKEDATE, T2.BUYERNAME, "
                              "T3.AVGSTKBULK, T3.AVGSTKREPLENISH, T1.BUYER, T3.ACCOUNT ORDER BY ") +
               (code(cmbSortSeq) == QLatin1String("N") ? QStringLiteral("T1.NAME, T4.BRANCH")
                                                       : QStringLiteral("T1.ACCOUNT, T4.BRANCH"));
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST004)
