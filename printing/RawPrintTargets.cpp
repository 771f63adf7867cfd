// The print targets: a CUPS queue (libcups), a device node, a network
// printer's raw port and a folder of job files.
#include "printing/RawPrintTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cups/cups.h>

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Writes all of it to a descriptor, through interrupted and partial writes.
// A reader that went away is an error of the job, never a signal that ends
// the program: sockets say so per call, pipes and devices have SIGPIPE held
// back while they are written (and a pending one taken away).
bool writeAll(int fd, const QByteArray& bytes, bool socket, int& error) {
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    if (!socket) pthread_sigmask(SIG_BLOCK, &pipe, &old);
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = socket ? ::send(fd, p, size_t(left), MSG_NOSIGNAL) : ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ok = false;
            break;
        }
        p += n;
        left -= n;
    }
    if (!socket) {
        if (!ok && error == EPIPE) {
            const timespec none{0, 0};
            sigtimedwait(&pipe, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    return ok;
}

// ---- CUPS ----

class CupsTarget : public RawPrintTarget {
public:
    explicit CupsTarget(QString queue) : queue_(std::move(queue)) {}
    ~CupsTarget() override { release(); }

    bool open(const QString& jobName) override {
        const QByteArray name = queue_.toUtf8();
        dest_ = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.isEmpty() ? nullptr : name.constData(), nullptr);
        if (!dest_)
            return fail(queue_.isEmpty() ? QStringLiteral("There is no default printer: %1").arg(lastError())
                                         : QStringLiteral("Printer \"%1\": %2").arg(queue_, lastError()));
        label_ = QString::fromUtf8(dest_->name);
        // A queue stops when its printer failed; jobs sent to it would wait
        // unseen, so the slip is reported instead.
        if (const char* state = cupsGetOption("printer-state", dest_->num_options, dest_->options);
            state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED) {
            const char* message = cupsGetOption("printer-state-message", dest_->num_options, dest_->options);
            const char* reasons = cupsGetOption("printer-state-reasons", dest_->num_options, dest_->options);
            const QString why = message && *message   ? QString::fromUtf8(message)
                                : reasons && *reasons ? QString::fromUtf8(reasons)
                                                      : QStringLiteral("the queue is stopped");
            release();
            return fail(QStringLiteral("Printer \"%1\" is stopped: %2").arg(label_, why));
        }
        info_ = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest_);
        const QByteArray title = jobName.toUtf8();
        if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest_, info_, &jobId_, title.constData(), 0, nullptr) != IPP_STATUS_OK) {
            const QString e = lastError();
            release();
            return fail(QStringLiteral("Printer \"%1\": %2").arg(label_, e));
        }
        if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest_, info_, jobId_, title.constData(), CUPS_FORMAT_RAW, 0, nullptr,
                                  1) != HTTP_STATUS_CONTINUE) {
            const QString e = lastError();
            cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_, jobId_);
            release();
            return fail(QStringLiteral("Printer \"%1\": %2").arg(label_, e));
        }
        return true;
    }

    bool write(const QByteArray& bytes) override {
        // An empty write would end the request body early.
        if (bytes.isEmpty()) return true;
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE)
            return fail(QStringLiteral("Printer \"%1\": %2").arg(label_, lastError()));
        return true;
    }

    bool close() override {
        if (!dest_) return true;
        const bool ok = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_, info_) == IPP_STATUS_OK;
        const QString e = lastError();
        release();
        return ok || fail(QStringLiteral("Printer \"%1\": %2").arg(label_, e));
    }

    void abort() override {
        if (!dest_) return;
        cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_, info_);
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_, jobId_);
        release();
    }

private:
    static QString lastError() { return QString::fromUtf8(cupsLastErrorString()); }
    void release() {
        if (info_) cupsFreeDestInfo(info_);
        if (dest_) cupsFreeDests(1, dest_);
        info_ = nullptr;
        dest_ = nullptr;
    }

    QString queue_, label_;
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
    int jobId_ = 0;
};

// ---- descriptors: device nodes and network printers ----

class DescriptorTarget : public RawPrintTarget {
public:
    ~DescriptorTarget() override { shut(); }
    bool write(const QByteArray& bytes) override {
        if (fd_ < 0) return fail(label() + QStringLiteral(": the job is not open"));
        int error = 0;
        return writeAll(fd_, bytes, socket_, error) || fail(label() + QStringLiteral(": ") + systemError(error));
    }
    bool close() override {
        if (fd_ < 0) return true;
        const int rc = ::close(fd_);
        const int error = errno;
        fd_ = -1;
        return rc == 0 || fail(label() + QStringLiteral(": ") + systemError(error));
    }
    void abort() override { shut(); }

protected:
    virtual QString label() const = 0;
    void shut() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    bool socket_ = false;
};

class DeviceTarget : public DescriptorTarget {
public:
    explicit DeviceTarget(QString path) : path_(std::move(path)) {}
    bool open(const QString&) override {
        struct stat st {};
        const QByteArray p = QFile::encodeName(path_);
        if (::stat(p.constData(), &st) != 0) return fail(label() + QStringLiteral(": ") + systemError(errno));
        // Only a device or a pipe: a setting that names an ordinary file must
        // not overwrite it.
        if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) return fail(label() + QStringLiteral(": not a device"));
        // Not waiting at the open: a pipe without a reader or a serial line
        // without carrier is reported at once.
        fd_ = ::open(p.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) return fail(label() + QStringLiteral(": ") + systemError(errno));
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        // A serial printer's line passes every byte as it is: raster data
        // holds bytes a terminal line would translate or swallow.
        struct termios tio {};
        if (::isatty(fd_) && ::tcgetattr(fd_, &tio) == 0) {
            cfmakeraw(&tio);
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
        return true;
    }

protected:
    QString label() const override { return QStringLiteral("Device \"%1\"").arg(path_); }

private:
    QString path_;
};

class NetworkTarget : public DescriptorTarget {
public:
    NetworkTarget(QString host, int port) : host_(std::move(host)), port_(port) { socket_ = true; }
    bool open(const QString&) override {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const QByteArray host = host_.toUtf8(), port = QByteArray::number(port_);
        if (const int rc = ::getaddrinfo(host.constData(), port.constData(), &hints, &found); rc != 0)
            return fail(label() + QStringLiteral(": ") + QString::fromLocal8Bit(gai_strerror(rc)));
        int error = ECONNREFUSED;
        for (addrinfo* a = found; a && fd_ < 0; a = a->ai_next) {
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            if (connectWithin(fd, a, error)) fd_ = fd;
            else ::close(fd);
        }
        ::freeaddrinfo(found);
        return fd_ >= 0 || fail(label() + QStringLiteral(": ") + systemError(error));
    }

protected:
    QString label() const override { return QStringLiteral("Network printer %1:%2").arg(host_).arg(port_); }

private:
    // A printer that is switched off must not hang the till for minutes.
    static bool connectWithin(int fd, const addrinfo* a, int& error) {
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                error = errno;
                return false;
            }
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, kConnectMs);
            if (ready <= 0) {
                error = ready == 0 ? ETIMEDOUT : errno;
                return false;
            }
            socklen_t len = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) return false;
        }
        ::fcntl(fd, F_SETFL, flags);
        return true;
    }
    static constexpr int kConnectMs = 5000;
    QString host_;
    int port_;
};

// ---- a folder of job files ----

// Each job becomes "<seq>-<job name>.bin", the sequence one above the
// highest in the folder; the file appears whole when the job closes.
class FileTarget : public RawPrintTarget {
public:
    explicit FileTarget(QString folder) : folder_(std::move(folder)) {}
    bool open(const QString& jobName) override {
        QDir dir(folder_);
        if (!dir.exists() && !QDir().mkpath(folder_))
            return fail(QStringLiteral("Print folder \"%1\": it cannot be made").arg(folder_));
        int seq = 0;
        static const QRegularExpression numbered(QStringLiteral("^(\\d+)-"));
        for (const QString& f : dir.entryList(QDir::Files)) {
            const auto m = numbered.match(f);
            if (m.hasMatch()) seq = qMax(seq, m.captured(1).toInt());
        }
        QString name = jobName.trimmed();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
        if (name.isEmpty()) name = QStringLiteral("job");
        file_ = std::make_unique<QSaveFile>(dir.filePath(QStringLiteral("%1-%2.bin").arg(seq + 1, 6, 10, QLatin1Char('0')).arg(name)));
        if (!file_->open(QIODevice::WriteOnly)) {
            const QString e = file_->errorString();
            file_.reset();
            return fail(QStringLiteral("Print folder \"%1\": %2").arg(folder_, e));
        }
        return true;
    }
    bool write(const QByteArray& bytes) override {
        if (!file_) return fail(QStringLiteral("Print folder \"%1\": the job is not open").arg(folder_));
        return file_->write(bytes) == bytes.size() || fail(QStringLiteral("Print folder \"%1\": %2").arg(folder_, file_->errorString()));
    }
    bool close() override {
        if (!file_) return true;
        const bool ok = file_->commit();
        const QString e = file_->errorString();
        file_.reset();
        return ok || fail(QStringLiteral("Print folder \"%1\": %2").arg(folder_, e));
    }
    void abort() override {
        if (file_) file_->cancelWriting();
        file_.reset();
    }

private:
    QString folder_;
    std::unique_ptr<QSaveFile> file_;
};

class InvalidTarget : public RawPrintTarget {
public:
    explicit InvalidTarget(QString why) : why_(std::move(why)) {}
    bool open(const QString&) override { return fail(why_); }
    bool write(const QByteArray&) override { return fail(why_); }
    bool close() override { return true; }
    void abort() override {}

private:
    QString why_;
};

}  // namespace

std::unique_ptr<RawPrintTarget> raw_MakeTarget(const RawTargetSpec& spec) {
    switch (spec.kind) {
    case RawTargetSpec::Kind::Cups: return std::make_unique<CupsTarget>(spec.where);
    case RawTargetSpec::Kind::Device: return std::make_unique<DeviceTarget>(spec.where);
    case RawTargetSpec::Kind::Network: return std::make_unique<NetworkTarget>(spec.where, spec.port);
    case RawTargetSpec::Kind::File: return std::make_unique<FileTarget>(spec.where);
    case RawTargetSpec::Kind::Invalid: break;
    }
    return std::make_unique<InvalidTarget>(QStringLiteral("Invalid print target: ") + spec.where);
}
