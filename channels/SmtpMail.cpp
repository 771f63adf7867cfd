/*
 * Delivers one message over SMTP with libcurl. mail_SendSMTP checks port, host and addresses,
 * composes the message into a buffer, sets up a transfer and runs it, while libcurl pulls the
 * bytes through readUpload. The envelope recipients come from To, Cc and Bcc together, separately
 * from the headers. The call blocks until the transfer ends or times out.
 */
#include "channels/SmtpMail.h"

#include "channels/ChannelHttp.h"
#include "channels/ChannelSettings.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"

#include <curl/curl.h>

namespace {

// The composed message and how far libcurl has read it; it must outlive the transfer.
struct Upload {
    QByteArray data;
    qsizetype sent = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* target) {
    Upload& u = *static_cast<Upload*>(target);
    // Hands out at most what is left: 100 bytes through a 64-byte buffer go as 64, then 36, then
    // 0, and 0 tells libcurl that the data has ended.
    const size_t n = qMin(size * count, size_t(u.data.size() - u.sent));
    memcpy(buffer, u.data.constData() + u.sent, n);
    u.sent += qsizetype(n);
    return n;
}

MailResult failed(const QString& error) { return MailResult{false, error}; }

QString co(int no) { return sfbrt_GetParamValue(QStringLiteral("CO"), no); }

}  // namespace

MailServer mail_CompanyServer() { return MailServer{co(56), co(57), co(58), co(59)}; }

QString mail_SenderAddress() {
    if (!gUserEMail.trimmed().isEmpty()) return gUserEMail.trimmed();
    if (!co(60).trimmed().isEmpty()) return co(60).trimmed();
    return gCOEMail.trimmed();
}

MailResult mail_SendSMTP(const MailServer& server, const MailMessage& message, const SmtpOptions& options) {
    bool isNumber = false;
    // The port is held as text, so it is converted and range-checked before it goes into the URL.
    const int port = server.port.trimmed().toInt(&isNumber);
    if (!isNumber) return failed(QStringLiteral("'%1' is not a valid integer value").arg(server.port));
    if (port <= 0 || port > 65535) return failed(QStringLiteral("%1 is not a port number").arg(port));
    if (server.host.trimmed().isEmpty()) return failed(QStringLiteral("No mail server is set (Company Parameter [56])"));

    QStringList invalid;
    const QStringList from = mail_AddressList(message.fromAddress, &invalid);
    QStringList recipients = mail_AddressList(message.to, &invalid);
    recipients += mail_AddressList(message.cc, &invalid);
    recipients += mail_AddressList(message.bcc, &invalid);
    // One list collects the bad entries of all four fields, so the user sees them in one message.
    if (!invalid.isEmpty()) return failed(QStringLiteral("Not an e-mail address: %1").arg(invalid.join(QStringLiteral("; "))));
    if (from.isEmpty()) return failed(QStringLiteral("No sender address"));
    if (recipients.isEmpty()) return failed(QStringLiteral("No recipient address"));

    Upload upload;
    QString error;
    // Default options leave out the Bcc header, so blind-copy addresses appear only in the
    // envelope built below.
    if (!mail_Compose(message, ComposeOptions{}, upload.data, error)) return failed(error);

    channels::ensureCurl();
    CURL* curl = curl_easy_init();
    if (!curl) return failed(QStringLiteral("The mail client could not be created"));
    // Port 465: TLS from the first byte. Any other: STARTTLS required.
    const bool implicitTls = port == 465;
    const QByteArray url =
        QStringLiteral("%1://%2:%3").arg(implicitTls ? "smtps" : "smtp", server.host.trimmed()).arg(port).toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Limits the handle to the two mail protocols, whatever the host text makes of the URL.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Makes the upgrade to TLS a condition: without it the transfer ends with
    // CURLE_USE_SSL_FAILED, which gets its own message below.
    if (!implicitTls) curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!channels::applyTls(curl, sg_ChannelSettings().siteCAFile, &error)) {
        curl_easy_cleanup(curl);
        return failed(error);
    }
    const int timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds : sg_ChannelSettings().timeoutSeconds;
    // Connecting gets at most 15 seconds of the total: a limit of 60 gives 15, a limit of 10 stays
    // 10.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(qMin(timeout, 15)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeout));
    const QByteArray user = server.user.toUtf8(), password = server.password.toUtf8();
    // With a blank user name no log-in data is set, for servers that accept mail without it.
    if (!server.user.trimmed().isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray mailFrom = "<" + from.front().toLatin1() + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
    // libcurl does not copy this list, so it may be freed only after the transfer has run.
    curl_slist* rcpt = nullptr;
    for (const QString& r : recipients) rcpt = curl_slist_append(rcpt, ("<" + r.toLatin1() + ">").constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    // Comes after all checks and settings, so it does not run for a message that is refused
    // beforehand.
    if (options.beforeSend) options.beforeSend();

    const CURLcode code = curl_easy_perform(curl);
    MailResult result{code == CURLE_OK, QString()};
    if (code == CURLE_USE_SSL_FAILED)
        result.error = QStringLiteral("The mail server %1 does not offer STARTTLS on port %2: the log-in is not sent "
                                      "without encryption")
                           .arg(server.host.trimmed())
                           .arg(port);
    else if (code != CURLE_OK)
        result.error = channels::curlErrorText(code, errorBuffer);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);  // closes the connection (QUIT), sent or not
    return result;
}
