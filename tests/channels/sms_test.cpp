// Both SMS roads against loopback HTTPS services: the REST client's log-in,
// key check, balance, single and bulk sends and its log; the legacy
// gateway's form request; and SysComms choosing the road.
#include "channels/SysComms.h"
#include "channels/SysMyMobileAPI.h"
#include "support/peers/ChannelFixture.h"
#include "support/peers/FakeServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using peers::setParam;

// Both fake services sit on one HTTPS peer, so a single request list shows which road a message
// took and in what order. Their replies follow the public members of rest_ and gateway_ at the
// time of the request, so a test can change a status or a body between two calls.
class Sms : public peers::ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        peer_ = std::make_unique<peers::HttpsPeer>(*ca_);
        // The routes go in before the peer starts, and the parameters below need the started peer
        // because they hold its base URL.
        rest_.install(peer_->server());
        gateway_.install(peer_->server());
        peer_->start();
        // The REST road reads 239 to 241 for URL, user and password. The gateway reads 104 to 106
        // for the same three, and 99 for the default sender.
        setParam("SYS", 239, peer_->baseUrl());
        setParam("SYS", 240, QString::fromStdString(rest_.user));
        setParam("SYS", 241, QString::fromStdString(rest_.password));
        setParam("SYS", 99, "Kestrel");
        setParam("SYS", 104, peer_->baseUrl() + "gateway/send?");
        setParam("SYS", 105, QString::fromStdString(gateway_.user));
        setParam("SYS", 106, QString::fromStdString(gateway_.password));
        gUserCode = "DEMO";
    }
    // Configuration is taken from the parameters when the client is made, so a test that changes
    // one must do so before calling this. The client writes its log into the fixture's list, which
    // outlives it.
    TSysMyMobileAPI client() {
        TSysMyMobileAPI c;
        sms_ConfigureService(c, &log_);
        return c;
    }
    // The messages of every send the REST service took, as "to:content:id".
    QStringList restMessages() const { return peers::sentSms(*peer_, {"destination", "content", "messageId"}); }
    // Gives "METHOD /path" in order of arrival, so a joined comparison checks the sequence and
    // also that no extra request was made.
    QStringList paths() const {
        QStringList out;
        for (const peers::SeenRequest& r : peer_->requests()) out << QString::fromStdString(r.method + " " + r.path);
        return out;
    }
    // The peer is declared after the two services, so it is destroyed before them and cannot serve
    // a request from a service that is already gone.
    peers::SmsRestService rest_;
    peers::SmsGatewayService gateway_;
    std::unique_ptr<peers::HttpsPeer> peer_;
    QStringList log_;
};

TEST_F(Sms, RestLogInKeyCheckBalanceAndSend) {
    TSysMyMobileAPI c = client();
    ASSERT_TRUE(c.Authenticate()) << c.LastErrorMessage().toStdString();
    EXPECT_TRUE(c.IsAuthenticated());
    ASSERT_TRUE(c.CheckAPIKeyValid()) << c.LastErrorMessage().toStdString();
    ASSERT_TRUE(c.GetBalance()) << c.LastErrorMessage().toStdString();
    EXPECT_DOUBLE_EQ(c.LastBalance(), 42.5);
    ASSERT_TRUE(c.SendSingleMessage("0821234567", "Your PIN is 4711", "single-id-1")) << c.LastErrorMessage().toStdString();
    // Log-in and key check share a path and differ by method. A single message goes to the bulk
    // address as a list of one.
    EXPECT_EQ(paths().join(", ").toStdString(),
              "POST /Authentication, GET /Authentication, GET /v3/balance, POST /v3/bulkmessages");
    EXPECT_EQ(restMessages().join("|").toStdString(), "0821234567:Your PIN is 4711:single-id-1");
    const peers::SeenRequest login = peer_->requests().front();
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(login.body)).object();
    EXPECT_EQ(body.value("username").toString().toStdString(), rest_.user);
    EXPECT_EQ(body.value("password").toString().toStdString(), rest_.password);
    EXPECT_EQ(peer_->requests().back().header("Accept"), "application/json");
    EXPECT_EQ(peer_->requests().back().header("User-Agent"), kMyMobileUserAgent);

    // What the log holds: the steps, never a secret or a message's content.
    const QString log = log_.join("\n");
    // The PIN stands for the message text: finding 4711 in the log would mean that the content had
    // been written there.
    for (const std::string& secret : {rest_.password, rest_.key, std::string("4711")})
        EXPECT_FALSE(log.contains(QString::fromStdString(secret))) << "the log holds " << secret << ":\n" << log.toStdString();
    EXPECT_TRUE(log.contains("Authenticate: API Key stored successfully!")) << log.toStdString();
    EXPECT_TRUE(log.contains("-> [")) << "outgoing lines carry their mark";
    EXPECT_TRUE(log.contains("DoRequest: POST to " + peer_->baseUrl() + "v3/bulkmessages")) << log.toStdString();
}

// Each reply ends without a stored key but with its own reason, so a missing token, an empty one
// and a body that is not JSON can be told apart. The last case uses the normal reply and a wrong
// password. A null password means the correct one.
TEST_F(Sms, LogInReplies) {
    const struct {
        peers::SmsRestService::Login login;
        const char* password;
        const char* reasonStarts;
    } cases[] = {
        {peers::SmsRestService::Login::NoToken, nullptr, "Failed to parse \"token\" from JSON response."},
        {peers::SmsRestService::Login::EmptyToken, nullptr, "Authentication successful, but no API key was returned."},
        {peers::SmsRestService::Login::NotJson, nullptr, "Failed to parse JSON response from server."},
        {peers::SmsRestService::Login::Token, "wrong", "HTTP Error: 401 - Unauthorized. Server Response: {\"errors\""},
    };
    for (const auto& c : cases) {
        rest_.login = c.login;
        // Set on every pass, so that a wrong password from one case cannot decide the next. The
        // client is made afterwards to pick it up.
        setParam("SYS", 241, c.password ? c.password : QString::fromStdString(rest_.password));
        TSysMyMobileAPI api = client();
        EXPECT_FALSE(api.Authenticate());
        EXPECT_FALSE(api.IsAuthenticated());
        EXPECT_TRUE(api.LastErrorMessage().startsWith(c.reasonStarts)) << api.LastErrorMessage().toStdString();
    }
}

// Each refusal happens on the client's side, which the empty request list at the end confirms.
TEST_F(Sms, NoRequestWithoutAKeyOrAQueueOrHttps) {
    TSysMyMobileAPI api = client();
    EXPECT_FALSE(api.SendSingleMessage("0821234567", "x"));
    EXPECT_EQ(api.LastErrorMessage().toStdString(), "Failed during request setup: Not authenticated. Please call Authenticate first.");
    // This client has no key either, yet the reason is the empty queue, so the queue is checked
    // first. It also shows that the refused single send left no message behind in it.
    EXPECT_FALSE(api.SendBulkMessages());
    EXPECT_EQ(api.LastErrorMessage().toStdString(), "No messages in BulkMessages list to send.");

    TSysMyMobileAPI plain = client();
    // Same host and port but without TLS. The client must refuse before connecting, because the
    // log-in would send the password in the clear.
    plain.SetBaseURL("http://127.0.0.1:" + QString::number(peer_->port()));
    EXPECT_FALSE(plain.Authenticate()) << "Basic authentication over http:// is refused";
    EXPECT_TRUE(plain.LastErrorMessage().contains("https://")) << plain.LastErrorMessage().toStdString();
    EXPECT_TRUE(peer_->requests().isEmpty());
}

TEST_F(Sms, StatusesAndBalanceReplies) {
    rest_.sendStatus = 202;
    TSysMyMobileAPI api = client();
    ASSERT_TRUE(api.Authenticate());
    EXPECT_TRUE(api.SendSingleMessage("0821234567", "x")) << "202 counts for a send";
    // The key from the earlier log-in stays in use; the new status affects the send alone. The
    // error joins the code, its reason phrase and the server's body.
    rest_.sendStatus = 400;
    EXPECT_FALSE(api.SendSingleMessage("0821234567", "x"));
    EXPECT_EQ(api.LastErrorMessage().toStdString(),
              "HTTP Error: 400 - Bad Request. Server Response: {\"errors\":[\"Invalid destination\"]}");

    // A balance may arrive as text and is converted. A field that is present but not a number
    // counts as success with 0, so 0 does not prove an empty account. A missing field or a
    // top-level array is a failure. The "n/a" case follows 17.25 so that an old balance left
    // standing would show.
    const struct {
        const char* body;
        bool ok;
        double balance;
        const char* reason;
    } cases[] = {
        {R"({"balance":"17.25"})", true, 17.25, ""},
        {R"({"balance":"n/a"})", true, 0, ""},
        {R"({"balance":null})", true, 0, ""},
        {R"({"credits":5})", false, 0, "Balance field not found in response."},
        {"[1,2]", false, 0, "Failed to parse JSON response for GetBalance."},
    };
    for (const auto& c : cases) {
        rest_.balanceBody = c.body;
        EXPECT_EQ(api.GetBalance(), c.ok) << c.body;
        EXPECT_DOUBLE_EQ(api.LastBalance(), c.balance) << c.body;
        // The reason is compared after a failure alone; what the text holds after a success is not
        // part of this test.
        if (!c.ok) {
            EXPECT_EQ(api.LastErrorMessage().toStdString(), c.reason);
        }
    }
}

// Numbers are sent as typed, dashes included, and a message without a reference shows as an empty
// third part, as in "083-123-4567:Two:".
TEST_F(Sms, BulkSendInQueueOrder) {
    const SmsResult r = sms_SendBulk({TMyMobileMessage("0821234567", "One", "b-1"), TMyMobileMessage("083-123-4567", "Two")});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(restMessages().join("|").toStdString(), "0821234567:One:b-1|083-123-4567:Two:");
    EXPECT_EQ(paths().count("POST /v3/bulkmessages"), 1) << "one request for the whole queue";

    // The first number is good and the second has blanks. The whole queue must be checked before
    // anything goes out, or the first message would be sent and then sent again on a retry.
    const SmsResult bad = sms_SendBulk({TMyMobileMessage("0821234567", "One"), TMyMobileMessage("082 123 4567", "Two")});
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.error.startsWith(kInvalidCellNo)) << bad.error.toStdString();
    EXPECT_EQ(paths().count("POST /v3/bulkmessages"), 1) << "a bad number sends nothing";

    const SmsBalance b = sms_Balance();
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_DOUBLE_EQ(b.balance, 42.5);
}

TEST_F(Sms, RestRoadOfSysComms) {
    // This road takes its input from the sysc_ globals and leaves its reason in sysc_Error, so the
    // variables are cleared before each new message to keep old values out.
    sysc_ClearVars();
    sysc_CellNo = "0821234567";
    sysc_Message = "Happy Birthday";
    ASSERT_TRUE(sysc_SendSMS_API()) << sysc_Error.toStdString();
    const QStringList sent = restMessages();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith("0821234567:Happy Birthday:single-id-")) << sent[0].toStdString();
    // From the third part on, the entry reads "single-id-" and the reference; that prefix is 10
    // characters long, so mid(10) leaves the 17 that follow.
    EXPECT_EQ(sent[0].section(':', 2).mid(10).size(), 17) << "a 17-digit reference";

    const struct {
        const char* cellNo;
        const char* password;
        const char* errorStarts;
    } cases[] = {
        {"082 123 4567", nullptr, kInvalidCellNo},
        {"0821234567", "wrong", "Authentication Failed:\r\nHTTP Error: 401"},
    };
    for (const auto& c : cases) {
        setParam("SYS", 241, c.password ? c.password : QString::fromStdString(rest_.password));
        sysc_ClearVars();
        sysc_CellNo = c.cellNo;
        sysc_Message = "x";
        EXPECT_FALSE(sysc_SendSMS_API());
        EXPECT_TRUE(sysc_Error.startsWith(c.errorStarts)) << sysc_Error.toStdString();
    }
    rest_.sendStatus = 500;
    // Puts back the password that the last case spoiled. Log-in then succeeds and the 500 comes
    // from the send, which is why the error starts with "SMS Not Sent" and not "Authentication
    // Failed".
    setParam("SYS", 241, QString::fromStdString(rest_.password));
    EXPECT_FALSE(sms_SendByService("0821234567", "x").ok);
    EXPECT_TRUE(sms_SendByService("0821234567", "x").error.startsWith("SMS Not Sent\r\nHTTP Error: 500"));
}

// Redirection needs three things together: a test user code, a test number and a current user who
// matches the code. The four sends add them one at a time and then change the user, so just the
// third goes to 0839999999.
TEST_F(Sms, TheTestUserNumberIsASettingAndOffByDefault) {
    ASSERT_TRUE(sms_SendByService("0821234567", "default").ok);
    sg_ChannelSettings().smsTestUserCode = "DEMO";
    ASSERT_TRUE(sms_SendByService("0821234567", "no number set").ok);
    sg_ChannelSettings().smsTestCellNo = "0839999999";
    ASSERT_TRUE(sms_SendByService("0821234567", "test user").ok);
    gUserCode = "BUYER1";
    ASSERT_TRUE(sms_SendByService("0821234567", "other user").ok);
    QStringList to;
    // Keeps the number and the text and drops the generated reference, which differs from send to
    // send.
    for (const QString& m : restMessages()) to << m.section(':', 0, 1);
    EXPECT_EQ(to.join("|").toStdString(),
              "0821234567:default|0821234567:no number set|0839999999:test user|0821234567:other user");
}

TEST_F(Sms, LegacyGatewayTakesItsFieldsInTheBody) {
    sysc_ClearVars();
    sysc_CellNo = "082-123-4567";
    // The "&" and ":" in the text and the "&" in the password would break up the form if sent raw;
    // the expected body shows them as %26 and %3A.
    sysc_Message = "Statement & balance: R 1 200.00";
    ASSERT_TRUE(sysc_SendSMS_Gateway()) << sysc_Error.toStdString();
    EXPECT_EQ(sysc_Sender.toStdString(), "Kestrel") << "parameter 99 when no sender was given";
    const peers::SeenRequest seen = peer_->requests().back();
    EXPECT_EQ(seen.method, "POST");
    // Parameter 104 ends in "?", yet the target has none: the fields go in the body, so the
    // password cannot end up in a server's URL log.
    EXPECT_EQ(seen.target, "/gateway/send") << "nothing in the URL, the password least of all";
    EXPECT_EQ(seen.body,
              "action=message_send&username=gwuser&password=gw%26pass&to=082-123-4567"
              "&text=Statement+%26+balance%3A+R+1+200.00&from=Kestrel");

    // The error lists status, message and detail on lines split by a bare carriage return. A reply
    // that cannot be read still counts as a failure and leaves the three values blank, so
    // "Response Status = " with nothing after it means an unreadable answer.
    const struct {
        peers::Reply reply;
        const char* password;
        const char* error;
    } cases[] = {
        {peers::Reply::Refuse, nullptr, "SMS Not Sent\r\rResponse Status = 0\rMessage = Rejected\rDetail = No credits"},
        {peers::Reply::Accept, "wrong", "SMS Not Sent\r\rResponse Status = 0\rMessage = Login failed\rDetail = Invalid user or password"},
        {peers::Reply::Malformed, nullptr, "SMS Not Sent\r\rResponse Status = \rMessage = \rDetail = "},
    };
    for (const auto& c : cases) {
        gateway_.reply = c.reply;
        setParam("SYS", 106, c.password ? c.password : QString::fromStdString(gateway_.password));
        const SmsResult r = sms_SendByGateway("0821234567", "x", "Branch 1");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.toStdString(), c.error);
    }
    EXPECT_NE(peer_->requests().back().body.find("from=Branch+1"), std::string::npos) << "a given sender is kept";

    // The count is taken before two sends that must stop on the client's side, one for its number
    // and one for a URL that is not https. An unchanged count proves that neither left.
    const int before = int(peer_->requests().size());
    EXPECT_EQ(sms_SendByGateway("+27821234567", "x").error.toStdString(), kInvalidCellNo);
    setParam("SYS", 104, "http://127.0.0.1:" + QString::number(peer_->port()) + "/gateway/send?");
    EXPECT_TRUE(sms_SendByGateway("0821234567", "x").error.contains("https://"));
    EXPECT_EQ(int(peer_->requests().size()), before) << "neither reached the gateway";
}

// The parameter is read at each send, so a change applies at once. "C" takes the REST road, which
// costs two requests because it logs in first; "G" and a blank value both take the gateway, with
// one request each. The sysc_ call follows the same choice as sms_Send.
TEST_F(Sms, Parameter238ChoosesTheRoad) {
    setParam("SYS", 238, "C");
    ASSERT_TRUE(sms_Send("0821234567", "by service").ok);
    setParam("SYS", 238, "G");
    ASSERT_TRUE(sms_Send("0821234567", "by gateway").ok);
    setParam("SYS", 238, "");
    sysc_ClearVars();
    sysc_CellNo = "0821234567";
    sysc_Message = "by gateway again";
    ASSERT_TRUE(sysc_SendSMS());
    EXPECT_EQ(paths().join(", ").toStdString(),
              "POST /Authentication, POST /v3/bulkmessages, POST /gateway/send, POST /gateway/send");
}

}  // namespace
