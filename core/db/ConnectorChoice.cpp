/*
 * Turns the connector settings of a workstation into ConnectParams. The embedded engine is chosen
 * by the connector name or by a database that looks like a file, and everything else goes over
 * ODBC.
 */
#include "core/db/ConnectorChoice.h"

#include <QDir>

namespace brt::db {

namespace {

bool looksLikeFile(const QString& database) {
    return database.contains(QLatin1Char('/')) || database.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
}

// The folder is the host setting, then BRT_DATA_DIR, then the default, whichever is filled first:
// host "/data" with database "shop" gives "/data/shop.db". An absolute path is used as it stands,
// without adding ".db".
QString embeddedFile(const QString& host, const QString& database, const QString& defaultDataDir) {
    if (QDir::isAbsolutePath(database)) return QDir::cleanPath(database);
    QString folder = host.trimmed();
    if (folder.isEmpty()) folder = qEnvironmentVariable("BRT_DATA_DIR").trimmed();
    if (folder.isEmpty()) folder = defaultDataDir;
    QString file = database;
    if (!file.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) file += QLatin1String(".db");
    return folder.isEmpty() ? QDir::cleanPath(file) : QDir::cleanPath(folder + QLatin1Char('/') + file);
}

// SQL Server writes "server,port" for a port and "server\instance" for a
// named instance (whose port the driver finds by itself).
void splitHost(const QString& host, ConnectParams& p) {
    // "srv,1500" gives host "srv" and port 1500. With "srv,abc" the text after the comma is no
    // valid port, so the host stays whole and the port keeps its default. "srv\POS,1500" keeps the
    // instance name and takes the port given.
    QString h = host.trimmed();
    const int comma = h.lastIndexOf(QLatin1Char(','));
    if (comma > 0) {
        bool ok = false;
        const int port = h.mid(comma + 1).trimmed().toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            p.port = port;
            h = h.left(comma).trimmed();
        }
    } else if (h.contains(QLatin1Char('\\'))) {
        p.port = 0;
    }
    p.host = h;
}

}  // namespace

ConnectParams paramsFromConnector(const QString& connector, const QString& host, const QString& database,
                                  const QString& user, const QString& password, const QString& defaultDataDir) {
    ConnectParams p;
    p.user = user;
    p.password = password;
    const QString c = connector.trimmed();

    // A file-like database name counts only while the host is blank; with a host it is taken as a
    // server's database.
    const bool embedded = c.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0
                          || (host.trimmed().isEmpty() && looksLikeFile(database.trimmed()));
    if (embedded) {
        p.transport = TransportKind::Sqlite;
        p.dialect = DialectKind::Translation;
        p.database = embeddedFile(host, database.trimmed(), defaultDataDir);
        // The database must be there: only the demo builder makes one.
        p.createFolder = false;
        p.createFile = false;
        return p;
    }

    p.transport = TransportKind::Odbc;
    p.dialect = DialectKind::PassThrough;
    p.database = database.trimmed();
    splitHost(host, p);
    p.odbcDriver = QString::fromLatin1(kDefaultOdbcDriver);
    if (c.startsWith(QLatin1String("ODBC:"), Qt::CaseInsensitive)) {
        const QString target = c.mid(5).trimmed();
        if (target.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive)) {
            p.odbcDsn = target.mid(4).trimmed();
            // The default driver was set above and has to go, so that the data source name stands
            // alone.
            p.odbcDriver.clear();
        } else if (!target.isEmpty()) {
            QString driver = target;
            // Outer braces are taken off, so "ODBC:{FreeTDS}" and "ODBC:FreeTDS" name the same
            // driver.
            if (driver.startsWith(QLatin1Char('{')) && driver.endsWith(QLatin1Char('}')))
                driver = driver.mid(1, driver.size() - 2);
            p.odbcDriver = driver;
        }
    }
    return p;
}

}  // namespace brt::db
