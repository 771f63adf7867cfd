#pragma once
// A CUPS scheduler of a test's own (configuration, spool and socket in a
// scratch folder) with raw queues whose device is a socket listener on the
// loopback, as a network receipt printer would be: what the printer
// receives is read back job by job. Starting the scheduler needs root.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cupstest {

inline constexpr const char* kCupsd = "/usr/sbin/cupsd";

// The printer end of the queue: every connection's bytes, one job each.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~Listener() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    // The next job the printer received, or empty after the timeout.
    QByteArray nextJob(std::chrono::seconds timeout) {
        std::unique_lock<std::mutex> l(m_);
        if (!cv_.wait_for(l, timeout, [&] { return !jobs_.empty(); })) return {};
        QByteArray j = jobs_.front();
        jobs_.erase(jobs_.begin());
        return j;
    }
    int connections() const { return connections_; }

private:
    void run() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++connections_;
            QByteArray job;
            char buf[4096];
            for (ssize_t n; (n = ::read(c, buf, sizeof buf)) > 0;) job.append(buf, n);
            ::close(c);
            std::lock_guard<std::mutex> l(m_);
            jobs_.push_back(job);
            cv_.notify_all();
        }
    }
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<QByteArray> jobs_;
};

// A CUPS scheduler of the test's own.
class Scheduler {
public:
    bool start(QString& why) {
        dir_ = std::make_unique<QTemporaryDir>();
        const QString d = dir_->path();
        // The backends run as the scheduler's unprivileged user: they must
        // reach the spool below this folder.
        ::chmod(QFile::encodeName(d).constData(), 0755);
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"}) QDir(d).mkdir(QLatin1String(sub));
        socket_ = d + "/cups.sock";
        write("cupsd.conf", "LogLevel warn\nListen " + socket_ + "\nBrowsing No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n");
        write("cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d + "/cache\nStateDir " + d +
                                     "/state\nTempDir " + d + "/tmp\nErrorLog " + d + "/log/error_log\nAccessLog " + d +
                                     "/log/access_log\nPageLog " + d + "/log/page_log\nServerBin /usr/lib/cups\n"
                                     "DataDir /usr/share/cups\nSystemGroup root\n");
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QLatin1String(kCupsd), {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!process_.waitForStarted(5000)) {
            why = "cupsd did not start: " + process_.errorString();
            return false;
        }
        cupsSetServer(QFile::encodeName(socket_).constData());
        for (int i = 0; i < 100; ++i) {
            if (QFileInfo::exists(socket_)) {
                ipp_t* r = cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
                const bool up = r != nullptr;
                ippDelete(r);
                if (up) return true;
            }
            if (process_.state() == QProcess::NotRunning) break;
            QThread::msleep(100);
        }
        why = "cupsd did not answer: " + QString::fromLocal8Bit(process_.readAll()) + log();
        return false;
    }
    void stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(10000)) process_.kill();
        }
        cupsSetServer(nullptr);
    }
    // A raw queue (no driver) on the given device; "stopped" pauses it.
    bool addQueue(const QString& name, const QString& device, bool stopped = false) {
        const QByteArray uri = ("ipp://localhost/printers/" + name).toUtf8(), dev = device.toUtf8();
        ipp_t* req = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
        ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        ippAddString(req, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, dev.constData());
        ippAddBoolean(req, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddInteger(req, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", stopped ? IPP_PSTATE_STOPPED : IPP_PSTATE_IDLE);
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, req, "/admin/"));
        return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    }
    const QString& socket() const { return socket_; }
    QString log() const {
        QFile f(dir_->filePath("log/error_log"));
        return f.open(QIODevice::ReadOnly) ? "\n" + QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    void write(const char* name, const QString& text) {
        QFile f(dir_->filePath(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }
    std::unique_ptr<QTemporaryDir> dir_;
    QString socket_;
    QProcess process_;
};

// A suite's scheduler and listener, started once for the suite with its raw
// queues (name, paused) sending to the listener; where they could not
// start, `error` says why.
struct SuitePrinter {
    std::unique_ptr<Listener> listener;
    std::unique_ptr<Scheduler> scheduler;
    bool ready = false;
    QString error;

    void start(const std::vector<std::pair<QString, bool>>& queues) {
        listener = std::make_unique<Listener>();
        scheduler = std::make_unique<Scheduler>();
        if (!scheduler->start(error)) return;
        ready = true;
        for (const auto& [name, paused] : queues)
            ready = ready && scheduler->addQueue(name, QStringLiteral("socket://127.0.0.1:%1").arg(listener->port()), paused);
        if (!ready) error = "the queues could not be added: " + QString::fromUtf8(cupsLastErrorString());
    }
    void stop() {
        if (scheduler) scheduler->stop();
        scheduler.reset();
        listener.reset();
        ready = false;
    }
};

}  // namespace cupstest
