#pragma once
// A loopback stand-in for SQL Server that speaks just enough TDS 7.4 for
// FreeTDS to log in. It answers every SQL batch and RPC with one int column
// N = 42, keeps what it was sent, and drops the connection on a batch that
// contains DROP_CONNECTION. Every wait is bounded, so a test cannot hang on
// it; it listens on 127.0.0.1 only.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class FakeTdsServer {
public:
    FakeTdsServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeTdsServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    QStringList batches() {
        std::lock_guard<std::mutex> lock(mutex_);
        return batches_;
    }
    // Raw payloads of the RPC requests (FreeTDS sends a statement with
    // parameters as sp_executesql or sp_prepexec).
    QList<QByteArray> rpcs() {
        std::lock_guard<std::mutex> lock(mutex_);
        return rpcs_;
    }
    int logins() const { return logins_; }

private:
    bool readAll(int fd, char* p, size_t n) {
        int waited = 0;
        while (n > 0) {
            pollfd pfd{fd, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, 100);
            if (stop_ || ready < 0 || waited > 20000) return false;
            if (ready == 0) {
                waited += 100;
                continue;
            }
            const ssize_t got = ::recv(fd, p, n, 0);
            if (got <= 0) return false;
            p += got;
            n -= size_t(got);
        }
        return true;
    }
    // One message: the packets up to the one marked last.
    bool readMessage(int fd, int* type, QByteArray* payload) {
        payload->clear();
        for (;;) {
            unsigned char h[8];
            if (!readAll(fd, reinterpret_cast<char*>(h), 8)) return false;
            *type = h[0];
            const int length = (h[2] << 8) | h[3];
            QByteArray part(length - 8, Qt::Uninitialized);
            if (length > 8 && !readAll(fd, part.data(), size_t(part.size()))) return false;
            payload->append(part);
            if (h[1] & 0x01) return true;
        }
    }
    static void send(int fd, int type, const QByteArray& payload) {
        QByteArray packet;
        packet.append(char(type)).append(char(0x01));
        const int length = int(payload.size()) + 8;
        packet.append(char(length >> 8)).append(char(length & 0xff));
        packet.append(QByteArray("\x00\x00\x01\x00", 4));
        packet.append(payload);
        ::send(fd, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    }
    static void le16(QByteArray& b, int v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); }
    static void le32(QByteArray& b, quint32 v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff)); }
    static void le64(QByteArray& b, quint64 v) { for (int i = 0; i < 8; ++i) b.append(char((v >> (8 * i)) & 0xff)); }
    static void bvarchar(QByteArray& b, const QString& s) {
        b.append(char(s.size()));
        b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    }
    static QByteArray done(int status, quint64 rows) {
        QByteArray b;
        b.append(char(0xFD));
        le16(b, status);
        le16(b, 0xC1);
        le64(b, rows);
        return b;
    }

    void serve() {
        while (!stop_) {
            pollfd pfd{listener_, POLLIN, 0};
            if (::poll(&pfd, 1, 100) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            converse(fd);
            ::close(fd);
        }
    }

    void converse(int fd) {
        int type = 0;
        QByteArray payload;
        if (!readMessage(fd, &type, &payload) || type != 0x12) return;
        // Pre-login answer: version 15.0, encryption not supported.
        QByteArray pre;
        pre.append(char(0x00)).append(char(0)).append(char(11)).append(char(0)).append(char(6));
        pre.append(char(0x01)).append(char(0)).append(char(17)).append(char(0)).append(char(1));
        pre.append(char(0xFF));
        pre.append(QByteArray("\x0F\x00\x07\xD0\x00\x00", 6));
        pre.append(char(0x02));
        send(fd, 0x04, pre);

        if (!readMessage(fd, &type, &payload) || type != 0x10) return;
        QByteArray ack;
        QByteArray body;
        body.append(char(0x01));
        body.append(QByteArray("\x74\x00\x00\x04", 4));
        bvarchar(body, QStringLiteral("Fake SQL Server"));
        body.append(QByteArray("\x0F\x00\x07\xD0", 4));
        ack.append(char(0xAD));
        le16(ack, int(body.size()));
        ack.append(body);
        ack.append(done(0, 0));
        send(fd, 0x04, ack);
        ++logins_;

        while (!stop_) {
            if (!readMessage(fd, &type, &payload)) return;
            if (type == 0x03) {
                std::lock_guard<std::mutex> lock(mutex_);
                rpcs_ << payload;
            } else if (type == 0x01) {
                // SQL batch: ALL_HEADERS, then the text in UTF-16.
                quint32 headers = 0;
                for (int i = 0; i < 4 && i < payload.size(); ++i) headers |= quint32(uchar(payload[i])) << (8 * i);
                const QByteArray text = payload.mid(int(headers));
                const QString sql =
                    QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData()), text.size() / 2);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    batches_ << sql;
                }
                if (sql.contains(QLatin1String("DROP_CONNECTION"))) return;
            } else {
                // Transaction manager requests (begin, commit, rollback)
                // and the rest: done, nothing to say.
                send(fd, 0x04, done(0, 0));
                continue;
            }
            QByteArray rs;
            rs.append(char(0x81));
            le16(rs, 1);
            le32(rs, 0);
            le16(rs, 0x0001);                       // nullable
            rs.append(char(0x26)).append(char(4));  // intn(4)
            bvarchar(rs, QStringLiteral("N"));
            rs.append(char(0xD1));
            rs.append(char(4));
            le32(rs, 42);
            rs.append(done(0x10, 1));
            send(fd, 0x04, rs);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> logins_{0};
    std::mutex mutex_;
    QStringList batches_;
    QList<QByteArray> rpcs_;
};
