// "Current Till Status": every till as it stands now with what was picked
// up from it today (a till without a pick-up today is listed too).
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/CashupReports.h"

#include <QMetaObject>

namespace {

// Prints straight from one SELECT, without a work table: the till master supplies the current
// figures and the pick-ups of one day are summed beside them. OnShow sets that day, so it must run
// before Extract. After the report the form closes itself.
const ReportFormSpec kSpec{.code = "RPS035",
                           .caption = "Current Till Status",
                           .memo = "Print Current Till Status Report",
                           .title = "Current Till Status",
                           .confirm = "",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS035 : public TfrmReportBase {
public:
    TfrmRPS035() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginOpenOrAll);
        // All tills to start with, never a look-up's leftover return slot.
        cmbTill = addLoadedCombo("cmbTill", "Till no", "POSTILLMASTER", "All Tills");
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QString sCashUpDate;

    // The pick-up day is fixed when the form is shown, not when the report is printed.
    void OnShow() override { sCashUpDate = sg_GetDate(0); }
    bool Extract() override {
        const QString till = code(cmbTill);
        // Used twice, as the select list and as the GROUP BY, because SQL Server wants each plain
        // column of a grouped query in both. A column added here reaches both places.
        const QString head = QStringLiteral("T0.BRANCH, T0.DTODATE, T0.TILLNO, T0.NAME, T0.OPENFLOAT, T0.CLOSEFLOAT, T0.CASH, T0.CHEQUES, "
                                            "T0.CREDITCARDS, T0.VOUCHERS, T0.TRANSFERS, T0.TENDERAMOUNT1, T0.TENDERAMOUNT2, "
                                            "T0.TENDERAMOUNT3, T0.TENDERAMOUNT4");
        // Paired by position with cup_Tenders. The added 1 keeps the picked-up sum apart from the
        // till's own column: CASH is in the till, CASH1 was picked up.
        const char* sums[] = {"CASH1", "CHEQUES1", "CREDITCARDS1", "VOUCHERS1", "TRANSFERS1",
                              "TENDERAMOUNT11", "TENDERAMOUNT21", "TENDERAMOUNT31", "TENDERAMOUNT41"};
        // The alias is put into a copy, since replace changes its string in place and GROUP BY
        // does not accept an alias definition.
        QString sql = QStringLiteral("SELECT ") + QString(head).replace(QStringLiteral("T0.DTODATE"), QStringLiteral("T0.DTODATE AS CASHUPDATE"));
        for (int i = 0; i < 9; ++i) sql += QStringLiteral(", SUM(T1.") + cup_Tenders()[i] + QStringLiteral(") AS ") + QLatin1String(sums[i]);
        // The pick-up date belongs in the join condition. In the WHERE it would drop the tills
        // without a pick-up that day, which now stay with null sums.
        sql += QStringLiteral(" FROM POSTillMaster T0 WITH (NOLOCK) LEFT OUTER JOIN POSTillPickups T1 WITH (NOLOCK) ON T0.CO = T1.CO AND "
                              "T0.BRANCH = T1.BRANCH AND T0.TillNO = T1.TillNO AND T1.PICKUPDATE = ") +
               sg_Quoted(sCashUpDate) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.BRANCH = ") + sg_Quoted(sSourceBranch);
            line("Branch", cmbBranch);
        }
        if (till != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.TILLNO = ") + sg_Quoted(till);
            line("Till Number", cmbTill);
        }
        return UseSelect(sql + QStringLiteral(" GROUP BY ") + head + QStringLiteral(" ORDER BY T0.TILLNO, T0.BRANCH"));
    }
    // Back to the main window once the report has been shown.
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        // Queued, so the exit runs from the event loop after this call has returned, not while the
        // report's own calls are still on the stack.
        QMetaObject::invokeMethod(this, [this] { dxExitClick(); }, Qt::QueuedConnection);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS035)
