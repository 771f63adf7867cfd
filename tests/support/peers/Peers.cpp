/*
 * Starts and stops the two loopback servers and turns what they received into values a test can
 * compare. The SMTP server is a child process that announces its port on standard output and
 * leaves its records as files in a temporary folder, which are read back on request. The HTTPS
 * server runs in a thread of this process and appends each request to a list guarded by a mutex.
 * The free functions at the end pick SMS members and mail headers out of those records.
 */
#include "support/peers/Peers.h"

#include "channels/ChannelSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace peers {

void trustTestCA(const TestCA& ca) { sg_ChannelSettings().siteCAFile = ca.caFile; }

SmtpPeer::SmtpPeer(Mode mode, const TestCA& ca, const QString& host, int port) : host_(host) {
    const QString script = QDir(qEnvironmentVariable("BRT_SOURCE_DIR")).filePath("tests/support/peers/smtp_peer.py");
    // Indexed by Mode, so the order must match the enum: StartTls is 1 and gives "starttls".
    static const char* const modes[] = {"plain", "starttls", "implicit"};
    // The script's errors go to the test's own error output, which leaves standard output to the
    // READY line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("/usr/bin/python3", {script, "--mode", modes[mode], "--host", host, "--port", QString::number(port),
                                        "--cert", ca.certFile, "--key", ca.keyFile, "--out", out_.path(), "--user",
                                        user(), "--password", password()});
    if (!process_.waitForStarted(10000)) throw std::runtime_error("the SMTP peer did not start");
    // Lines already buffered are taken before waiting, since waitForReadyRead reports only new
    // data and would miss a READY line that came in together with an earlier one.
    while (process_.canReadLine() || process_.waitForReadyRead(15000)) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith("READY ")) {
            port_ = line.mid(6).toInt();
            return;
        }
    }
    throw std::runtime_error("the SMTP peer did not report its port");
}

SmtpPeer::~SmtpPeer() {
    // End of input is the only sign to finish the child gets; after 5 seconds it is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QList<QJsonObject> SmtpPeer::messages() const {
    QList<QJsonObject> out;
    // Files are numbered from 1 and the first missing number ends the list.
    for (int n = 1;; ++n) {
        QFile f(QDir(out_.path()).filePath(QString::number(n) + ".json"));
        if (!f.open(QIODevice::ReadOnly)) break;
        out << QJsonDocument::fromJson(f.readAll()).object();
    }
    return out;
}

QList<QJsonObject> SmtpPeer::authAttempts() const {
    QList<QJsonObject> out;
    QFile f(QDir(out_.path()).filePath("auth.jsonl"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) out << QJsonDocument::fromJson(line).object();
    return out;
}

std::string SeenRequest::header(const std::string& name) const {
    for (const auto& h : headers)
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return h.second;
    return {};
}

HttpsPeer::HttpsPeer(const TestCA& ca)
    : server_(std::make_unique<httplib::SSLServer>(QFile::encodeName(ca.certFile).constData(),
                                                   QFile::encodeName(ca.keyFile).constData())) {
    if (!server_->is_valid()) throw std::runtime_error("the HTTPS peer could not load its certificate");
    // Recorded before the answer goes out, so a test that has its answer
    // finds the request.
    server_->set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        // Handlers run on the server's threads while the test reads the list from its own.
        std::lock_guard<std::mutex> lock(m_);
        seen_.append(SeenRequest{req.method, req.path, req.target, req.body, req.headers, req.files});
    });
}

void HttpsPeer::start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the HTTPS peer could not listen");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Until the loop runs, stop() would not reach it.
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!server_->is_running()) throw std::runtime_error("the HTTPS peer did not start serving");
}

HttpsPeer::~HttpsPeer() {
    // stop() makes listen_after_bind return, without which join() would wait forever. The thread
    // is not joinable when start() was never called.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

QString HttpsPeer::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1/").arg(port_); }

QList<SeenRequest> HttpsPeer::requests() const {
    std::lock_guard<std::mutex> lock(m_);
    return seen_;
}

QStringList sentSms(const HttpsPeer& peer, const QStringList& members) {
    QStringList out;
    for (const SeenRequest& r : peer.requests())
        if (r.path == "/v3/bulkmessages")
            for (const QJsonValue& m : QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object().value("messages").toArray()) {
                // With members "destination" and "content" a message becomes "2782:Hello". A
                // member that is absent or not a string adds an empty part, so the number of
                // colons stays the same.
                QStringList values;
                for (const QString& name : members) values << m.toObject().value(name).toString();
                out << values.join(':');
            }
    return out;
}

QJsonObject readEml(const QString& path) {
    const QString script = QStringLiteral(
        "import sys, json\n"
        "sys.path.insert(0, sys.argv[1])\n"
        "from smtp_peer import parse_message\n"
        "print(json.dumps(parse_message(open(sys.argv[2], 'rb').read())))\n");
    QProcess py;
    // After -c, sys.argv[1] is the folder to import from and sys.argv[2] the .eml. Output that is
    // not JSON ends as an empty object.
    py.start("/usr/bin/python3", {"-c", script, QDir(qEnvironmentVariable("BRT_SOURCE_DIR")).filePath("tests/support/peers"), path});
    py.waitForFinished(30000);
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}

QString emlHeader(const QJsonObject& parsed, const QString& name) {
    // headerOf looks under "message", where the SMTP peer's records keep the parsed mail.
    QJsonObject wrapped;
    wrapped.insert("message", parsed);
    return headerOf(wrapped, name);
}

QString headerOf(const QJsonObject& message, const QString& name) {
    for (const QJsonValue& h : message.value("message").toObject().value("headers").toArray())
        if (h.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0) return h.toArray().at(1).toString();
    return {};
}

}  // namespace peers
