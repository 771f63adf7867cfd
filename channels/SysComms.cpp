/*
 * Sends text messages by one of two routes, a gateway taking a form post or a REST client, and
 * reads a balance from the latter. System parameter 238 picks the route: "C" means the REST
 * service, anything else the gateway. The sms_ functions take arguments and return results, while
 * the sysc_SendSMS routines work on the shared sysc_ variables and leave the error text there.
 * Both routes check the cell number before any network call. The gateway's JSON reply is read with
 * the small member lookup in this unit.
 */
#include "channels/SysComms.h"

#include "channels/ChannelHttp.h"
#include "channels/ChannelSettings.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

// Must be defined before pcre2.h is included; 16 selects the functions for 16-bit units, which fit
// QString's UTF-16 text.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

// Shared state of the sysc_SendSMS routines: set number, message and sender before the call, and
// read sysc_Error after it. Nothing here locks them, so calls from several threads need their own
// order.
QString sysc_CellNo, sysc_Message, sysc_Sender, sysc_Error;

namespace {

// The pattern as the suite writes it; "●" is U+25CF.
const char16_t kCellPattern[] = u"^\\(?([0-9]{3})\\)?[-.\u25CF]?([0-9]{3})[-.\u25CF]?([0-9]{4})$";

// Owns the compiled number pattern. It accepts ten digits with optional brackets and separators,
// such as 0821234567 or (082)-123-4567; blanks between the groups or a leading "+27" do not match.
class CellPattern {
public:
    CellPattern() {
        int error = 0;
        PCRE2_SIZE offset = 0;
        // "$" only at the very end: a trailing line break is not a number.
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kCellPattern), PCRE2_ZERO_TERMINATED,
                              PCRE2_UTF | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
    }
    ~CellPattern() { pcre2_code_free(code_); }
    bool matches(const QString& text) const {
        // If the pattern did not compile, every number is refused instead of accepted.
        if (!code_) return false;
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_, nullptr);
        const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.utf16()), PCRE2_SIZE(text.size()), 0,
                                   PCRE2_NOTEMPTY, data, nullptr);
        pcre2_match_data_free(data);
        // A match returns the highest captured group plus one, here 4; no match and errors are
        // negative.
        return rc > 0;
    }

private:
    pcre2_code* code_ = nullptr;
};

QString param(int no) { return sfbrt_GetParamValue(QStringLiteral("SYS"), no); }

SmsResult fail(const QString& error) { return SmsResult{false, error}; }

QString jsonValueText(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QJsonValue::Double:
        // The shortest form that reads back unchanged, so a status of 1 or 1.0 becomes "1" and
        // compares equal to the string "1".
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        // A JSON null gives an empty text, which callers cannot tell from a missing member.
        return QString();
    }
}

// The first member named `key`, in the order the text gives the members (a
// JSON object in Qt keeps only one member per name, the last one).
bool firstMember(const QByteArray& text, const QString& key, QJsonValue& value) {
    // Parsing the whole text first guarantees valid JSON, so the scan below need not handle
    // unbalanced brackets or open strings.
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    if (!doc.isObject()) return false;
    // Walk the members as written: wrap every member in its own object.
    int depth = 0;
    bool inString = false, escaped = false;
    qsizetype start = text.indexOf('{') + 1;
    for (qsizetype i = start; i < text.size(); ++i) {
        const char c = text[i];
        // Commas and brackets inside a string are no structure, and an escaped quote does not end
        // it.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') {
            // At depth 0 this is the outer closing bracket, so the last member is tested here. For
            // an empty object the slice is empty and the result is false.
            if (depth == 0) {
                const QJsonDocument one = QJsonDocument::fromJson("{" + text.mid(start, i - start) + "}");
                if (one.isObject() && one.object().contains(key)) {
                    value = one.object().value(key);
                    return true;
                }
                return false;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            // A comma at depth 0 ends a member. In {"a":1,"b":{"a":2},"a":3} the key a is found in
            // the first slice and gives 1; the inner a is never looked at as a member of its own.
            const QJsonDocument one = QJsonDocument::fromJson("{" + text.mid(start, i - start) + "}");
            if (one.isObject() && one.object().contains(key)) {
                value = one.object().value(key);
                return true;
            }
            start = i + 1;
        }
    }
    return false;
}

}  // namespace

void sysc_ClearVars() {
    sysc_CellNo.clear();
    sysc_Message.clear();
    sysc_Sender.clear();
    sysc_Error.clear();
}

bool sysc_ValidCellNo(const QString& cellNo) {
    // Compiled at the first call and reused for later ones.
    static const CellPattern pattern;
    return pattern.matches(cellNo);
}

void sysc_GetJSONValue(const QString& jsonText, const QString& key, QString& value) {
    // An absent key or invalid JSON therefore yields an empty value, not the caller's old one.
    value.clear();
    QString ascii = jsonText;
    for (QChar& c : ascii)
        if (c.unicode() > 127) c = QLatin1Char('?');
    QJsonValue v;
    if (firstMember(ascii.toLatin1(), key, v)) value = jsonValueText(v);
}

QString sysc_GetJSONValue(const QString& jsonText, const QString& key) {
    QString v;
    sysc_GetJSONValue(jsonText, key, v);
    return v;
}

// ---- the legacy gateway ----

SmsResult sms_SendByGateway(const QString& cellNo, const QString& message, const QString& sender) {
    if (!sysc_ValidCellNo(cellNo)) return fail(QLatin1String(kInvalidCellNo));
    QString from = sender;
    // Parameter 99 stands in for a blank sender; if it is blank too, the field goes out as given.
    if (from.trimmed().isEmpty() && !param(99).trimmed().isEmpty()) from = param(99);
    // The gateway's fields go in the form body, not the URL, so that the
    // account's password stays out of every log and proxy on the way.
    QString url = param(104).trimmed();
    while (url.endsWith(QLatin1Char('?')) || url.endsWith(QLatin1Char('&'))) url.chop(1);
    // Tested before the request is built, since its body carries the account's password.
    if (!channels::isHttpsUrl(url))
        return fail(QStringLiteral("Error Sending Text Message\rThe SMS gateway address must begin with https:// "
                                   "(System Parameter [104])"));
    channels::HttpRequest request;
    request.method = QStringLiteral("POST");
    request.url = url;
    request.timeoutSeconds = sg_ChannelSettings().timeoutSeconds;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
    const QPair<const char*, QString> fields[] = {{"action", QStringLiteral("message_send")},
                                                  {"username", param(105)},
                                                  {"password", param(106)},
                                                  {"to", cellNo},
                                                  {"text", message},
                                                  {"from", from}};
    QStringList pairs;
    // Encoding the values keeps the pairs apart: a message "A&B" is sent as A%26B and cannot start
    // a field of its own.
    for (const auto& f : fields) pairs << QLatin1String(f.first) + QLatin1Char('=') + channels::urlEncode(f.second);
    request.body = pairs.join(QLatin1Char('&')).toUtf8();
    const channels::HttpResponse r = channels::httpPerform(request);
    // Covers only the case that no answer came. The HTTP status is not examined; the "status"
    // member of the reply decides.
    if (!r.delivered) return fail(QStringLiteral("Error Sending Text Message\r") + r.error);
    const QString reply = QString::fromUtf8(r.body);
    const QString status = sysc_GetJSONValue(reply, QStringLiteral("status"));
    // Only 1 counts as sent. A reply that is not a JSON object gives an empty status and so ends
    // in the failure below.
    if (status == QLatin1String("1")) return SmsResult{true, QString()};
    return fail(QStringLiteral("SMS Not Sent\r\rResponse Status = ") + status + QStringLiteral("\rMessage = ") +
                sysc_GetJSONValue(reply, QStringLiteral("message")) + QStringLiteral("\rDetail = ") +
                sysc_GetJSONValue(reply, QStringLiteral("details")));
}

// ---- the REST service ----

void sms_ConfigureService(TSysMyMobileAPI& client, QStringList* log) {
    // A blank address keeps the installation's default.
    if (!param(239).trimmed().isEmpty()) client.SetBaseURL(param(239).trimmed());
    // User name and password are passed on exactly as stored, while the address above is trimmed.
    client.SetUsername(param(240));
    client.SetPassword(param(241));
    client.SetLogMessages(log);
}

namespace {

// The test number that replaces every destination of the test user.
QString destinationOf(const QString& cellNo) {
    // Both test settings must be filled; otherwise a blank test user code would match a user whose
    // code is blank. Codes are compared without regard to case or outer blanks.
    const ChannelSettings& s = sg_ChannelSettings();
    if (!s.smsTestUserCode.trimmed().isEmpty() && !s.smsTestCellNo.trimmed().isEmpty() &&
        gUserCode.trimmed().compare(s.smsTestUserCode.trimmed(), Qt::CaseInsensitive) == 0)
        return s.smsTestCellNo.trimmed();
    return cellNo;
}

}  // namespace

SmsResult sms_SendByService(const QString& cellNo, const QString& message) {
    const QString to = destinationOf(cellNo);
    // The check follows the substitution, so for the test user it is the test number that must be
    // valid.
    if (!sysc_ValidCellNo(to)) return fail(QLatin1String(kInvalidCellNo));
    const QString reference = QStringLiteral("single-id-") + sg_GetTimeStampID();
    TSysMyMobileAPI client;
    sms_ConfigureService(client);
    // Logging in comes first; if it fails, no send is attempted and the client's own error text is
    // returned.
    if (!client.Authenticate()) return fail(QStringLiteral("Authentication Failed:\r\n") + client.LastErrorMessage());
    if (!client.SendSingleMessage(to, message, reference))
        return fail(QStringLiteral("SMS Not Sent\r\n") + client.LastErrorMessage());
    return SmsResult{true, QString()};
}

SmsResult sms_SendBulk(const QList<TMyMobileMessage>& messages) {
    TSysMyMobileAPI client;
    for (const TMyMobileMessage& m : messages) {
        TMyMobileMessage checked = m;
        checked.zTo = destinationOf(m.zTo);
        // One bad number stops the whole batch before anything is sent. The message shows the
        // number the caller gave, even when the test number replaced it.
        if (!sysc_ValidCellNo(checked.zTo)) return fail(QLatin1String(kInvalidCellNo) + QStringLiteral(": ") + m.zTo);
        client.BulkMessages().append(checked);
    }
    sms_ConfigureService(client);
    // An empty batch is a failure: the call is made without logging in, just to have the client's
    // own error text to return.
    if (client.BulkMessages().isEmpty()) {
        client.SendBulkMessages();
        return fail(QStringLiteral("SMS Not Sent\r\n") + client.LastErrorMessage());
    }
    if (!client.Authenticate()) return fail(QStringLiteral("Authentication Failed:\r\n") + client.LastErrorMessage());
    if (!client.SendBulkMessages()) return fail(QStringLiteral("SMS Not Sent\r\n") + client.LastErrorMessage());
    return SmsResult{true, QString()};
}

SmsBalance sms_Balance() {
    SmsBalance b;
    TSysMyMobileAPI client;
    sms_ConfigureService(client);
    // The balance is filled in only when both the log-in and the query succeed; otherwise ok stays
    // unset and the error tells which step failed.
    if (!client.Authenticate()) {
        b.error = QStringLiteral("Authentication Failed:\r\n") + client.LastErrorMessage();
    } else if (!client.GetBalance()) {
        b.error = client.LastErrorMessage();
    } else {
        b.ok = true;
        b.balance = client.LastBalance();
    }
    return b;
}

SmsResult sms_Send(const QString& cellNo, const QString& message, const QString& sender) {
    // The comparison is exact apart from outer blanks, so a lower-case "c" goes to the gateway.
    // The REST route takes no sender, and the argument is dropped there.
    return param(238).trimmed() == QLatin1String("C") ? sms_SendByService(cellNo, message)
                                                      : sms_SendByGateway(cellNo, message, sender);
}

// ---- the routines on the unit's variables ----

namespace {
// Stores the error text for readers of sysc_Error; a success overwrites an earlier error with an
// empty text.
bool keep(const SmsResult& r) {
    sysc_Error = r.error;
    return r.ok;
}
}  // namespace

bool sysc_SendSMS_Gateway() {
    // The sender the gateway used stays in sysc_Sender, as callers read it.
    if (sysc_Sender.trimmed().isEmpty() && !param(99).trimmed().isEmpty()) sysc_Sender = param(99);
    return keep(sms_SendByGateway(sysc_CellNo, sysc_Message, sysc_Sender));
}

bool sysc_SendSMS_API() {
    // Leaves the number really used in the shared variable. sms_SendByService substitutes again,
    // which changes nothing the second time.
    sysc_CellNo = destinationOf(sysc_CellNo);
    return keep(sms_SendByService(sysc_CellNo, sysc_Message));
}

bool sysc_SendSMS() {
    // Same choice as sms_Send, but through the routines that also update the shared variables.
    return param(238).trimmed() == QLatin1String("C") ? sysc_SendSMS_API() : sysc_SendSMS_Gateway();
}
