// "Reports : Free Stock From GRV": the goods-received lines with free stock
// ordered or received (or with none), with the difference between the two.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Lists goods-received detail lines by their free quantities, received and ordered, with the
// received minus ordered difference worked out in the SELECT. Extract starts from the company and
// branch, then adds the free-stock choice, the dates and the additional stock criteria, and closes
// with the sort order. The alias T0 named in the criteria settings has to stay the alias of
// STKMASTER in that statement.
const ReportFormSpec kSpec{.code = "RST034",
                           .caption = "Reports : Free Stock From GRV",
                           .memo = "Print a Free Stock From GRV List",
                           .title = "Free Stock From GRV",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"},
                           .enter = {.stays = "cxDateFrom cxDateTo"}};

class TfrmRST034 : public TfrmReportBase {
public:
    TfrmRST034() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cxDateFrom = addDateEdit("cxDateFrom", "From Date");
        cxDateTo = addDateEdit("cxDateTo", "To Date");
        cmbRecieved = addCombo("cmbRecieved", "Already Received", {"Y - Yes", "N - NO"});
    }

private:
    BrtComboBox *cmbBranch, *cmbRecieved;
    QLineEdit *cxDateFrom, *cxDateTo;

    void OnShow() override { setMonthToDate(cxDateFrom, cxDateTo); }
    bool Extract() override {
        // The outer joins keep a line whose creditor, branch or stock master row is missing; its
        // names are then null. DIFF is negative when less came than was ordered: 3 received
        // against 5 ordered gives -2.
        QString sql = QStringLiteral(
            "SELECT T1.BRANCH, T3.BRNAME, T1.ACCOUNT, T1.GRVNO, T1.GRVDATE, T1.STOCKCODE, T1.LINKCODE, T0.DESCRIPTION1, "
            "T1.RECVFREEQTY, T1.ORDERFREEQTY, T2.[NAME], (T1.RECVFREEQTY - T1.ORDERFREEQTY) AS DIFF FROM STKGRVDETL T1 "
            "LEFT OUTER JOIN CRDMASTER T2 ON (T2.CO = T1.CO) AND (T2.ACCOUNT = T1.ACCOUNT) "
            "LEFT OUTER JOIN SYSBRANCH T3 ON (T3.CO = T1.CO) AND (T3.BRANCH = T1.BRANCH) "
            "LEFT OUTER JOIN STKMASTER T0 ON (T0.CO = T1.CO) AND (T0.BRANCH = T1.BRANCH) AND (T0.STOCKCODE = T1.STOCKCODE) "
            "AND (T0.LINKCODE = T1.LINKCODE) WHERE T1.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T1.BRANCH"), QStringLiteral("Branch"));
        // Y needs only one of the two quantities to be non-zero, so a line with 5 ordered and 0
        // received is listed under Y. Any other code lists the lines where both are zero.
        sql += code(cmbRecieved) == QLatin1String("Y") ? QStringLiteral(" AND (T1.RECVFREEQTY <> 0 OR T1.ORDERFREEQTY <> 0)")
                                                       : QStringLiteral(" AND (T1.RECVFREEQTY = 0 AND T1.ORDERFREEQTY = 0)");
        sql += dateConditions(QStringLiteral("T1.GRVDATE"), QStringLiteral("T1.GRVDATE"), cxDateFrom, cxDateTo);
        // The criteria have to go in before ORDER BY, as they extend the WHERE clause.
        sql += criteriaSQL();
        return UseSelect(sql + QStringLiteral(" ORDER BY T1.BRANCH, T1.ACCOUNT, T1.GRVNO"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST034)
