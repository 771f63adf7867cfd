// "Reports : Buyers Deal Sheet check": each supplier with its deal sheets in
// a date range, "NO DEALS PRESENT" for a supplier without one, optionally
// for one buyer.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"


namespace {

const ReportFormSpec kSpec{.code = "RST031",
                           .caption = "Reports : Buyers Deal Sheet check",
                           .memo = "Print a Deal Sheet Check Report",
                           .title = "Buyers Deal Sheet Check",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria"}};

class TfrmRST031 : public TfrmReportBase {
public:
    TfrmRST031() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "B");
    }

private:
    BrtComboBox *cmbBranch, *cmbBuyer;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
    }
    bool Extract() override {
        // Every creditor once with each of its deal sheets of the branch
        // and range, or once as "NO DEALS PRESENT": the deal conditions
        // belong to the join, so they never drop a creditor.
        QString deals;
        if (sSourceBranch != QLatin1String("*ALL*")) {
            deals += QStringLiteral(" AND (T0.BRANCH = ") + sg_Quoted(sSourceBranch) + QLatin1Char(')');
            line("Branch", cmbBranch);
        }
        deals += dateConditions("T0.FROMDATE", "T0.TODATE", edFromDate, edToDate);
        QString sql = QStringLiteral(
                          "SELECT T1.ACCOUNT, T1.[NAME], ISNULL(T0.DEALNO, '0') AS DEALNO, ISNULL(T0.[DESCRIPTION], 'NO DEALS "
                          "PRESENT') AS DESCRIPTION, ISNULL(T0.FROMDATE, '    /  /  ') AS FROMDATE, ISNULL(T0.TODATE, "
                          "'    /  /  ') AS TODATE, T2.BUYERNAME FROM CRDMASTER T1 LEFT OUTER JOIN STKDEALHDR T0 ON "
                          "(T1.CO = T0.Co) AND (T1.ACCOUNT = T0.ACCOUNT)") +
                      deals +
                      QStringLiteral(" LEFT OUTER JOIN CRDBUYERS T2 ON (T2.CO = T1.CO) AND (T2.BUYERCODE = T1.BUYER) AND "
                                     "(T2.BuyerType = 'H') WHERE T1.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T1.BRANCH = ") + sg_Quoted(gCreditorBranch);
        if (const QString buyer = code(cmbBuyer); !buyer.isEmpty() && buyer != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.BUYER = ") + sg_Quoted(buyer);
            line("Buyer", cmbBuyer);
        }
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST031)
