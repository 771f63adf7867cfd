#pragma once
// The real peers of the channel tests, all on loopback: an SMTP server
// (aiosmtpd in a Python process) and HTTPS servers (cpp-httplib in a
// thread), both with certificates of the run's own test CA.
#include "channels/DesktopMail.h"
#include "support/peers/TestCA.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <thread>

namespace peers {

// The channel settings that trust `ca` (the site CA file) and nothing else
// changed.
void trustTestCA(const TestCA& ca);

class SmtpPeer {
public:
    enum Mode { Plain, StartTls, ImplicitTls };
    // Listens on `host` (a loopback address) and `port` (0: a free one).
    // Throws std::runtime_error when it does not start.
    SmtpPeer(Mode mode, const TestCA& ca, const QString& host = QStringLiteral("127.0.0.1"), int port = 0);
    ~SmtpPeer();
    int port() const { return port_; }
    QString host() const { return host_; }
    // What the server took, in order: one object per message (see
    // smtp_peer.py) and one per AUTH attempt.
    QList<QJsonObject> messages() const;
    QList<QJsonObject> authAttempts() const;

    static QString user() { return QStringLiteral("mailer"); }
    static QString password() { return QStringLiteral("s3cret"); }

private:
    QTemporaryDir out_;
    QProcess process_;
    QString host_;
    int port_ = 0;
};

// One request as the server saw it.
struct SeenRequest {
    std::string method, path, target, body;
    httplib::Headers headers;
    httplib::MultipartFormDataMap files;
    std::string header(const std::string& name) const;
};

class HttpsPeer {
public:
    explicit HttpsPeer(const TestCA& ca);
    ~HttpsPeer();
    httplib::Server& server() { return *server_; }
    // Call after the handlers are set.
    void start();
    int port() const { return port_; }
    QString baseUrl() const;  // "https://127.0.0.1:<port>/"
    QList<SeenRequest> requests() const;

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex m_;
    QList<SeenRequest> seen_;
};

// The messages the bulk-SMS service took through `peer`, each as its
// members named in `members` joined by ":" ("destination", "content",
// "messageId").
QStringList sentSms(const HttpsPeer& peer, const QStringList& members);

// The text of a message's header (first of the name), "" when absent.
QString headerOf(const QJsonObject& message, const QString& name);

// The desktop's mail handler as a test sees it: the .eml files it was handed.
class RecordingMailHandler : public DesktopMailHandler {
public:
    QStringList opened;
    MailResult open(const QString& emlPath) override {
        opened << emlPath;
        return MailResult{true, QString()};
    }
};

// An .eml as an independent reader sees it: Python's own mail parser (see
// smtp_peer.py), in the shape of one message the SMTP peer took.
QJsonObject readEml(const QString& path);
// A header of a message readEml gave, "" when absent.
QString emlHeader(const QJsonObject& parsed, const QString& name);

}  // namespace peers
