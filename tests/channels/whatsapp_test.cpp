// The chat client against a loopback HTTPS chat service: the settings
// check, a send with and without a PDF (what the service receives), its
// refusals and malformed replies, and the prepaid balance.
#include "channels/SysWhatsAppMessage.h"
#include "support/peers/ChannelFixture.h"
#include "support/peers/FakeServices.h"

#include <QUrlQuery>

namespace {

using peers::setParam;

// Runs the chat client against a local HTTPS server and a complete set of valid settings. Tests
// break one setting or reply at a time, then look at both the client's result and what the service
// recorded.
class WhatsApp : public peers::ChannelTest {
protected:
    // The routes are installed before the server starts, so no request can arrive ahead of them.
    // The parameters then point the client at this server.
    void SetUp() override {
        ChannelTest::SetUp();
        peer_ = std::make_unique<peers::HttpsPeer>(*ca_);
        service_.install(peer_->server());
        peer_->start();
        setParam("SYS", 186, peer_->baseUrl());
        // The ampersand is deliberate: left unencoded in the query string it would cut the company
        // code to "KHW" and begin a new key "CO".
        setParam("SYS", 187, "KHW&CO");
        setParam("SYS", 188, "reports");
        // Taken from the service itself, so the default settings carry the token it accepts.
        setParam("SYS", 189, QString::fromStdString(service_.token));
        setParam("SYS", 190, QString::fromStdString(service_.version));
        sg_ChannelSettings().whatsAppAccount = "INST-9";
    }
    // Reads the parameters anew on each call, so a change made by a test reaches the next client.
    // EXPECT is used because ASSERT cannot return from a function that yields a value.
    WhatsAppClient client() {
        WhatsAppSettings s;
        QString error;
        EXPECT_TRUE(swa_ReadSettings(s, error)) << error.toStdString();
        return WhatsAppClient(s);
    }
    peers::ChatService service_;
    // Declared after service_ and therefore destroyed before it, so the server is gone before the
    // service whose routes it carries.
    std::unique_ptr<peers::HttpsPeer> peer_;
};

TEST_F(WhatsApp, SettingsAreCheckedInOrder) {
    const struct {
        int param;
        const char *value, *error;
    } cases[] = {
        {186, " ", "URL is Blank \r\nSystem Parameter [186]"},
        {189, "", "Token is Blank \r\nSystem Parameter [189]"},
        {188, "", "brtChat USER is Blank \r\nSystem Parameter [188]"},
        {190, "", "brtChat Version is Blank \r\nSystem Parameter [190]"},
        {187, "", "brtChat Company Code is Blank \r\nSystem Parameter [187]"},
        {186, "http://chat.example.test/", "brtChat URL must begin with https:// \r\nSystem Parameter [186]"},
    };
    for (const auto& c : cases) {
        // The good value is put back at the end of the pass. The checks in between are EXPECTs, so
        // a failed one does not skip the restoring.
        const QString kept = sfbrt_GetParamValue("SYS", c.param);
        setParam("SYS", c.param, c.value);
        EXPECT_FALSE(swa_CheckSettings()) << "parameter " << c.param;
        EXPECT_EQ(swa_Error.toStdString(), c.error);
        setParam("SYS", c.param, kept);
    }
    // With every parameter restored the check passes, and it leaves the action and the account in
    // the swa_ values.
    ASSERT_TRUE(swa_CheckSettings()) << swa_Error.toStdString();
    EXPECT_EQ(swa_Action.toStdString(), "SEND_PREPAID_PDF");
    EXPECT_EQ(swa_Account.toStdString(), "INST-9");
}

TEST_F(WhatsApp, APdfReachesTheServiceWithTheTokenInItsHeader) {
    // Control bytes test that the file goes out as binary. There is no NUL among them, because
    // building a QByteArray from a literal stops at the first one.
    const QByteArray pdf = "%PDF-1.4\n\x01\x02 statement\n%%EOF";
    // The outer spaces of the number are to be trimmed while its dashes stay, as the expected
    // target shows. The message has spaces and an ampersand to exercise the encoding.
    const WhatsAppResult r = client().send(" 082-123-4567 ", "Your statement & invoices", file("D1001_STMT_1.PDF", pdf));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(peer_->requests().size(), 1);
    const peers::SeenRequest seen = peer_->requests().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/API/v2/Chat_PUT/");
    // A space becomes "+" and "&" becomes "%26". The messenger key is sent although it has no
    // value, and the last two keys come without an equals sign.
    EXPECT_EQ(seen.target,
              "/API/v2/Chat_PUT/?action=SEND_PREPAID_PDF&co=KHW%26CO&usercode=reports&messenger=&account=INST-9"
              "&phone=082-123-4567&message=Your+statement+%26+invoices&deviceid&version")
        << "every value encoded, the keys in the service's order";
    EXPECT_EQ(seen.header("Authorization"), "Bearer " + service_.token);
    EXPECT_EQ(seen.header("User-Agent"), kWhatsAppUserAgent);
    EXPECT_EQ(seen.target.find(service_.token), std::string::npos) << "the token is never in the URL";
    // Must hold before front() is used on the next line.
    ASSERT_EQ(service_.files.size(), 1u);
    const auto& part = service_.files.front();
    EXPECT_EQ(part.name, "pdf");
    EXPECT_EQ(part.filename, "D1001_STMT_1.PDF");
    EXPECT_EQ(part.content_type, "application/pdf");
    EXPECT_EQ(QByteArray::fromStdString(part.content), pdf);
}

TEST_F(WhatsApp, WithoutAttachmentTheFormIsEmpty) {
    // A successful send means the service answered, so the request list has a first entry to read.
    ASSERT_TRUE(client().send("0821234567", "Hello").ok);
    const peers::SeenRequest seen = peer_->requests().front();
    EXPECT_TRUE(service_.files.empty());
    EXPECT_TRUE(service_.lastFormEmpty) << "an empty multipart form, still sent";
    EXPECT_EQ(seen.method, "POST");
}

TEST_F(WhatsApp, RefusalsAndBadRepliesFailTheSend) {
    // A null token stands for the right one. Only a readable refusal supplies a reason after the
    // fixed text; a reply that is not JSON leaves nothing behind the two carriage returns.
    const struct {
        const char* why;
        peers::Reply reply;
        const char* token;
        const char* error;
    } cases[] = {
        {"a refusal", peers::Reply::Refuse, nullptr, "WhatsApp Message Sending FAILED\r\rInsufficient prepaid balance"},
        {"a reply that is not JSON", peers::Reply::Malformed, nullptr, "WhatsApp Message Sending FAILED\r\r"},
        {"a wrong token", peers::Reply::Accept, "stale", "WhatsApp Message Sending FAILED\r\rInvalid token"},
    };
    for (const auto& c : cases) {
        service_.send = c.reply;
        setParam("SYS", 189, c.token ? c.token : QString::fromStdString(service_.token));
        // Repeated after each change of token. It passes with the wrong token too, since only the
        // service can tell that the token is not valid.
        ASSERT_TRUE(swa_CheckSettings());
        swa_Phone = "0821234567";
        swa_Message = "Statement";
        swa_Attachment.clear();
        // A leftover value that matches no expected text, so the comparison below proves that the
        // failed send wrote its own error.
        gLastError = "stale";
        EXPECT_FALSE(swa_SendMessage()) << c.why;
        EXPECT_EQ(gLastError.toStdString(), c.error) << c.why;
    }
}

TEST_F(WhatsApp, NumbersAndFilesAreCheckedBeforeAnyRequest) {
    // The first number would smuggle a second phone key into the query string if it were accepted.
    // The international form with a plus sign is refused as well. The third row has a good number,
    // so only the missing file can stop it.
    const struct {
        const char* phone;
        bool attachMissing;
        const char* errorHas;
    } cases[] = {
        {"0821234567&phone=0830000000", false, "Invalid Cellphone Number Format"},
        {"+27821234567", false, "Invalid Cellphone Number Format"},
        {"0821234567", true, "cannot be read"},
    };
    for (const auto& c : cases) {
        const WhatsAppResult r = client().send(c.phone, "x", c.attachMissing ? dir_.filePath("gone.PDF") : QString());
        EXPECT_FALSE(r.ok) << c.phone;
        EXPECT_TRUE(r.error.contains(c.errorHas)) << r.error.toStdString();
    }
    // Checked once after the loop: a single request from any row would show here.
    EXPECT_TRUE(peer_->requests().isEmpty()) << "nothing reached the service";
}

TEST_F(WhatsApp, AnUntrustedServiceIsNotSpokenTo) {
    // Without the test authority the server's certificate cannot be verified, so the connection
    // must fail before any request is sent.
    sg_ChannelSettings().siteCAFile.clear();
    const WhatsAppResult r = client().send("0821234567", "Statement");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(kWhatsAppSendFailed)) << r.error.toStdString();
    EXPECT_GT(r.error.size(), qsizetype(strlen(kWhatsAppSendFailed))) << "the transport's reason is kept";
    EXPECT_TRUE(peer_->requests().isEmpty());
}

// Needs no fixture, as the split depends on the typed text alone.
TEST(WhatsAppNumbers, TypedNumbersSplitAsTheFormTakesThem) {
    // Semicolons and spaces part numbers, and a trailing semicolon adds no empty entry. Quotes
    // keep a number with inner spaces whole: "082 123 4567" stays one entry where two bare
    // ten-digit numbers with a space between become two.
    const struct {
        const char *typed, *numbers;
    } cases[] = {
        {"0821234567", "0821234567"},
        {" 082123456 ", "082123456"},  // short: as typed, for the check to refuse
        {"0821234567;0831234567", "0821234567|0831234567"},
        {"0821234567; 0831234567;", "0821234567|0831234567"},
        {"0821234567 0831234567", "0821234567|0831234567"},
        {"\"082 123 4567\";0831234567", "082 123 4567|0831234567"},
        {"082-123-4567", "082-123-4567"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(swa_SplitCellNumbers(c.typed).join('|').toStdString(), c.numbers) << c.typed;
}

TEST_F(WhatsApp, PrepaidBalance) {
    ASSERT_TRUE(swa_CheckSettings());
    // Puts a value in a slot the reply does not fill, to show that old results do not survive the
    // call.
    gRetText[5] = "left over";
    ASSERT_TRUE(swa_GetPrepaidBalance()) << gLastError.toStdString();
    EXPECT_EQ(gRetText[1].toStdString(), "BRT");
    EXPECT_EQ(gRetText[2].toStdString(), "ACC-1");
    EXPECT_EQ(gRetText[3].toStdString(), "ACTIVE");
    EXPECT_DOUBLE_EQ(gRetValue[1], 118.46);
    EXPECT_TRUE(gRetText[5].isEmpty()) << "the whole return area is cleared";
    // back() takes the latest request, the one made by the balance call just above.
    const peers::SeenRequest seen = peer_->requests().back();
    EXPECT_EQ(seen.target,
              "/API/v2/GET_CMS/?action=PREPAID_ACCOUNT&co=KHW%26CO&usercode=reports&currency=ZAR&account=INST-9"
              "&deviceid&version");

    // A refused balance gets the same fixed text as a refused send, followed by the service's
    // reason.
    service_.balance = peers::Reply::Refuse;
    EXPECT_FALSE(swa_GetPrepaidBalance());
    EXPECT_EQ(gLastError.toStdString(), "WhatsApp Message Sending FAILED\r\rAccount suspended");
    service_.balance = peers::Reply::Malformed;
    EXPECT_FALSE(client().balance().ok) << "a reply that is not JSON";

    // Port 1 on loopback is expected to have no listener, so no reply comes at all; this case has
    // its own text, different from a refusal. The settings are checked again because the address
    // changed.
    setParam("SYS", 186, "https://127.0.0.1:1/");
    ASSERT_TRUE(swa_CheckSettings());
    EXPECT_FALSE(swa_GetPrepaidBalance());
    EXPECT_TRUE(gLastError.startsWith("WhatsAPP Message Sending API Error\r")) << gLastError.toStdString();
}

}  // namespace
