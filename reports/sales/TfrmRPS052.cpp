// "Reports : Production Item Summary": per stock item the boxes ordered and
// dispatched on the orders and quotations due in a period.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Adds up the boxes ordered and dispatched for each stock item over the orders and quotations due
// in a period. Extract starts from the stock master, joins the detail lines and their headers,
// then appends the branch, date, account and additional stock criteria before it closes the
// statement with grouping and sorting. UseSelect takes the finished text, so the database does all
// the adding up.
const ReportFormSpec kSpec{.code = "RPS052",
                           .caption = "Reports : Production Item Summary",
                           .memo = "Print a Production Item Summary Report",
                           .title = "Item Summary Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRPS052 : public TfrmReportBase {
public:
    TfrmRPS052() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"S - Stock Code", "D - Description"});
        addBranchCombo("Source Branch", {.firstEntry = "All Branches", .home = HomeBranch::Login});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Debtor, .clearPanel = true, .questionMark = true});
        addHint("lblAccount", "Blank For All Accounts");
    }

private:
    BrtComboBox* cmbSortSeq;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    bool Extract() override {
        // The joins are inner, so an item without a matching order line is left out and not shown
        // with zeros. The type is not filtered, so quotations count together with orders. The
        // alias T0 must stay on STKMaster, because kSpec names it for the additional criteria.
        QString sql = QStringLiteral("SELECT T0.StockCode, T0.LinkCode, T0.Description1, SUM(T1.NoOfBox) AS Qty, SUM(T1.DispatchBox) AS DQty "
                                     "FROM STKMaster T0 INNER JOIN ORDDetails T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                                     "T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode INNER JOIN ORDHeader T2 ON T2.CO = T1.CO "
                                     "AND T2.Branch = T1.Branch AND T2.TxTp = T1.TxTp AND T2.DocNo = T1.DocNo WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.Branch"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T2.DeliveryDate >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T2.DeliveryDate <= ") +
               sg_Quoted(edToDate->text());
        line("To Date", edToDate->text());
        line("From Date", edFromDate->text());
        const QString account = edAccount->text().trimmed();
        if (!account.isEmpty()) {
            sql += QStringLiteral(" AND T2.Account = ") + sg_Quoted(account);
            line("Account", account + QLatin1Char(' ') + AccountName(edAccount)->text().trimmed());
        }
        // The criteria are conditions and must come before GROUP BY. The branch is not a grouping
        // column: with all branches chosen, 10 boxes in one and 5 in another make one row of 15,
        // provided code, link code and description agree. Both sort columns are grouped ones, as
        // the statement needs.
        sql += criteriaSQL() + QStringLiteral(" GROUP BY T0.StockCode, T0.LinkCode, T0.Description1 ORDER BY ");
        return UseSelect(sql + (code(cmbSortSeq) == QLatin1String("D") ? QStringLiteral("T0.Description1") : QStringLiteral("T0.StockCode")));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS052)
