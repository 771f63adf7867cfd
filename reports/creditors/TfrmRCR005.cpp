// "Creditor Reports : Creditors Diary": the follow-ups kept against the
// creditors of the creditor-share branch, by entry date or by due date.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QRadioButton>

namespace {

const std::pair<const char*, const char*> kOrder[] = {{"A", " ORDER BY T0.ACCOUNT "},
                                                      {"N", " ORDER BY T1.NAME "},
                                                      {"E", " ORDER BY T0.DiaryDate "},
                                                      {"D", " ORDER BY T0.DueDate "}};

class TfrmRCR005 : public TfrmReportBase {
public:
    TfrmRCR005()
        : TfrmReportBase(crd_FormSpec("RCR005", {.memo = "Print a Report of the Creditors Diary",
                                                 .title = "Creditors Diary",
                                                 .waitMessage = ""})) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence",
                              {"A - Account Number", "N - Name ", "E - Entry Date Sequence", "D - Due Date Sequence"});
        cmbCompleted = addCombo("cmbCompleted", "Select Entry Type",
                                {"A - All Entries", "O - Outstanding Only", "C - Completed Only"});
        cmbPrintNotes = addCombo("cmbPrintNotes", "Print Notes", {"Y - Yes", "N - No"});
        std::vector<QRadioButton*> radios;
        QWidget* group = crd_RadioGroup(this, "[ Date Type Selection ]",
                                        {{"rdbEntryDate", "Entry Date"}, {"rdbDueDate", "Due Date"}}, radios);
        rdbEntryDate = radios[0];
        rdbDueDate = radios[1];
        addField(QString(), group, {rdbEntryDate, rdbDueDate});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
    }

private:
    BrtComboBox *cmbSortSeq, *cmbCompleted, *cmbPrintNotes;
    QRadioButton *rdbEntryDate, *rdbDueDate;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        rdbDueDate->setChecked(true);
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }
    bool Extract() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        const bool entry = rdbEntryDate->isChecked();
        line("Selected Dates", (entry ? QStringLiteral("ENTRY DATES - ") : QStringLiteral("DUE DATES - ")) + from +
                                   QStringLiteral(" - ") + to);
        QString sql = QStringLiteral(" SELECT T0.*, T1.NAME,") +
                      sg_Quoted(code(cmbPrintNotes) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N")) +
                      QStringLiteral(" As PrtDetails  FROM CRDDiary T0 LEFT OUTER JOIN CRDMaster T1 ON T0.CO = T1.CO AND "
                                     "T0.Branch = T1.Branch AND T0.Account = T1.Account  WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gCreditorBranch);
        const QString column = entry ? QStringLiteral("T0.DiaryDate") : QStringLiteral("T0.DueDate");
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + sg_Quoted(from) + QStringLiteral(" AND ") + column +
               QStringLiteral(" <= ") + sg_Quoted(to);
        const QString type = code(cmbCompleted);
        if (type == QLatin1String("O")) {
            sql += QStringLiteral(" AND T0.CompletedDate = ''");
            line("Selected Entries", "Open Entries");
        } else if (type == QLatin1String("C")) {
            sql += QStringLiteral(" AND T0.CompletedDate > ''");
            line("Selected Entries", "Completed Entries");
        } else {
            line("Selected Entries", "ALL Entries");
        }
        for (const auto& [seq, order] : kOrder)
            if (code(cmbSortSeq) == QLatin1String(seq)) sql += QLatin1String(order);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR005)
