// The report form base on the demo, through a small form of the test's own
// and the registered stock forms: keys, status bar, toolbar flags, closing
// while a run lasts, branch conventions, the work-table and procedure paths.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/ProcedureRegistry.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/SysReport.h"
#include "support/PlatformFixture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

// The code reaches the work table's name and status panel 0, the title panel 1. The alias T0 is
// what the criteria dialog is asked to use in its conditions.
const ReportFormSpec kSpec{.code = "TST001",
                           .caption = "Reports : Test",
                           .memo = "Print a test",
                           .title = "Test Report",
                           .waitMessage = "Loading...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::StockAll, .alias = "T0"}};

// A work-table member: one row per stock item of the branch, written in
// batches.
class TestForm : public TfrmReportBase {
public:
    TestForm() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbWH = addWarehouseCombo("WareHouse");
    }
    BrtComboBox *cmbBranch, *cmbWH;
    // Multiplies the rows written, so a test can choose whether a run fits in one batch or needs
    // several.
    int copies = 1;
    // The highest number of statements seen waiting in batch 1 after a row was added.
    int largestBatch = 0;
    // Hooks that let a test act in the middle of a run; this one is called before the work table
    // exists.
    std::function<void()> duringExtract;
    std::function<void()> duringFill;  // after the first row went into the batch
    // The order is fixed: create the table, queue one insert for each row, then let EndWorkTable
    // finish and set the report's query. Returning false at any step gives up the run.
    bool Extract() override {
        // An empty std::function throws when called, so the hook is tested first.
        if (duringExtract) duringExtract();
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"Copy", "I", 0}})) return false;
        // All items are read before the first insert, which makes the row count known for the
        // progress total.
        const auto rs = gData.Brantel.Execute("SELECT StockCode FROM STKMaster WHERE CO = '01' AND Branch = " + sg_Quoted(sSourceBranch));
        StartProgress();
        int n = 0;
        for (int c = 0; c < copies; ++c)
            for (int r = 0; r < rs.rowCount(); ++r) {
                // n runs on across the copies from 1 to the full total, so 30 copies of 44 items
                // end at 1320.
                StepProgress(++n, rs.rowCount() * copies);
                if (!AddWorkRow("INSERT INTO " + sTempFileName + " (StockCode, Copy) VALUES (" +
                                sg_Quoted(rs.value(r, 0).toString()) + ", " + sg_SqlNumber(c) + ")"))
                    return false;
                // Measured after each add. The thousandth add runs the batch and empties it, so
                // the largest size seen here is 999.
                largestBatch = std::max(largestBatch, int(sg_SQLBatch(1).size()));
                // Called once in the whole run, when the first row has been queued and the rest
                // are still to come.
                if (n == 1 && duringFill) duringFill();
            }
        EndProgress();
        // The text is appended to the SELECT over the work table, which gives the printed rows
        // their order.
        return EndWorkTable(" ORDER BY StockCode");
    }
};

const ReportFormSpec kOtherSpec{.code = "TST002", .caption = "Reports : Other Test", .memo = "Print another test",
                                .title = "Other Test Report"};

// A second form with a work table of its own.
class OtherForm : public TfrmReportBase {
public:
    OtherForm() : TfrmReportBase(kOtherSpec) {}
    // The smallest complete run: one row, no progress and no order. It prints only if it has a
    // work table of its own.
    bool Extract() override {
        if (!BeginWorkTable({{"Code", "C", 10}})) return false;
        if (!AddWorkRow("INSERT INTO " + sTempFileName + " (Code) VALUES ('X')")) return false;
        return EndWorkTable();
    }
};

class ReportBase : public ReportFormTest {};

// Covers a whole run: the table's name, the batches, the final query, the progress display and the
// removal of the table.
TEST_F(ReportBase, WorkTablePathWritesInBatchesOfAThousandAndDropsTheTable) {
    TestForm form;
    // Called directly instead of showing the window; the work table's name is set once this has
    // run.
    form.FormShow();
    EXPECT_EQ(form.sTempFileName, "##tmp_TST001_77");
    form.copies = 30;  // 30 x 44 items: several batches
    ASSERT_TRUE(print(form)) << sg_RecordedDialogs().join("\n").toStdString();
    // Counted from the table instead of written in, since the printed rows must be this number
    // times the copies.
    const int items = company("SELECT COUNT(*) FROM STKMaster WHERE CO = '01' AND Branch = '01'").value(0, 0).toInt();
    EXPECT_EQ(rows.rowCount(), items * 30) << "rows in the work table";
    EXPECT_EQ(sql, "SELECT * FROM ##tmp_TST001_77 ORDER BY StockCode");
    EXPECT_EQ(form.largestBatch, 999) << "the thousandth statement runs the batch: it never holds more";
    EXPECT_EQ(form.LastPlan().data[0].kind, ReportDataSource::Kind::WorkTable);
    // The label keeps the last count after the run, although the bar itself goes back to 0.
    EXPECT_EQ(form.lblCnt()->text(), QString("Processing : %1").arg(items * 30));
    EXPECT_EQ(form.Progress()->value(), 0) << "progress returns to 0 after the loop";
    // The query must fail because the table is gone; a table left behind would answer it.
    EXPECT_THROW(company("SELECT * FROM ##tmp_TST001_77"), brt::db::DbError) << "the work table outlived the run";
}

// Tries both ways of closing, the window's close event and Exit, from inside the run, then repeats
// the close event once the run is over.
TEST_F(ReportBase, AFormRefusesToCloseWhileItsRunLastsAndCloseRemovesItsEntry) {
    TestForm form;
    form.FormShow();
    // The counter and the form's hint carry the same number, 9, which ties the form to its entry
    // in the open-forms list.
    gFormCounter = 9;
    AddOpenForm("TfrmTST001");
    sg_SetFormHint(&form, 9);
    bool refused = false;
    form.duringExtract = [&] {
        EXPECT_TRUE(form.Running());
        // A close event starts out accepted, so it reads as refused only if the form ignores it.
        // sendEvent delivers it at once, and the answer can be read on the next line.
        QCloseEvent e;
        QCoreApplication::sendEvent(&form, &e);
        refused = !e.isAccepted();
        form.dxExitClick();
    };
    ASSERT_TRUE(print(form));
    EXPECT_TRUE(refused) << "the form accepted a close during its run";
    // Stops the test here if the entry is gone, because the last check, that closing removes it,
    // would then mean nothing.
    ASSERT_EQ(gOpenForms.size(), 1u) << "Exit during the run closed the form";
    EXPECT_FALSE(form.Running());
    QCloseEvent after;
    QCoreApplication::sendEvent(&form, &after);
    EXPECT_TRUE(after.isAccepted());
    EXPECT_TRUE(gOpenForms.empty()) << "closing did not remove the open-forms entry";
}

// Starts a second form's run from inside the first one's loop. The refusal must leave the first
// run's rows and query untouched and create no table for the second form.
TEST_F(ReportBase, NoOtherFormPrintsWhileARunProcessesWindowMessages) {
    TestForm form;
    form.FormShow();
    OtherForm other;
    other.FormShow();
    // 2 x 44 rows stay below a thousand, so the first run's inserts are still waiting in the batch
    // when the other form tries to print.
    form.copies = 2;
    // Starts as true so that the test fails if the hook is never called.
    bool otherRan = true;
    QString told;
    // The progress lets window messages through: the other form's F10 among them.
    form.duringFill = [&] {
        otherRan = other.dxPrintClick();
        // Read inside the hook, since the first run goes on and may replace the message before it
        // ends.
        told = sg_StatusMessage(1).text;
    };
    ASSERT_TRUE(print(form)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_FALSE(otherRan) << "a second run started inside the first one's";
    EXPECT_EQ(runs, 1) << "the other form's report reached the runner during the first run";
    EXPECT_EQ(sql, "SELECT * FROM ##tmp_TST001_77 ORDER BY StockCode");
    const int items = company("SELECT COUNT(*) FROM STKMaster WHERE CO = '01' AND Branch = '01'").value(0, 0).toInt();
    EXPECT_EQ(rows.rowCount(), items * 2) << "the first run's work table";
    EXPECT_EQ(told, "Another Report is Running. Please wait until it has finished.");
    EXPECT_EQ(other.StatusBar1()->panelStyle(1), MessageStatusBar::PanelStyle::OwnerDraw) << "the other form says why";
    EXPECT_THROW(company("SELECT * FROM ##tmp_TST002_77"), brt::db::DbError) << "the refused run left a work table";

    // Once the first run has ended the other form prints.
    ASSERT_TRUE(print(other)) << sg_RecordedDialogs().join("\n").toStdString();
    // The other form now has its own table and query, so the refusal did not leave it blocked.
    EXPECT_EQ(sql, "SELECT * FROM ##tmp_TST002_77");
    EXPECT_EQ(rows.rowCount(), 1);
}

TEST_F(ReportBase, ANarrowFormShowsItsMessageWholeAndTheBarsTipHoldsALongerOne) {
    TestForm form;
    form.resize(430, 460);  // as narrow as the smallest criteria forms open
    form.show();
    // Lets the layout settle; the panel widths measured below are not final until the events have
    // been handled.
    QApplication::processEvents();
    const QString message = "From Date is not a valid date";
    form.ShowStatus("Error", message);
    QFont small = form.StatusBar1()->font();
    // Measures the message at 8 points against the width left beside the icon.
    small.setPointSize(8);
    const int room = form.StatusBar1()->panelRect(1).width() - 30;  // the icon's indent
    EXPECT_GE(room, QFontMetrics(small).horizontalAdvance(message)) << "the message panel cuts a short message";
    EXPECT_EQ(form.StatusBar1()->toolTip(), message);
    form.ClearStatus();
    EXPECT_TRUE(form.StatusBar1()->toolTip().isEmpty()) << "a cleared message stays in the tip";
}

// Triggers F5, F10 and Esc through the form's actions and follows the status bar from title to
// message and back.
TEST_F(ReportBase, KeysRunTheNavigationItemsAndStatusMessagesReplaceTheTitle) {
    TestForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    int dialogsShown = 0;
    // Answers in place of the criteria dialog and counts how often it is asked for. The condition
    // it returns uses the alias T0 that the form passed in.
    answerCriteria([&](const CriteriaSpec& spec) {
        ++dialogsShown;
        EXPECT_EQ(QString(spec.alias), "T0");
        EXPECT_EQ(spec.kind, CriteriaKind::StockAll) << "this form names its alias through xPFAll";
        return CriteriaChoice{true, " AND T0.KVI = 'Y'", "", {{"KVI Items", "Y"}}};
    });
    // Triggers the actions whose shortcut matches instead of sending key events, so the result
    // does not depend on which field has the focus.
    const auto key = [&](Qt::Key k) {
        for (QAction* a : form.actions())
            if (a->shortcut() == QKeySequence(k)) a->trigger();
    };
    key(Qt::Key_F5);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(form.sCriteria, "Y");
    EXPECT_EQ(sg_StatusMessage(1).text, "Additional Criteria Selected");
    EXPECT_EQ(form.StatusBar1()->panelStyle(1), MessageStatusBar::PanelStyle::OwnerDraw) << "panel 1 shows the message";
    EXPECT_EQ(form.StatusBar1()->panelText(0), "TST001");
    // The title stays stored in the panel while the message is drawn over it, which is why it can
    // come back after the run.
    EXPECT_EQ(form.StatusBar1()->panelText(1), "Test Report");
    key(Qt::Key_F10);
    EXPECT_EQ(runs, 1) << "F10 prints";
    EXPECT_EQ(form.StatusBar1()->panelStyle(1), MessageStatusBar::PanelStyle::Text) << "after the run the title is back";
    EXPECT_TRUE(sql.startsWith("SELECT * FROM ##tmp_TST001_77"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible()) << "Esc closes the form";

    // A form without a criteria handler: F5 does nothing.
    auto rst003 = open("RST003");
    // Calls the handler directly. The count stays at 1 because no dialog is opened, and sCriteria
    // stays at "N".
    rst003->dxSTKCriteriaClick();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(rst003->sCriteria, "N");
}

TEST_F(ReportBase, ActivationSetsTheToolbarFlagsAndANoAnswerStopsTheRun) {
    QStringList flags;
    // The platform's toolbar call now writes into the local list, which is captured by reference.
    fixture::editPlatform([&](PlatformServices& p) { p.setMainToolbarButtons = [&](const QString& f) { flags << f; }; });
    TestForm form;
    form.FormShow();
    form.FormActivate();
    form.FormDeactivate();
    // Removed before the list goes out of scope; a later call would otherwise write into a
    // destroyed object.
    fixture::editPlatform([](PlatformServices& p) { p.setMainToolbarButtons = {}; });
    // Exactly two calls over show, activation and deactivation, both with every flag off.
    EXPECT_EQ(flags, QStringList({"NNNNNNNNNN", "NNNNNNNNNN"}));
    sg_SetRecordedAnswer(false);
    EXPECT_FALSE(print(form));
    EXPECT_TRUE(sg_RecordedDialogs().contains("Print|Begin Report?")) << sg_RecordedDialogs().join("\n").toStdString();
}

// Each row gives a form and a user with the branch that must be selected, whether it can be
// changed and the last item of the list. RST003 offers *GSM* to head office but not to a user of
// branch 01.
TEST_F(ReportBase, BranchConventionsForHeadOfficeOtherBranchesAndAMissingHomeBranch) {
    struct Case {
        const char* form;
        const char* user;
        const char* selected;  // "" = nothing selected
        bool enabled;
        const char* last;
    } cases[] = {
        {"RST001", "02", "02 - Riverside", false, "03 - Hillcrest"},
        {"RST002", "03", "03 - Hillcrest", true, "03 - Hillcrest"},
        {"RST003", "HO", "*ALL* - All Branches", true, "*GSM* - Global Stock Master"},
        {"RST003", "01", "01 - Millbrook", true, "03 - Hillcrest"},
        {"RST004", "01", "01 - Millbrook", false, "03 - Hillcrest"},
        {"RST004", "HO", "*ALL* - All - Branches", true, "03 - Hillcrest"},
        {"RST013", "02", "02 - Riverside", true, "03 - Hillcrest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " for a user of " + c.user);
        // Must come before opening, because the branch list is filled for the user logged in at
        // that moment.
        logIn(c.user);
        auto form = open(c.form);
        BrtComboBox* b = form->Combo("cmbBranch");
        EXPECT_EQ(b->currentText(), c.selected);
        EXPECT_EQ(b->isEnabled(), c.enabled);
        EXPECT_EQ(b->itemText(b->count() - 1), c.last);
    }
    // A home branch that is not among the items: nothing selected, blank code.
    logIn("01");
    // Set after the login, so that the login cannot put a valid branch back in its place.
    gStockBranch = "ZZ";
    TestForm form;
    form.FormShow();
    EXPECT_EQ(form.cmbBranch->currentIndex(), -1);
    EXPECT_EQ(form.sSourceBranch, "");
}

TEST_F(ReportBase, WarehousesFollowTheBranchAndThePeriodEditShowsItsDates) {
    auto form = open("RST013");
    BrtComboBox* wh = form->Combo("cmbWH");
    EXPECT_EQ(wh->itemText(0), "*ALL* - All Warehouses");
    EXPECT_TRUE(wh->itemText(1).startsWith("01 - ")) << wh->itemText(1).toStdString();
    // Choosing another branch refills the warehouse list and returns the choice to *ALL*, so no
    // warehouse of the former branch stays selected.
    choose(*form, "cmbBranch", "02");
    EXPECT_EQ(form->sSourceBranch, "02");
    EXPECT_EQ(wh->count(), 4) << "all, 02, 021, 022";
    EXPECT_EQ(form->sWH, "*ALL*");
    const auto ap = company("SELECT FromDate, ToDate FROM SysAP WHERE CO = '01' AND AP = 113");
    EXPECT_EQ(form->Edit("edAP")->text(), "113");
    EXPECT_EQ(form->Edit("edAPDates")->text(), value(ap, 0, "FromDate") + " - " + value(ap, 0, "ToDate"));
    // setText alone does not count as leaving the field, so the exit check is called by name on
    // the next line.
    form->Edit("edAP")->setText("999");
    form->periodExitFor("edAP");
    EXPECT_EQ(sg_StatusMessage(1).text, "Select the Period");
    EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
    // Cleared so that the message found after the print attempt must come from that attempt and
    // not from the exit check.
    sg_ResetStatusMessages();
    EXPECT_FALSE(print(*form)) << "an unknown period must not print a report of zeros";
    EXPECT_EQ(sg_StatusMessage(1).text, "Select the Period");
}

// Eight digits or single-digit parts become yyyy/mm/dd when the field is left. Text that is no
// date stays as typed, such as 20240230, as February has no 30th day.
TEST_F(ReportBase, ADateTypedAsDigitsReadsAsTheDateAndANonDateIsRefusedWhenLeft) {
    const struct {
        const char* typed;
        const char* shown;    // the field after it was left
        const char* refusal;  // the status message, "" none
    } cases[] = {
        {"20240305", "2024/03/05", ""},
        {"2024/3/5", "2024/03/05", ""},
        {"2024/03/05", "2024/03/05", ""},
        {"2024", "2024", "From Date is not a date (yyyy/mm/dd)"},
        {"2024/03", "2024/03", "From Date is not a date (yyyy/mm/dd)"},
        {"20240230", "20240230", "From Date is not a date (yyyy/mm/dd)"},
        {"2024/13/01", "2024/13/01", "From Date is not a date (yyyy/mm/dd)"},
    };
    auto form = open("RPS001");
    QLineEdit* from = form->Edit("edFromDate");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sg_ResetStatusMessages();
        // Cleared first because the key clicks add to what is already there.
        from->clear();
        QTest::keyClicks(from, c.typed);
        EXPECT_EQ(from->text(), c.typed) << "the edit took the typed text as it is";
        // Stands for leaving the field, without needing a real change of focus.
        emit from->editingFinished();
        EXPECT_EQ(from->text(), c.shown);
        EXPECT_EQ(sg_StatusMessage(1).text, c.refusal);
        if (*c.refusal) { EXPECT_EQ(sg_StatusMessage(1).kind, "Error"); }
    }
    // F10 without leaving the field: the digits read as the date, and the run goes ahead.
    from->clear();
    QTest::keyClicks(from, "20240310");
    form->Edit("edToDate")->setText("2024/03/15");
    // Nothing signalled that the field was left, so the run itself must turn 20240310 into
    // 2024/03/10 before it reads the criteria.
    ASSERT_TRUE(print(*form)) << sg_StatusMessage(1).text.toStdString();
    EXPECT_EQ(from->text(), "2024/03/10");
    EXPECT_TRUE(criteria.contains("From Date=2024/03/10")) << criteria.join(", ").toStdString();
    // A non-date still there at F10 is refused under the field's name.
    from->setText("2024/02/30");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date is not a date (yyyy/mm/dd)");
}

// Period 113 to 112 must be refused with a message of its own in each form listed, before anything
// reaches the runner. The field names are listed because the forms spell them differently.
TEST_F(ReportBase, AReversedPeriodRangeIsRefusedAsSuch) {
    const struct {
        const char *code, *from, *to;
    } forms[] = {{"RST006", "edAPFrom", "edApTo"}, {"RST017", "edAPFrom", "edAPTo"}, {"RST072", "edAPFrom", "edAPTo"}, {"RDR005", "edFromAP", "edToAP"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.code);
        auto form = open(f.code);
        form->Edit(f.from)->setText("113");
        form->Edit(f.to)->setText("112");
        sg_ResetStatusMessages();
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(sg_StatusMessage(1).text, "To Period Cannot be Before From Period");
    }
}

// Opens each registered form at its own size and looks for text that does not fit, so a newly
// registered form is covered without a change here.
TEST_F(ReportBase, EveryFormShowsItsDescriptionHintsAndPeriodDatesWhole) {
    logIn("HO");
    for (const QString& code : sg_RegisteredReportForms()) {
        SCOPED_TRACE(code.toStdString());
        auto form = open(code);
        form->show();
        QApplication::processEvents();
        if (auto* memo = form->findChild<QTextEdit*>("cxMemo1")) {
            // A scroll range of 0 means that the whole description is in view.
            EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "the description is cut off: " << memo->toPlainText().toStdString();
        }
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
            if (!e->isVisibleTo(form.get())) continue;
            const QString shown = e->text().isEmpty() ? e->placeholderText() : e->text();
            // Empty fields are measured by their hint. Fields that hold text are skipped unless
            // their name ends in "Dates", whose text is the period's two dates.
            if (shown.isEmpty() || (!e->objectName().endsWith("Dates") && e->text() == shown)) continue;
            // The 8 pixels leave room for the frame and margins around the text.
            EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(shown) + 8)
                << e->objectName().toStdString() << " cuts off \"" << shown.toStdString() << "\"";
        }
    }
}

// Every form prints a template of the program's: the one named after its
// code, or the one its spec names (the suite names some otherwise); a form
// that shows its rows in grids has none.
TEST_F(ReportBase, EveryFormPrintsATemplateOfTheProgram) {
    QSet<QString> templates;
    for (QDirIterator it(qEnvironmentVariable("BRT_SOURCE_DIR") + QStringLiteral("/reports"), {QStringLiteral("*.json")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        templates << QFileInfo(it.next()).completeBaseName();
    // An empty set would mean the reports folder was not found through BRT_SOURCE_DIR, and each
    // form after that would fail for the wrong reason.
    ASSERT_FALSE(templates.isEmpty());
    logIn("HO");
    int gridForms = 0;
    for (const QString& code : sg_RegisteredReportForms()) {
        SCOPED_TRACE(code.toStdString());
        auto form = open(code);
        const ReportFormSpec& spec = form->Spec();
        // A grid form must name no template, and the file search below does not apply to it.
        if (spec.gridOnly) {
            ++gridForms;
            EXPECT_FALSE(*spec.templateName) << "a grid form names a template";
            continue;
        }
        // A form whose choices print several has each named after its code
        // and a letter (RCR040A, RCR040C).
        const auto ofCode = [&templates](const QString& c) {
            // Accepts the code itself or the code plus one letter. For RCR040 that takes in
            // RCR040A, but not RCR0401 or RCR040AB.
            return std::any_of(templates.begin(), templates.end(), [&c](const QString& t) {
                return t == c || (t.size() == c.size() + 1 && t.startsWith(c) && t.back().isLetter());
            });
        };
        // A form that names its template must find that file, and must not also have one named
        // after its code, since that one would not be used.
        if (*spec.templateName) {
            EXPECT_TRUE(templates.contains(QString::fromLatin1(spec.templateName))) << "no template " << spec.templateName;
            EXPECT_FALSE(ofCode(code)) << "a template named after the form that it never prints";
        } else {
            EXPECT_TRUE(ofCode(code)) << "no template named after the form";
        }
    }
    // Shows that the grid branch above was really taken for at least one form.
    EXPECT_GT(gridForms, 0);
}

TEST_F(ReportBase, AFormDestroyedWhileAFieldHasFocusRunsNoExitCheck) {
    // Destroying a shown form takes the focus off its fields after the form's
    // members are gone: neither the form's checks nor its member's may run.
    struct FieldsForm : TestForm {
        // Adds a date field and a lookup field whose exit handler uses the form's own members,
        // which are gone by the time the base class is torn down.
        explicit FieldsForm(int& exits) {
            date = addDateEdit("edtDate", "Date");
            account = addLookupEdit("edtAccount", "Account", "edtAccountName", {}, [this, &exits] {
                ++exits;
                Edit("edtAccountName")->setText(account->text());
            });
        }
        QLineEdit *date, *account;
    };
    for (const char* field : {"edtDate", "edtAccount"}) {
        SCOPED_TRACE(field);
        // Declared before the form, so the counter is still there while the form is being
        // destroyed.
        int exits = 0;
        auto form = std::make_unique<FieldsForm>(exits);
        form->FormShow();
        form->show();
        form->activateWindow();
        // A field can hold the focus only in an active window, so the test waits for that before
        // setting it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QLineEdit* edit = form->findChild<QLineEdit*>(field);
        edit->setText("2026");  // not a date, an unknown account
        edit->setFocus();
        QApplication::processEvents();
        // Without the focus the destruction would take nothing away from the field, and the check
        // below would prove nothing.
        ASSERT_TRUE(edit->hasFocus());
        // Destroys the form while it is still shown and the field has the focus.
        form.reset();
        EXPECT_EQ(exits, 0) << "the member's exit check ran on a destroyed form";
    }
}

// Covers the path without a work table: Extract only names a procedure and its arguments, and the
// rows come straight from that procedure.
TEST_F(ReportBase, ProcedurePathOpensTheDataSetAndLogsTheRun) {
    // Registers the procedure under a name in the registry, where the run finds it. The company is
    // taken from the argument CO, which is also the first in position.
    brt::db::ProcedureRegistry::instance().addProcedure("repproc_TST_Report", [](brt::db::Connection& conn, const brt::db::ProcArgs& args) {
        return conn.query("SELECT Branch, BRName FROM SysBranch WHERE CO = :co", {{"co", brt::db::procArg(args, "CO", 0)}});
    });
    struct ProcForm : TestForm {
        bool Extract() override { return UseProcedure("repproc_TST_Report", {{"CO", gCO}, {"Branch", sSourceBranch}}); }
    } form;
    form.FormShow();
    ASSERT_TRUE(print(form)) << sg_RecordedDialogs().join("\n").toStdString();
    // One row for each branch of the company; the log must report the same number.
    EXPECT_EQ(rows.rowCount(), 4);
    QFile log(gRootDir + "LOGS/TST001_Error.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The log must hold the start, the end and the row count of the run, in a file named after the
    // form's code.
    EXPECT_TRUE(text.contains(": Start repproc_TST_Report") && text.contains(": End repproc_TST_Report") &&
                text.contains("4 rows"))
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d: Start").match(text).hasMatch())
        << "each line begins with its time: " << text.toStdString();
}

}  // namespace
