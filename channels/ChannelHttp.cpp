/*
 * Sends one blocking HTTPS request through libcurl and hands back status, reason phrase and body,
 * or an error text. Each request gets its own curl handle, set up, run and freed inside
 * httpPerform, while the library initialisation and the cached site certificates are shared by the
 * whole process. Curl calls back into this code during the transfer: once to extend the trusted
 * certificates, then for header lines and body pieces. The strings and lists given to the handle
 * must therefore outlive curl_easy_perform.
 */
#include "channels/ChannelHttp.h"

#include "channels/ChannelSettings.h"

#include <QFile>
#include <curl/curl.h>
#include <mutex>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace channels {

namespace {

// A peer that does not answer within this is not there.
constexpr int kConnectSeconds = 15;

// Adds the certificates of the site's PEM file to the store libcurl filled
// from the system's.
CURLcode addSiteCAs(CURL*, void* sslctx, void* pem) {
    const QByteArray& bytes = *static_cast<const QByteArray*>(pem);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslctx));
    BIO* bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    if (!bio) return CURLE_OUT_OF_MEMORY;
    int added = 0;
    // The loop ends at the first block that does not parse, which is also how the end of the data
    // shows. Certificates added before that point still count; an empty file adds none and fails
    // the connection.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1) ++added;
        // The store holds its own reference to an added certificate, so the one from the read is
        // released here either way.
        X509_free(cert);
    }
    BIO_free(bio);
    return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// The site CA file's bytes, kept for the life of the process per path so the
// callback's pointer stays valid.
const QByteArray* sitePem(const QString& path, QString* error) {
    static std::mutex m;
    static QList<QPair<QString, QByteArray*>> cache;
    std::lock_guard<std::mutex> lock(m);
    // The file is read again on each call, so a replaced certificate file takes effect with the
    // next request, without a restart.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("The site certificate file %1 cannot be read: %2").arg(path, f.errorString());
        return nullptr;
    }
    const QByteArray bytes = f.readAll();
    for (auto& entry : cache)
        if (entry.first == path) {
            *entry.second = bytes;
            return entry.second;
        }
    // The list may move its pairs as it grows, but the separately allocated byte array keeps its
    // address.
    cache.append({path, new QByteArray(bytes)});
    return cache.back().second;
}

size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    // Curl takes a count other than the one it passed as a write error and aborts the transfer.
    return size * count;
}

// The reason phrase of the last status line ("HTTP/1.1 401 Unauthorized").
size_t statusLine(char* data, size_t size, size_t count, void* target) {
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // Curl passes every header line through here, and a later status line overwrites an earlier
    // one. For "HTTP/1.1 404 Not Found" the text is cut at 8 + 3 + 2 = 13, leaving "Not Found"
    // whole; "HTTP/2 200" has only two parts and gives an empty text.
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        *static_cast<QString*>(target) = parts.size() > 2 ? QString::fromLatin1(line.mid(parts[0].size() + parts[1].size() + 2)) : QString();
    }
    return size * count;
}

}  // namespace

void ensureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString curlErrorText(int code, const char* buffer) {
    const QString detail = QString::fromUtf8(buffer).trimmed();
    // Curl does not fill the buffer for every failure, so the general text for the code stands in
    // when it is blank. The buffer must start out zeroed for this test to work.
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(code))) : detail;
}

bool applyTls(CURL* curl, const QString& siteCAFile, QString* error) {
    // This is the lowest version accepted, not the only one; TLS 1.3 can still be negotiated.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (siteCAFile.trimmed().isEmpty()) return true;
    const QByteArray* pem = sitePem(siteCAFile.trimmed(), error);
    if (!pem) return false;
    // The callback runs while the connection is being made, not here, so a file without a usable
    // certificate shows up as a failed transfer, while an unreadable one already returned false
    // above.
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &addSiteCAs);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, pem);
    return true;
}

bool isHttpsUrl(const QString& url) { return url.trimmed().left(8).toLower() == QLatin1String("https://"); }

// Encodes the UTF-8 bytes one by one: "a b&é" becomes "a+b%26%C3%A9". The plus for a space suits
// query strings and form bodies, not a URL path.
QString urlEncode(const QString& value) {
    static const QByteArray keep = "!$'()*-.@_";
    QString out;
    for (const char c : value.toUtf8()) {
        const uchar u = uchar(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || keep.contains(c))
            out += QLatin1Char(c);
        else if (u == ' ')
            out += QLatin1Char('+');
        else
            out += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

HttpResponse httpPerform(const HttpRequest& request) {
    ensureCurl();
    HttpResponse response;
    if (!isHttpsUrl(request.url)) {
        // The message quotes the address only up to the question mark, leaving the query values
        // out.
        response.error = QStringLiteral("Only https:// addresses are used: %1").arg(request.url.section(QLatin1Char('?'), 0, 0));
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = QStringLiteral("The HTTP client could not be created");
        return response;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    const QByteArray url = request.url.trimmed().toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // A limit of 60 seconds gives 15 for connecting and 60 overall; a limit of 5 gives 5 for both.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(qMin(request.timeoutSeconds, kConnectSeconds)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(request.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &statusLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.statusText);
    QString tlsError;
    // Nothing but the handle exists yet, so it is all this early return has to free.
    if (!applyTls(curl, sg_ChannelSettings().siteCAFile, &tlsError)) {
        curl_easy_cleanup(curl);
        response.error = tlsError;
        return response;
    }
    QList<QByteArray> keep;  // header lines and texts live until the transfer ends
    for (const auto& h : request.headers) {
        keep << h.first + ": " + h.second;
        headers = curl_slist_append(headers, keep.back().constData());
    }
    // No "Expect: 100-continue" round trip before a body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.basicAuth) {
        keep << request.user.toUtf8() << request.password.toUtf8();
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, keep[keep.size() - 2].constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, keep.back().constData());
    }
    if (request.method == QLatin1String("POST")) {
        if (request.multipart) {
            mime = curl_mime_init(curl);
            for (const HttpFilePart& p : request.parts) {
                curl_mimepart* part = curl_mime_addpart(mime);
                // The three texts are found by counting back from the end. With two headers and
                // basic authentication, the first part makes the list 7 long: name at 4, path at
                // 5, type at 6.
                keep << p.name.toUtf8() << p.filePath.toUtf8() << p.contentType.toUtf8();
                curl_mime_name(part, keep[keep.size() - 3].constData());
                curl_mime_filedata(part, keep[keep.size() - 2].constData());
                curl_mime_type(part, keep.back().constData());
            }
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        } else {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // Curl does not copy the body, so the caller's request must stay unchanged until the
            // transfer ends. The explicit size lets the body contain zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
        }
    } else {
        // Any method other than the exact text "POST" ends up here, and its body and parts are not
        // sent.
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Delivered means that an HTTP answer came back, whatever its status: a 404 or 500 also
        // sets it, so callers must look at the status too.
        response.delivered = true;
        response.status = int(status);
    } else {
        // A transfer that breaks off midway may already have left part of the body and a reason
        // phrase in the response.
        response.error = curlErrorText(code, errorBuffer);
    }
    if (mime) curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace channels
