// What a new user met in the shell and at start-up, each case a situation
// that went wrong before: a refused database switch, the day-end list's
// Exit, toolbar buttons that do nothing, boxes with the wrong picture.
#include "app/support/ShellFixture.h"

#include "app/TfrmBRT126.h"
#include "app/TfrmCMN994.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysLoadData.h"
#include <QPushButton>
#include <QLabel>
#include <QApplication>
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"
#include "core/ui/MessageStatusBar.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace shelltest;

namespace {

// User, password and company record number, in the order a command-line log-in takes them. The
// second start-up form puts a server category before them and a company and branch after them.
const QStringList kDemo = {"DEMO", "DEMO1", "1"};

std::string lines(const QStringList& l) { return l.join(" / ").toStdString(); }

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace
// QString itself lives in. The macro opens that namespace when Qt was built inside one and expands
// to nothing otherwise. Without the function a failed comparison would not print the text
// readably.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Chooses the database of the switch dialog with this display name.
void chooseDatabase(const QString& name) {
    // The name is captured by value because the runner is called later, when this function has
    // returned and its argument may be gone.
    sg_SetModalRunner([name](QDialog& d) {
        // A cast to a reference throws std::bad_cast if some other dialog comes up, instead of
        // treating it as the database list.
        auto& form = dynamic_cast<TfrmCMN994&>(d);
        for (int r = 0; r < form.grdDatabases->rowCount(); ++r)
            if (form.grdDatabases->item(r, 0)->text() == name) {
                // The row has to be selected before the button's handler runs, since the choice is
                // passed through the grid. A name that is not listed falls through to 0, the
                // answer of a dialog left without a choice.
                form.grdDatabases->selectRow(r);
                form.btnSelectClick();
                return 1;
            }
        return 0;
    });
}

// A demo database that cannot be opened (as a read-only file cannot be for
// a user who may not write it) for the life of the object.
class UnopenableDatabase {
public:
    explicit UnopenableDatabase(QString path) : path_(std::move(path)) {
        // The real file is moved aside, not copied, so the destructor can bring back exactly what
        // was there.
        QFile::rename(path_, path_ + ".kept");
        QFile junk(path_);
        // The path still exists but holds 8192 letters x, so opening it fails on the content and
        // not on a missing file. The QFile closes at the end of the constructor, which writes the
        // bytes out before anyone tries the database.
        if (junk.open(QIODevice::WriteOnly)) junk.write(QByteArray(8192, 'x'));
    }
    ~UnopenableDatabase() {
        // QFile::rename does not overwrite an existing file, so the junk has to go before the kept
        // database can take its name back.
        QFile::remove(path_);
        QFile::rename(path_ + ".kept", path_);
    }

private:
    QString path_;
};

using ShellMends = Shell;

TEST_F(ShellMends, RefusedDatabaseSwitchPutsTheSessionAndConnectionBack) {
    ASSERT_TRUE(startWith(kDemo)) << lines(takeDialogs());
    const QString target = QDir(demoFolder()).filePath("MarlowTrade.db");
    ASSERT_TRUE(QFile::exists(target));
    {
        // The block puts the real file back as soon as the switch has been tried, before the
        // checks below.
        UnopenableDatabase locked(target);
        chooseDatabase("Marlow Trade Distributors");
        // Empties the record of dialogs, so that the list read after the switch holds what the
        // switch itself said.
        takeDialogs();
        main->btnSwopDatabasesClick();
    }
    const QStringList d = takeDialogs();
    EXPECT_EQ(gDBName, "KestrelHW") << lines(d);
    EXPECT_EQ(gCO, "01");
    // The globals could be right while the connection still points elsewhere, so the company is
    // also read through the connection: 01 belongs to the first database.
    EXPECT_EQ(companyRows("SELECT CO FROM SysCompany"), QStringList{"01"}) << "the company connection is not back";
    // A report reads the company database through the shared data sets.
    BrtQuery& cds = gData.cds01;
    cds.SetSQL("SELECT COUNT(*) FROM SysBranch");
    EXPECT_NO_THROW(cds.Open()) << "the report data sets lost their connection";
    EXPECT_EQ(main->CompanyStatusBar->panelText(1), "01");
}

TEST_F(ShellMends, DayEndListExitTakesItsFrameWith) {
    ASSERT_TRUE(startWith(kDemo));
    main->openDayEndList();
    ASSERT_EQ(main->mdiArea->subWindowList().size(), 1);
    // value(0) gives a null pointer for an empty list, so a list that did not open ends at the
    // assertion below and not in a crash.
    auto* list = qobject_cast<TfrmBRT126*>(main->children().value(0));
    ASSERT_NE(list, nullptr);
    for (QPushButton* b : list->findChildren<QPushButton*>())
        if (b->text() == "Exit") b->click();
    // processEvents alone does not carry out a deleteLater posted at this loop level, so deferred
    // deletions are sent explicitly. Several rounds are made because deleting the form can post
    // further events for its frame.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(main->mdiArea->subWindowList().isEmpty()) << "an empty frame stayed after Exit";
}

TEST_F(ShellMends, ToolbarButtonsTheActiveFormDoesNotServeStayDisabled) {
    ASSERT_TRUE(startWith(kDemo));
    main->openDayEndList();
    // Lets the activation of the new window reach the main window before the buttons are read.
    QCoreApplication::processEvents();
    for (const char* b : {"btnMainPrint", "btnMainGridCustom", "btnMainGridExcel", "btnMainGridRestore"})
        EXPECT_FALSE(main->button(b)->isEnabled()) << b << " is enabled for a form without toolbar keys";
}

TEST_F(ShellMends, NotAvailableBoxesAreInformation) {
    ASSERT_TRUE(startWith(kDemo));
    takeDialogs();
    main->btnReportWriterClick();
    const QStringList d = takeDialogs();
    // One box exactly: a second message would fail here even if the first had the right kind. The
    // part before the bar names the kind of box.
    ASSERT_EQ(d.size(), 1);
    EXPECT_TRUE(d[0].startsWith("Info|")) << d[0].toStdString();
}

TEST_F(ShellMends, ThePeriodEditsButtonOpensThePicker) {
    ASSERT_TRUE(startWith(kDemo));
    QString seen;
    // The runner notes the class of the dialog and answers 0. If no picker is installed the runner
    // is not called, and the class name stays empty and fails the last check.
    sg_SetModalRunner([&seen](QDialog& d) {
        seen = d.metaObject()->className();
        return 0;
    });
    EXPECT_EQ(sld_SelectAP(), 0);
    EXPECT_EQ(seen, "TfrmBRT003") << "no period picker is installed at start-up";
}

TEST_F(ShellMends, MainWindowPlacesItsLogosAndCarriesItsHelpKeyword) {
    ASSERT_TRUE(startWith(kDemo));
    main->resize(1200, 800);
    QCoreApplication::processEvents();
    // Gives a label's top left corner in main window coordinates. A label that is missing gives
    // (-1, -1), which matches neither expected position.
    const auto at = [this](const char* name) {
        auto* l = main->findChild<QLabel*>(name);
        return l ? l->mapTo(main.get(), QPoint(0, 0)) : QPoint(-1, -1);
    };
    // Computed from the real window size in case the platform does not grant 1200x800. At that
    // size the two corners are (1010, 630) and (350, 110).
    EXPECT_EQ(at("imgKTV"), QPoint(main->width() - 190, main->height() - 170));
    EXPECT_EQ(at("imgBrantel"), QPoint(main->width() / 2 - 250, 110));
    EXPECT_EQ(main->property("HelpKeyword").toString(), "28000");
    EXPECT_EQ(main->toolTip(), "Press F1 for more help.");
}

TEST_F(ShellMends, OtherBranchCategoriesShowTheProductLine) {
    for (const auto& [category, text] : {std::pair{"S", "BRANTEL Software"}, std::pair{"", "BRANTEL Software"},
                                         std::pair{"T", "Press  [Alt-F12]  to Switch between Company and/or Branch "}}) {
        ASSERT_TRUE(startWith(kDemo));
        // Kept so that each pass can put the branch back as it was before the next one starts.
        const QString was = companyRows("SELECT BranchCategory FROM SysBranch WHERE CO = '01' AND Branch = '01'").value(0);
        companySQL(QStringLiteral("UPDATE SysBranch SET BranchCategory = '%1' WHERE CO = '01' AND Branch = '01'").arg(category));
        // The panel text is settled at log-in, so the window and connections are dropped and the
        // program started again to pick up the changed category.
        main.reset();
        sg_CloseConnections();
        ASSERT_TRUE(startWith(kDemo));
        EXPECT_EQ(main->StatusBar1->panelText(5), text) << "category \"" << category << "\"";
        EXPECT_FALSE(main->HeadOfficeBar->isVisible());
        companySQL(QStringLiteral("UPDATE SysBranch SET BranchCategory = '%1' WHERE CO = '01' AND Branch = '01'").arg(was));
        main.reset();
        sg_CloseConnections();
    }
}

TEST_F(ShellMends, ABlankProgramTitleTakesTheRecordedDescription) {
    ASSERT_TRUE(startWith(kDemo));
    const QString program = sm_ProgramName();
    // Removes an existing row first, so the description inserted next is the one found for this
    // program.
    cData.BrantelCommon.Execute("DELETE FROM vcVersions WHERE PgmName = " + sg_Quoted(program));
    cData.BrantelCommon.Execute("INSERT INTO vcVersions (Suite, PgmName, Description, Version, LastUpd, LastPCName) VALUES "
                                "('BRANTEL', " + sg_Quoted(program) + ", 'Reports Module (test)', " +
                                sg_Quoted(gProgramVersion) + ", '', '')");
    // The title is determined at start-up, so start-up is run a second time on closed connections,
    // without command-line arguments.
    main.reset();
    sg_CloseConnections();
    CommandLineLogIn none;
    ASSERT_EQ(sg_StartupBeforeLogIn({}, &none), kExitOk);
    EXPECT_EQ(gProgramTitle, "Reports Module (test)") << "the program has no title of its own in vcMainMenu";
    cData.BrantelCommon.Execute("DELETE FROM vcVersions WHERE PgmName = " + sg_Quoted(program));
}

TEST_F(ShellMends, TheUserChecksBoxesAreLogInProcessBoxes) {
    ASSERT_TRUE(startWith(kDemo));
    const struct {
        const char *user, *pswd, *box;
    } cases[] = {
        {"DEMO", "WRONG", "StopBox|Log-in Process|Password is INVALID"},
        {"VHOLT", "VERA1", "StopBox|Log-in Process|The User as marked as INACTIVE"},
    };
    for (const auto& c : cases) {
        takeDialogs();
        EXPECT_FALSE(sli_LogIn(c.user, c.pswd, 1, "", ""));
        // contains compares whole entries: kind of box, caption and message must match to the
        // letter, including the odd wording of the inactive-user message.
        EXPECT_TRUE(takeDialogs().contains(c.box)) << c.user;
    }
}

TEST(CompanyConnection, AnOpenThatFailsLeavesNoHalfMadeConnection) {
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    // Closing writes the bytes to disk, so the connection meets the full junk file.
    junk.close();
    BrtConnection c("Brantel", false);
    brt::db::ConnectParams p;
    p.database = junk.fileName();
    EXPECT_ANY_THROW(c.Open(p));
    EXPECT_FALSE(c.Connected());
    // Connected() being false is not enough: a native handle left behind by the failed open would
    // still be used by later queries.
    EXPECT_EQ(c.Native(), nullptr) << "a connection that never opened stays behind and says \"not open\" to every query";
}

}  // namespace
