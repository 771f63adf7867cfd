#pragma once
// The one road of every channel to the network: libcurl with OpenSSL. TLS
// is 1.2 or later and the peer's certificate and host name are verified
// against the system's store, to which the site's CA file is added. Only
// https:// is spoken: every service of these channels authenticates, and
// a password, key or token must never cross the network in the clear.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

typedef void CURL;

namespace channels {

// Sets the TLS options of a transfer. False (with the reason) when the site
// CA file is set but cannot be read.
bool applyTls(CURL* curl, const QString& siteCAFile, QString* error);

// True for a URL that starts with "https://" in any letter case.
bool isHttpsUrl(const QString& url);

// A value for a URL query or a form body: letters, digits and
// ! $ ' ( ) * - . @ _ stay, a blank becomes "+", every other character is
// "%" and two upper-case hex digits per byte of its UTF-8 form.
QString urlEncode(const QString& value);

// A file part of a multipart form.
struct HttpFilePart {
    QString name, filePath, contentType;
};

struct HttpRequest {
    QString method = QStringLiteral("GET");  // "GET" or "POST"
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;         // a POST's body when it is not multipart
    bool multipart = false;  // a multipart form of `parts` (none: an empty form)
    QList<HttpFilePart> parts;
    bool basicAuth = false;  // HTTP Basic, sent with the first request
    QString user, password;
    int timeoutSeconds = 60;
};

struct HttpResponse {
    bool delivered = false;  // an answer came (whatever its status)
    QString error;           // why not, in the library's words
    int status = 0;
    QString statusText;
    QByteArray body;
};

HttpResponse httpPerform(const HttpRequest& request);

// The library's own description of a failed transfer.
QString curlErrorText(int code, const char* buffer);

// libcurl set up once per process.
void ensureCurl();

}  // namespace channels
