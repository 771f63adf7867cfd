// The program's start-up, run as the built program on the demo databases
// and on broken set-ups: each ends with the system's own message and a
// non-zero exit code, or completes with 0.
#include "app/StartUp.h"
#include "core/support/DemoFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString built(const QString& relative) { return QDir(qEnvironmentVariable("BRT_BINARY_DIR")).filePath(relative); }

struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

ProgramRun runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
        r.err = "did not run: " + p.errorString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

class Startup : public ::testing::Test {
protected:
    static QTemporaryDir* tmp;
    static QString demoDir() { return tmp->filePath("demo"); }
    static QString demoConfig() { return tmp->filePath("config"); }

    static void SetUpTestSuite() {
        tmp = new QTemporaryDir;
        ASSERT_NO_THROW(demofiles::copyDemoSite(tmp->path()));
    }
    static void TearDownTestSuite() {
        delete tmp;
        tmp = nullptr;
    }

    QProcessEnvironment env(const QString& configDir, bool offscreen = true) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("BRT_HOME", home.path());
        e.insert("BRT_CONFIG_DIR", configDir);
        if (offscreen)
            e.insert("QT_QPA_PLATFORM", "offscreen");
        else
            e.remove("QT_QPA_PLATFORM");
        return e;
    }
    ProgramRun start(const QString& configDir, const QStringList& args = {}, bool offscreen = true) {
        return runProgram(built("app/brantel-reports"), args, env(configDir, offscreen));
    }
    // A copy of the demo configuration with the database folder replaced.
    QString configPointingAt(const QString& folder) {
        QFile in(QDir(demoConfig()).filePath("MSHelp16.cnf"));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QDir(demoDir()).absolutePath(), folder);
        const QString dir = work.filePath("cfg");
        QDir().mkpath(dir);
        QFile out(QDir(dir).filePath("MSHelp16.cnf"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return dir;
    }
    ProgramRun sql(const QString& db, const QString& text) {
        QFile f(work.filePath("s.sql"));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        f.close();
        return runProgram(built("demo/brantel-demo"), {"run", "--db", db, f.fileName()},
                          QProcessEnvironment::systemEnvironment());
    }

    QTemporaryDir home, work;
};
QTemporaryDir* Startup::tmp = nullptr;

const QString kConnectFailure = "DataUCMN.CommonConnect - Failed to connect to database [common]. Reason: ";

const QStringList kDemoLogIn = {"DEMO", "DEMO1", "1"};

TEST_F(Startup, CompletesOnTheDemoDatabases) {
    const ProgramRun r = start(demoConfig(), kDemoLogIn);
    EXPECT_EQ(r.exitCode, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(kStartupCompleteMessage)) << "stdout: " << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("user DEMO logged in to [KestrelHW] company 01 branch 01")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("DEMO1") || r.err.contains("DEMO1")) << "the password was written out";
    EXPECT_FALSE(r.err.contains("System Error")) << r.err.toStdString();
    for (const char* sub : {"Temp", "SQL", "LOGS", "PDF", "Upgrades", "Session"})
        EXPECT_TRUE(QDir(home.filePath(sub)).exists()) << "program folder lacks " << sub;
}

TEST_F(Startup, HeadlessOptionRunsWithoutAPlatformSetting) {
    const ProgramRun r = start(demoConfig(), QStringList{"--headless"} + kDemoLogIn, false);
    EXPECT_EQ(r.exitCode, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("System Information Message: " + QString(kStartupCompleteMessage)))
        << "the completion box is not written as a line: " << r.err.toStdString();
}

TEST_F(Startup, WithoutALogInTheProgramEnds) {
    struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{}, "No log-in"},
        {{"DEMO", "WRONG", "1"}, "System Log-In ERROR"},
        {{"DEMO", "DEMO1", "one"}, "not a number"},
        {{"%HQ"}, "No log-in"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = start(demoConfig(), c.args);
        EXPECT_EQ(r.exitCode, kExitLogInFailed) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(kStartupCompleteMessage));
        EXPECT_FALSE(r.err.contains("WRONG")) << "the typed password was written out";
    }
}

TEST_F(Startup, HeadlessRefusalsSayWhyAndNothingElse) {
    // A refused command line is not answered with the usage text meant for
    // a start without one.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"DEMO", "WRONG", "1"}, "Password INVALID"},
        {{"DEMO", "DEMO1", "7"}, "Database Settings NOT FOUND for : 7"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = start(demoConfig(), c.args);
        EXPECT_EQ(r.exitCode, kExitLogInFailed) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("No log-in: give")) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
}

TEST_F(Startup, ScreenshotsNeedADisplay) {
    for (const bool offscreen : {true, false}) {
        ProgramRun r;
        if (offscreen) {
            r = start(demoConfig(), QStringList{"--screenshot", work.filePath("shots")} + kDemoLogIn);
        } else {
            QProcessEnvironment e = env(demoConfig(), false);
            e.remove("DISPLAY");
            e.remove("WAYLAND_DISPLAY");
            r = runProgram(built("app/brantel-reports"), QStringList{"--screenshot", work.filePath("shots")} + kDemoLogIn, e);
        }
        EXPECT_EQ(r.exitCode, kExitFailed) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("--screenshot needs a display")) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(kStartupCompleteMessage)) << "the option was taken for log-in values";
    }
}

TEST_F(Startup, MissingConfigurationEndsWithError500001) {
    const ProgramRun r = start(work.path());
    EXPECT_EQ(r.exitCode, kExitNoConfiguration);
    EXPECT_TRUE(r.err.contains("System Error: [500001] " + QString(kNoConfigurationMessage) + " (MAIN000.FormShow)"))
        << "stderr: " << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(kStartupCompleteMessage));
}

TEST_F(Startup, AConfigurationFileThatCannotBeReadIsNamed) {
    struct {
        QByteArray text;
        const char* why;
    } cases[] = {
        {QByteArray(600, '\0') + "PK\x03\x04", "it is not a text file"},
        {"Common Host=/srv/data\r\nthis is no configuration\r\n", "it has no [Section] lines"},
    };
    for (const auto& c : cases) {
        const QString dir = work.filePath("badcfg");
        QDir().mkpath(dir);
        QFile f(QDir(dir).filePath("MSHelp16.cnf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text);
        f.close();
        const ProgramRun r = start(dir);
        EXPECT_EQ(r.exitCode, kExitNoConfiguration) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("[500001] The configuration file " + f.fileName() + " cannot be read: " + c.why))
            << "stderr: " << r.err.toStdString();
    }
}

TEST_F(Startup, MissingDatabaseFolderEndsWithTheConnectFailure) {
    const ProgramRun r = start(configPointingAt(work.filePath("no/such/folder")));
    EXPECT_EQ(r.exitCode, kExitNoCommonDatabase) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(kConnectFailure)) << "stderr: " << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(work.filePath("no/such/folder/common.db")));
}

TEST_F(Startup, AnEmptyDataFolderGetsNoDatabaseFile) {
    const QString folder = work.filePath("empty");
    QDir().mkpath(folder);
    const ProgramRun r = start(configPointingAt(folder));
    EXPECT_EQ(r.exitCode, kExitNoCommonDatabase) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(kConnectFailure)) << "stderr: " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("there is no such database file")) << "stderr: " << r.err.toStdString();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty())
        << "the program made " << QDir(folder).entryList(QDir::Files).join(", ").toStdString();
}

TEST_F(Startup, UnreadableDatabaseFileEndsWithTheConnectFailure) {
    const QString folder = work.filePath("broken");
    QDir().mkpath(folder);
    QFile junk(QDir(folder).filePath("common.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    const ProgramRun r = start(configPointingAt(folder));
    EXPECT_EQ(r.exitCode, kExitNoCommonDatabase) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(kConnectFailure)) << "stderr: " << r.err.toStdString();
}

TEST_F(Startup, VersionCheckRecordsANewerProgramAndStopsAnOlderOne) {
    // A copy of the demo so the shared one stays as built.
    const QString folder = work.filePath("copy");
    QDir().mkpath(folder);
    for (const QString& f : QDir(demoDir()).entryList({"*.db"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(demoDir()).filePath(f), QDir(folder).filePath(f)));
    const QString cfg = configPointingAt(folder);
    const QString common = QDir(folder).filePath("common.db");
    const QString versionOf = "SELECT Version FROM vcVersions WHERE Suite = N'BRANTEL' AND PgmName = N'brantel-reports'";
    const QString current = sql(common, versionOf).out.section('\n', 1, 1);
    ASSERT_FALSE(current.isEmpty());

    ASSERT_EQ(sql(common, "UPDATE vcVersions SET Version = N'1.00.00' WHERE PgmName = N'brantel-reports'").exitCode, 0);
    ProgramRun r = start(cfg, kDemoLogIn);
    EXPECT_EQ(r.exitCode, kExitOk) << "an older recorded version stopped the program: " << r.err.toStdString();
    EXPECT_EQ(sql(common, versionOf).out, "Version\n" + current + "\n") << "the newer program did not record its version";

    ASSERT_EQ(sql(common, "UPDATE vcVersions SET Version = N'99.99.99' WHERE PgmName = N'brantel-reports'").exitCode, 0);
    r = start(cfg, kDemoLogIn);
    EXPECT_EQ(r.exitCode, kExitVersionRefused);
    EXPECT_TRUE(r.err.contains("Program Version Mismatch")) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(kStartupCompleteMessage));

    ASSERT_EQ(sql(common, "DELETE FROM vcVersions WHERE PgmName = N'brantel-reports'").exitCode, 0);
    r = start(cfg, kDemoLogIn);
    EXPECT_EQ(r.exitCode, kExitOk) << r.err.toStdString();
    EXPECT_EQ(sql(common, versionOf).out, "Version\n" + current + "\n") << "a program without a row was not recorded";
}

}  // namespace
