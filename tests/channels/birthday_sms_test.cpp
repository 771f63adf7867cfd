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
#include "core/SysServerDate.h"
#include "core/SysLogIn.h"
#include "core/SysParams.h"
#include "core/SysSMS.h"
#include "reporting/messaging/SysSendSMS.h"
#include "support/peers/FakeServices.h"
#include "support/peers/Peers.h"
#include "support/SessionFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

constexpr int kKestrelRecID = 1;

class BirthdaySms : public ::testing::Test {
protected:
    static QTemporaryDir* tmp;
    static void SetUpTestSuite() {
        tmp = new QTemporaryDir;
        ASSERT_NO_THROW(demofiles::copyDemoSite(tmp->path()));
        copyDatabases(tmp->filePath("demo"), tmp->filePath("pristine"));
    }
    // Every test starts on the demo as built.
    static void copyDatabases(const QString& from, const QString& to) {
        QDir().mkpath(to);
        for (const QString& f : QDir(from).entryList({"*.db"}, QDir::Files)) {
            QFile::remove(QDir(to).filePath(f));
            QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f));
        }
    }
    static void TearDownTestSuite() {
        delete tmp;
        tmp = nullptr;
    }

    void SetUp() override {
        copyDatabases(tmp->filePath("pristine"), tmp->filePath("demo"));
        // The demo's own SMS tables give way to the ones each case builds.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QDir(tmp->filePath("demo")).filePath("KestrelHW.db").toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "DROP TABLE IF EXISTS SysTxanSMS; DROP TABLE IF EXISTS SysUserSMS; DROP TABLE IF EXISTS DEBContacts; "
                         "DROP TABLE IF EXISTS POSVIPMembers;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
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
    QStringList delivered() const { return peers::sentSms(*peer_, {"destination", "content"}); }

    // The workstation trusts the service through its site CA; start-up
    // registers the channels.
    void installChannels() {
        QFile settings(QDir(tmp->filePath("config")).filePath("brtSettings.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(("[Channels]\r\nSiteCAFile=" + ca_->caFile + "\r\n").toUtf8());
        settings.close();
        sg_InstallChannels();
        syssms_InstallProcessor();
    }

    // The SMS set-up of the log-in's company and branch, as the suite keeps
    // it: the tables, the REST road's parameters and `statements`.
    void addSmsSetup(const QStringList& statements) {
        const QString co = sg_Quoted(gCO), branch = sg_Quoted(gBranch);
        QStringList setup = {
            "CREATE TABLE SysTxanSMS (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10), Branch nvarchar(10), "
            "TxTp nvarchar(10), MsgType nvarchar(1), TxtHeader nvarchar(250), TxtTrailer nvarchar(250))",
            "CREATE TABLE SysUserSMS (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10), Branch nvarchar(10), "
            "TxTp nvarchar(10), MsgType nvarchar(1), UserCode nvarchar(10))",
        };
        const QPair<int, QString> params[] = {{238, "C"},
                                              {239, peer_->baseUrl()},
                                              {240, QString::fromStdString(service_.user)},
                                              {241, QString::fromStdString(service_.password)}};
        for (const auto& p : params)
            setup << "INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (" + co + "," +
                         branch + ",'SYS',''," + QString::number(p.first) + "," + sg_Quoted(p.second) + ")";
        for (QString sql : setup + statements) gData.Brantel.Execute(sql.replace("@CO", co).replace("@BR", branch));
    }

    QTemporaryDir home_;
    std::unique_ptr<peers::TestCA> ca_;
    std::unique_ptr<peers::HttpsPeer> peer_;
    peers::SmsRestService service_;
};
QTemporaryDir* BirthdaySms::tmp = nullptr;

TEST_F(BirthdaySms, TheGreetingReachesTheSmsServiceAndIsRecorded) {
    installChannels();
    // Without the SMS tables the log-in goes on; the reason is logged.
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << gLastError.toStdString();
    EXPECT_TRUE(fixture::readFile(sli_LogFile()).contains("SQL Error on Table: SysTxanSMS"));
    EXPECT_TRUE(rows("SELECT EmplNo FROM EMPTxans WHERE TxTp = 'POSEMP'").isEmpty());

    addSmsSetup({
        "INSERT INTO SysTxanSMS (CO, Branch, TxTp, MsgType, TxtHeader, TxtTrailer) VALUES (@CO, @BR, 'POSEMP', 'U', "
        "'Today is the birthday of @AccName# (@Account#)', 'Wish Hanna & team well')",
        "INSERT INTO SysTxanSMS (CO, Branch, TxTp, MsgType, TxtHeader, TxtTrailer) VALUES (@CO, @BR, 'POSEMP', 'O', "
        "'PIN @OTP#', '')",
        "INSERT INTO SysUserSMS (CO, Branch, TxTp, MsgType, UserCode) VALUES (@CO, @BR, 'POSEMP', 'U', 'DEMO')",
        "INSERT INTO SysUserSMS (CO, Branch, TxTp, MsgType, UserCode) VALUES (@CO, @BR, 'POSEMP', 'U', 'NOCELL')",
        "UPDATE SysUser SET CellNo = '082-555-0101' WHERE UserCode = 'DEMO'",
    });
    const QString today = sg_GetDate(0);
    // The employees whose birthday it is, read apart from the log-in's query.
    const QStringList born = rows("SELECT EmplNo, EmplName FROM EMPMaster WHERE CO = " + sg_Quoted(gCO) +
                                  " AND Branch = " + sg_Quoted(gBranch) + " AND BirthDate LIKE " + sg_Quoted("%" + today.mid(4)));
    ASSERT_EQ(born.size(), 1) << "the demo has one birthday today in the branch";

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

TEST_F(BirthdaySms, DebtorContactsAndLoyaltyMembers) {
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << gLastError.toStdString();
    installChannels();
    addSmsSetup({
        "CREATE TABLE DEBContacts (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10), Branch nvarchar(10), "
        "Account nvarchar(10), Title nvarchar(10), Name nvarchar(50), Surname nvarchar(50), CellPhone nvarchar(20), "
        "Status nvarchar(1), SMSTxans nvarchar(1), SMSOTP nvarchar(1), PrtySeq int)",
        "CREATE TABLE POSVIPMembers (RecID int IDENTITY(1,1) NOT NULL, VIPCardNo nvarchar(20), CellNo nvarchar(20), "
        "Name nvarchar(50))",
        "INSERT INTO SysTxanSMS (CO, Branch, TxTp, MsgType, TxtHeader, TxtTrailer) VALUES (@CO, @BR, 'DEBPAY', 'C', "
        "'Payment of R@Amount#received for @Account#.', 'Balance@Balance#')",
        "INSERT INTO SysTxanSMS (CO, Branch, TxTp, MsgType, TxtHeader, TxtTrailer) VALUES (@CO, @BR, 'DEBPAY', 'N', "
        "'Dear @AccName#', '')",
        "INSERT INTO SysTxanSMS (CO, Branch, TxTp, MsgType, TxtHeader, TxtTrailer) VALUES (@CO, @BR, 'VIPPTS', 'C', "
        "'Points for @AccName#', '')",
        "INSERT INTO DEBContacts (CO, Branch, Account, Name, CellPhone, SMSTxans, SMSOTP, PrtySeq) VALUES "
        "(@CO, " + sg_Quoted(gDebtorBranch) + ", 'D1001', 'Second', '0821110001', 'Y', 'N', 2)",
        "INSERT INTO DEBContacts (CO, Branch, Account, Name, CellPhone, SMSTxans, SMSOTP, PrtySeq) VALUES "
        "(@CO, " + sg_Quoted(gDebtorBranch) + ", 'D1001', 'First', '0821110002', 'Y', 'N', 1)",
        "INSERT INTO DEBContacts (CO, Branch, Account, Name, CellPhone, SMSTxans, SMSOTP, PrtySeq) VALUES "
        "(@CO, " + sg_Quoted(gDebtorBranch) + ", 'D1001', 'Pins', '0821110003', 'N', 'Y', 3)",
        "INSERT INTO DEBContacts (CO, Branch, Account, Name, CellPhone, SMSTxans, SMSOTP, PrtySeq) VALUES "
        "(@CO, " + sg_Quoted(gDebtorBranch) + ", 'D2002', 'Other', '0821119999', 'Y', 'Y', 1)",
        "INSERT INTO POSVIPMembers (VIPCardNo, CellNo, Name) VALUES ('V100', '0821110004', 'Member One')",
        "INSERT INTO POSVIPMembers (VIPCardNo, CellNo, Name) VALUES ('V200', 'V100', 'Member Two')",
    });
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << "the parameters of the SMS road";

    syssms_ClearVars();
    gSmsRequest.TxTp = "DEBPAY";
    gSmsRequest.Account = "D1001";
    gSmsRequest.AccName = "Pat O'Neil";
    gSmsRequest.Amount1 = 12.5;
    gSmsRequest.Amount2 = 87.5;
    ASSERT_TRUE(syssms_ProcessSMS()) << gSmsRequest.ResultText.toStdString();
    syssms_ClearVars();
    gSmsRequest.TxTp = "VIPPTS";
    gSmsRequest.Account = "V100";
    gSmsRequest.AccName = "Member One";
    ASSERT_TRUE(syssms_ProcessSMS()) << gSmsRequest.ResultText.toStdString();
    EXPECT_EQ(delivered().join("\n").toStdString(),
              "0821110002:Payment of R 12.50 received for  D1001 . Balance 87.50\n"
              "0821110001:Payment of R 12.50 received for  D1001 . Balance 87.50\n"
              "0821110003:Dear  Pat O'Neil \n"
              "0821110004:Points for  Member One ")
        << "contacts flagged for the type, in priority order; only the first member found; a blank trailer "
           "leaves one blank";

    // A number the check refuses is reported; the other contacts still get theirs.
    gData.Brantel.Execute("UPDATE DEBContacts SET CellPhone = '082 111 0001' WHERE Name = 'Second'");
    syssms_ClearVars();
    gSmsRequest.TxTp = "DEBPAY";
    gSmsRequest.Account = "D1001";
    EXPECT_FALSE(syssms_ProcessSMS());
    EXPECT_TRUE(gSmsRequest.ResultText.startsWith("SMS to 082 111 0001 not sent: CANNOT SEND SMS"))
        << gSmsRequest.ResultText.toStdString();
    EXPECT_EQ(delivered().size(), 6);
}

}  // namespace
