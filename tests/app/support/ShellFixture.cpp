#include "ShellFixture.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/PlatformServices.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/support/DemoFiles.h"
#include "core/SysFuncBrt.h"
#include "core/SysParams.h"

#include <QCloseEvent>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

namespace shelltest {

namespace {

// A copy of the test run's demo with its workstation file, made once per
// program.
QTemporaryDir& demoDir() {
    static QTemporaryDir dir;
    static bool copied = false;
    if (!copied) {
        copied = true;
        demofiles::copyDemoSite(dir.path());
    }
    return dir;
}

}  // namespace

QString demoFolder() { return demoDir().filePath(QStringLiteral("demo")); }
QString demoConfigFolder() { return demoDir().filePath(QStringLiteral("config")); }

QStringList companyRows(const QString& sql) {
    BrtQuery q(QStringLiteral("qryTest"), &gData.Brantel);
    q.SetSQL(sql);
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) {
        QStringList r;
        for (int c = 0; c < q.FieldCount(); ++c) r << q.Fields(c).AsString();
        out << r.join(QLatin1Char('|'));
    }
    return out;
}

void companySQL(const QString& sql) {
    BrtQuery q(QStringLiteral("qryTest"), &gData.Brantel);
    q.SetSQL(sql);
    q.ExecSQL();
}

TestReportForm::TestReportForm(QString flags) : flags_(std::move(flags)) { resize(400, 300); }

void TestReportForm::toolbarKeyPress(QObject* sender, int key) {
    keys << key;
    senders << sender;
}

void TestReportForm::closeEvent(QCloseEvent* event) {
    RemoveOpenForm(sg_FormHint(this));
    QWidget::closeEvent(event);
}

void Shell::SetUp() {
    ASSERT_TRUE(home.isValid());
    demoFolder();
    qputenv("BRT_HOME", home.path().toUtf8());
    qputenv("BRT_CONFIG_DIR", demoConfigFolder().toUtf8());
    sg_ResetSession();
    par_ClearArrays();
    sg_ResetStatusMessages();
    sg_SetDialogHost(nullptr);
    sg_RecordedDialogs().clear();
    sg_RecordedErrors().clear();
    PlatformServices platform;
    platform.ctrlHeld = [this] { return ctrl; };
    platform.startProcess = [](const QString&, const QStringList&) { return true; };
    sg_SetPlatform(std::move(platform));
    sg_SetModalRunner([](QDialog&) { return 0; });
    sg_ClearSiblingPrograms();
}

void Shell::TearDown() {
    if (main) {
        main->CloseAllMDIChildren();
        main.reset();
    }
    sg_CloseConnections();
    sg_SetPlatform({});
    sg_SetModalRunner({});
    sfbrt_SetProgramStarter({});
    sg_ClearSiblingPrograms();
    sg_ClearSQL();
    sg_ResetSession();
    par_ClearArrays();
    sg_ResetStatusMessages();
}

bool Shell::startWith(const QStringList& parameters) {
    CommandLineLogIn commandLine;
    if (sg_StartupBeforeLogIn(parameters, &commandLine) != kExitOk) return false;
    registerStandIns();
    // Paths read at start-up are replaced by the test's own.
    sg_ClearSiblingPrograms();
    main = std::make_unique<TfrmMAIN000>();
    main->resize(1200, 800);
    main->show();
    // The main window's own activation switches the toolbar off; let it
    // happen before the test opens forms, as it does before a user can.
    main->activateWindow();
    // (No window manager under the offscreen platform: it may never be.)
    (void)QTest::qWaitForWindowActive(main.get(), 2000);
    QCoreApplication::processEvents();
    return main->LogInAndPrepare(commandLine);
}

QStringList Shell::takeDialogs() {
    QStringList d = sg_RecordedDialogs();
    sg_RecordedDialogs().clear();
    // The recording host keeps the line breaks the dialogs put first.
    static const QRegularExpression leadingBreaks(QStringLiteral("\\|\\r+"));
    for (QString& line : d) line.replace(leadingBreaks, QStringLiteral("|"));
    return d;
}

}  // namespace shelltest
