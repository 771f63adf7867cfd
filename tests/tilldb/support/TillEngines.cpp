/*
 * Opens a database file on the engine a test asks for. The ODBC engine first checks that its
 * driver and function module exist, so a machine without them gets a null connection and a reason
 * instead of a failed open.
 */
#include "TillEngines.h"

#include "reporting/procedures/EmbeddedProcedures.h"

#include <QFile>

namespace tilltest {

using namespace brt::db;

namespace {

const QString kSqliteOdbcDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");

// With BRT_BINARY_DIR unset the path shrinks to "/core/brtsqlext.so"; openEngine then reports the
// module as not built if no such file exists.
QString extensionPath() {
    const QByteArray bin = qgetenv("BRT_BINARY_DIR");
    return QString::fromLocal8Bit(bin) + QStringLiteral("/core/brtsqlext.so");
}

}  // namespace

const char* engineName(Engine e) { return e == Engine::Sqlite ? "Sqlite" : "OdbcSqlite"; }

std::unique_ptr<Connection> openEngine(Engine e, const QString& file, QString& why) {
    // The pass finds the till's procedure among the embedded ones.
    brt_RegisterEmbeddedProcedures();
    ConnectParams p;
    p.dialect = DialectKind::Translation;
    p.database = file;
    if (e == Engine::OdbcSqlite) {
        if (!QFile::exists(kSqliteOdbcDriver)) {
            why = QStringLiteral("the SQLite ODBC driver is not installed");
            return nullptr;
        }
        if (!QFile::exists(extensionPath())) {
            why = QStringLiteral("the SQL Server function module %1 is not built").arg(extensionPath());
            return nullptr;
        }
        p.transport = TransportKind::Odbc;
        p.odbcDriver = kSqliteOdbcDriver;
        // The ODBC driver loads this module into its connection, which gives SQLite the SQL Server
        // functions.
        p.odbcAttributes.insert(QStringLiteral("LoadExt"), extensionPath());
    }
    try {
        auto conn = makeConnection(p);
        conn->open();
        return conn;
    } catch (const DbError& err) {
        // A DbError becomes the reason in why; exceptions of other types pass through to the
        // caller.
        why = err.message();
        return nullptr;
    }
}

}  // namespace tilltest
