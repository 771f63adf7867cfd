// "Creditors Reports : Delivery Strike Rate": per branch, supplier and order
// date, how much of the still-open order lines the supplier has delivered.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RPU008",
                           .caption = "Creditors Reports : Delivery Strike Rate",
                           .memo = "Supplier Delivery Strike Rate Report",
                           .title = "Creditor Reports : Delivery Strike Rate",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria"}};

// Validate guards the date range and Extract turns the filled-in controls into one grouped SELECT,
// which goes straight to UseSelect without a work table. The controls are created once in the
// constructor and their pointers are read by both methods.
class TfrmRPU008 : public TfrmReportBase {
public:
    TfrmRPU008() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edFromAccount = account("edFromAccount", "From Account.", "edFromName", "From Account Entered INVALID");
        edToAccount = account("edToAccount", "To Account.", "edToName", "TO Account Entered INVALID");
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockLockedY);
        // The buyer and the order maker restrict the orders as their captions say.
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "H");
        // Both lists are loaded from CRDBUYERS and differ in the last argument, H for buyers and O
        // for order makers. Extract compares the buyer with the supplier's record and the order
        // maker with the order header, so the two can be combined.
        cmbOrderMaker = addLoadedCombo("cmbOrderMaker", "Order Maker", "CRDBUYERS", "Order Makers", "O");
    }

private:
    QLineEdit *edFromDate, *edToDate, *edFromAccount, *edToAccount;
    BrtComboBox *cmbBranch, *cmbBuyer, *cmbOrderMaker;

    // Serves both account fields: the name decides which member the check will read. The check
    // keeps the address of that member, not its value, because the constructor assigns the member
    // only after this method has returned.
    QLineEdit* account(const char* name, const char* caption, const char* nameEdit, const char* invalid) {
        QLineEdit** edit = QLatin1String(name) == QLatin1String("edFromAccount") ? &edFromAccount : &edToAccount;
        return addAccountEdit(name, caption, {.lookup = AccountLookup::NameOnly, .nameEdit = nameEdit}, [this, edit, invalid] {
            if (edit == &edFromAccount) ClearStatus();
            // A blank account passes, since Extract then leaves that end of the range open. An
            // account counts as invalid when its lookup gives back blank text.
            if ((*edit)->text().trimmed().isEmpty() || !accountLookUp(*edit).trimmed().isEmpty()) return;
            ShowStatus(QStringLiteral("Error"), QLatin1String(invalid));
            (*edit)->setFocus();
        });
    }
    void OnShow() override { setMonthToDate(edFromDate, edToDate); }
    bool Validate() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        // The dates are compared as text, which matches calendar order only when the year comes
        // first and month and day are padded, as in 2024/02/09 before 2024/10/01. Equal dates
        // pass, and so does a range with either end blank.
        if (!from.isEmpty() && !to.isEmpty() && to < from)
            return refuse(edToDate, QStringLiteral("From Date Cannot be Later the TO Date "));
        return true;
    }
    bool Extract() override {
        const QString fromAccount = accountCriterion(edFromAccount), toAccount = accountCriterion(edToAccount);
        // The percentage is received over received plus outstanding: 30 received and 10
        // outstanding give 30 / 40 * 100 = 75 in decimal arithmetic. The CASE avoids a division by
        // zero when the sums cancel out. Order lines need a header, but a missing supplier or
        // branch record leaves just the names empty.
        QString sql = QStringLiteral(
                          "SELECT T1.BRANCH, T3.BRNAME, T1.ACCOUNT, T2.[NAME], T1.ORDERDATE, SUM(T0.RECVQTY) AS RECV, "
                          "SUM(T0.BALQTY) AS BALANCE, SUM((T0.RECVQTY)*T0.PRICEEXCL) AS RECVValue, "
                          "SUM((T0.BALQTY)*T0.PRICEEXCL) AS BALValue, CASE WHEN SUM(T0.RECVQTY)+SUM(T0.BALQTY) = 0 THEN 0 ELSE "
                          "(SUM(T0.RECVQTY)/(SUM(T0.RECVQTY)+SUM(T0.BALQTY))) * 100 END AS RECVPERC FROM PURORDDET T0 INNER JOIN "
                          "PURORDHDR T1 ON (T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND (T1.ORDERNO = T0.ORDERNO) LEFT OUTER "
                          "JOIN CRDMASTER T2 ON (T2.CO = T1.CO) AND (T2.ACCOUNT = T1.ACCOUNT) LEFT OUTER JOIN SYSBRANCH T3 ON "
                          "(T3.CO = T1.CO) AND (T3.BRANCH = T1.BRANCH) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        sql += dateConditions(QStringLiteral("T1.ORDERDATE"), QStringLiteral("T1.ORDERDATE"), edFromDate, edToDate);
        if (!fromAccount.isEmpty()) {
            sql += QStringLiteral(" AND T1.ACCOUNT >= ") + sg_Quoted(fromAccount);
            line("From Account", fromAccount);
        }
        if (!toAccount.isEmpty()) {
            sql += QStringLiteral(" AND T1.ACCOUNT <= ") + sg_Quoted(toAccount);
            line("To Account", toAccount);
        }
        // The code *ALL* means no condition at all. With a buyer chosen, orders whose supplier has
        // no CRDMASTER record drop out, because their T2.BUYER is NULL.
        if (code(cmbBuyer) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T2.BUYER = ") + sg_Quoted(code(cmbBuyer));
            line("Buyer", cmbBuyer);
        }
        if (code(cmbOrderMaker) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.BUYER = ") + sg_Quoted(code(cmbOrderMaker));
            line("Order Maker", cmbOrderMaker);
        }
        sql += QStringLiteral(" AND T0.BALQTY <> 0 GROUP BY T1.BRANCH, T3.BRNAME, T1.ACCOUNT, T2.[NAME], T1.ORDERDATE ORDER BY "
                              "T1.BRANCH, T3.BRNAME, T1.ACCOUNT, T2.[NAME], T1.ORDERDATE");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU008)
