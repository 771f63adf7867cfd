// "Reports : Order Cycles": each supplier's order and delivery calendars,
// stock-take and count days at a branch, with the number of its items.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/purchasing/OrderCycles.h"

namespace {

const ReportFormSpec kSpec{.code = "RPU006",
                           .caption = "Reports : Order Cycles",
                           .memo = "Print a Report of Order Cycles Excluding Non-Trade Accounts",
                           .title = "Order Cycles Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T1"}};

class TfrmRPU006 : public PurCycleForm {
public:
    TfrmRPU006() : PurCycleForm(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        cmbOrderMaker = addLoadedCombo("cmbOrderMaker", "Order Maker", "CRDBUYERS", "Order Makers", "O");
        cmbSequence = addCombo("cmbSequence", "Sequence", {"A - Account", "N - Name"});
        edCycleDay = addNumberEdit("edCycleDay", "Cycle Day");
        addHint("lblCycleDay", "0 = All Cycles");
        edStkDay = addNumberEdit("edStkDay", "Stock Take Day");
        addHint("lblStkDay", "0 = All Days");
        edDate = addDateEdit("edDate", "Last Count Date");
        addHint("lblDate", "Blank for All ");
    }

private:
    BrtComboBox *cmbBranch, *cmbOrderMaker, *cmbSequence;
    QLineEdit *edStkDay, *edDate;

    bool Validate() override {
        return validCycleDay();
    }
    bool Extract() override {
        // The additional criteria keep the suppliers with items of the
        // selection, and count only those items.
        const QString items = QStringLiteral("FROM STKMASTER T1 WHERE T1.CO = ") + sg_Quoted(gCO) +
                              QStringLiteral(" AND T1.BRANCH = ") + sg_Quoted(gStockBranch) +
                              QStringLiteral(" AND T1.SUPPLIER = T0.ACCOUNT") + criteriaSQL();
        QString sql = QStringLiteral("SELECT T0.ACCOUNT, T1.[NAME], T1.STOCKTAKEDATE, T0.CountDay, T0.AvgStkBulk, T0.OrderCalender, "
                                     "T0.DeliveryCalender, (SELECT COUNT(T1.STOCKCODE) ") +
                      items +
                      QStringLiteral(") AS ItemCount FROM CRDBranchInfo T0 LEFT OUTER JOIN CRDMASTER T1 ON (T1.CO = T0.CO) AND "
                                     "(T1.ACCOUNT = T0.ACCOUNT) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        sql += cycleConditions(cmbOrderMaker, QStringLiteral("T0.BUYER"), QStringLiteral("Order Maker"), QStringLiteral("T0.OrderCalender"), "=", "Y");
        if (number(edStkDay) > 0) {
            sql += QStringLiteral(" AND T0.AvgStkBulk = ") + sg_SqlNumber(number(edStkDay));
            line("Stock Day", sg_SqlNumber(number(edStkDay)));
        }
        if (!edDate->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND T0.CountDay = ") + sg_Quoted(edDate->text().trimmed());
            line("Count Day", edDate->text().trimmed());
        }
        if (Criteria().selected) sql += QStringLiteral(" AND EXISTS (SELECT 1 ") + items + QLatin1Char(')');
        sql += code(cmbSequence) == QLatin1String("N") ? QStringLiteral(" ORDER BY T1.[NAME], T0.ACCOUNT, T0.BRANCH")
                                                        : QStringLiteral(" ORDER BY T0.ACCOUNT, T0.BRANCH");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU006)
