// "Purchasing : Re-Order Report": the items of the log-in branch that need
// ordering against their minimum and maximum levels and the sales of a
// period, selected by the database's re-order procedure.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QDate>

#include <cstdlib>

namespace {

const ReportFormSpec kSpec{.code = "RPU003",
                           .caption = "Purchasing : Re-Order Report",
                           .memo = "Re-Order Report based on Minimum/Maximum Levels\n"
                                   "This report will print all items that need to be ordered.",
                           .title = "Re-Order Report : Min/Max Levels",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Extract Complete...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T1"}};

class TfrmRPU003 : public TfrmReportBase {
public:
    TfrmRPU003() : TfrmReportBase(kSpec) {
        edMinPerc = addNumberEdit("edMinPerc", "Minimum Level Threshold");
        edFromDate = addDateEdit("edFromDate", "Sales Stats: From Date");
        edToDate = addDateEdit("edToDate", "Sales Stats : To Date");
    }

private:
    QLineEdit *edMinPerc, *edFromDate, *edToDate;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(-90));
        edToDate->setText(sg_GetDate(0));
    }
    bool Validate() override {
        // The procedure needs both dates; they may come in either order.
        for (QLineEdit* e : {edFromDate, edToDate})
            if (e->text().trimmed().isEmpty()) {
                ClearStatus();
                ShowStatus(QStringLiteral("Error"), e == edFromDate ? QStringLiteral("Enter the From Date")
                                                                    : QStringLiteral("Enter the TO Date"));
                e->setFocus();
                return false;
            }
        return true;
    }
    bool Extract() override {
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        const auto date = [](const QString& t) { return QDate::fromString(t, QStringLiteral("yyyy/MM/dd")); };
        const qint64 days = std::abs(date(from).daysTo(date(to)));
        const QString threshold = sg_SqlNumber(number(edMinPerc));
        line("From Date", from);
        line("To Date", to);
        line("Sales Stats Days", QString::number(days));
        line("Minimum Threshold", threshold + QStringLiteral(" %"));
        // The criteria go as the quoted condition the dialog built; the
        // procedure reads it as column conditions, never as text to run.
        const QString call = QStringLiteral("EXEC [dbo].[PUR_ReOrder_Report] ") +
                             QStringList{sg_Quoted(gCO), sg_Quoted(gBranch), sg_Quoted(from), sg_Quoted(to), sg_Quoted(threshold),
                                         sg_Quoted(criteriaSQL())}
                                 .join(QLatin1Char(','));
        if (!UseSelect(call)) return false;
        EndProgress();
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU003)
