// The small services the channels share, as tables of cases: the cellphone
// check, the flat JSON reader, the URL value encoder, the REST message body,
// address lists, the mail-log row and the SMS placeholders.
#include "channels/ChannelHttp.h"
#include "channels/MailMessage.h"
#include "channels/SysComms.h"
#include "channels/SysMyMobileAPI.h"
#include "reporting/messaging/SysSendSMS.h"
#include "channels/TSysMailLog.h"
#include "core/SessionState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// A number is ten digits grouped 3-3-4, with an optional dash, dot or U+25CF between groups and
// optional brackets around the first. The brackets need not pair, so "(0821234567" passes. A space
// or underscore is no separator, and the country-code form fails. The whole text must match: the
// "\n" case catches a pattern whose end anchor tolerates a final newline, and "082&to=1234567"
// would carry an extra parameter into a form request.
TEST(CellNumber, TenDigitsInThreeGroups) {
    const struct {
        const char* number;
        bool valid;
    } cases[] = {
        {"0821234567", true},     {"082-123-4567", true},   {"082.123.4567", true},
        {"(082)1234567", true},   {"(082)-123-4567", true}, {"082\u25CF123\u25CF4567", true},
        {"082-1234567", true},    {"082 123 4567", false},  {"+27821234567", false},
        {"082123456", false},     {"08212345678", false},   {"", false},
        {" 0821234567", false},   {"0821234567 ", false},   {"0821234567\n", false},
        {"082&to=1234567", false}, {"082_123_4567", false}, {"(0821234567", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sysc_ValidCellNo(QString::fromUtf8(c.number)), c.valid) << "number \"" << c.number << "\"";
}

// Every value comes back as text: numbers as written, booleans as "True" or "False". A missing
// name, a top-level array, an HTML page and empty input all give "", so a caller cannot tell them
// apart. When a name occurs twice the first one wins. An accented letter survives as a JSON
// escape, but as raw UTF-8 its two bytes become a single "?".
TEST(FlatJsonReader, TopLevelMembersAsText) {
    const struct {
        const char *json, *key, *value;
    } cases[] = {
        {R"({"CODE":"0","MESSAGE":"Queued"})", "CODE", "0"},
        {R"({"CODE":0})", "CODE", "0"},
        {R"({"BALANCE":118.456})", "BALANCE", "118.456"},
        {R"({"authenticated":true})", "authenticated", "True"},
        {R"({"authenticated":false})", "authenticated", "False"},
        {R"({"status":"1","message":"ok"})", "missing", ""},
        {R"({"code":"0"})", "CODE", ""},  // names are case-sensitive
        {R"({"a":{"CODE":"7"},"CODE":"1"})", "CODE", "1"},  // nested members are not seen
        {R"({"CODE":"first","CODE":"second"})", "CODE", "first"},
        {R"({"text":"a, b } c"})", "text", "a, b } c"},
        {R"({"MESSAGE":"caf\u00e9"})", "MESSAGE", "caf\u00e9"},
        {"{\"MESSAGE\":\"caf\xc3\xa9\"}", "MESSAGE", "caf?"},  // reduced to ASCII first
        {R"(["CODE","0"])", "CODE", ""},
        {"<html>Bad gateway</html>", "CODE", ""},
        {"", "CODE", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sysc_GetJSONValue(QString::fromUtf8(c.json), c.key).toStdString(), c.value)
            << "key " << c.key << " of " << c.json;
}

// A blank turns into "+", so a literal "+" has to become %2B or it would read back as a blank.
// Other characters are escaped byte by byte in UTF-8, which is why one é gives %C3%A9. Without the
// %26 and %3D, the third value would end early and add a second "to" field.
TEST(UrlValues, EncodedSoTheyCannotAddParameters) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {"Statement for March", "Statement+for+March"},
        {"a&b=c", "a%26b%3Dc"},
        {"082&to=0831234567", "082%26to%3D0831234567"},
        {"!$'()*-.@_", "!$'()*-.@_"},
        {"50% off + more", "50%25+off+%2B+more"},
        {"R\u00e9sum\u00e9", "R%C3%A9sum%C3%A9"},
        {"line\r\nbreak", "line%0D%0Abreak"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(channels::urlEncode(QString::fromUtf8(c.in)).toStdString(), c.out) << "value " << c.in;
}

TEST(RestMessageBody, EscapesEverythingOutsideAscii) {
    const QString body = TSysMyMobileAPI::MessagesBody(
        {TMyMobileMessage("0821234567", "Caf\u00e9 \"open\"\nnow \\o/", "single-id-1"), TMyMobileMessage("0831234567", "Two")});
    EXPECT_EQ(body.toStdString(),
              R"({"messages":[{"destination":"0821234567","content":"Caf\u00e9 \"open\"\u000anow \\o/","messageId":"single-id-1"},)"
              R"({"destination":"0831234567","content":"Two"}]})");
    for (const QChar c : body) ASSERT_TRUE(c.unicode() >= 32 && c.unicode() < 128) << "a raw character in " << body.toStdString();
    // Reading the body back with Qt's parser shows that the escapes decode to the text that went
    // in, which the comparison above cannot show by itself.
    const QJsonArray read = QJsonDocument::fromJson(body.toUtf8()).object().value("messages").toArray();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].toObject().value("content").toString(), QString::fromUtf8("Caf\u00e9 \"open\"\nnow \\o/"));
    EXPECT_FALSE(read[1].toObject().contains("messageId")) << "a blank reference is left out";
}

// Request paths such as "v3/bulkmessages" are joined straight onto the base URL, so the slash is
// added when absent and not doubled when present. The last two checks pin the state of a client
// that has not logged in.
TEST(RestClient, BaseUrlGetsItsSlash) {
    TSysMyMobileAPI api;
    api.SetBaseURL("https://sms.example.test/api");
    EXPECT_EQ(api.BaseURL().toStdString(), "https://sms.example.test/api/");
    api.SetBaseURL("https://sms.example.test/");
    EXPECT_EQ(api.BaseURL().toStdString(), "https://sms.example.test/");
    EXPECT_EQ(api.ReponseTimeOut(), 30000);
    EXPECT_FALSE(api.IsAuthenticated());
}

// Both ";" and "," separate addresses, except inside quotes, so "Smith, Pat" stays one name. Empty
// pieces are dropped without being reported. A bad piece goes to the invalid list while the good
// ones beside it are still returned. Text with a line break is refused whole, since it could
// otherwise start a new header such as Bcc.
TEST(AddressLists, BareAddressesOfWhatWasTyped) {
    const struct {
        const char *text, *addresses, *invalid;
    } cases[] = {
        {"debtor@example.co.za; ", "debtor@example.co.za", ""},
        {"a@x.com; b@y.com, c@z.org", "a@x.com|b@y.com|c@z.org", ""},
        {"\"Smith, Pat\" <pat@x.com>; Lee <lee@y.com>", "pat@x.com|lee@y.com", ""},
        {"  ;; ,", "", ""},
        {"not an address; ok@x.com", "ok@x.com", "not an address"},
        {"evil@x.com\r\nBcc: all@y.com", "", "evil@x.com\r\nBcc: all@y.com"},
    };
    for (const auto& c : cases) {
        QStringList invalid;
        EXPECT_EQ(mail_AddressList(c.text, &invalid).join('|').toStdString(), c.addresses) << c.text;
        EXPECT_EQ(invalid.join('|').toStdString(), c.invalid) << c.text;
    }
}

TEST(MailLogRow, ChecksThenInsert) {
    TSysMailLog row;
    // A prepared row has its required fields blank, so several checks fail at once. Each failure
    // overwrites the result, which leaves the message of the last one, and no SQL is produced.
    row.Prepare();
    QString result;
    row.GenerateSQL(result);
    EXPECT_EQ(result.toStdString(), "93 - TimeStamp Machine Address is Blank") << "the last failing check wins";
    EXPECT_TRUE(row.ReturnSQL().isEmpty());

    // Each case blanks one field of a complete row, so its message stands alone. The empty name
    // blanks nothing and gives "0", the success result; it must stay last because the SQL checked
    // after the loop is the one it leaves behind.
    const struct {
        const char* blank;
        const char* result;
    } cases[] = {{"CO", "1 - Company Code is Blank"},      {"Branch", "2 - Branch Code is Blank"},
                 {"Email", "3 - Email address is Blank"},  {"Account", "4 - Account is Blank"},
                 {"DTOUser", "92 - TimeStamp User Code Blank"}, {"DTOMacID", "93 - TimeStamp Machine Address is Blank"},
                 {"", "0"}};
    for (const auto& c : cases) {
        row.Prepare();
        row.CO = "01", row.Branch = "HO", row.ModCode = "REP", row.Email = "o'neil@example.com", row.Account = "D1001";
        row.Status = 1, row.DTODate = "2024/03/15", row.DTOTime = "10:11:12", row.DTOUser = "DEMO", row.DTOMacID = "AA-BB";
        const std::string field = c.blank;
        // A single blank counts as no company code, so the check cannot be a plain test for empty
        // text.
        if (field == "CO") row.CO = " ";
        if (field == "Branch") row.Branch.clear();
        if (field == "Email") row.Email.clear();
        if (field == "Account") row.Account.clear();
        if (field == "DTOUser") row.DTOUser.clear();
        if (field == "DTOMacID") row.DTOMacID.clear();
        row.GenerateSQL(result);
        EXPECT_EQ(result.toStdString(), c.result) << "blank " << c.blank;
    }
    // The quote in o'neil is doubled to stay inside its SQL string, and the numeric Status is
    // written quoted like the rest.
    EXPECT_EQ(row.ReturnSQL().toStdString(),
              "INSERT INTO SysMailLog ( [CO], [Branch], [ModCode], [Email], [Account], [Status], [DTODate], [DTOTime], "
              "[DTOUser], [DTOMacID] ) VALUES ( '01','HO','REP','o''neil@example.com','D1001','1','2024/03/15','10:11:12',"
              "'DEMO','AA-BB')");
    // GenerateSQL writes the filled-in date and time back into the row. The lengths are compared
    // instead of the values because the clock moves: 2024/03/15 has 10 characters and 10:11:12 has
    // 8.
    row.DTODate.clear();
    row.DTOTime.clear();
    row.GenerateSQL(result);
    EXPECT_EQ(row.DTODate.size(), 10) << "a blank date becomes today's";
    EXPECT_EQ(row.DTOTime.size(), 8) << "a blank time becomes the local time";
}

// Each value is trimmed and then put between two blanks: " R1 " becomes "R1", so "Ref@RefNo#/"
// gives "Ref R1 /", and two adjacent names leave a double blank. Amounts get two decimals and no
// thousands separator, so 1234567.891 becomes 1234567.89. Names are case-sensitive, and an unknown
// one such as @account# stays in the text. The "&" is not encoded at this step.
TEST(SmsPlaceholders, ValuesBetweenBlanksAndNamesKept) {
    SmsRequest r;
    r.Account = "E017";
    r.AccName = "Hannah & Co";
    r.TranDate = "1990/03/15";
    r.UserCode = "DEMO";
    r.Amount1 = 12.5;
    r.Amount2 = 1234567.891;
    r.Reference1 = " R1 ";
    const struct {
        const char *text, *filled;
    } cases[] = {
        {"Happy Birthday @AccName#!", "Happy Birthday  Hannah & Co !"},
        {"@Amount#", " 12.50 "},
        {"Bal@Balance#", "Bal 1234567.89 "},
        {"Ref@RefNo#/@User#", "Ref R1 / DEMO "},
        {"@Account#@Account#", " E017  E017 "},
        {"@account#", "@account#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(syssms_FillPlaceholders(r, QString::fromUtf8(c.text)).toStdString(), c.filled) << c.text;
}

}  // namespace
