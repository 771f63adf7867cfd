// What the report forms tell the user around a run: the message in status
// panel 1 while the report runs (the form's own, or what its extraction
// showed last), the error of a failed read under the table and routine that
// failed, the row counter with its total, and a run that found nothing,
// which says so.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// A report of the test's own: the branches of the company, or none; its
// extraction shows a message of its own when given one.
struct RunCase {
    const char* waitMessage;
    const char* waitKind;
    const char* ownMessage;  // shown by the extraction ("" none)
    bool rows;
};

ReportFormSpec runSpec(const RunCase& c) {
    return ReportFormSpec{.code = "TST020",
                          .caption = "Reports : Messages",
                          .title = "Messages Report",
                          .confirm = "",
                          .waitMessage = c.waitMessage,
                          .waitKind = c.waitKind};
}

class RunForm : public TfrmReportBase {
public:
    explicit RunForm(const RunCase& c) : TfrmReportBase(runSpec(c)), case_(c) {}
    bool grid = false;
    void ShowGrid(const std::shared_ptr<const brt::db::ResultSet>& rows) override { gridRows = rows ? rows->rowCount() : -1; }
    int gridRows = -2;

private:
    RunCase case_;
    bool Extract() override {
        if (*case_.ownMessage) ShowStatus(QStringLiteral("Info"), QLatin1String(case_.ownMessage));
        plan().grid = grid;
        return UseSelect(QStringLiteral("SELECT Branch FROM SysBranch WHERE CO = '01'") + (case_.rows ? "" : " AND Branch = 'ZZ'"));
    }
};

class FormMessages : public ReportFormTest {};

TEST_F(FormMessages, ThePanelWhileTheReportRunsAndAfterIt) {
    const struct {
        RunCase run;
        const char* during;
        const char* after;
    } cases[] = {
        {{"Please wait while report loads...", "Info", "Extracting Data.....", true}, "Info:Please wait while report loads...", "(title)"},
        {{"Extracting Information", "Warn", "", true}, "Warn:Extracting Information", "(title)"},
        // Without a message of its own the extraction's last one stays.
        {{"", "Info", "Printing Report.....", true}, "Info:Printing Report.....", "(title)"},
        {{"", "Info", "", true}, "(title)", "(title)"},
        // A report with nothing in it says so once the viewer closes.
        {{"Please wait while report loads...", "Info", "", false}, "Info:Please wait while report loads...",
         "Error:NO Data Found for Selection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("wait \"") + c.run.waitMessage + "\", own \"" + c.run.ownMessage + "\"");
        RunForm form(c.run);
        form.FormShow();
        sg_ResetStatusMessages();
        ASSERT_TRUE(print(form));
        EXPECT_EQ(panelAtRun, c.during);
        EXPECT_EQ(panel(form), c.after);
    }
}

TEST_F(FormMessages, AnEmptyGridSaysSoAndAGridThatCannotBeReadNamesItsWorkTable) {
    RunForm empty({"", "Info", "", false});
    empty.grid = true;
    empty.FormShow();
    ASSERT_TRUE(empty.dxPrintClick());
    EXPECT_EQ(empty.gridRows, 0);
    EXPECT_EQ(panel(empty), "Error:NO Data Found for Selection");

    struct Unreadable : RunForm {
        Unreadable() : RunForm({"", "Info", "", true}) {}
        bool Extract() override {
            plan().grid = true;
            return UseSelect(QStringLiteral("SELECT * FROM ##tmp_TST020_77"));
        }
    } form;
    form.FormShow();
    sg_RecordedErrors().clear();
    EXPECT_FALSE(form.dxPrintClick());
    EXPECT_EQ(form.gridRows, -2) << "a grid was shown from a table that could not be read";
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    const ErrorDialogData& e = sg_RecordedErrors().front();
    EXPECT_EQ(e.xErrorNo, "999999");
    EXPECT_TRUE(e.xMessage.contains("SQL Error on Temp Table: #TST020 :-\r")) << e.xMessage.toStdString();
    EXPECT_EQ(e.xRoutine, "BuildGrid");
}

TEST_F(FormMessages, VoucherListShowsItsPrintingMessageWhileItPrints) {
    logIn("HO");
    auto form = open("RPS024");
    form->Edit("edFromDate")->setText("2024/03/03");
    form->Edit("edToDate")->setText("2024/03/05");
    ASSERT_TRUE(print(*form)) << sg_StatusMessage(1).text.toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_EQ(panelAtRun, "Info:Printing Report.....");
    EXPECT_EQ(panel(*form), "(title)");
}

TEST_F(FormMessages, AgeAnalysisCountsItsAccountsOfTheirTotalAndNamesAFailedLastPaymentRead) {
    logIn("HO");
    auto form = open("RDR012");
    const QString branch = sg_GetCode(form->Combo("cmbBranch")->currentText());
    const int accounts = company("SELECT COUNT(*) FROM DEBMaster T0 INNER JOIN DEBBalance T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch "
                                 "AND T1.Account = T0.Account WHERE T0.CO = '01' AND T1.AP = '113'" +
                                 (branch == "*ALL*" ? QString() : " AND T0.Branch = '" + branch + "'"))
                             .value(0, 0)
                             .toInt();
    ASSERT_GT(accounts, 0);
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(form->lblCnt()->text(), QStringLiteral("Processing : %1/%1").arg(accounts));

    company("DROP TABLE DEBTxan");
    sg_RecordedErrors().clear();
    runs = 0;
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(runs, 0) << "the analysis printed without its last payments";
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    const ErrorDialogData& e = sg_RecordedErrors().front();
    EXPECT_EQ(e.xErrorNo, "999999");
    EXPECT_TRUE(e.xMessage.contains("SQL Error on Table: DEBTxan :-\r")) << e.xMessage.toStdString();
    EXPECT_EQ(e.xRoutine, "Get_LastPayment");
    EXPECT_EQ(e.xPrgName, "RDR012");
}

// Runs that find nothing say so in the reports' words, whether they stop
// (the payments by branch, the archived day-end status) or print an empty
// report (the overs and unders by till).
TEST_F(FormMessages, EveryRunThatFindsNothingSaysSo) {
    const struct {
        const char* form;
        const char* from;  // the date edits set, "" the form's own
        const char* to;
        bool reportRuns;
    } cases[] = {
        {"RCR018", "2030/01/01", "2030/01/31", false},
        {"RPS034", "2030/01/01", "", false},
        {"RPS056", "2030/01/01", "2030/01/01", true},
    };
    logIn("HO");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto form = open(c.form);
        if (QLineEdit* from = form->Edit(form->Edit("edCashUpDate") ? "edCashUpDate" : "edFromDate")) from->setText(c.from);
        if (*c.to) form->Edit("edToDate")->setText(c.to);
        sg_ResetStatusMessages();
        sg_RecordedErrors().clear();
        runs = 0;
        print(*form);
        EXPECT_EQ(runs > 0, c.reportRuns);
        EXPECT_EQ(panel(*form), "Error:NO Data Found for Selection");
        EXPECT_TRUE(sg_RecordedErrors().isEmpty());
    }
}

}  // namespace
