/*
 * Sends text messages through a REST service and keeps the state of the exchange in the client
 * object. Authenticate trades the user name and password for a key; DoRequest then carries the key
 * check, the balance query and both kinds of send, so Authenticate has to succeed before them.
 * ConfigureRequest prepares the request on both paths and throws when it cannot, which the callers
 * turn into a false result with a text in zLastErrorMessage. Bodies are put together by hand as
 * JSON, while replies are read with Qt's parser.
 */
#include "channels/SysMyMobileAPI.h"

#include "channels/ChannelHttp.h"
#include "channels/ChannelSettings.h"
#include "core/SysFuncText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <stdexcept>

namespace {

constexpr const char* kNotAuthenticated = "Not authenticated. Please call Authenticate first.";

QString jsonString(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('"')) out += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
        else if (u < 32 || u > 127) out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else out += c;
    }
    return out + QLatin1Char('"');
}

QString messageObject(const TMyMobileMessage& m) {
    QString o = QStringLiteral("{\"destination\":") + jsonString(m.zTo) + QStringLiteral(",\"content\":") + jsonString(m.zBody);
    if (!m.zMessageId.trimmed().isEmpty()) o += QStringLiteral(",\"messageId\":") + jsonString(m.zMessageId);
    return o + QLatin1Char('}');
}

bool parseObject(const QString& text, QJsonObject& object) {
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject()) return false;
    object = doc.object();
    return true;
}

QString httpError(const channels::HttpResponse& r) {
    return QStringLiteral("HTTP Error: %1 - %2. Server Response: %3")
        .arg(QString::number(r.status), r.statusText, QString::fromUtf8(r.body));
}

}  // namespace

struct TSysMyMobileAPI::Prepared {
    channels::HttpRequest request;
};

TSysMyMobileAPI::TSysMyMobileAPI() { SetBaseURL(sg_ChannelSettings().smsRestBaseURL); }

// Request paths are appended without a leading slash, so the base must end in one: a base ending
// in rest becomes rest/ and v3/balance then gives rest/v3/balance.
void TSysMyMobileAPI::SetBaseURL(const QString& url) {
    zBaseURL = url;
    if (!zBaseURL.endsWith(QLatin1Char('/'))) zBaseURL += QLatin1Char('/');
}

// The mark tables are indexed by the enum values, so their order must follow TLogMessageType and
// TLogDirection; an outgoing error would start with "! -> ". The list belongs to the caller and
// must outlive its use here.
void TSysMyMobileAPI::WriteLog(const QString& xMessage, TLogMessageType type, TLogDirection direction) {
    static const char* const typeMarks[] = {" ", "? ", "! "};
    static const char* const directionMarks[] = {" ", "<- ", "-> "};
    const QDateTime now = QDateTime::currentDateTime();
    const QString line = QLatin1String(typeMarks[type]) + QLatin1String(directionMarks[direction]) + QLatin1Char('[') +
                         sg_FormatDate(now.date()).right(5) + QLatin1Char('-') + now.time().toString(QStringLiteral("HH:mm:ss")) +
                         QStringLiteral("]  ") + xMessage;
    if (zLogMessages) zLogMessages->append(line);
    // Pending events are handled on each log line, so the application can react between the
    // blocking steps; a handler may therefore run in the middle of an operation.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Both callers run this inside a try block, because it reports by exception. The time-out is
// rounded up to whole seconds: 1500 ms gives 2499 / 1000 = 2, and 0 ms gives 0, which is raised to
// 1.
TSysMyMobileAPI::Prepared TSysMyMobileAPI::ConfigureRequest(bool UseLogin) {
    WriteLog(QStringLiteral("ConfigureRequest: Starting HTTP request configuration"));
    Prepared p;
    WriteLog(QStringLiteral("HTTPClient.Request cleared"));
    if (!channels::isHttpsUrl(zBaseURL)) {
        // Basic authentication over plain HTTP would hand the log-in or the
        // key to anyone on the way.
        zLastErrorMessage = QStringLiteral("The SMS service address must begin with https:// (%1)").arg(zBaseURL);
        WriteLog(zLastErrorMessage, lmtError);
        throw std::runtime_error(zLastErrorMessage.toStdString());
    }
    WriteLog(QStringLiteral("ConfigureRequest: Setting up SSL"));
    p.request.basicAuth = true;
    if (UseLogin) {
        WriteLog(QStringLiteral("ConfigureRequest: Auth mode: Basic Auth (Login Credentials)"));
        p.request.user = zUsername;
        p.request.password = zPassword;
    } else {
        WriteLog(QStringLiteral("ConfigureRequest: Auth mode: Basic Auth (API Key)"));
        // The key travels as the Basic user name, with no password set, so a request without a key
        // is stopped here before anything is sent.
        if (!zIsAuthenticated || zAPIKey.isEmpty()) {
            zLastErrorMessage = QLatin1String(kNotAuthenticated);
            WriteLog(zLastErrorMessage, lmtError);
            throw std::runtime_error(kNotAuthenticated);
        }
        p.request.user = zAPIKey;
    }
    p.request.headers = {{"Accept", "application/json"},
                         {"Content-Type", "application/json; charset=utf-8"},
                         {"Connection", "keep-alive"},
                         {"User-Agent", kMyMobileUserAgent}};
    // The read time-out; at least a second, as the library counts seconds.
    p.request.timeoutSeconds = qMax(1, (zReponseTimeOut + 999) / 1000);
    return p;
}

bool TSysMyMobileAPI::Authenticate() {
    // The old key is dropped before the attempt, so a failed log-in leaves the object without a
    // usable key, even if it had one.
    zIsAuthenticated = false;
    zAPIKey.clear();
    zLastResponse.clear();
    zLastErrorMessage.clear();
    WriteLog(QStringLiteral("Authenticate: Attempting to get API Key..."), lmtInformation, ldOut);
    Prepared p;
    try {
        p = ConfigureRequest(true);
    } catch (const std::exception& e) {
        zLastErrorMessage = QStringLiteral("Failed during request setup: ") + QString::fromStdString(e.what());
        WriteLog(QStringLiteral("Authenticate: Critical setup error - ") + zLastErrorMessage, lmtError);
        return false;
    }
    p.request.method = QStringLiteral("POST");
    p.request.url = zBaseURL + QStringLiteral("Authentication");
    p.request.body = (QStringLiteral("{\"username\":") + jsonString(zUsername) + QStringLiteral(",\"password\":") +
                      jsonString(zPassword) + QLatin1Char('}'))
                         .toUtf8();
    const channels::HttpResponse r = channels::httpPerform(p.request);
    if (!r.delivered) {
        zLastErrorMessage = QStringLiteral("HTTP Client Error: ") + r.error;
        WriteLog(QStringLiteral("Authenticate: HTTP client error - ") + zLastErrorMessage, lmtError);
        return false;
    }
    zLastResponse = QString::fromUtf8(r.body);
    if (r.status != 200) {
        zLastErrorMessage = httpError(r);
        WriteLog(QStringLiteral("Authenticate: Error - ") + zLastErrorMessage, lmtError);
        return false;
    }
    // Only the status is logged: the body of this reply carries the key, unlike those DoRequest
    // writes out.
    WriteLog(QStringLiteral("Authenticate: Success (200)"), lmtInformation, ldIn);
    QJsonObject o;
    // A token that is missing or not a string is told apart from one that is empty; only a
    // non-empty string sets the key and the flag together.
    if (!parseObject(zLastResponse, o)) {
        zLastErrorMessage = QStringLiteral("Failed to parse JSON response from server.");
    } else if (!o.value(QStringLiteral("token")).isString()) {
        zLastErrorMessage = QStringLiteral("Failed to parse \"token\" from JSON response.");
    } else if (o.value(QStringLiteral("token")).toString().isEmpty()) {
        zLastErrorMessage = QStringLiteral("Authentication successful, but no API key was returned.");
    } else {
        zAPIKey = o.value(QStringLiteral("token")).toString();
        zIsAuthenticated = true;
        WriteLog(QStringLiteral("Authenticate: API Key stored successfully!"));
        return true;
    }
    WriteLog(QStringLiteral("Authenticate: Error - ") + zLastErrorMessage, lmtError);
    return false;
}

// Response and LastResponse() are emptied first and filled by any delivered reply, also a refused
// one, so callers go by the result and not by the text.
bool TSysMyMobileAPI::DoRequest(const QString& Method, const QString& Path, QString& Response, const QString& Body) {
    zLastResponse.clear();
    zLastErrorMessage.clear();
    Response.clear();
    const QString url = zBaseURL + Path;
    Prepared p;
    try {
        p = ConfigureRequest(false);
        if (Method != QLatin1String("GET") && Method != QLatin1String("POST"))
            throw std::runtime_error(QStringLiteral("Unsupported HTTP method: %1").arg(Method).toStdString());
    } catch (const std::exception& e) {
        zLastErrorMessage = QStringLiteral("Failed during request setup: ") + QString::fromStdString(e.what());
        WriteLog(QStringLiteral("DoRequest: Critical setup error - ") + zLastErrorMessage, lmtError);
        return false;
    }
    WriteLog(QStringLiteral("DoRequest: ") + Method + QStringLiteral(" to ") + url, lmtInformation, ldOut);
    // The size only: the body holds the messages' content (a PIN, say).
    if (!Body.isEmpty())
        WriteLog(QStringLiteral("Payload: %1 bytes").arg(Body.toUtf8().size()), lmtInformation, ldOut);
    p.request.method = Method;
    p.request.url = url;
    p.request.body = Body.toUtf8();
    const channels::HttpResponse r = channels::httpPerform(p.request);
    if (!r.delivered) {
        zLastErrorMessage = QStringLiteral("HTTP Client Error: ") + r.error;
        WriteLog(QStringLiteral("DoRequest: HTTP client error - ") + zLastErrorMessage, lmtError);
        return false;
    }
    zLastResponse = Response = QString::fromUtf8(r.body);
    // 202 means that the service has accepted the request for processing, not that a message has
    // arrived.
    if (r.status == 200 || r.status == 202) {
        WriteLog(QStringLiteral("DoRequest: Success response (%1)").arg(r.status), lmtInformation, ldIn);
        WriteLog(QStringLiteral("Response: ") + Response, lmtInformation, ldIn);
        return true;
    }
    zLastErrorMessage = httpError(r);
    WriteLog(QStringLiteral("DoRequest: Error in response - ") + zLastErrorMessage, lmtError);
    return false;
}

bool TSysMyMobileAPI::CheckAPIKeyValid() {
    zLastAuthCheck = false;
    QString response;
    if (!DoRequest(QStringLiteral("GET"), QStringLiteral("Authentication"), response)) return false;
    QJsonObject o;
    if (!parseObject(response, o)) {
        zLastErrorMessage = QStringLiteral("Failed to parse JSON response for CheckAPIKeyValid.");
        WriteLog(zLastErrorMessage, lmtError);
        return false;
    }
    // A missing or non-boolean member counts as false, so only a literal true passes. The stored
    // key and IsAuthenticated() are not changed by the answer.
    zLastAuthCheck = o.value(QStringLiteral("authenticated")).toBool(false);
    if (!zLastAuthCheck) zLastErrorMessage = QStringLiteral("Authentication check returned false.");
    return zLastAuthCheck;
}

bool TSysMyMobileAPI::GetBalance() {
    zLastBalance = 0;
    QString response;
    if (!DoRequest(QStringLiteral("GET"), QStringLiteral("v3/balance"), response)) return false;
    QJsonObject o;
    if (!parseObject(response, o)) {
        zLastErrorMessage = QStringLiteral("Failed to parse JSON response for GetBalance.");
        WriteLog(zLastErrorMessage, lmtError);
        return false;
    }
    if (!o.contains(QStringLiteral("balance"))) {
        zLastErrorMessage = QStringLiteral("Balance field not found in response.");
        WriteLog(zLastErrorMessage, lmtError);
        return false;
    }
    const QJsonValue v = o.value(QStringLiteral("balance"));
    // The balance may come as a number or as text: " 12.50 " is trimmed and read as 12.5. Text
    // that is not a number leaves 0, and the call still returns true because the member was there.
    if (v.isDouble()) {
        zLastBalance = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);  // "." as the decimal separator
        zLastBalance = ok ? d : 0;
    }
    return true;
}

QString TSysMyMobileAPI::MessagesBody(const QList<TMyMobileMessage>& messages) {
    QStringList objects;
    for (const TMyMobileMessage& m : messages) objects << messageObject(m);
    return QStringLiteral("{\"messages\":[") + objects.join(QLatin1Char(',')) + QStringLiteral("]}");
}

// A batch of one on the same path as the bulk send; the BulkMessages() list is neither read nor
// changed. True rests on the HTTP status alone, and any detail per message has to be read from
// LastResponse().
bool TSysMyMobileAPI::SendSingleMessage(const QString& xTo, const QString& xBody, const QString& xMessageId) {
    QString response;
    return DoRequest(QStringLiteral("POST"), QStringLiteral("v3/bulkmessages"), response,
                     MessagesBody({TMyMobileMessage(xTo, xBody, xMessageId)}));
}

// The list is not emptied after a send, so the caller clears it through BulkMessages() before
// filling the next batch; a second call would otherwise send the same messages again.
bool TSysMyMobileAPI::SendBulkMessages() {
    if (zBulkMessages.isEmpty()) {
        zLastErrorMessage = QStringLiteral("No messages in BulkMessages list to send.");
        WriteLog(zLastErrorMessage, lmtWarning);
        return false;
    }
    QString response;
    return DoRequest(QStringLiteral("POST"), QStringLiteral("v3/bulkmessages"), response, MessagesBody(zBulkMessages));
}
