// Start-up initialisation: folders, identity, version, return area.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "support/PlatformFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace {

// Answers with fixed values in place of the real machine's, so that the tests can compare exact
// strings. The fields are public so that a test can change one before it calls sg_InitGlobals.
class FixedWorkstation : public WorkstationInfo {
public:
    QString mac = "00-1A-2B-3C-4D-5E";
    QString computer = "WORKSTATION-NUMBER-0042";  // 23 characters
    bool versionKnown = true;
    QString macAddress() override { return mac; }
    QString computerName() override { return computer; }
    QString windowsUser() override { return "ann"; }
    QString ipAddress() override { return "192.0.2.7"; }
    bool programVersion(int& major, int& minor, int& release) override {
        // The numbers are filled in even when the version is reported as unknown; the "0.0.0"
        // expected in that case shows that the caller goes by the return value and not by them.
        major = 14, minor = 5, release = 3;
        return versionKnown;
    }
};

class InitGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        sg_ResetSession();
        // The platform now points at a member of this fixture, so TearDown has to clear the
        // pointer before ws_ is destroyed.
        fixture::editPlatform([this](PlatformServices& p) { p.workstation = &ws_; });
        // The home folder does not exist yet, so start-up has to make it as well as the folders
        // inside it.
        qputenv("BRT_HOME", (dir_.path() + "/home").toUtf8());
        sg_RecordedDialogs().clear();
    }
    void TearDown() override {
        fixture::editPlatform([](PlatformServices& p) { p.workstation = nullptr; });
        qunsetenv("BRT_HOME");
        sg_ResetSession();
    }
    QTemporaryDir dir_;
    FixedWorkstation ws_;
};

TEST_F(InitGlobalsTest, CreatesOneSpellingOfEachFolder) {
    sg_InitGlobals();
    EXPECT_EQ(gRootDir, dir_.path() + "/home/");
    const std::pair<const QString*, const char*> folders[] = {
        {&gTempDir, "Temp"}, {&gSQLDir, "SQL"}, {&gLogsDir, "LOGS"}, {&gPDFDir, "PDF"},
        {&gUpgradesDir, "Upgrades"}, {&gSessionDir, "Session"},
    };
    for (const auto& [var, name] : folders) {
        EXPECT_EQ(*var, gRootDir + name + "/");
        EXPECT_TRUE(QFileInfo(*var).isDir()) << name << " was not created";
    }
    // Counting the entries catches a folder created under a name that none of the six globals
    // holds.
    const QStringList made = QDir(gRootDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(made.size(), 6) << made.join(",").toStdString();
    EXPECT_FALSE(made.contains("TEMP")) << "no second spelling of Temp";

    // Present already: nothing changes, nothing fails.
    QDir(gRootDir).rmdir("SQL");
    // Runs with five folders present and one gone, which covers both the existing and the missing
    // case.
    sg_InitGlobals();
    EXPECT_TRUE(QFileInfo(gSQLDir).isDir()) << "a missing SQL folder is made again";
}

TEST_F(InitGlobalsTest, IdentityVersionAndDefaults) {
    sg_InitGlobals();
    // gMacID takes the computer name, not the adapter address, which goes to gMACAddress. The name
    // has 23 characters, so "042" is lost.
    EXPECT_EQ(gMacID, "WORKSTATION-NUMBER-0") << "the computer name cut to 20";
    EXPECT_EQ(gMACAddress, "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(gWinUserName, "ann");
    EXPECT_EQ(gIPAddress, "192.0.2.7");
    EXPECT_EQ(gProgramVersion, "14.05.03");
    EXPECT_EQ(gDBConnector, "SQLOLEDB.1");
    EXPECT_EQ(gCommonConnector, "SQLOLEDB.1");
    EXPECT_EQ(gLocalConnector, "SQLOLEDB.1");
    EXPECT_EQ(gTillConnector, "SQLOLEDB.1");
    EXPECT_EQ(gSessionKey, "Default");
    EXPECT_EQ(gModuleAccessNo, 1);
    // The literals are split because a hex escape takes in every hex digit that follows: in
    // "\x1BE" the E would become part of the number. The last byte is added as a QChar since a
    // zero inside a literal would end the text.
    EXPECT_EQ(gEscBoldOn, QString("\x1B" "E") + QChar(1));
    EXPECT_EQ(gEscBoldReverseOn, QString("\x1D" "B") + QChar(1) + QString("\x1B" "E") + QChar(1));
    EXPECT_EQ(gEscBoldOff, QString("\x1D" "B") + QChar(0) + QString("\x1B" "E") + QChar(0));
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty());
}

TEST_F(InitGlobalsTest, UnknownVersionShowsTheBoxAndGoesOn) {
    ws_.versionKnown = false;
    sg_InitGlobals();
    EXPECT_EQ(gProgramVersion, "0.0.0");
    EXPECT_EQ(sg_RecordedDialogs(), QStringList{"ErrorBox|Get Program Version FAILED"});
    EXPECT_TRUE(QFileInfo(gTempDir).isDir()) << "start-up goes on";
}

TEST(ProgramVersion, MinorAndReleaseHaveTwoDigits) {
    EXPECT_EQ(sm_FormatProgramVersion(14, 50, 41), "14.50.41");
    EXPECT_EQ(sm_FormatProgramVersion(14, 5, 3), "14.05.03");
    // Two digits are a minimum width: 0 is padded to 00, but 100 is not cut.
    EXPECT_EQ(sm_FormatProgramVersion(2, 100, 0), "2.100.00");
    QString v;
    // With no workstation set, the version comes from the system source, whatever an earlier test
    // left behind.
    fixture::editPlatform([](PlatformServices& p) { p.workstation = nullptr; });
    sm_GetProgramVersion(v);
    EXPECT_EQ(v, sm_FormatProgramVersion(BRT_VERSION_MAJOR, BRT_VERSION_MINOR, BRT_VERSION_RELEASE))
        << "the system source takes the build's version";
}

TEST(ProgramName, DropsOnlyARealExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"brtREP.exe", "brtREP"}, {"brantel-reports", "brantel-reports"}, {"brt.REP.exe", "brt.REP"},
    };
    for (const auto& [exe, name] : cases) {
        gExeName = exe;
        EXPECT_EQ(sm_ProgramName(), QString(name)) << exe;
    }
    // There is no fixture to reset the session here, so the global is cleared by hand.
    gExeName.clear();
}

TEST(SystemWorkstation, GivesPlausibleValues) {
    WorkstationInfo sys;
    const QString mac = sys.macAddress();
    // The answer depends on the machine, so only its form is checked: one of the two not-found
    // texts, or six pairs of upper-case hex digits joined by dashes.
    EXPECT_TRUE(mac == kMacNotFound || mac == kMacAddressNotFound ||
                QRegularExpression("^([0-9A-F]{2}-){5}[0-9A-F]{2}$").match(mac).hasMatch())
        << mac.toStdString();
    QString name;
    sm_GetComputerName(name);
    EXPECT_LE(name.size(), 20);
}

TEST(ReturnArea, ClearsOnlyTheKindAsked) {
    // The return area is used from index 1: 15 texts, 12 integers, 12 values and 6 booleans.
    // Checks on the first and last index would show a clearing loop that starts late or stops
    // early.
    auto fill = [] {
        for (int i = 1; i <= 15; ++i) gRetText[i] = "x";
        for (int i = 1; i <= 12; ++i) gRetInteger[i] = 1, gRetValue[i] = 1.5;
        for (int i = 1; i <= 6; ++i) gRetBoolean[i] = true;
    };
    fill();
    sg_ClearReturnVars("S");
    EXPECT_EQ(gRetText[1], "");
    EXPECT_EQ(gRetText[15], "");
    EXPECT_EQ(gRetInteger[12], 1) << "S leaves the integers";
    EXPECT_EQ(gRetValue[1], 1.5);
    EXPECT_TRUE(gRetBoolean[6]);

    fill();
    sg_ClearReturnVars("s");
    EXPECT_EQ(gRetText[1], "x") << "a lower-case kind clears nothing";
    EXPECT_EQ(gRetInteger[1], 1);

    // Each single kind is checked together with a neighbour that must survive. An empty kind
    // clears all four arrays, and an unknown one such as "X" clears none.
    const std::pair<const char*, std::function<bool()>> kinds[] = {
        {"I", [] { return gRetInteger[1] == 0 && gRetInteger[12] == 0 && gRetText[1] == "x"; }},
        {"D", [] { return gRetValue[1] == 0 && gRetValue[12] == 0 && gRetInteger[1] == 1; }},
        {"B", [] { return !gRetBoolean[1] && !gRetBoolean[6] && gRetValue[1] == 1.5; }},
        {"", [] { return gRetText[15] == "" && gRetInteger[12] == 0 && gRetValue[12] == 0 && !gRetBoolean[6]; }},
        {"X", [] { return gRetText[1] == "x" && gRetInteger[1] == 1 && gRetValue[1] == 1.5 && gRetBoolean[1]; }},
    };
    for (const auto& [kind, check] : kinds) {
        // Filled again for each kind, or what the one before had cleared would pass as cleared by
        // this one.
        fill();
        sg_ClearReturnVars(kind);
        EXPECT_TRUE(check()) << "kind '" << kind << "'";
    }
}

}  // namespace
