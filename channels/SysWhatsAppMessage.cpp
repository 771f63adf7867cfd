#include "channels/SysWhatsAppMessage.h"

#include "channels/ChannelHttp.h"
#include "channels/ChannelSettings.h"
#include "channels/SysComms.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"

#include <QFileInfo>
#include <cmath>

QString swa_URL, swa_CompanyCode, swa_User, swa_Token, swa_Version, swa_Action, swa_Account;
QString swa_Phone, swa_Message, swa_Attachment, swa_Reply, swa_Error;

namespace {

QString sys(int no) { return sfbrt_GetParamValue(QStringLiteral("SYS"), no); }

channels::HttpRequest chatRequest(const WhatsAppSettings& s, const QString& url) {
    channels::HttpRequest r;
    r.method = QStringLiteral("POST");
    r.url = url;
    r.multipart = true;
    r.timeoutSeconds = sg_ChannelSettings().timeoutSeconds;
    r.headers = {{"Accept", "*/*"},
                 {"User-Agent", kWhatsAppUserAgent},
                 {"Connection", "keep-alive"},
                 {"Authorization", "Bearer " + s.token.toUtf8()}};
    return r;
}

// Why a request that reached the service failed: its MESSAGE when it gave
// one, else the HTTP status.
QString refusal(const channels::HttpResponse& r) {
    const QString message = sysc_GetJSONValue(QString::fromUtf8(r.body), QStringLiteral("MESSAGE"));
    if (r.status >= 200 && r.status < 300) return message;
    return message.isEmpty() ? QStringLiteral("HTTP Error: %1 - %2").arg(r.status).arg(r.statusText) : message;
}

}  // namespace

bool swa_ReadSettings(WhatsAppSettings& s, QString& error) {
    error.clear();
    s.url = sys(186);
    s.companyCode = sys(187);
    s.user = sys(188);
    s.token = sys(189);
    s.version = sys(190);
    s.account = sg_ChannelSettings().whatsAppAccount;
    const struct {
        const QString& value;
        const char* message;
    } checks[] = {
        {s.url, "URL is Blank \r\nSystem Parameter [186]"},
        {s.token, "Token is Blank \r\nSystem Parameter [189]"},
        {s.user, "brtChat USER is Blank \r\nSystem Parameter [188]"},
        {s.version, "brtChat Version is Blank \r\nSystem Parameter [190]"},
        {s.companyCode, "brtChat Company Code is Blank \r\nSystem Parameter [187]"},
    };
    for (const auto& c : checks)
        if (c.value.trimmed().isEmpty()) {
            error = QLatin1String(c.message);
            return false;
        }
    // The token would cross the network in the clear.
    if (!channels::isHttpsUrl(s.url)) {
        error = QStringLiteral("brtChat URL must begin with https:// \r\nSystem Parameter [186]");
        return false;
    }
    return true;
}

WhatsAppClient::WhatsAppClient(WhatsAppSettings settings) : s_(std::move(settings)) {}

QString WhatsAppClient::sendUrl(const QString& phone, const QString& message) const {
    using channels::urlEncode;
    return s_.url.trimmed() + QStringLiteral("API/") + urlEncode(s_.version) + QStringLiteral("/Chat_PUT/") +
           QStringLiteral("?action=") + QLatin1String(kWhatsAppAction) + QStringLiteral("&co=") + urlEncode(s_.companyCode) +
           QStringLiteral("&usercode=") + urlEncode(s_.user) + QStringLiteral("&messenger=") + QStringLiteral("&account=") +
           urlEncode(s_.account) + QStringLiteral("&phone=") + urlEncode(phone.trimmed()) + QStringLiteral("&message=") +
           urlEncode(message.trimmed()) + QStringLiteral("&deviceid") + QStringLiteral("&version");
}

QString WhatsAppClient::balanceUrl() const {
    using channels::urlEncode;
    return s_.url.trimmed() + QStringLiteral("API/") + urlEncode(s_.version) + QStringLiteral("/GET_CMS/") +
           QStringLiteral("?action=PREPAID_ACCOUNT") + QStringLiteral("&co=") + urlEncode(s_.companyCode) +
           QStringLiteral("&usercode=") + urlEncode(s_.user) + QStringLiteral("&currency=ZAR") + QStringLiteral("&account=") +
           urlEncode(s_.account) + QStringLiteral("&deviceid") + QStringLiteral("&version");
}

WhatsAppResult WhatsAppClient::send(const QString& phone, const QString& message, const QString& pdfPath) const {
    WhatsAppResult result;
    const auto failed = [&result](const QString& reason) {
        result.error = QLatin1String(kWhatsAppSendFailed) + reason;
        return result;
    };
    if (!sysc_ValidCellNo(phone.trimmed())) return failed(QStringLiteral("Invalid Cellphone Number Format: ") + phone.trimmed());
    channels::HttpRequest request = chatRequest(s_, sendUrl(phone, message));
    if (!pdfPath.trimmed().isEmpty()) {
        const QFileInfo file(pdfPath.trimmed());
        if (!file.isFile() || !file.isReadable())
            return failed(QStringLiteral("The attachment %1 cannot be read").arg(pdfPath.trimmed()));
        request.parts << channels::HttpFilePart{QStringLiteral("pdf"), file.absoluteFilePath(), QStringLiteral("application/pdf")};
    }
    const channels::HttpResponse r = channels::httpPerform(request);
    if (!r.delivered) {
        result.reply = r.error;
        return failed(r.error);
    }
    result.reply = QString::fromUtf8(r.body);
    const QString code = sysc_GetJSONValue(result.reply, QStringLiteral("CODE"));
    if (code != QLatin1String("0") || r.status < 200 || r.status >= 300) return failed(refusal(r));
    result.ok = true;
    return result;
}

WhatsAppBalance WhatsAppClient::balance() const {
    WhatsAppBalance b;
    const channels::HttpResponse r = channels::httpPerform(chatRequest(s_, balanceUrl()));
    if (!r.delivered) {
        b.error = QStringLiteral("WhatsAPP Message Sending API Error\r") + r.error;
        return b;
    }
    const QString reply = QString::fromUtf8(r.body);
    if (sysc_GetJSONValue(reply, QStringLiteral("CODE")) != QLatin1String("0") || r.status < 200 || r.status >= 300) {
        b.error = QLatin1String(kWhatsAppSendFailed) + refusal(r);
        return b;
    }
    b.ok = true;
    b.co = sysc_GetJSONValue(reply, QStringLiteral("CO"));
    b.account = sysc_GetJSONValue(reply, QStringLiteral("ACCOUNT"));
    b.status = sysc_GetJSONValue(reply, QStringLiteral("STATUS"));
    bool ok = false;
    const double v = sysc_GetJSONValue(reply, QStringLiteral("BALANCE")).trimmed().toDouble(&ok);
    b.balance = ok ? std::round(v * 100.0) / 100.0 : 0;
    return b;
}

QStringList swa_SplitCellNumbers(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    if (text.size() < 11) return {text};
    QStringList out;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char(';') || c.unicode() <= ' ')) {
            if (!current.isEmpty()) out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) out << current;
    return out;
}

// ---- the unit's routines ----

namespace {
WhatsAppSettings unitSettings() {
    return WhatsAppSettings{swa_URL, swa_CompanyCode, swa_User, swa_Token, swa_Version, swa_Account};
}
}  // namespace

bool swa_CheckSettings() {
    swa_Error.clear();
    swa_Action = QLatin1String(kWhatsAppAction);
    WhatsAppSettings s;
    const bool ok = swa_ReadSettings(s, swa_Error);
    swa_URL = s.url;
    swa_CompanyCode = s.companyCode;
    swa_User = s.user;
    swa_Token = s.token;
    swa_Version = s.version;
    swa_Account = s.account;
    return ok;
}

bool swa_SendMessage() {
    const WhatsAppResult r = WhatsAppClient(unitSettings()).send(swa_Phone, swa_Message, swa_Attachment);
    swa_Reply = r.reply;
    gLastError = r.error;
    return r.ok;
}

bool swa_GetPrepaidBalance() {
    const WhatsAppBalance b = WhatsAppClient(unitSettings()).balance();
    if (!b.ok) {
        gLastError = b.error;
        return false;
    }
    sg_ClearReturnVars(QString());
    gRetValue[1] = b.balance;
    gRetText[1] = b.co;
    gRetText[2] = b.account;
    gRetText[3] = b.status;
    return true;
}
