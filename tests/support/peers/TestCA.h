#pragma once
// A certificate authority made for one test run, and a server certificate
// it signs for the loopback addresses the peers listen on. Written as PEM
// files, so the program under test trusts the authority through its site CA
// setting and the peers (Python's and cpp-httplib's) read their key pair.
#include <QString>
#include <QStringList>

namespace peers {

class TestCA {
public:
    // `ips` are the server certificate's IP names besides 127.0.0.1; its
    // DNS name is "localhost". Throws std::runtime_error when OpenSSL fails.
    explicit TestCA(const QString& folder, const QString& name = QStringLiteral("Brantel Test CA"),
                    const QStringList& ips = {});
    QString caFile;    // the authority's certificate
    QString certFile;  // the server's certificate
    QString keyFile;   // the server's private key
};

}  // namespace peers
