// The log-in's birthday messages on the channels registered at start-up:
// the POSEMP template reaches the loopback SMS service for the users listed
// for it, and the greeting is recorded only when the message went.
#include "channels/Channels.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"
#include "core/SysParams.h"
#include "core/SysSMS.h"
#include "channels/support/FakeServices.h"
#include "channels/support/Peers.h"
#include "support/SessionFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

constexpr int kKestrelRecID = 1;

class BirthdaySms : public ::testing::Test {
protected:
    static QTemporaryDir* tmp;
    static void SetUpTestSuite() {
        tmp = new QTemporaryDir;
        QProcess p;
        p.start(QDir(qEnvironmentVariable("BRT_BINARY_DIR")).filePath("demo/brantel-demo"),
                {"build", "--out", tmp->filePath("demo"), "--config", tmp->filePath("config"), "--quiet"});
        ASSERT_TRUE(p.waitForFinished(120000)) << "the demo tool did not finish";
        ASSERT_EQ(p.exitCode(), 0) << "the demo did not build: " << p.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        delete tmp;
        tmp = nullptr;
    }

    void SetUp() override {
        qputenv("BRT_HOME", home_.path().toUtf8());
        qputenv("BRT_CONFIG_DIR", tmp->filePath("config").toUtf8());
        sg_ResetSession();
        par_ClearArrays();
        sg_CreateDataModules();
        sg_InitGlobals();
        gSuite = "BRANTEL";
        gModCode = "REP";
        ASSERT_TRUE(sg_ReadMachineConfig());
        ASSERT_TRUE(cData.ConnectDB_Common());
        sg_LoadLogInSettings(home_.filePath("none.ini"));
        sg_SetDialogHost(nullptr);
        syssms_SetProcessor({});

        ca_ = std::make_unique<peers::TestCA>(home_.filePath("ca"));
        peer_ = std::make_unique<peers::HttpsPeer>(*ca_);
        service_.install(peer_->server());
        peer_->start();
    }
    void TearDown() override {
        syssms_SetProcessor({});
        QFile::remove(QDir(tmp->filePath("config")).filePath("brtSettings.ini"));
        sg_CreateDataModules();
        sg_ResetSession();
        par_ClearArrays();
    }

    QStringList rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }

    // What the SMS service took, as "destination:content".
    QStringList delivered() const {
        QStringList out;
        for (const peers::SeenRequest& r : peer_->requests())
            if (r.path == "/v3/bulkmessages")
                for (const QJsonValue& m :
                     QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object().value("messages").toArray())
                    out << m.toObject().value("destination").toString() + ":" + m.toObject().value("content").toString();
        return out;
    }

    QTemporaryDir home_;
    std::unique_ptr<peers::TestCA> ca_;
    std::unique_ptr<peers::HttpsPeer> peer_;
    peers::SmsRestService service_;
};
QTemporaryDir* BirthdaySms::tmp = nullptr;

TEST_F(BirthdaySms, TheGreetingReachesTheSmsServiceAndIsRecorded) {
    // A first log-in finds the company; the SMS set-up of the branch is
    // then added as the suite keeps it.
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << gLastError.toStdString();
    const QString co = gCO, branch = gBranch, today = sg_GetDate(0);
    const QStringList setup = {
        "CREATE TABLE SysTxanSMS (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10), Branch nvarchar(10), "
        "TxTp nvarchar(10), MsgType nvarchar(1), TxtHeader nvarchar(250), TxtTrailer nvarchar(250))",
        "CREATE TABLE SysUserSMS (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10), Branch nvarchar(10), "
        "TxTp nvarchar(10), MsgType nvarchar(1), UserCode nvarchar(10))",
        "INSERT INTO SysTxanSMS (CO, Branch, TxTp, MsgType, TxtHeader, TxtTrailer) VALUES (" + sg_Quoted(co) + "," +
            sg_Quoted(branch) + ",'POSEMP','U','Today is the birthday of @AccName# (@Account#)','Wish Hanna & team well')",
        "INSERT INTO SysTxanSMS (CO, Branch, TxTp, MsgType, TxtHeader, TxtTrailer) VALUES (" + sg_Quoted(co) + "," +
            sg_Quoted(branch) + ",'POSEMP','O','PIN @OTP#','')",
        "INSERT INTO SysUserSMS (CO, Branch, TxTp, MsgType, UserCode) VALUES (" + sg_Quoted(co) + "," + sg_Quoted(branch) +
            ",'POSEMP','U','DEMO')",
        "INSERT INTO SysUserSMS (CO, Branch, TxTp, MsgType, UserCode) VALUES (" + sg_Quoted(co) + "," + sg_Quoted(branch) +
            ",'POSEMP','U','NOCELL')",
        "UPDATE SysUser SET CellNo = '082-555-0101' WHERE UserCode = 'DEMO'",
        "INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (" + sg_Quoted(co) + "," +
            sg_Quoted(branch) + ",'SYS','',238,'C')",
        "INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (" + sg_Quoted(co) + "," +
            sg_Quoted(branch) + ",'SYS','',239," + sg_Quoted(peer_->baseUrl()) + ")",
        "INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (" + sg_Quoted(co) + "," +
            sg_Quoted(branch) + ",'SYS','',240," + sg_Quoted(QString::fromStdString(service_.user)) + ")",
        "INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (" + sg_Quoted(co) + "," +
            sg_Quoted(branch) + ",'SYS','',241," + sg_Quoted(QString::fromStdString(service_.password)) + ")",
        "DELETE FROM EMPTxans",
    };
    for (const QString& sql : setup) gData.Brantel.Execute(sql);
    // The employees whose birthday it is, read apart from the log-in's query.
    const QStringList born = rows("SELECT EmplNo, EmplName FROM EMPMaster WHERE CO = " + sg_Quoted(co) + " AND Branch = " +
                                  sg_Quoted(branch) + " AND BirthDate LIKE " + sg_Quoted("%" + today.mid(4)));
    ASSERT_EQ(born.size(), 1) << "the demo has one birthday today in the branch";

    // The workstation trusts the service through its site CA; start-up
    // registers the channels.
    QFile settings(QDir(tmp->filePath("config")).filePath("brtSettings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(("[Channels]\r\nSiteCAFile=" + ca_->caFile + "\r\n").toUtf8());
    settings.close();
    sg_InstallChannels();

    service_.sendStatus = 500;
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << "a failed SMS never stops a log-in";
    EXPECT_TRUE(rows("SELECT EmplNo FROM EMPTxans WHERE TxTp = 'POSEMP'").isEmpty())
        << "a greeting that did not go is not recorded";
    EXPECT_TRUE(fixture::readFile(sli_LogFile()).contains("Birthday SMS for employee " + born[0].section('|', 0, 0) + " not sent"));

    service_.sendStatus = 200;
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << gLastError.toStdString();
    const QString expected = "082-555-0101:Today is the birthday of  " + born[0].section('|', 1) + "  ( " +
                             born[0].section('|', 0, 0) + " ) Wish Hanna & team well";
    ASSERT_EQ(delivered().size(), 2) << delivered().join("\n").toStdString();
    EXPECT_EQ(delivered().back().toStdString(), expected.toStdString())
        << "the template filled, the name and the ampersand kept, to the listed user with a number";
    EXPECT_EQ(rows("SELECT EmplNo, TranDate, TxTp FROM EMPTxans").join(",").toStdString(),
              (born[0].section('|', 0, 0) + "|" + today + "|POSEMP").toStdString());

    // Once a day: the next log-in sends nothing more.
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", ""));
    EXPECT_EQ(delivered().size(), 2);
}

}  // namespace
