// Transaction SMS on the demo: the templates filled for users, debtor
// contacts and loyalty members reach a loopback SMS service over HTTP;
// PIN requests write their rows with the PIN kept out of the message and
// out of a failed batch.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/messaging/SysSendSMS.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The SMS service: form posts of "to" and "text"; one number it refuses.
class LoopbackSmsService {
public:
    static constexpr const char* kRefused = "082-555-0666";
    LoopbackSmsService() {
        server_.Post("/sms", [this](const httplib::Request& req, httplib::Response& res) {
            const QString to = QString::fromStdString(req.get_param_value("to"));
            if (to == QLatin1String(kRefused)) {
                res.status = 422;
                res.set_content("number refused", "text/plain");
                return;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            received_ << to + "|" + QString::fromStdString(req.get_param_value("text"));
            res.set_content("{\"status\":\"ok\"}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackSmsService() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    QStringList received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.clear();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    QStringList received_;
};

class TransactionSms : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    LoopbackSmsService service_;
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        fixture::useRootFolder(dir_.path(), {"SQL"});
        gDebtorBranch = "01";
        gUserCode = "DEMO";
        gMacID = "WS-SMS";
        sg_RecordedDialogs().clear();
        // The channel's client as a form post to the service.
        const int port = service_.port();
        syssms_SetSender([port](const QString& cellNo, const QString& message) {
            httplib::Client client("127.0.0.1", port);
            const auto res = client.Post("/sms", httplib::Params{{"to", cellNo.toStdString()}, {"text", message.toStdString()}});
            if (res && res->status == 200) return SmsSendResult{true, {}};
            return SmsSendResult{false, res ? QString::fromStdString(res->body) : QStringLiteral("no answer")};
        });
    }
    void TearDown() override {
        syssms_SetSender({});
        syssms_SetProcessor({});
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_ResetSession();
    }
    QStringList rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }
    static SmsRequest request(const char* txTp, const char* account) {
        SmsRequest r;
        r.TxTp = txTp;
        r.Account = account;
        r.UserCode = gUserCode;
        return r;
    }
    // "number|text" for each number, in the order given.
    static QStringList to(const QStringList& numbers, const QString& text) {
        QStringList out;
        for (const QString& n : numbers) out << n.trimmed() + "|" + text;
        return out;
    }
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }
};

TEST_F(TransactionSms, ContactsAndUsersGetTheirTemplatesFilled) {
    SmsRequest r = request("DEBPMT", "ABE001");
    r.AccName = "Abel & Sons Builders";
    r.Amount1 = 12.5;
    r.Amount2 = 1234.56;
    r.Reference2 = " R123 ";
    ASSERT_TRUE(syssms_ProcessTransaction(r)) << r.ResultText.toStdString();
    const QStringList contacts = rows("SELECT CellPhone FROM DEBContacts WHERE CO = '01' AND Branch = '01' AND Account = 'ABE001' "
                                      "AND SMSTxans = 'Y' AND CellPhone <> '' ORDER BY PrtySeq");
    const QStringList users = rows("SELECT U.CellNo FROM SysUserSMS S INNER JOIN SysUser U ON U.UserCode = S.UserCode WHERE "
                                   "S.CO = '01' AND S.Branch = '01' AND S.TxTp = 'DEBPMT' AND S.MsgType = 'U' AND U.CellNo <> ''");
    ASSERT_FALSE(contacts.isEmpty());
    ASSERT_EQ(users.size(), 1) << "the user without a cellphone number gets nothing";
    // Names and texts arrive as they are: "&" and "H" untouched; values with
    // a blank each side, amounts with two decimals.
    QStringList expected =
        to(contacts, "Thank you  Abel & Sons Builders  for your payment of R 12.50 . Your balance is now R 1234.56 . Hardware & Help");
    // A blank trailer leaves one blank after the header.
    expected += to(users, QString("Receipt  R123  of  ABE001  captured by  DEMO  on  %1 ").arg(sg_GetDate(0)));
    EXPECT_EQ(sorted(service_.received()), sorted(expected));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SysTxanOTP"), QStringList{"0"}) << "no PIN rows for ordinary messages";
}

TEST_F(TransactionSms, PinRequestServesOnlyPinTemplatesAndWritesTheRows) {
    SmsRequest r = request("DEBOTP", "ABE001");
    r.ReqType = "O";
    r.OTP = 4321;
    r.TxTpKey = "INV42";
    r.Reference1 = "REF9";
    ASSERT_TRUE(syssms_ProcessTransaction(r)) << r.ResultText.toStdString();
    const QStringList users = rows("SELECT U.CellNo FROM SysUserSMS S INNER JOIN SysUser U ON U.UserCode = S.UserCode WHERE "
                                   "S.CO = '01' AND S.Branch = '01' AND S.TxTp = 'DEBOTP' AND S.MsgType = 'O' AND U.CellNo <> ''");
    const QStringList contacts = rows("SELECT CellPhone FROM DEBContacts WHERE CO = '01' AND Branch = '01' AND Account = 'ABE001' "
                                      "AND SMSOTP = 'Y' AND CellPhone <> '' ORDER BY PrtySeq");
    ASSERT_EQ(users.size(), 2);
    ASSERT_GE(contacts.size(), 1);
    const QStringList got = service_.received();
    EXPECT_EQ(got.size(), users.size() + contacts.size());
    for (const QString& m : got) EXPECT_TRUE(m.contains(" 4321 ")) << m.toStdString();
    // One row per PIN recipient; the message kept with the PIN masked.
    const QStringList otp = rows("SELECT CO, Branch, TxTp, TxTpKey, Status, OTP, ReqUser, ReqMacID, DocNo FROM SysTxanOTP");
    EXPECT_EQ(otp, QStringList(users.size() + contacts.size(), "01|01|DEBOTP|INV42|0|4321|DEMO|WS-SMS|"));
    EXPECT_EQ(sorted(rows("SELECT CellNo FROM SysTxanOTP")), sorted([&] {
                  QStringList all;
                  for (const QString& n : users + contacts) all << n.trimmed();
                  return all;
              }()));
    for (const QString& m : rows("SELECT SMSMessage FROM SysTxanOTP")) {
        EXPECT_FALSE(m.contains("4321")) << m.toStdString();
        EXPECT_TRUE(m.contains("******")) << m.toStdString();
    }

    // The same type as an ordinary request: the contacts' template only,
    // never the users' PIN template, and no rows.
    service_.clear();
    SmsRequest plain = request("DEBOTP", "ABE001");
    plain.OTP = 99;
    ASSERT_TRUE(syssms_ProcessTransaction(plain));
    EXPECT_EQ(sorted(service_.received()), sorted(to(contacts, "Your PIN is  99 Do not share it. Helpdesk 021 555 0140")));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SysTxanOTP").value(0).toInt(), users.size() + contacts.size());
}

TEST_F(TransactionSms, LoyaltyMessagesReachOnlyTheFirstMember) {
    SmsRequest r = request("VIPPTS", "084-555-0103");
    r.AccName = "Priya";
    r.Amount1 = 40;
    r.Amount2 = 310;
    r.OTP = 5555;
    ASSERT_TRUE(syssms_ProcessTransaction(r));
    EXPECT_EQ(service_.received(), QStringList({"084-555-0103|Hi  Priya , you earned  40.00  points Total  310.00  points",
                                                "084-555-0103|Your loyalty PIN is  5555 "}));
    EXPECT_EQ(rows("SELECT CellNo, OTP FROM SysTxanOTP ORDER BY RecID"), QStringList({"084-555-0103|5555", "084-555-0103|5555"}))
        << "one PIN row per template served, for the first member only";
    service_.clear();
    SmsRequest byCard = request("VIPPTS", "VIP10002");
    ASSERT_TRUE(syssms_ProcessTransaction(byCard));
    ASSERT_EQ(service_.received().size(), 2);
    EXPECT_TRUE(service_.received()[0].startsWith("084-555-0102|"));
    service_.clear();
    SmsRequest nobody = request("VIPPTS", "VIP99999");
    EXPECT_TRUE(syssms_ProcessTransaction(nobody));
    EXPECT_TRUE(service_.received().isEmpty());
}

TEST_F(TransactionSms, RefusedRequestsAndFailedSends) {
    SmsRequest blank = request("  ", "ABE001");
    EXPECT_FALSE(syssms_ProcessTransaction(blank));
    EXPECT_EQ(blank.ResultText, "No Transaction Type");
    SmsRequest none = request("NOSUCH", "ABE001");
    EXPECT_FALSE(syssms_ProcessTransaction(none));
    EXPECT_TRUE(service_.received().isEmpty());

    // A refused number: the others still get theirs, and the run says so.
    gData.Brantel.Execute(QString("INSERT INTO DEBContacts (CO, Branch, Account, PrtySeq, Name, CellPhone, SMSTxans) VALUES "
                                  "('01', '01', 'ABE001', 0, 'Refused', '%1', 'Y')").arg(LoopbackSmsService::kRefused));
    SmsRequest r = request("DEBPMT", "ABE001");
    EXPECT_FALSE(syssms_ProcessTransaction(r));
    EXPECT_TRUE(r.ResultText.contains(LoopbackSmsService::kRefused)) << r.ResultText.toStdString();
    EXPECT_TRUE(r.ResultText.contains("number refused"));
    EXPECT_GE(service_.received().size(), 2);

}

TEST_F(TransactionSms, AFailedReadNamesTheRoutineItCameFrom) {
    const struct {
        QStringList setUp;
        const char *txTp, *table, *routine;
    } cases[] = {
        {{"DROP TABLE SysTxanSMS"}, "DEBPMT", "SysTxanSMS", "syssms_GetTxTp"},
        {{"DROP TABLE SysUserSMS"}, "POSEMP", "SysUserSMS", "syssms_GetUsers"},
        {{"DROP TABLE DEBContacts"}, "DEBPMT", "DEBContacts", "syssms_Process_Contact_SMS"},
        {{"DROP TABLE DEBContacts"}, "DEBOTP", "DEBContacts", "syssms_Process_Contact_OTP"},
        {{"DROP TABLE POSVIPMembers"}, "VIPPTS", "POSVIPMembers", "syssms_Process_VIPMember_SMS"},
        {{"DELETE FROM SysTxanSMS WHERE TxTp = 'VIPPTS' AND MsgType = 'C'", "DROP TABLE POSVIPMembers"}, "VIPPTS", "POSVIPMembers",
         "syssms_Process_VIPMember_OTP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        // Each case breaks the copy inside a transaction that puts it back.
        gData.Brantel.BeginTrans();
        for (const QString& sql : c.setUp) gData.Brantel.Execute(sql);
        sg_RecordedErrors().clear();
        SmsRequest r = request(c.txTp, "ABE001");
        EXPECT_FALSE(syssms_ProcessTransaction(r));
        gData.Brantel.RollbackTrans();
        ASSERT_EQ(sg_RecordedErrors().size(), 1);
        const ErrorDialogData& e = sg_RecordedErrors().front();
        EXPECT_EQ(e.xErrorNo, "999999");
        EXPECT_EQ(e.xRoutine, c.routine);
        EXPECT_TRUE(e.xMessage.contains(QStringLiteral("SQL Error on Table: %1 :-\r").arg(c.table))) << e.xMessage.toStdString();
    }
    EXPECT_TRUE(service_.received().isEmpty());
}

TEST_F(TransactionSms, APinRowThatCannotBeWrittenKeepsThePinOutOfTheError) {
    gData.Brantel.Execute("DROP TABLE SysTxanOTP");
    SmsRequest r = request("DEBOTP", "ABE001");
    r.ReqType = "O";
    r.OTP = 864209;
    EXPECT_FALSE(syssms_ProcessTransaction(r));
    EXPECT_TRUE(service_.received().isEmpty()) << "no PIN goes out without its row";
    const QString shown = sg_RecordedDialogs().join('\n');
    EXPECT_TRUE(shown.contains("SQL Error")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("864209")) << shown.toStdString();
    EXPECT_FALSE(fixture::readFile(dir_.filePath("SQL/SQLError-Brantel.TXT")).contains("864209"));
}

TEST_F(TransactionSms, TheLogInsBirthdayRunGoesThroughTheProcessor) {
    syssms_InstallProcessor();
    syssms_ClearVars();
    gSmsRequest.TxTp = "POSEMP";
    gSmsRequest.Account = "E0001";
    gSmsRequest.AccName = "Thandi Holloway";
    ASSERT_TRUE(syssms_ProcessSMS()) << gSmsRequest.ResultText.toStdString();
    const QStringList users = rows("SELECT U.CellNo FROM SysUserSMS S INNER JOIN SysUser U ON U.UserCode = S.UserCode WHERE "
                                   "S.CO = '01' AND S.Branch = '01' AND S.TxTp = 'POSEMP' AND U.CellNo <> ''");
    EXPECT_EQ(service_.received(), to(users, "Happy birthday  Thandi Holloway  from all at the company "));
    const QString message = gSmsRequest.Message;
    syssms_ClearVars();
    EXPECT_EQ(gSmsRequest.Message, message) << "the composed text outlives a reset";
    EXPECT_TRUE(gSmsRequest.TxTp.isEmpty());
}

}  // namespace
