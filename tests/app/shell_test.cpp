// The main window on the demo databases: a command-line log-in fills it,
// report items open registered forms through the access check, open forms
// come back unless Ctrl is held, the toolbar reaches the active form, the
// branch switch goes there and back (and a refused one changes nothing),
// the day-end indicator follows the workstation's runs and the idle lock
// counts down.
#include "app/support/ShellFixture.h"

#include "app/ReportMenu.h"
#include "app/TIdleLock.h"
#include "app/TfrmBRT126.h"
#include "app/TfrmCMN009.h"
#include "app/TfrmCMN012.h"
#include "app/TfrmCMN994.h"
#include "app/TfrmCMN997.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/run/ReportRunLock.h"
#include "core/SysAccess.h"
#include "support/PlatformFixture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace shelltest;

namespace {

const QStringList kDemo = {"DEMO", "DEMO1", "1"};
// A user with few rights: some reports need a supervisor, others are refused, and neither branch
// 02 nor the second database accepts this log-in.
const QStringList kCashier = {"CASH1", "CASH1", "1"};

std::string lines(const QStringList& l) { return l.join(" / ").toStdString(); }

// Fixture that puts test forms behind two report codes, so the tests can read which keys reached a
// form and who sent them. RCR001 offers toolbar functions and RPS014 offers none, which lets a
// test see the buttons change with the active window.
class ShellReports : public Shell {
protected:
    // Forms of the test's own in the place of two codes' real ones.
    void registerStandIns() override {
        sg_RegisterReportForm("RCR001", [] { return new TestReportForm; });
        // Ten N flags: a form that offers nothing to the toolbar.
        sg_RegisterReportForm("RPS014", [] { return new TestReportForm(QStringLiteral("NNNNNNNNNN")); });
    }
    // The two codes are unregistered before the base class tears the shell down, so no test form
    // stays registered for the tests that follow.
    void TearDown() override {
        sg_UnregisterReportForm("RCR001");
        sg_UnregisterReportForm("RPS014");
        Shell::TearDown();
    }
    // Picks the test forms out of the open windows, in the order main->children() gives them. Real
    // forms are skipped, so an empty result does not mean that no window is open.
    QList<TestReportForm*> reportForms() {
        QList<TestReportForm*> out;
        for (QWidget* w : main->children())
            if (auto* f = dynamic_cast<TestReportForm*>(w)) out << f;
        return out;
    }
};

// Checks the menu table by itself, without a log-in. The kinds are counted separately and tie
// together: 213 guarded, 12 open and 2 check-only items make 227. Taking off the 2 check-only
// items and the second RPS014 item leaves 224, the number of dispatch codes. Adding a report means
// changing several of these totals together.
TEST(ReportMenu, HoldsEveryItemOfTheSevenGroups) {
    int items = 0, guarded = 0, open = 0, checkOnly = 0, rps014 = 0;
    QSet<QString> codes;
    for (const ReportMenuItem& i : sg_ReportMenuItems()) {
        if (i.isSeparator()) continue;
        ++items;
        // Asked before guarded(), because a check-only item carries an access number too and must
        // not be counted in both groups.
        if (i.checkOnly()) {
            ++checkOnly;
            EXPECT_EQ(i.accessNo, 28) << i.caption;
        } else if (i.guarded()) {
            ++guarded;
        } else {
            ++open;
        }
        if (QLatin1String(i.code) == QLatin1String("RPS014")) ++rps014;
        // An item without a code holds an empty string, so looking at its first character tells
        // whether there is a code to check.
        if (*i.code) {
            codes << QLatin1String(i.code);
            EXPECT_TRUE(sg_IsReportCode(QLatin1String(i.code))) << i.caption << " opens " << i.code << " which is not dispatched";
        }
    }
    EXPECT_EQ(sg_ReportMenuGroups().size(), 7u);
    EXPECT_EQ(items, 227);
    EXPECT_EQ(guarded, 213);
    EXPECT_EQ(open, 12);
    EXPECT_EQ(checkOnly, 2);
    EXPECT_EQ(rps014, 2) << "RPS014 is opened by two items";
    EXPECT_EQ(sg_ReportDispatchCodes().size(), 224);
    // Codes that must stay out of the dispatch table, so that a gap in the numbering is not filled
    // by mistake.
    for (const char* missing : {"RST066", "RST074", "RST078", "RCR035", "RCR037", "RCR039", "RPS058", "RPS063"})
        EXPECT_FALSE(sg_IsReportCode(QLatin1String(missing))) << missing << " is not a report code";
}

TEST_F(ShellReports, CommandLineLogInFillsTheMainWindow) {
    ASSERT_TRUE(startWith(kDemo)) << lines(takeDialogs());
    EXPECT_EQ(main->windowTitle(), "BRANTEL : Reports Module");
    // Built after the log-in because several expected texts are put together from globals, such as
    // the period and the work table session, that the log-in has set by then.
    const struct {
        MessageStatusBar* bar;
        int panel;
        QString expected;
    } panels[] = {
        {main->CompanyStatusBar, 1, "01"},
        {main->CompanyStatusBar, 2, "Kestrel Hardware & Building Supplies"},
        {main->CompanyStatusBar, 4, "01"},
        {main->CompanyStatusBar, 5, "Kestrel Millbrook"},
        {main->StatusBar1, 1, "User : DEMO"},
        {main->StatusBar1, 2, "Version  :   " + gProgramVersion},
        {main->StatusBar1, 3, "Period : " + QString::number(gAP)},
        {main->StatusBar1, 4, "Database : KestrelHW  [" + gWorkTableSession + "]"},
        {main->StatusBar1, 5, "Press  [Alt-F12]  to Switch between Company and/or Branch "},
    };
    for (const auto& p : panels)
        EXPECT_EQ(p.bar->panelText(p.panel), p.expected) << p.bar->objectName().toStdString() << " panel " << p.panel;
    // isVisibleTo asks whether the bar would show if the main window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(main->HeadOfficeBar->isVisibleTo(main.get())) << "branch 01 is a trading branch, not head office";
    EXPECT_EQ(main->menuBar()->actions().size(), 7);
    EXPECT_EQ(main->menuBar()->actions().first()->text(), "     &Stock Control          ");
    EXPECT_TRUE(main->acSwopModules->isEnabled()) << "no server category: module switching stays on";
    EXPECT_EQ(main->sLogInDate, sg_GetDate(0));
}

TEST_F(ShellReports, HeadOfficeShowsItsBarAndAServerCategoryStopsModuleSwitching) {
    // The leading argument with the percent sign is the server category. The usual user, password
    // and company record follow, and then the company and branch to log in to.
    ASSERT_TRUE(startWith({"%HQ", "DEMO", "DEMO1", "1", "01", "HO"})) << lines(takeDialogs());
    EXPECT_EQ(gBranch, "HO");
    EXPECT_TRUE(main->HeadOfficeBar->isVisibleTo(main.get()));
    EXPECT_EQ(main->HeadOfficeBar->text(), "H e a d    O f f i c e");
    EXPECT_EQ(main->StatusBar1->panelText(5), "Press  [Alt-F12]  to Switch between Company and/or Branch ");
    EXPECT_FALSE(main->acSwopModules->isEnabled()) << "a server category is in force";
    // The action and the toolbar button are checked separately, since switching off one need not
    // switch off the other.
    EXPECT_FALSE(main->button("btnSwopModules")->isEnabled());
}

TEST_F(ShellReports, MenuItemOpensItsFormAndBringsItBackUnlessCtrlIsHeld) {
    ASSERT_TRUE(startWith(kDemo)) << lines(takeDialogs());
    QAction* master = main->menuItem("&Master File", "Creditors Master File");
    ASSERT_NE(master, nullptr);
    // Form numbers run on through the session, so the test compares with the number at this point
    // and not with a fixed one.
    const int counter = gFormCounter;
    master->trigger();
    ASSERT_EQ(reportForms().size(), 1) << lines(takeDialogs());
    TestReportForm* first = reportForms().first();
    // The hint of a form carries its number, which is how two windows of the same report are told
    // apart.
    EXPECT_EQ(sg_FormHint(first), QString::number(counter + 1));
    ASSERT_EQ(gOpenForms.size(), 1u);
    EXPECT_EQ(gOpenForms[0]->FormTitle, "Creditors Master File");
    EXPECT_EQ(gOpenForms[0]->FormName, "RCR001");
    EXPECT_EQ(main->subWindowOf(first)->y(), 10);

    // Moves the window away from its opening place, so that being placed again at y = 10 can be
    // told from not being touched.
    main->subWindowOf(first)->move(300, 200);
    // True means that the form is open afterwards, whether it was created by this call or brought
    // back.
    EXPECT_TRUE(main->OpenReportForm("RCR001", "Creditors Master File")) << "an open form is brought back";
    master->trigger();
    EXPECT_EQ(reportForms().size(), 1);
    EXPECT_EQ(gFormCounter, counter + 1) << "bringing a form back takes no number";
    EXPECT_EQ(main->subWindowOf(first)->y(), 10) << "the form is placed again at the top";

    // The fixture's flag for the Ctrl key, so no key has to be pressed. It stays set, and the next
    // trigger opens a new window with the next number.
    ctrl = true;
    master->trigger();
    ASSERT_EQ(reportForms().size(), 2) << "Ctrl opens a second window";
    EXPECT_EQ(sg_FormHint(reportForms().at(1)), QString::number(counter + 2));
    ASSERT_EQ(gOpenForms.size(), 2u);
    EXPECT_EQ(gOpenForms[1]->FormTitle, "Creditors Master File");
    EXPECT_EQ(gOpenForms[1]->FormNumber, counter + 2);

    // Closing one removes its own entry.
    main->subWindowOf(reportForms().first())->close();
    QCoreApplication::processEvents();
    // Both entries have the same title and code, so removal has to go by the form number: the
    // entry left is counter + 2, that of the second window.
    ASSERT_EQ(gOpenForms.size(), 1u);
    EXPECT_EQ(gOpenForms[0]->FormNumber, counter + 2);
}

// A form whose run is going on: it refuses to close until the run ends.
class BusyForm : public QWidget {
public:
    bool busy = true;

protected:
    // An ignored close event makes QWidget::close() return false and leaves the window open, which
    // is what the main window has to respect.
    void closeEvent(QCloseEvent* event) override {
        if (busy) event->ignore();
        else QWidget::closeEvent(event);
    }
};

TEST_F(ShellReports, AFormThatRefusesToCloseKeepsTheProgramAndItsConnectionsOpen) {
    ASSERT_TRUE(startWith(kDemo)) << lines(takeDialogs());
    auto* busy = new BusyForm;
    // The factory hands out the form made above, so the test keeps a pointer with which to end the
    // run later.
    main->OpenMDIChild(QStringLiteral("TfrmBusy"), [busy] { return busy; }, true, QString());
    main->menuItem("&Master File", "Creditors Master File")->trigger();
    ASSERT_EQ(main->children().size(), 2);
    // Closing is not all or nothing: the report form closes, the busy form refuses, and the main
    // window then stays open with its connection. Closing the connections before asking the forms
    // would break the running one.
    EXPECT_FALSE(main->close()) << "the program ended under a form that refused to close";
    EXPECT_TRUE(gData.Brantel.Connected()) << "the company connection was closed under the running form";
    EXPECT_EQ(main->children(), QList<QWidget*>{busy}) << "the forms that may close still close";
    // With the run over the same call succeeds, and the connection is closed with the program.
    busy->busy = false;
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(gData.Brantel.Connected());
}

// An open form is looked up by its code and not by its title: both items lead to RPS014, so the
// second brings the first window back and adds no entry to the list.
TEST_F(ShellReports, TwoItemsOfOneCodeShareTheOpenForm) {
    ASSERT_TRUE(startWith(kDemo));
    main->menuItem("Sales Analysis (&Grouped)")->trigger();
    main->menuItem("Item Sales with Line Discounts")->trigger();
    EXPECT_EQ(reportForms().size(), 1);
    ASSERT_EQ(gOpenForms.size(), 1u);
    EXPECT_EQ(gOpenForms[0]->FormTitle, "Sales Analysis Grouped") << "the list keeps the first title";
}

TEST_F(ShellReports, ItemsWithoutAFormOrACodeOpenNothing) {
    ASSERT_TRUE(startWith(kDemo));
    takeDialogs();
    // The code stays in the dispatch table but has no form behind it, which is the case where the
    // user must be told.
    sg_UnregisterReportForm("RPU013");
    main->menuItem("&Blank Order Card")->trigger();
    EXPECT_TRUE(main->children().isEmpty());
    const QStringList d = takeDialogs();
    ASSERT_EQ(d.size(), 1) << lines(d);
    // Built from the same template the program uses, with the item's title and code filled in.
    // Both sides are made std::string so that a difference prints as text.
    EXPECT_EQ(d[0].toStdString(),
              ("Info|" + QString::fromLatin1(kReportNotAvailable).arg("Blank Order Card", "RPU013")).toStdString());

    main->menuItem("Prices with NO Items")->trigger();  // the check only
    EXPECT_TRUE(main->children().isEmpty());
    EXPECT_TRUE(takeDialogs().isEmpty()) << "the demo manager has right 28";
    // Unlike a code without a form, a code outside the table gives false and no message.
    EXPECT_FALSE(main->OpenReportForm("RST066", "not a report"));
    EXPECT_TRUE(takeDialogs().isEmpty()) << "a code outside the table opens nothing, silently";
}

TEST_F(ShellReports, AUserWithoutTheRightGetsNoForm) {
    ASSERT_TRUE(startWith(kCashier)) << lines(takeDialogs());
    takeDialogs();
    // Cashiers need a supervisor for 2..20, and nobody confirms here.
    main->menuItem("&Master File", "Stock Master List")->trigger();
    EXPECT_TRUE(main->children().isEmpty()) << "opened without the supervisor";
    EXPECT_FALSE(takeDialogs().isEmpty()) << "the refusal said nothing";
    // No right at all to the creditor master file (29).
    main->menuItem("&Master File", "Creditors Master File")->trigger();
    EXPECT_TRUE(main->children().isEmpty());
    // The check above has already taken the first refusal off the record, so what is read here
    // belongs to the second item.
    const QStringList d = takeDialogs();
    EXPECT_TRUE(d.join("\n").contains("AccessDenied")) << lines(d);
}

TEST_F(ShellReports, ToolbarRelaysToTheActiveFormOnly) {
    ASSERT_TRUE(startWith(kDemo));
    main->menuItem("&Master File", "Creditors Master File")->trigger();
    ASSERT_EQ(reportForms().size(), 1);
    TestReportForm* grid = reportForms().first();
    // The buttons follow the active window, so the activation has to be delivered before they are
    // read.
    QCoreApplication::processEvents();
    for (const char* b : {"btnMainPrint", "btnMainGridCustom", "btnMainGridExcel", "btnMainGridGroupBox",
                          "btnMainGridColSort", "btnMainGridRestore"})
        EXPECT_TRUE(main->button(b)->isEnabled()) << b << " stays disabled under YYYYNYNNNN";
    // The main window activated again (after a dialog, or coming back from
    // another program) keeps the active child's buttons.
    QEvent activate(QEvent::WindowActivate);
    // Sends the activation directly, because the test cannot count on the window system to move
    // the focus away and back.
    QCoreApplication::sendEvent(main.get(), &activate);
    EXPECT_TRUE(main->button("btnMainGridExcel")->isEnabled());
    main->button("btnMainGridExcel")->click();
    main->button("btnMainPrint")->click();
    // A word that is no toolbar command must be dropped without passing a key on to the form.
    main->SendToolbarCommand("NOSUCHWORD");
    // The keys come in the order of the clicks: Excel gives 126, Print gives 124, and the unknown
    // word adds nothing.
    EXPECT_EQ(grid->keys, (QList<int>{126, 124}));
    ASSERT_EQ(grid->senders.size(), 2);
    EXPECT_EQ(grid->senders[0], main.get()) << "the main window is the sender";

    // A second report that offers nothing: its flags switch the buttons off,
    // and a relay while it is active does not reach the first.
    main->menuItem("Sales Analysis (&Grouped)")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->button("btnMainPrint")->isEnabled());
    main->SendToolbarCommand("PRINT");
    // Still the two keys from before: the command went to the second form alone, although the
    // first is still open.
    EXPECT_EQ(grid->keys.size(), 2);
    EXPECT_EQ(reportForms().at(1)->keys, (QList<int>{kKeyPrint}));
}

TEST_F(ShellReports, ToolbarFlagsSetTheSixButtons) {
    ASSERT_TRUE(startWith(kDemo));
    const char* order[] = {"btnMainPrint", "btnMainGridCustom", "btnMainGridExcel", "btnMainGridGroupBox",
                           "btnMainGridColSort", "btnMainGridRestore"};
    // The first flag governs Print, the second the five grid buttons together, and the third Excel
    // by itself. So NYN gives NYYYYY because the second flag already covers Excel, and YNY gives
    // YNYNNN. A flag missing from a short or empty text counts as N, as the last two cases show.
    const struct {
        const char* flags;
        const char* enabled;  // per button in `order`
    } cases[] = {
        {"NYN", "NYYYYY"}, {"YNY", "YNYNNN"}, {"YYY", "YYYYYY"}, {"NNNNNNNNNN", "NNNNNN"}, {"", "NNNNNN"}, {"Y", "YNNNNN"},
    };
    for (const auto& c : cases) {
        // Puts the buttons in the same state before each case, with Print and Excel lit, so that a
        // flag that fails to switch one off shows up. The next call goes through the free
        // function, which has to reach the same buttons.
        main->SetMainToolbarButtons("YYYYNYNNNN");
        SetMainToolbarButtons(QLatin1String(c.flags));
        QString got;
        for (const char* b : order) got += main->button(b)->isEnabled() ? 'Y' : 'N';
        EXPECT_EQ(got, QLatin1String(c.enabled)) << "flags \"" << c.flags << "\"";
    }
}

TEST_F(ShellReports, OpenFormsPickerBringsTheChosenWindowForward) {
    ASSERT_TRUE(startWith(kDemo));
    // Needed to get two windows of one report, the case in which title and code do not tell the
    // rows apart.
    ctrl = true;
    main->menuItem("&Master File", "Creditors Master File")->trigger();
    main->menuItem("&Master File", "Creditors Master File")->trigger();
    main->menuItem("Sales Analysis (&Grouped)")->trigger();
    ASSERT_EQ(reportForms().size(), 3);
    QStringList listed;
    sg_SetModalRunner([&listed](QDialog& d) {
        auto& picker = dynamic_cast<TfrmCMN009&>(d);
        for (int r = 0; r < picker.grdMain->rowCount(); ++r)
            listed << picker.grdMain->item(r, 0)->text() + "|" + picker.grdMain->item(r, 1)->text() + "|" +
                          picker.grdMain->item(r, 2)->text();
        // Row 1 is the second window of the same report. Choosing it shows that the picker goes by
        // the number in the third column and not by the first row with a matching title.
        picker.grdMain->selectRow(1);
        picker.dxSelectClick();
        return 1;
    });
    main->btnMainFormsClick();
    // Read after the picker has run, then compared with the number column it showed.
    const QString n1 = sg_FormHint(reportForms()[0]), n2 = sg_FormHint(reportForms()[1]),
                  n3 = sg_FormHint(reportForms()[2]);
    EXPECT_EQ(lines(listed), lines({"Creditors Master File|RCR001|" + n1, "Creditors Master File|RCR001|" + n2,
                                    "Sales Analysis Grouped|RPS014|" + n3}));
    EXPECT_EQ(main->activeChild(), reportForms()[1]) << "the second window of the same report comes forward";
}

TEST_F(ShellReports, SiblingProgramsNeedAConfiguredPathAndKeepThePasswordOutOfSight) {
    ASSERT_TRUE(startWith(kDemo));
    QStringList started;
    // Replaces the start of a process by a note of the path and arguments, so no program is
    // launched. Returning true tells the caller that the start succeeded.
    fixture::editPlatform([&started](PlatformServices& p) {
        p.startProcess = [&started](const QString& path, const QStringList& args) {
            started << path + " " + args.join(' ');
            return true;
        };
    });
    takeDialogs();
    main->btnInsightsClick();
    EXPECT_TRUE(started.isEmpty()) << "started without a configured path";
    EXPECT_EQ(takeDialogs(), QStringList{"Info|" + QString::fromLatin1(kProgramNotConfigured).arg("brtIBI")});
    // A path without a folder is refused like a missing one, as the empty list after the next
    // click shows.
    sg_SetSiblingProgramPath("brtIBI", "brtIBI");  // a bare name would go through the search path
    main->btnInsightsClick();
    EXPECT_TRUE(started.isEmpty());
    takeDialogs();
    sg_SetSiblingProgramPath("brtIBI", "/opt/brantel/brtIBI");
    sg_SetSiblingProgramPath("brtHELP", "/opt/brantel/brtHELP");
    main->btnInsightsClick();
    main->btnTeamViewerClick();
    // The sibling program gets user, password, company record, company and branch. The help
    // program gets no arguments, so its entry ends in the space put before the empty list.
    EXPECT_EQ(started, (QStringList{"/opt/brantel/brtIBI DEMO DEMO1 1 01 01", "/opt/brantel/brtHELP "}));
    // The password may go to the started program but must not turn up in a message box.
    EXPECT_FALSE(takeDialogs().join("\n").contains("DEMO1")) << "the password was shown";
}

TEST_F(ShellReports, RunningSuiteProgramsAnswerByTitle) {
    // Plays another program of the suite within the test process: it announces its window title
    // and counts the requests to come forward.
    SuiteProgramAnnouncer other;
    ASSERT_TRUE(other.announce("BRANTEL : Stock Control"));
    int raised = 0;
    QObject::connect(&other, &SuiteProgramAnnouncer::raiseRequested, [&raised] { ++raised; });
    EXPECT_TRUE(sm_RaiseSuiteProgram("brantel : stock control")) << "titles match in any letter case";
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(sm_RaiseSuiteProgram("BRANTEL : Creditors", 200));
    // After withdrawing, the same title that answered before must go unanswered, so that a program
    // that has ended is not taken for a running one.
    other.withdraw();
    EXPECT_FALSE(sm_RaiseSuiteProgram("BRANTEL : Stock Control", 200)) << "a withdrawn program still answered";
}

TEST_F(ShellReports, BranchSwitchGoesThereAndBack) {
    ASSERT_TRUE(startWith(kDemo));
    main->menuItem("&Master File", "Creditors Master File")->trigger();
    // Clicks the company status bar and lets the runner choose the branch. The result stays false
    // both when the switch is refused and when no dialog opens, so a false result alone does not
    // say which of the two happened.
    const auto switchTo = [this](const QString& co, const QString& branch) {
        bool switched = false;
        sg_SetModalRunner([&](QDialog& d) {
            auto& form = dynamic_cast<TfrmCMN997&>(d);
            form.choose(co, branch);
            form.btnSelectClick();
            switched = form.switched;
            return switched ? 1 : 0;
        });
        main->CompanyStatusBarClick();
        return switched;
    };
    ASSERT_TRUE(switchTo("01", "02")) << lines(takeDialogs());
    EXPECT_EQ(gBranch, "02");
    EXPECT_EQ(gBRName, "Kestrel Riverside");
    // The parameters are loaded per branch, so a switch that changed the globals alone would go on
    // with the values of branch 01.
    EXPECT_EQ(sfbrt_GetParamValue("BRANCH", 1), "02") << "the branch parameters were not reloaded";
    EXPECT_EQ(main->CompanyStatusBar->panelText(4), "02");
    EXPECT_EQ(main->CompanyStatusBar->panelText(5), "Kestrel Riverside");
    EXPECT_EQ(reportForms().size(), 1) << "report forms stay open over a branch switch";
    // Branch 02 is an ordinary branch ("B"): Alt-F12 does nothing there.
    EXPECT_FALSE(switchTo("01", "01"));
    EXPECT_EQ(gBranch, "02");
    // The dialog itself takes the user back.
    {
        // Built and used directly, without the status bar, because the category check sits in
        // front of the dialog and not inside it.
        TfrmCMN997 form;
        form.choose("01", "01");
        form.btnSelectClick();
        EXPECT_TRUE(form.switched) << lines(takeDialogs());
    }
    EXPECT_EQ(gBranch, "01");
    // Category T is what makes the status bar click work again, which the switch to branch 03 then
    // uses.
    EXPECT_EQ(gBranchCategory, "T");
    EXPECT_EQ(sfbrt_GetParamValue("BRANCH", 1), "01");
    ASSERT_TRUE(switchTo("01", "03")) << "Alt-F12 works again from the trading branch";
    EXPECT_EQ(gBranch, "03");
}

TEST_F(ShellReports, RefusedBranchSwitchKeepsTheSession) {
    ASSERT_TRUE(startWith(kCashier)) << lines(takeDialogs());
    // Remembered before the attempt: the log-in to branch 02 may load other rights on its way, and
    // a refusal has to leave these in force.
    const QString rights = sfbrt_GetAccessValue("REP", 5);  // a grant of the cashier in branch 01 only
    // Starts as true, so the false expected below has to come from the dialog. If the dialog did
    // not open, the test would fail.
    bool switched = true;
    sg_SetModalRunner([&](QDialog& d) {
        auto& form = dynamic_cast<TfrmCMN997&>(d);
        form.choose("01", "02");
        form.btnSelectClick();
        switched = form.switched;
        return 0;
    });
    takeDialogs();
    main->CompanyStatusBarClick();
    EXPECT_FALSE(switched) << "CASH1 may not work in branch 02";
    EXPECT_FALSE(takeDialogs().isEmpty()) << "the refusal was not shown";
    EXPECT_EQ(gBranch, "01");
    EXPECT_EQ(gBRName, "Kestrel Millbrook");
    EXPECT_EQ(sfbrt_GetParamValue("BRANCH", 1), "01");
    EXPECT_EQ(sfbrt_GetAccessValue("REP", 5), rights) << "the rights of branch 01 were replaced";
    EXPECT_EQ(main->CompanyStatusBar->panelText(4), "01");
}

// Chooses the second database of the switch dialog.
void chooseSecondDatabase(QString* chosen) {
    sg_SetModalRunner([chosen](QDialog& d) {
        auto& form = dynamic_cast<TfrmCMN994&>(d);
        // With fewer than two databases the dialog is left without a choice and the text stays
        // empty, which the calling test can report as missing demo data.
        if (form.grdDatabases->rowCount() < 2) return 0;
        form.grdDatabases->selectRow(1);
        *chosen = form.grdDatabases->item(1, 0)->text();
        form.btnSelectClick();
        return 1;
    });
}

TEST_F(ShellReports, DatabaseSwitchLogsInThereAndClosesTheForms) {
    ASSERT_TRUE(startWith(kDemo));
    main->menuItem("&Master File", "Creditors Master File")->trigger();
    QString second;
    chooseSecondDatabase(&second);
    main->btnSwopDatabasesClick();
    ASSERT_FALSE(second.isEmpty()) << "the demo has a second company database";
    EXPECT_EQ(gDBDisplayName, second);
    // gDBName is the short database name and gDBDisplayName the name shown in the list. Both must
    // move, since the status bar shows the first and the picker the second.
    EXPECT_EQ(gDBName, "MarlowTrade") << lines(takeDialogs());
    EXPECT_EQ(gCO, "02");
    // Read through the connection itself, since the globals could change while queries still went
    // to the old database.
    EXPECT_EQ(companyRows("SELECT CO FROM SysCompany"), QStringList{"02"}) << "the company connection did not move";
    EXPECT_TRUE(main->children().isEmpty()) << "report forms are closed after a database switch";
    // At start-up this panel also carries the work table session in brackets; after a switch it
    // shows the name alone.
    EXPECT_EQ(main->StatusBar1->panelText(4), "Database : MarlowTrade") << "no session number after a switch";
    EXPECT_EQ(main->CompanyStatusBar->panelText(1), "02");
}

TEST_F(ShellReports, RefusedDatabaseSwitchKeepsSessionConnectionAndForms) {
    ASSERT_TRUE(startWith(kCashier)) << lines(takeDialogs());  // CASH1 is no user of the wholesaler
    // An item without an access check is used because the cashier could not open the guarded ones,
    // and the test needs an open form that has to survive the refusal.
    sg_RegisterReportForm("RPU014", [] { return new TestReportForm; });
    main->menuItem("Trip Sheet Details")->trigger();  // an item without a check
    ASSERT_EQ(main->children().size(), 1);
    const QString panel4 = main->StatusBar1->panelText(4);
    QString second;
    chooseSecondDatabase(&second);
    takeDialogs();
    main->btnSwopDatabasesClick();
    // Done before the assertions: a failing ASSERT leaves the test at once, and TearDown does not
    // unregister this code.
    sg_UnregisterReportForm("RPU014");
    const QStringList d = takeDialogs();
    ASSERT_FALSE(d.isEmpty());
    // The last box is the one that counts, as the log-in may have shown its own reason before it.
    EXPECT_TRUE(d.last().startsWith("ErrorBox|System Log-In ERROR")) << lines(d);
    EXPECT_EQ(gDBName, "KestrelHW");
    EXPECT_EQ(gDBDisplayName, "Kestrel Hardware & Building Supplies");
    EXPECT_EQ(gCompanyRecID, 1);
    EXPECT_EQ(gUserCode, "CASH1");
    // The switch connects to the other database before the log-in there is refused, so it has to
    // go back to the first one and not merely keep the old globals.
    EXPECT_EQ(companyRows("SELECT CO FROM SysCompany"), QStringList{"01"}) << "the company connection was not put back";
    EXPECT_EQ(main->children().size(), 1) << "the open form was closed by a refused switch";
    EXPECT_EQ(main->StatusBar1->panelText(4), panel4);
}

TEST_F(ShellReports, NeitherSwitchMovesTheSessionWhileARunGoesOn) {
    ASSERT_TRUE(startWith(kDemo));
    main->menuItem("&Master File", "Creditors Master File")->trigger();
    QString second;
    int dialogs = 0;
    // The comma expression counts the dialog and answers 0, so a dialog that opens against the
    // rule is noticed without changing the session.
    sg_SetModalRunner([&](QDialog&) { return ++dialogs, 0; });
    {
        // Holds the run lock until the end of the block. Both switches have to look at it, because
        // a run that processes window messages lets the user click in the middle of it.
        ReportRunLock run;  // a form's run, processing window messages
        ASSERT_TRUE(run.held());
        main->btnSwopDatabasesClick();
        main->CompanyStatusBarClick();
        EXPECT_EQ(dialogs, 0) << "a switch dialog opened during a run";
        // The user is told why nothing happens through the status message and the tool tip, not
        // through a box, which would be one more dialog during the run.
        EXPECT_EQ(sg_StatusMessage(1).text, ReportRunLock::busyText());
        EXPECT_EQ(main->StatusBar1->toolTip(), ReportRunLock::busyText());
        EXPECT_EQ(gDBName, "KestrelHW");
        EXPECT_EQ(main->children().size(), 1) << "the forms were closed under the run";
    }
    // The lock has been released with the block, so the same click now has to go through. This
    // shows that the refusal above came from the run and not from the setup.
    chooseSecondDatabase(&second);
    main->btnSwopDatabasesClick();
    EXPECT_EQ(gDBName, "MarlowTrade") << "the switch works once the run has ended: " << lines(takeDialogs());
}

TEST_F(ShellReports, FirstRequestOfANewDayRunsTheDayEndCheckOnce) {
    ASSERT_TRUE(startWith(kDemo));
    QStringList started;
    sg_SetSiblingProgramPath("brtEOD", "/opt/brantel/brtEOD");
    fixture::editPlatform([&started](PlatformServices& p) {
        p.startProcess = [&started](const QString& path, const QStringList& args) {
            started << path + " " + args.join(' ');
            return true;
        };
    });
    // Without log rows the previous day counts as not yet done, whatever the demo data holds.
    companySQL("DELETE FROM SYSEODLog");
    // Acts as if the program had been left running since yesterday, so the next report request is
    // the first of a new day.
    main->sLogInDate = sg_GetDate(-1);
    main->OpenReportForm("RCR001", "Creditors Master File");
    EXPECT_EQ(main->sLogInDate, sg_GetDate(0));
    // The day-end program gets the company and branch, without user or password.
    EXPECT_EQ(started, QStringList{"/opt/brantel/brtEOD 01 01"});
    EXPECT_EQ(companyRows("SELECT RunDate FROM SYSEODLog"), QStringList{sg_GetDate(-1)});
    // The log-in date now equals today, so the second request skips the check.
    main->OpenReportForm("RCR001", "Creditors Master File");
    EXPECT_EQ(started.size(), 1) << "the day-end check ran twice on one day";
}

// A supervisor who types a code and password when the check asks.
class TypingSupervisor : public DialogHost {
public:
    QString code, pswd;
    int asked = 0;
    void showError(const ErrorDialogData&) override {}
    void showInfo(const QString&, int) override {}
    void showMessage(const QString&, int) override {}
    void showWarning(const QString&, int) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool confirmPrint(const QString&) override { return false; }
    void showAccessDenied(const QString&, const QString&, const QString&, int) override {}
    bool showVersionMismatch(const QString&, const QString&) override { return true; }
    void showErrorBox(const QString&) override {}
    void runSupervisorOverride(TSupervisorOverride& f) override {
        ++asked;
        f.Proceed(code, pswd);
        // Proceed reports its outcome in xReturn. Anything but OK is ended with Cancel, as a
        // supervisor who gives up would do, so the caller gets a refusal.
        if (f.xReturn != "OK") f.Cancel();
    }
};

TEST_F(ShellReports, SupervisorOverrideOpensTheReportForTheCashier) {
    ASSERT_TRUE(startWith(kCashier));
    sg_RegisterReportForm("RST006", [] { return new TestReportForm; });
    TypingSupervisor host;
    // The host lives on the stack of this test, so it has to be taken out again at the end, before
    // it is destroyed.
    sg_SetDialogHost(&host);
    host.code = "SUPER1";
    host.pswd = "WRONG";
    // Access 6: the cashiers' group needs a supervisor in branch 01.
    main->menuItem("&Item Transactions")->trigger();
    EXPECT_EQ(host.asked, 1);
    EXPECT_TRUE(main->children().isEmpty()) << "a wrong supervisor password opened the report";
    host.pswd = "SUP1";
    main->menuItem("&Item Transactions")->trigger();
    // The question comes a second time because the refused attempt left no approval behind, and a
    // new request starts from the beginning.
    EXPECT_EQ(host.asked, 2);
    EXPECT_EQ(main->children().size(), 1) << "the supervisor's over-ride did not open the report";
    sg_SetDialogHost(nullptr);
    sg_UnregisterReportForm("RST006");
}

TEST_F(ShellReports, ReportWriterFollowsTheUsersRightFromStartUp) {
    ASSERT_TRUE(startWith(kCashier));
    EXPECT_FALSE(main->button("btnReportWriter")->isEnabled()) << "cashiers have no right SYS 50";
    // The right is read at start-up, so the window and connections are dropped before the second
    // user logs in.
    main.reset();
    sg_CloseConnections();
    ASSERT_TRUE(startWith(kDemo));
    EXPECT_TRUE(main->button("btnReportWriter")->isEnabled()) << "managers have SYS 50";
}

TEST_F(ShellReports, DayEndIndicatorFollowsThisWorkstationsRun) {
    ASSERT_TRUE(startWith(kDemo));
    companySQL("DELETE FROM SYSEODLog");
    main->CheckDayEndRunning();
    EXPECT_EQ(gDayEndRunning, "N");
    // Takes the status as %1 and the workstation as %2. The run date is fixed as yesterday in the
    // text, which the later inserts swap for another day.
    const QString insert = "INSERT INTO SYSEODLog (CO, Branch, RunDate, MonthEnd, Status, LogData, DTOMacID) VALUES ('01', '01', " +
                           sg_Quoted(sg_GetDate(-1)) + ", 'N', '%1', 'log text', %2)";
    // Status 1 is a running day-end, but it belongs to another machine and must not light the
    // indicator here.
    companySQL(insert.arg("1", sg_Quoted("OTHER-PC")));
    main->CheckDayEndRunning();
    EXPECT_EQ(gDayEndRunning, "N") << "another workstation's run shows here";
    companySQL(insert.arg("1", sg_Quoted(gMacID)));
    main->CheckDayEndRunning();
    EXPECT_EQ(gDayEndRunning, "Y");
    EXPECT_EQ(sg_StatusMessage(1).text, "*Day-End Running");
    // The panel is drawn by its owner while a run goes on and goes back to plain text when it
    // ends, so the style has to change along with the flag.
    EXPECT_EQ(main->MessageStatusBar_->panelStyle(2), MessageStatusBar::PanelStyle::OwnerDraw);
    companySQL("UPDATE SYSEODLog SET Status = '9' WHERE DTOMacID = " + sg_Quoted(gMacID));
    // A report request looks at the log again before it opens the form, so a finished run is
    // cleared without a separate call.
    main->OpenReportForm("RCR001", "Creditors Master File");
    EXPECT_EQ(gDayEndRunning, "N") << "the report request did not clear the finished run";
    EXPECT_EQ(main->MessageStatusBar_->panelStyle(2), MessageStatusBar::PanelStyle::Text);

    // The list: runs up to today, newest first, with the status shown.
    companySQL(insert.arg("5", sg_Quoted(gMacID)).replace(sg_Quoted(sg_GetDate(-1)), sg_Quoted(sg_GetDate(-3))));
    // A run dated tomorrow, which the list must leave out.
    companySQL(insert.arg("1", sg_Quoted(gMacID)).replace(sg_Quoted(sg_GetDate(-1)), sg_Quoted(sg_GetDate(1))));
    main->openDayEndList();
    TfrmBRT126* list = nullptr;
    // The report form opened above is still among the windows, so the list is searched for by its
    // type and not by position.
    for (QWidget* w : main->children())
        if ((list = dynamic_cast<TfrmBRT126*>(w))) break;
    ASSERT_NE(list, nullptr);
    QCoreApplication::processEvents();
    QStringList rows;
    for (int r = 0; r < list->grdMain->rowCount(); ++r)
        rows << list->grdMain->item(r, 0)->text() + " " + list->grdMain->item(r, 6)->text();
    // Two runs of one day come in either order.
    if (rows.size() == 3 && rows[0] > rows[1]) rows.swapItemsAt(0, 1);
    // Four rows are in the table and three are shown: this machine's run with status 9 as
    // Completed, the other machine's with status 1 as Running, and the older one with status 5.
    // Unlike the indicator, the list also shows the runs of other workstations.
    EXPECT_EQ(lines(rows), lines({sg_GetDate(-1) + " Completed", sg_GetDate(-1) + " Running...", sg_GetDate(-3) + " 5"}));
    EXPECT_EQ(gOpenForms.back()->FormTitle, "View End-of-Day Logs");
}

TEST_F(ShellReports, IdleLockCountsDownAndEndsTheProgram) {
    ASSERT_TRUE(startWith(kDemo));
    int terminated = 0;
    // Counts the request to end the program instead of carrying it out, which would end the test
    // process.
    fixture::editPlatform([&terminated](PlatformServices& p) { p.terminateApplication = [&terminated] { ++terminated; }; });
    // Here the dialog really runs, because its own timer has to count down to the end.
    sg_SetModalRunner([](QDialog& d) { return d.exec(); });
    // Ticks of 10 ms and an idle time of 30 ms let the whole course finish well within the 3
    // seconds allowed. Both are set before the lock is enabled, so it starts with the short times.
    main->setShutdownTickMs(10);
    main->idleLock()->setIdleMs(30);
    main->idleLock()->setEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(terminated, 1, 3000);
    // The lock stays locked once the countdown has run out, in contrast to the case where the user
    // returns.
    EXPECT_TRUE(main->idleLock()->locked());
}

TEST_F(ShellReports, ReturningFromTheCountdownArmsTheLockAgain) {
    ASSERT_TRUE(startWith(kDemo));
    // leftAt starts at -1, so the check for a value above 0 also fails if the timer below did not
    // fire.
    int terminated = 0, shown = 0, leftAt = -1;
    fixture::editPlatform([&terminated](PlatformServices& p) { p.terminateApplication = [&terminated] { ++terminated; }; });
    sg_SetModalRunner([&](QDialog& d) {
        auto& countdown = dynamic_cast<TfrmCMN012&>(d);
        ++shown;
        // At ticks of 10 ms, 35 ms leaves room for about three counts: enough to see the number
        // fall and too few to reach 0. Naming the dialog as context drops the call if the dialog
        // is gone by then.
        QTimer::singleShot(35, &countdown, [&countdown, &leftAt] {
            leftAt = countdown.sCnt;
            QTest::keyClick(&countdown, Qt::Key_Escape);
        });
        return countdown.exec();
    });
    main->setShutdownTickMs(10);
    main->idleLock()->setIdleMs(40);
    main->idleLock()->setEnabled(true);
    // The runner blocks this thread until the countdown closes, so when the wait ends the user has
    // already returned and the checks below see the state after Escape.
    QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 3000);
    EXPECT_EQ(terminated, 0);
    EXPECT_GT(leftAt, 0);
    EXPECT_LT(leftAt, 10) << "the countdown did not count";
    EXPECT_FALSE(main->idleLock()->locked()) << "the lock stays locked after the user returned";
    // Nothing is switched on again here: the second countdown has to come from the lock arming
    // itself after the first.
    QTRY_COMPARE_WITH_TIMEOUT(shown, 2, 3000);  // idle again: a second countdown
}

TEST_F(ShellReports, IdleLockFollowsTheConfiguredMinutes) {
    ASSERT_TRUE(startWith(kDemo));
    // First shows that without a row in the table the time is 0 and the lock is off, so that what
    // follows comes from the inserted row.
    EXPECT_EQ(sfbrt_Get_LockAppTimer(gExeName), 0) << "the demo sets no idle time for the test program";
    EXPECT_FALSE(main->idleLock()->enabled()) << "an idle lock without minutes";
    companySQL("INSERT INTO SYSLockAppTimers (CO, Branch, PgmName, LockTime) VALUES ('01', '01', " + sg_Quoted(gExeName) +
               ", 5)");
    // The minutes are read at log-in, so logging in again on the same window is enough to apply
    // the new row.
    ASSERT_TRUE(main->LogInAndPrepare(sg_ParseCommandLine(kDemo)));
    EXPECT_TRUE(main->idleLock()->enabled());
    // The table holds minutes and the lock milliseconds: 5 * 60 * 1000 = 300000.
    EXPECT_EQ(main->idleLock()->idleMs(), 5 * 60 * 1000);
    // Removes the row so that the test program has no idle time again.
    companySQL("DELETE FROM SYSLockAppTimers WHERE PgmName = " + sg_Quoted(gExeName));
}

}  // namespace
