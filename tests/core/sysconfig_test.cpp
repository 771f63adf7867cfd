// The workstation configuration file, the connection string and the session file.
#include "core/IniFile.h"
#include "core/SessionState.h"
#include "core/SysConfig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Points the program at a temporary configuration folder through BRT_CONFIG_DIR, so each test
// decides with writeConfig what the reader finds. The variable and the globals belong to the whole
// process, hence TearDown undoes both.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        sg_ResetSession();
        // Blank connector keys are expected to fall back to this value, so it has to be set before
        // a test reads the file.
        gDBConnector = "SQLOLEDB.1";
        qputenv("BRT_CONFIG_DIR", dir_.path().toUtf8());
    }
    void TearDown() override {
        qunsetenv("BRT_CONFIG_DIR");
        sg_ResetSession();
        // A test may have read another timeout, such as the 30 below, while the connection string
        // tests expect 15.
        gConnectTimeout = kDefaultConnectTimeout;
    }
    // Opening for writing truncates, so a second call in a test replaces the file whole. A failed
    // ASSERT leaves only this helper; the test goes on but is marked as failed.
    void writeConfig(const QByteArray& text) {
        QFile f(dir_.filePath(kMachineConfigFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir_;
};

TEST_F(ConfigTest, MissingFileReadsNothing) {
    gCO = "KEEP";
    EXPECT_FALSE(sg_ReadMachineConfig());
    EXPECT_EQ(gCO, "KEEP") << "a missing file changes no value";
    qputenv("BRT_CONFIG_DIR", (dir_.path() + "/nowhere").toUtf8());
    EXPECT_FALSE(sg_ReadMachineConfig()) << "a missing folder";
}

TEST_F(ConfigTest, EveryKeyHasItsDefault) {
    // The section is there but holds no key, so the read succeeds and every value checked below
    // has to come from a default.
    writeConfig("[System]\r\n");
    ASSERT_TRUE(sg_ReadMachineConfig());
    const std::pair<QString*, const char*> defaults[] = {
        {&gSystemFormat, "A"},     {&gCommonOnAzure, "N"},    {&gLocalStandAloneTill, "Y"}, {&gLocalOnAzure, "N"},
        {&gTillAllowDBConnect, "N"}, {&gTillOnAzure, "N"},    {&gTillFixIP, "N"},           {&gScaleAttached, "N"},
        {&gScaleBaudRate, "9600"}, {&gScaleDataBits, "8"},    {&gScaleStopBits, "1"},       {&gScaleParity, "None"},
        {&gScaleMachine, "Others"}, {&gSignPad, "N"},         {&gCardDeviceType, "M"},      {&gDeviceActive, "N"},
        {&gRevmaxActive, "N"},     {&gBDActive, "N"},         {&gCommonHost, ""},           {&gCO, ""},
        {&gBDDeviceCode, ""},      {&gServerCategory, ""},
    };
    for (const auto& [var, value] : defaults) EXPECT_EQ(*var, QString(value));
    // The key is company, dash, branch; with neither in the file only the dash is left. The next
    // test gets "01-02" from 01 and 02.
    EXPECT_EQ(gSessionKey, "-");
    EXPECT_EQ(gCommonConnector, "SQLOLEDB.1") << "a blank connector takes the default provider";
    EXPECT_EQ(gLocalConnector, "SQLOLEDB.1");
    EXPECT_EQ(gTillConnector, "SQLOLEDB.1");
    EXPECT_EQ(gConnectTimeout, 15);
}

TEST_F(ConfigTest, ReadsSectionsAndKeysWithoutRegardToCaseOrBlanks) {
    // Many of these lines bend the format in some way: blanks inside the brackets, padded or
    // upper-case keys, quotes, a semicolon within a value, a line with no equals sign. None of
    // them may stop the lines after it from being read.
    writeConfig(
        "; the suite's workstation file\r\n"
        "[ common ]\r\n"
        "CONNECTOR = SQLITE\r\n"
        "host=/data\r\n"
        "  DBName  =  common  \r\n"
        "User=\"sa\"\r\n"
        "Pswd=s3cr;et=x\r\n"
        "this line is malformed\r\n"
        "SvrCat=  ALL  \r\n"
        "[Local]\r\n"
        "Connector=SQLNCLI11\r\n"
        "DBName=till\r\n"
        "[TILL]\r\n"
        "Company=01\r\n"
        "Branch= 02 \r\n"
        "DBName=Hardware\r\n"
        "[HelpDevice]\r\n"
        "bdactive=Y\r\n"
        "BDDeviceCode=02\r\n"
        "RevmaxActive=Y\r\n"
        "[System]\r\n"
        "ConnectTimeout=30\r\n");
    ASSERT_TRUE(sg_ReadMachineConfig());
    EXPECT_EQ(gCommonConnector, "SQLITE");
    EXPECT_EQ(gCommonHost, "/data");
    EXPECT_EQ(gCommonDBName, "common");
    EXPECT_EQ(gCommonPswd, "s3cr;et=x") << "the value is everything after the first equals sign";
    EXPECT_EQ(gCommonUser, "sa") << "surrounding quotes are not part of the value";
    EXPECT_EQ(gServerCategory, "") << "ALL with blanks around it means no category";
    EXPECT_EQ(gLocalConnector, "SQLNCLI11") << "the local connector is kept while the till section names none";
    EXPECT_EQ(gTillConnector, "SQLOLEDB.1");
    EXPECT_EQ(gCO, "01");
    EXPECT_EQ(gBranch, "02");
    EXPECT_EQ(gSessionKey, "01-02");
    EXPECT_EQ(gTillDBName, "Hardware");
    EXPECT_EQ(gBDActive, "Y") << "the key asked for as \"BDActive \" matches";
    EXPECT_EQ(gBDDeviceCode, "02");
    EXPECT_EQ(gRevmaxActive, "Y");
    EXPECT_EQ(gConnectTimeout, 30);
}

TEST_F(ConfigTest, ServerCategoryAllIsExact) {
    writeConfig("[Common]\nSvrCat=all\n");
    ASSERT_TRUE(sg_ReadMachineConfig());
    EXPECT_EQ(gServerCategory, "all") << "the test for ALL is exact after trimming";
    // The file is read again at each call, so the new category replaces "all" without a session
    // reset.
    writeConfig("[Common]\nSvrCat=EAST\n");
    ASSERT_TRUE(sg_ReadMachineConfig());
    EXPECT_EQ(gServerCategory, "EAST");
}

TEST(ConnectString, LayoutAndQuoting) {
    EXPECT_EQ(sg_BuildConnectString("srv", "db", "sa", "pw"),
              "Provider Name=SQL Server;Server=srv;Database=db;User ID=sa;Password=pw;Login Prompt=False;Connect Timeout=15;");
    // This builder is not given the password, so the eight asterisks are fixed and do not show its
    // length.
    EXPECT_EQ(sg_BuildDisplayConnectString("srv", "db", "sa"),
              "Provider Name=SQL Server;Server=srv;Database=db;User ID=sa;Password=********;Login Prompt=False;Connect Timeout=15;");

    // Values that could add attributes come back as exactly what was given.
    const QString evilPassword = "x;Trusted_Connection=Yes;{a}}";
    const QString evilHost = "h;Database=other";
    // A round trip: the seven attributes are those of the layout above, from Provider Name at
    // index 0 to Connect Timeout at 6. If the semicolon in the host ended its value,
    // "Database=other" would become an eighth.
    const auto attrs = sg_ParseConnectString(sg_BuildConnectString(evilHost, "db", "sa", evilPassword));
    ASSERT_EQ(attrs.size(), 7u) << "no attribute was added by the values";
    EXPECT_EQ(attrs[1].name, "Server");
    EXPECT_EQ(attrs[1].value, evilHost);
    EXPECT_EQ(attrs[4].name, "Password");
    EXPECT_EQ(attrs[4].value, evilPassword);
    EXPECT_EQ(attrs[6].name, "Connect Timeout");
    EXPECT_EQ(attrs[6].value, "15");
    EXPECT_FALSE(sg_BuildDisplayConnectString(evilHost, "db", "sa").contains("Trusted"));
}

// Sets the three globals that session values depend on: gRootDir gives the folder, gSessionKey the
// file name and gModCode the section inside the file.
class SessionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        sg_ResetSession();
        gRootDir = dir_.path() + "/";
        // Made by hand because sg_InitGlobals does not run here; without a folder to write in,
        // sg_WriteSessionValue throws, as the last test of this fixture shows.
        QDir(dir_.path()).mkdir("Session");
        gModCode = "REP";
        gSessionKey = "Default";
    }
    void TearDown() override { sg_ResetSession(); }
    QTemporaryDir dir_;
};

TEST_F(SessionFileTest, WritesAndReadsPerKeyAndModule) {
    EXPECT_EQ(sg_ReadSessionValue("DBDisplayName"), "") << "before any write";
    sg_WriteSessionValue("DBDisplayName", "Hardware Ltd");
    sg_WriteSessionValue("RCR042FD", "2024/01/01");
    sg_WriteSessionValue("DBDisplayName", "Wholesale Ltd");
    EXPECT_EQ(sg_ReadSessionValue("dbdisplayname"), "Wholesale Ltd");
    EXPECT_EQ(sg_ReadSessionValue("RCR042FD"), "2024/01/01");
    EXPECT_TRUE(QFile::exists(dir_.path() + "/Session/brtSSN-Default.ini"));

    // The blanks around the key do not reach the file name, which becomes brtSSN-01-02-ANN.ini.
    gSessionKey = " 01-02-ANN ";
    EXPECT_EQ(sg_ReadSessionValue("DBDisplayName"), "") << "another session key is another file";
    sg_WriteSessionValue("DBDisplayName", "Mine");
    EXPECT_TRUE(QFile::exists(dir_.path() + "/Session/brtSSN-01-02-ANN.ini"));
    gModCode = "UTL";
    EXPECT_EQ(sg_ReadSessionValue("DBDisplayName"), "") << "another module is another section";

    // Reads the first file directly to pin its layout: the section is "brt" followed by the module
    // code, and the writes made under the other key left it alone.
    IniFile ini;
    ASSERT_TRUE(ini.load(dir_.path() + "/Session/brtSSN-Default.ini"));
    EXPECT_EQ(ini.value("brtREP", "DBDisplayName"), "Wholesale Ltd");
}

TEST_F(SessionFileTest, OutsideKeysCannotLeaveTheFolder) {
    gSessionKey = "../../etc/x";
    sg_WriteSessionValue("K", "V");
    const QString name = sg_SessionFileName();
    EXPECT_TRUE(name.startsWith(dir_.path() + "/Session/brtSSN-")) << name.toStdString();
    // The temporary folder's own path is cut off first, so that only the part added by the program
    // is searched for dots.
    EXPECT_FALSE(name.mid(int(dir_.path().size())).contains("..")) << name.toStdString();
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(sg_ReadSessionValue("K"), "V");
}

TEST_F(SessionFileTest, WriteErrorReachesTheCaller) {
    gRootDir = dir_.path() + "/missing/";
    EXPECT_THROW(sg_WriteSessionValue("K", "V"), std::runtime_error);
    EXPECT_EQ(sg_ReadSessionValue("K"), "") << "a missing file reads as empty";
}

// Shows where each change lands: z goes after the last key of [A], ahead of the blank line; Y
// replaces y in its place and brings its new spelling; the unknown section C is added at the end.
// The line break in the last value becomes a blank, since it would otherwise start a new line in
// the file.
TEST(IniFileTest, KeepsOtherLinesWhenAValueChanges) {
    IniFile ini;
    ini.parse("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    ini.setValue("a", "z", "3");
    ini.setValue("B", "Y", "two");
    ini.setValue("C", "w", "line1\nline2");
    EXPECT_EQ(ini.text(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\nY=two\r\n[C]\r\nw=line1 line2\r\n");
}

}  // namespace
