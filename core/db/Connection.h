#pragma once
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace brt::sql {
struct Program;
class Schema;
}  // namespace brt::sql

namespace brt::db {

// How the bytes reach a server.
enum class TransportKind {
    Sqlite,  // SQLite's C API on a database file (the embedded engine)
    Odbc,    // unixODBC with a driver (FreeTDS for SQL Server)
};

// What the server speaks. The program always writes SQL Server text; with
// Translation it is rewritten for SQLite before it is sent.
enum class DialectKind {
    PassThrough,
    Translation,
};

struct ConnectParams {
    TransportKind transport = TransportKind::Sqlite;
    DialectKind dialect = DialectKind::Translation;
    QString host;      // server (ODBC); unused by the SQLite transport
    QString database;  // database name, or the database file for SQLite
    QString user;
    QString password;  // never logged or shown
    int port = 1433;
    int connectTimeoutSeconds = 15;
    // Embedded engine: a missing database file is made, and with this also
    // the folder it goes in. The workstation's settings name folders that
    // must be there: a missing one fails the connect, as a server would.
    bool createFolder = true;
    // Embedded engine: a database file that is not there is made. The
    // program's own connections (paramsFromConnector) never make one: a
    // server does not make a database it is asked to open either, and an
    // empty file would only fail later in database terms. The demo builder
    // and the tests' own databases keep the default.
    bool createFile = true;
    // Embedded engine: the page cache in megabytes; 0 keeps SQLite's small
    // default. A bulk load of a large file (the demo at a large scale)
    // rewrites the same pages many times and gains from a larger one.
    int cacheMegabytes = 0;
    // Embedded engine: a committed transaction waits until the disk holds
    // it, and a failed one leaves the file as it was. A file that is built
    // whole by one connection and thrown away when the build fails (the
    // demo builder's) needs neither: it is written without a journal and
    // held locked until the connection closes.
    bool durable = true;
    // Embedded engine: each row written is tested against its table's CHECK
    // rules as it is written. A caller that writes a whole file and then
    // tests every row of it once (the demo builder) turns this off.
    bool checkRows = true;
    // ODBC: the driver name ("FreeTDS", "SQLite3") or a DSN; extra attributes
    // are appended to the connection string, each value quoted.
    QString odbcDriver;
    QString odbcDsn;
    QVariantMap odbcAttributes;
};

// Named parameters are written ":name" in the statement text.
using Params = QVariantMap;

struct ColumnInfo {
    QString name;
    QString type;          // lower-case base type: "nvarchar", "int", "float", ...
    int width = 0;         // character width of text types; -1 for (max)
    bool nullable = true;
    QString defaultValue;  // as declared, empty when none
};

struct IndexInfo {
    QString name;         // as created (per table)
    QStringList columns;  // key columns in order, then included columns
    bool primaryKey = false;
    bool unique = false;
};

// The catalogue questions the schema builder asks. Each dialect answers them
// from its own engine's catalogue.
class Catalogue {
public:
    virtual ~Catalogue() = default;
    virtual bool tableExists(const QString& table) = 0;
    virtual std::vector<ColumnInfo> columns(const QString& table) = 0;
    virtual std::optional<ColumnInfo> column(const QString& table, const QString& column);
    virtual bool indexExists(const QString& table, const QString& index) = 0;
    virtual bool constraintExists(const QString& table, const QString& constraint) = 0;
    virtual bool procedureExists(const QString& name) = 0;
    // The user tables of the database. Throws DbError(Unsupported) where the
    // engine's catalogue does not answer it.
    virtual QStringList tables();
    // The indexes of one table, the primary key among them. Throws
    // DbError(Unsupported) where the engine's catalogue does not answer it.
    virtual std::vector<IndexInfo> indexes(const QString& table);
    // The name of a column's default constraint; empty when it has none or
    // the engine does not name its defaults.
    virtual QString defaultConstraint(const QString& table, const QString& column);
};

// Rows written into one table, each row's values bound to one INSERT
// prepared once: no text is made and read again per row. A value becomes the
// type of its column as a value written to the column does on the server.
// The writer belongs to its connection and is dropped before it closes.
class RowWriter {
public:
    virtual ~RowWriter() = default;
    // One row, its values in the order of the writer's columns. Throws
    // DbError with the server's message (nothing of the row is written).
    virtual void write(const std::vector<QVariant>& values) = 0;
};

// One open session with one database. Every statement is SQL Server text.
class Connection {
public:
    virtual ~Connection() = default;

    virtual void open() = 0;  // throws DbError(Connect)
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    const ConnectParams& params() const { return params_; }

    // Runs a batch (statements separated by ";"), inside the caller's
    // transaction when one is open. Returns the rows of the last statement
    // that produced a result, if any.
    virtual ResultSet execute(const QString& sql, const Params& params = {}) = 0;
    // A single SELECT (or EXEC of a procedure that returns rows).
    virtual ResultSet query(const QString& sql, const Params& params = {}) { return execute(sql, params); }

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // The server session number (@@SPID).
    virtual QString sessionId() = 0;

    virtual Catalogue& catalogue() = 0;

    // Bulk loads (the demo builder's generated rows) translate their
    // statements on other threads while this connection runs the ones
    // before: `tableShapes` takes, here, the shapes of the tables the
    // statements may touch, for sql::translateOnce there (null: this
    // connection does not translate), and `executeTranslated` runs such a
    // translation here, translating the text again when the shapes it used
    // no longer hold (or when there is none).
    virtual std::shared_ptr<brt::sql::Schema> tableShapes(const QStringList& tables);
    // A writer of rows into `table` (SQL Server name) for `columns`: here
    // the INSERT with its values as parameters, run once a row; the
    // embedded engine prepares its translation once. Throws DbError.
    virtual std::unique_ptr<RowWriter> rowWriter(const QString& table, const QStringList& columns);
    virtual ResultSet executeTranslated(const QString& sql, const std::shared_ptr<const brt::sql::Program>& program);

protected:
    explicit Connection(ConnectParams p) : params_(std::move(p)) {}
    ConnectParams params_;
};

// Builds an unopened connection for the given transport and dialect.
std::unique_ptr<Connection> makeConnection(const ConnectParams& params);

}  // namespace brt::db
