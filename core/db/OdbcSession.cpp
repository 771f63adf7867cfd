// The ODBC transport: unixODBC with whatever driver the connection names.
//
// Which connections come here is decided by the workstation configuration
// file's Connector key (see ConnectorChoice.h, paramsFromConnector):
//   "SQLOLEDB.1", "SQLNCLI11", "MSOLEDBSQL", blank or any other provider
//                       -> ODBC with the driver "FreeTDS", pass-through
//   "ODBC:<driver>"     -> ODBC with that driver (odbcinst.ini name or path)
//   "ODBC:DSN=<name>"   -> ODBC through a DSN of odbc.ini
//   "SQLITE", or a blank Host with a file path as DBName
//                       -> the embedded engine (not this file)
//
// Every call uses the wide (UTF-16) ODBC entry points, which is what QString
// holds. For a driver that only has the narrow ones (the SQLite ODBC driver
// the tests use) the driver manager converts through the C library's
// character set, so the session makes sure that it is UTF-8.
#include "core/db/OdbcSession.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <string>

// wide() and fromWide() only reinterpret pointers and convert nothing, so both character types
// must have the same size.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use UTF-16 wide characters");

namespace brt::db {

namespace {

constexpr int kDefaultLoginTimeout = 15;
const QString kMask = QStringLiteral("********");

// The pointer stays good only while the string lives unchanged. Callers hold the text in a
// variable until the ODBC call has returned.
const SQLWCHAR* wide(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }
QString fromWide(const SQLWCHAR* p, qsizetype len) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), len);
}

// The lengths that come back through the driver manager's conversion for a
// narrow driver count bytes of UTF-8, not characters: trust the terminator.
qsizetype terminatedLength(const SQLWCHAR* p, qsizetype max) {
    // For a column named "Größe" a narrow driver may report 7, its bytes in UTF-8, where 5
    // characters arrived; the scan stops at the zero after the fifth. max bounds it when no
    // terminator comes.
    qsizetype n = 0;
    while (n < max && p[n]) ++n;
    return n;
}

// ---- connection string ----------------------------------------------------

bool isSecretKey(const QString& key) {
    // PWD has to match as a whole, the other two anywhere in the key, so "KeyStorePassword" is
    // masked as well. Case does not matter.
    const QString k = key.toUpper();
    return k == QLatin1String("PWD") || k.contains(QLatin1String("PASSWORD")) || k.contains(QLatin1String("PSWD"));
}

// Keys go into the connection string without quoting. A ";" or "=" in one would start another
// attribute or value, so odbcConnectionString() refuses such a key.
bool isPlainKey(const QString& key) {
    if (key.isEmpty() || key.front().isSpace() || key.back().isSpace()) return false;
    for (QChar ch : key)
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char(' ') || ch == QLatin1Char('-')))
            return false;
    return true;
}

// An empty value needs none, "KEY=" being complete. Blanks at the ends would be lost without
// braces, and the four characters below have a meaning of their own in the string.
bool needsBraces(const QString& v) {
    if (v.isEmpty()) return false;
    if (v.front().isSpace() || v.back().isSpace()) return true;
    for (QChar ch : v)
        if (ch == QLatin1Char(';') || ch == QLatin1Char('=') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            return true;
    return false;
}

// The value a}b;c becomes {a}}b;c}: the inner brace is doubled so that it does not end the value.
// parseOdbcConnectionString() undoes this.
QString braced(const QString& v) {
    QString e = v;
    e.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + e + QLatin1Char('}');
}

// The SQLite ODBC driver reads each value up to the next ";" and keeps
// braces as part of it; every other driver this program meets (FreeTDS, the
// SQL Server drivers) follows the ODBC grammar.
bool driverReadsBraces(const ConnectParams& p) {
    // Judged by the driver's name alone; a connection through a DSN that names no driver counts as
    // one that reads braces.
    return !p.odbcDriver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
}

// A blank driver counts because odbcConnectionString() writes FreeTDS for it. The last test
// catches a library given by path, such as one ending in libtdsodbc.so.
bool isFreeTds(const QString& driver) {
    return driver.isEmpty() || driver.compare(QLatin1String("FreeTDS"), Qt::CaseInsensitive) == 0
           || driver.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
}

// ---- diagnostics ------------------------------------------------------------

struct Diagnostic {
    QString state;
    QString text;
};

// Reads the records from number 1 until the driver has no more. It must run before the handle is
// freed and before another ODBC call on that handle, which would discard them.
std::vector<Diagnostic> diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::vector<Diagnostic> out;
    if (!handle) return out;
    for (SQLSMALLINT rec = 1;; ++rec) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        std::vector<SQLWCHAR> msg(1024);
        SQLSMALLINT len = 0;
        SQLRETURN r = SQLGetDiagRecW(type, handle, rec, state, &native, msg.data(), SQLSMALLINT(msg.size()), &len);
        // The message did not fit: len is its full length, so the buffer grows to that plus the
        // terminator and the same record is asked for again. Reading a record does not remove it.
        if (r == SQL_SUCCESS_WITH_INFO && len >= SQLSMALLINT(msg.size())) {
            msg.resize(size_t(len) + 1);
            r = SQLGetDiagRecW(type, handle, rec, state, &native, msg.data(), SQLSMALLINT(msg.size()), &len);
        }
        if (!SQL_SUCCEEDED(r)) break;
        out.push_back({fromWide(state, 5),
                       fromWide(msg.data(), terminatedLength(msg.data(), qMin<qsizetype>(len, qsizetype(msg.size()) - 1)))});
    }
    return out;
}

// "[unixODBC][FreeTDS][SQL Server]Invalid object name 'X'." -> the server's
// own words, as the user would have seen them from the Windows provider.
QString serverText(QString text) {
    static const QRegularExpression tags(QStringLiteral("^\\s*(\\[[^\\]]*\\]\\s*)+"));
    // The SQLite driver adds SQLite's result code: "no such table: X (1)".
    static const QRegularExpression sqliteCode(QStringLiteral("\\s*\\(\\d+\\)\\s*$"));
    const auto m = tags.match(text);
    // The number in brackets is cut only behind an [SQLite] tag: "[SQLite]no such table: X (1)"
    // becomes "no such table: X". A SQL Server message may end in a bracketed number that belongs
    // to it.
    const bool fromSqlite = m.hasMatch() && m.captured(0).contains(QLatin1String("[SQLite]"), Qt::CaseInsensitive);
    text.remove(0, m.hasMatch() ? m.capturedLength(0) : 0);
    if (fromSqlite) text.remove(sqliteCode);
    return text.trimmed();
}

// In ODBC 08S01 is a failed communication link, 08003 a connection that is not open and 08007 a
// connection that failed during a transaction. One of them in a record makes raiseFrom() mark the
// session as lost.
bool isLostState(const QString& state) {
    return state == QLatin1String("08S01") || state == QLatin1String("08003") || state == QLatin1String("08007");
}

// ---- named parameters ---------------------------------------------------------

bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
// A digit may continue a name but not begin one, so the :30 in 12:30 is not taken for a parameter.
bool identPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Keys may be given with or without the colon. An exact match is preferred, and case is ignored
// only when there is none. A missing name throws and is not sent as NULL, so a misspelt parameter
// cannot pass as an empty value.
QVariant paramValue(const Params& params, const QString& name) {
    auto it = params.constFind(name);
    if (it != params.constEnd()) return it.value();
    it = params.constFind(QLatin1Char(':') + name);
    if (it != params.constEnd()) return it.value();
    for (auto i = params.constBegin(); i != params.constEnd(); ++i) {
        QString key = i.key();
        if (key.startsWith(QLatin1Char(':'))) key.remove(0, 1);
        if (key.compare(name, Qt::CaseInsensitive) == 0) return i.value();
    }
    throw DbError(DbError::Kind::Sql, QStringLiteral("No value was given for the parameter :%1.").arg(name));
}

// One bound value; the buffers must stay where they are until the statement
// has run.
struct BoundValue {
    // The defaults describe a NULL without a useful type, which travels as wide text.
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    // Kept at 1 or more, also for empty values, since drivers may refuse a size of zero for
    // variable-length types.
    SQLULEN columnSize = 1;
    SQLSMALLINT digits = 0;
    std::u16string text;
    QByteArray bytes;
    SQLBIGINT integer = 0;
    double real = 0;
    SQL_TIMESTAMP_STRUCT stamp{};
    // The length in bytes for text, binary values and timestamps, or SQL_NULL_DATA. For integers
    // and doubles it stays 0, as their size follows from the C type.
    SQLLEN indicator = 0;
};

void setText(BoundValue& b, const QString& s) {
    b.text = s.toStdU16String();
    // Two different units: "Größe" has an indicator of 10 bytes and a column size of 5 characters.
    // Empty text has an indicator of 0, so it arrives as an empty string and not as NULL.
    b.indicator = SQLLEN(b.text.size() * sizeof(char16_t));
    // SQL Server takes more than 4000 characters only as nvarchar(max).
    b.sqlType = b.text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    b.columnSize = qMax<SQLULEN>(1, b.text.size());
}

BoundValue boundValue(const QVariant& v) {
    BoundValue b;
    const int type = v.metaType().id();
    if (!v.isValid() || v.isNull()) {
        b.indicator = SQL_NULL_DATA;
        // SQL Server does not convert nvarchar to varbinary by itself, so a NULL that carries the
        // byte array type must be sent as binary.
        if (type == QMetaType::QByteArray) {
            b.cType = SQL_C_BINARY;
            b.sqlType = SQL_VARBINARY;
        }
        return b;
    }
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        b.integer = type == QMetaType::Bool ? (v.toBool() ? 1 : 0) : v.toLongLong();
        b.cType = SQL_C_SBIGINT;
        b.sqlType = SQL_BIGINT;
        // The number of digits in the largest signed 64-bit integer.
        b.columnSize = 19;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        b.real = v.toDouble();
        b.cType = SQL_C_DOUBLE;
        b.sqlType = SQL_DOUBLE;
        b.columnSize = 15;
        break;
    case QMetaType::QByteArray:
        b.bytes = v.toByteArray();
        b.indicator = SQLLEN(b.bytes.size());
        b.cType = SQL_C_BINARY;
        // varbinary(n) ends at 8000 bytes; longer values have to go as the long type.
        b.sqlType = b.bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
        b.columnSize = qMax<SQLULEN>(1, SQLULEN(b.bytes.size()));
        break;
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        const QDate d = t.date();
        const QTime tm = t.time();
        // The fraction counts nanoseconds, so 250 ms becomes 250000000. Date and time are taken as
        // the value shows them, with no change of time zone.
        b.stamp = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day()), SQLUSMALLINT(tm.hour()),
                   SQLUSMALLINT(tm.minute()), SQLUSMALLINT(tm.second()), SQLUINTEGER(tm.msec()) * 1000000u};
        b.cType = SQL_C_TYPE_TIMESTAMP;
        b.sqlType = SQL_TYPE_TIMESTAMP;
        // 23 is the length of "yyyy-mm-dd hh:mm:ss.fff", and the 3 digits are its milliseconds.
        b.columnSize = 23;
        b.digits = 3;
        b.indicator = sizeof b.stamp;
        break;
    }
    case QMetaType::QDate:
        // The suite's dates are 'yyyy/mm/dd' text.
        setText(b, v.toDate().toString(QStringLiteral("yyyy/MM/dd")));
        break;
    default:
        setText(b, v.toString());
        break;
    }
    return b;
}

// The driver manager is given addresses, not values: data and indicator are read when SQLExecute
// runs. b must neither move nor change until then. The return code goes out through r for run() to
// check.
void bindParameter(SQLHSTMT st, SQLUSMALLINT n, BoundValue& b, SQLRETURN* r) {
    SQLPOINTER data = nullptr;
    SQLLEN length = 0;
    switch (b.cType) {
    case SQL_C_SBIGINT: data = &b.integer; break;
    case SQL_C_DOUBLE: data = &b.real; break;
    case SQL_C_TYPE_TIMESTAMP: data = &b.stamp; length = sizeof b.stamp; break;
    case SQL_C_BINARY: data = b.bytes.data(); length = SQLLEN(b.bytes.size()); break;
    default: data = b.text.data(); length = SQLLEN(b.text.size() * sizeof(char16_t)); break;
    }
    *r = SQLBindParameter(st, n, SQL_PARAM_INPUT, b.cType, b.sqlType, b.columnSize, b.digits, data, length, &b.indicator);
}

// Frees the handle on each way out of run(), exceptions included. raise() reads the diagnostics
// before it throws, so the handle is still alive at that point.
struct Statement {
    SQLHSTMT handle = nullptr;
    ~Statement() {
        if (handle) SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

// How value() asks the driver for a column. planColumn() chooses it once per result, so the rows
// are read without looking at SQL types again.
enum class Fetch { Integer, Real, Boolean, Text, Bytes };

struct ColumnPlan {
    ColumnDef def;
    Fetch fetch = Fetch::Text;
};

ColumnPlan planColumn(const QString& name, SQLSMALLINT sqlType, SQLULEN size) {
    ColumnPlan c;
    c.def.name = name;
    // A size of 0, or one of 1073741823 and above, becomes -1, the width the long text types get
    // below; nvarchar(50) gives 50. The limit also keeps the value within int.
    const int width = (size == 0 || size >= 1073741823) ? -1 : int(size);
    switch (sqlType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        c.def.type = ColumnType::Integer;
        c.fetch = Fetch::Integer;
        break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    // Decimals share the path of the floating types and arrive as doubles, which hold about 15
    // significant digits.
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        c.def.type = ColumnType::Float;
        c.fetch = Fetch::Real;
        break;
    case SQL_BIT:
        c.def.type = ColumnType::Boolean;
        c.fetch = Fetch::Boolean;
        break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        c.def.type = ColumnType::Blob;
        c.fetch = Fetch::Bytes;
        break;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    // The date and time codes of ODBC 2, which a driver may still report beside the three above.
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case -154:  // SQL Server time(n)
    case -155:  // SQL Server datetimeoffset
        // Dates stay text as the server writes them; the suite keeps most of
        // its dates as 'yyyy/mm/dd' text anyway.
        c.def.type = ColumnType::Date;
        c.fetch = Fetch::Text;
        break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        c.def.type = ColumnType::Text;
        c.def.width = -1;
        break;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        c.def.type = ColumnType::Text;
        c.def.width = width;
        break;
    default:
        // The fetch stays Text, so a type not listed here, such as uniqueidentifier, is still read
        // in the form the driver converts it to.
        c.def.type = ColumnType::Unknown;
        break;
    }
    return c;
}

// The driver manager converts wide calls for narrow drivers through the C
// library's character set; a process still in the "C" locale would turn
// every non-ASCII character into "?".
void ensureUtf8Ctype() {
    // Nothing is changed when the process already runs in UTF-8. Otherwise only LC_CTYPE is set,
    // for the whole process, so number and date formats stay as they were. The second locale is
    // tried when the first is not installed.
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && std::strcmp(codeset, "UTF-8") == 0) return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

// ---- the session ------------------------------------------------------------

class OdbcSession final : public NativeSession {
public:
    ~OdbcSession() override { close(); }

    void open(const ConnectParams& params) override {
        // An earlier connection is given up first, even if the new one then fails. Its open
        // transaction is rolled back.
        close();
        ensureUtf8Ctype();
        // Needed by scrub(), so it is set before anything below can produce a driver message.
        password_ = params.password;
        // Built before any handle exists: a refused attribute throws here and leaves nothing to
        // free.
        const QString text = odbcConnectionString(params, false);

        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
            throw DbError(DbError::Kind::Connect, QStringLiteral("The ODBC driver manager could not be started."));
        // ODBC wants the version declared before a connection handle is allocated from the
        // environment.
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) {
            freeHandles();
            throw DbError(DbError::Kind::Connect, QStringLiteral("The ODBC driver manager could not make a connection."));
        }
        const SQLULEN timeout = SQLULEN(odbcLoginTimeout(params));
        // The login time-out takes effect only if it is set before connecting. The number itself
        // travels in the pointer argument.
        SQLSetConnectAttrW(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), SQL_IS_UINTEGER);
        // Not every driver knows this one; the login time-out is what matters.
        SQLSetConnectAttrW(dbc_, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), SQL_IS_UINTEGER);

        // With NOPROMPT, missing or wrong details are an error and never a dialog of the driver.
        const SQLRETURN r = SQLDriverConnectW(dbc_, nullptr, const_cast<SQLWCHAR*>(wide(text)), SQL_NTS, nullptr, 0,
                                              nullptr, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(r)) {
            // The message must be read before freeHandles() destroys the handle it hangs on.
            // raise() would not fit here: it leaves the handles allocated and may change the kind
            // to ConnectionLost.
            QString message = messageOf(SQL_HANDLE_DBC, dbc_, nullptr);
            if (message.isEmpty())
                message = QStringLiteral("Could not connect to %1.").arg(odbcConnectionString(params, true));
            freeHandles();
            throw DbError(DbError::Kind::Connect, message);
        }
        connected_ = true;
    }

    void close() override {
        if (dbc_ && connected_) {
            // ODBC refuses to disconnect while a transaction is open, so it is ended first. After
            // a lost connection inTxn_ is already false and only the disconnect remains.
            if (inTxn_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
            SQLDisconnect(dbc_);
        }
        freeHandles();
    }

    // False after a loss although the handles still exist; they go with close() or the next
    // open().
    bool isOpen() const override { return connected_ && !lost_; }

    // Sends the text at once when there are no parameters, otherwise rewrites it to "?" markers,
    // prepares, binds and executes. Both ways meet in the loop that reads the results. A failure
    // ends in raise(), which throws a DbError and may mark the session as lost.
    ResultSet run(const QString& sql, const Params& params) override {
        ensureOpen();
        Statement st;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st.handle))) {
            st.handle = nullptr;
            raise(SQL_HANDLE_DBC, dbc_, DbError::Kind::Sql);
        }

        SQLRETURN r;
        std::vector<BoundValue> values;
        if (params.isEmpty()) {
            // Without parameters the text is not scanned, so a :name in it reaches the server as
            // written.
            r = SQLExecDirectW(st.handle, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
        } else {
            QStringList names;
            const QString text = odbcPositionalSql(sql, &names);
            values.reserve(size_t(names.size()));
            // All values are built before the first is bound, because a vector growing later would
            // move buffers whose addresses the driver holds. A name used twice gets two values, as
            // ODBC counts markers by position.
            for (const QString& name : names) values.push_back(boundValue(paramValue(params, name)));
            r = SQLPrepareW(st.handle, const_cast<SQLWCHAR*>(wide(text)), SQL_NTS);
            if (r == SQL_ERROR) raise(SQL_HANDLE_STMT, st.handle, DbError::Kind::Sql);
            for (size_t i = 0; i < values.size(); ++i) {
                bindParameter(st.handle, SQLUSMALLINT(i + 1), values[i], &r);
                if (!SQL_SUCCEEDED(r)) raise(SQL_HANDLE_STMT, st.handle, DbError::Kind::Sql);
            }
            r = SQLExecute(st.handle);
        }
        // SQL_NO_DATA is not among the errors: an UPDATE or DELETE that touched no row may return
        // it, and the loop below counts it as 0 rows.
        if (r == SQL_ERROR || r == SQL_INVALID_HANDLE || r == SQL_NEED_DATA) raise(SQL_HANDLE_STMT, st.handle, DbError::Kind::Sql);

        // Every result of the batch is read so that errors of its later
        // statements surface; the last one with columns is the answer.
        ResultSet answer;
        for (;;) {
            SQLSMALLINT columns = 0;
            if (r != SQL_NO_DATA) SQLNumResultCols(st.handle, &columns);
            if (columns > 0) {
                // Fetched to the end here, because SQLMoreResults discards the rows of the result
                // it leaves. A later result with columns replaces this one.
                answer = fetchAll(st.handle, columns);
            } else {
                SQLLEN count = -1;
                if (r == SQL_NO_DATA) count = 0;
                else if (!SQL_SUCCEEDED(SQLRowCount(st.handle, &count))) count = -1;
                // A count of -1, which is what a driver gives when it does not know, as under SET
                // NOCOUNT ON, leaves the earlier number standing.
                if (count >= 0) changes_ = count;
            }
            // Moves to the next statement's result. An error of that statement shows up here and
            // not at the execute call: in a batch of three, the failure of the second is raised
            // after the first was read.
            r = SQLMoreResults(st.handle);
            if (r == SQL_NO_DATA) break;
            if (r == SQL_ERROR || r == SQL_INVALID_HANDLE) raise(SQL_HANDLE_STMT, st.handle, DbError::Kind::Sql);
        }
        return answer;
    }

    // SQL Server takes the whole batch as one command.
    ResultSet runBatch(const QString& sql, const Params& params) override { return run(sql, params); }

    long long changes() override { return changes_; }

    void begin() override {
        ensureOpen();
        if (inTxn_) throw DbError(DbError::Kind::Sql, QStringLiteral("A transaction is already open on this connection."));
        // ODBC has no call to begin a transaction. With autocommit off, the next statement opens
        // one, and it lasts until SQLEndTran.
        const SQLRETURN r = SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                               SQL_IS_UINTEGER);
        if (!SQL_SUCCEEDED(r)) raise(SQL_HANDLE_DBC, dbc_, DbError::Kind::Sql);
        inTxn_ = true;
    }

    void commit() override {
        ensureOpen();
        if (!inTxn_)
            throw DbError(DbError::Kind::Sql,
                          QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
        // A failed commit leaves the transaction open for the caller's rollback.
        if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT))) raise(SQL_HANDLE_DBC, dbc_, DbError::Kind::Sql);
        inTxn_ = false;
        // Without this the next statement would silently open another transaction that nobody
        // ends.
        autocommitOn();
    }

    void rollback() override {
        // Returns quietly when there is nothing to undo, so it can be called from error handling
        // without knowing how far things went.
        if (!inTxn_ || !connected_) return;
        // Cleared before the attempt, so the session does not count as being in a transaction even
        // when the rollback fails.
        inTxn_ = false;
        if (lost_) return;  // the server has dropped the transaction with the connection
        const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        if (!SQL_SUCCEEDED(r)) {
            // Read before autocommitOn(), whose call on the same handle would discard the records.
            const auto diag = diagnostics(SQL_HANDLE_DBC, dbc_);
            autocommitOn();
            raiseFrom(diag, DbError::Kind::Sql);
        }
        autocommitOn();
    }

private:
    void ensureOpen() {
        // The two states get different kinds, so a caller can tell a session never opened from one
        // that dropped. A lost session stays lost until open() is called again; nothing here
        // reconnects by itself.
        if (!connected_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("The connection is not open."));
        if (lost_)
            throw DbError(DbError::Kind::ConnectionLost, QStringLiteral("The connection to the server was lost."));
    }

    void autocommitOn() {
        SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    }

    void freeHandles() {
        // The connection goes before its environment, since ODBC will not free an environment that
        // still has connections. A connected handle must have been disconnected already, which
        // close() sees to.
        if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
        dbc_ = nullptr;
        env_ = nullptr;
        connected_ = lost_ = inTxn_ = false;
        changes_ = 0;
    }

    // The password never leaves in a message, even when a driver echoes
    // the connection string.
    QString scrub(QString text) const {
        // Replacing an empty text would put the mask between all the characters of the message.
        if (!password_.isEmpty()) {
            // The braced form goes first: the password a}b stands in the connection string as
            // {a}}b}, where a search for the plain form finds nothing.
            text.replace(braced(password_), kMask);
            text.replace(password_, kMask);
        }
        return text;
    }

    QString messageOf(SQLSMALLINT type, SQLHANDLE handle, bool* lost) const {
        return joined(diagnostics(type, handle), lost);
    }

    // Joins the records into one message, one line each, leaving out empty lines and repeats. lost
    // is only ever set here, never cleared, so the caller starts it at false; null means that the
    // caller does not ask.
    QString joined(const std::vector<Diagnostic>& diag, bool* lost) const {
        QStringList lines;
        for (const auto& d : diag) {
            if (lost && isLostState(d.state)) *lost = true;
            const QString line = serverText(d.text);
            if (!line.isEmpty() && !lines.contains(line)) lines << line;
        }
        return scrub(lines.join(QLatin1Char('\n')));
    }

    [[noreturn]] void raise(SQLSMALLINT type, SQLHANDLE handle, DbError::Kind kind) {
        raiseFrom(diagnostics(type, handle), kind);
    }

    [[noreturn]] void raiseFrom(const std::vector<Diagnostic>& diag, DbError::Kind kind) {
        bool lost = false;
        QString text = joined(diag, &lost);
        // FreeTDS reports a dropped socket first as a mere warning state
        // ("Unexpected EOF from the server"); the connection itself knows.
        if (!lost && dbc_) {
            // The diagnostics were copied before this point, so the question to the connection
            // cannot erase them. A driver that does not know the attribute leaves lost at false.
            SQLUINTEGER dead = SQL_CD_FALSE;
            if (SQL_SUCCEEDED(SQLGetConnectAttrW(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
                lost = dead == SQL_CD_TRUE;
        }
        if (text.isEmpty()) text = QStringLiteral("The ODBC driver reported an error without a message.");
        if (lost) {
            lost_ = true;
            // The transaction ended with the connection. A caller's rollback() then returns at
            // once and does not raise a second error over the first.
            inTxn_ = false;
            kind = DbError::Kind::ConnectionLost;
        }
        throw DbError(kind, text);
    }

    // Describes all columns first, then reads row after row. An error in the middle throws, and
    // the rows read so far are dropped with it.
    ResultSet fetchAll(SQLHSTMT st, SQLSMALLINT count) {
        std::vector<ColumnPlan> plan;
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
            // Room for 511 characters and the terminator; the length is capped to match, because
            // nameLen gives the full length even when the name was cut.
            SQLWCHAR name[512] = {};
            SQLSMALLINT nameLen = 0, sqlType = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            if (!SQL_SUCCEEDED(SQLDescribeColW(st, c, name, 512, &nameLen, &sqlType, &size, &digits, &nullable)))
                raise(SQL_HANDLE_STMT, st, DbError::Kind::Sql);
            plan.push_back(planColumn(fromWide(name, terminatedLength(name, qMin<qsizetype>(nameLen, 511))), sqlType, size));
        }
        std::vector<ColumnDef> defs;
        for (const auto& p : plan) defs.push_back(p.def);
        ResultSet rs(std::move(defs));

        for (;;) {
            const SQLRETURN r = SQLFetch(st);
            if (r == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(r)) raise(SQL_HANDLE_STMT, st, DbError::Kind::Sql);
            std::vector<QVariant> row;
            row.reserve(plan.size());
            // Columns are read from left to right, the only order in which ODBC obliges a driver
            // to support SQLGetData.
            for (size_t i = 0; i < plan.size(); ++i) row.push_back(value(st, SQLUSMALLINT(i + 1), plan[i].fetch));
            rs.addRow(std::move(row));
        }
        return rs;
    }

    QVariant value(SQLHSTMT st, SQLUSMALLINT column, Fetch fetch) {
        SQLLEN ind = 0;
        switch (fetch) {
        case Fetch::Integer: {
            SQLBIGINT v = 0;
            // For a NULL the driver sets only the indicator and v keeps its 0, so ind has to be
            // tested before the value is believed. A NULL becomes an invalid QVariant.
            if (!SQL_SUCCEEDED(SQLGetData(st, column, SQL_C_SBIGINT, &v, 0, &ind))) raise(SQL_HANDLE_STMT, st, DbError::Kind::Sql);
            return ind == SQL_NULL_DATA ? QVariant() : QVariant(qlonglong(v));
        }
        case Fetch::Real: {
            double v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(st, column, SQL_C_DOUBLE, &v, 0, &ind))) raise(SQL_HANDLE_STMT, st, DbError::Kind::Sql);
            return ind == SQL_NULL_DATA ? QVariant() : QVariant(v);
        }
        case Fetch::Boolean: {
            SQLINTEGER v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(st, column, SQL_C_SLONG, &v, 0, &ind))) raise(SQL_HANDLE_STMT, st, DbError::Kind::Sql);
            return ind == SQL_NULL_DATA ? QVariant() : QVariant(v != 0);
        }
        case Fetch::Bytes:
            return longValue(st, column, SQL_C_BINARY);
        case Fetch::Text:
            break;
        }
        return longValue(st, column, SQL_C_WCHAR);
    }

    // Text and binary values come in pieces until the driver has none left,
    // so nvarchar(max) and image columns arrive whole.
    QVariant longValue(SQLHSTMT st, SQLUSMALLINT column, SQLSMALLINT cType) {
        const bool text = cType == SQL_C_WCHAR;
        constexpr SQLLEN kChunk = 8192;
        // For text this is 8190 bytes, or 4095 characters. A value of 10000 characters is 20000
        // bytes and comes as 8190, 8190 and 3620. Binary pieces have no terminator and use all
        // 8192.
        const SQLLEN room = text ? kChunk - SQLLEN(sizeof(SQLWCHAR)) : kChunk;  // text keeps room for its terminator
        QByteArray data;
        std::vector<char> buf(static_cast<size_t>(kChunk));
        for (;;) {
            SQLLEN ind = 0;
            const SQLRETURN r = SQLGetData(st, column, cType, buf.data(), kChunk, &ind);
            // Reached when the driver gave no total for the last full piece and nothing is left
            // after it.
            if (r == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(r)) raise(SQL_HANDLE_STMT, st, DbError::Kind::Sql);
            if (ind == SQL_NULL_DATA) return QVariant();
            // ind is what was left before this call, not what was delivered. More than room, or no
            // total at all, means the buffer is full and another piece follows.
            if (ind == SQL_NO_TOTAL || ind > room) {
                data.append(buf.data(), room);
                continue;
            }
            // What was left did fit, so ind is the exact length of the last piece and the
            // terminator behind it is not copied.
            data.append(buf.data(), ind);
            break;
        }
        if (!text) return QVariant(data);
        return QVariant(QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()),
                                           data.size() / qsizetype(sizeof(char16_t))));
    }

    SQLHENV env_ = nullptr;
    SQLHDBC dbc_ = nullptr;
    // Stays true after a loss, so that close() still disconnects the handle; isOpen() and
    // ensureOpen() look at lost_ as well.
    bool connected_ = false;
    bool lost_ = false;
    // True from begin() until commit() succeeds, rollback() is tried, the connection is lost or
    // the handles are freed. A failed commit that did not lose the connection leaves it true.
    bool inTxn_ = false;
    long long changes_ = 0;
    // Kept for scrub() alone; the connection string is built from the parameters.
    QString password_;
};

}  // namespace

std::unique_ptr<NativeSession> makeOdbcSession() { return std::make_unique<OdbcSession>(); }

// Zero and negative values mean that no time was given and yield 15 seconds; 5 stays 5.
int odbcLoginTimeout(const ConnectParams& params) {
    return params.connectTimeoutSeconds > 0 ? params.connectTimeoutSeconds : kDefaultLoginTimeout;
}

// No driver, host db1, port 1433, database Shop, user app and password a;b give
// DRIVER={FreeTDS};SERVER=db1;PORT=1433;DATABASE=Shop;UID=app;PWD={a;b};TDS_Version=7.4. For
// display the password reads ******** instead.
QString odbcConnectionString(const ConnectParams& params, bool forDisplay) {
    // The text for display follows the ODBC grammar whatever the driver, so building an error
    // message does not throw over a ";" in a value.
    const bool braces = forDisplay || driverReadsBraces(params);
    QStringList parts;
    QSet<QString> seen;
    auto add = [&](const QString& key, const QString& value, bool alwaysBraced) {
        if (!isPlainKey(key))
            throw DbError(DbError::Kind::Connect, QStringLiteral("\"%1\" is not a valid ODBC attribute name.").arg(key));
        // Compared without case, so an extra attribute "server" beside a given host is refused;
        // the string never holds two values for one key.
        if (seen.contains(key.toUpper()))
            throw DbError(DbError::Kind::Connect, QStringLiteral("The ODBC attribute %1 is given twice.").arg(key));
        seen.insert(key.toUpper());
        QString v = forDisplay && isSecretKey(key) ? kMask : value;
        if (braces) {
            if (alwaysBraced || needsBraces(v)) v = braced(v);
        } else if (alwaysBraced) {
            v = braced(v);  // the driver manager reads DSN and DRIVER itself, braces and all
        } else if (v.contains(QLatin1Char(';'))) {
            // Never say the value: it may be the password.
            throw DbError(DbError::Kind::Connect,
                          QStringLiteral("The ODBC driver cannot take a \";\" in the value of %1.").arg(key));
        }
        parts << key + QLatin1Char('=') + v;
    };

    if (!params.odbcDsn.isEmpty())
        add(QStringLiteral("DSN"), params.odbcDsn, true);
    else
        add(QStringLiteral("DRIVER"), params.odbcDriver.isEmpty() ? QStringLiteral("FreeTDS") : params.odbcDriver, true);
    if (!params.host.isEmpty()) {
        add(QStringLiteral("SERVER"), params.host, false);
        // The port is written only along with a host, and a port of 0 leaves the choice to the
        // driver.
        if (params.port > 0) add(QStringLiteral("PORT"), QString::number(params.port), false);
    }
    if (!params.database.isEmpty()) add(QStringLiteral("DATABASE"), params.database, false);
    // With both blank neither key is written, which leaves the login to the DSN or the driver. If
    // one is given, both are written, the other one empty.
    if (!params.user.isEmpty() || !params.password.isEmpty()) {
        add(QStringLiteral("UID"), params.user, false);
        add(QStringLiteral("PWD"), params.password, false);
    }
    // Added after the fixed keys, so a clash is reported for the extra attribute. The default TDS
    // version comes later still and gives way to one set here.
    for (auto it = params.odbcAttributes.constBegin(); it != params.odbcAttributes.constEnd(); ++it)
        add(it.key(), it.value().toString(), false);
    // FreeTDS left to find the protocol by itself retries a silent server
    // with the Sybase protocol, whose login waits past any time-out. SQL
    // Server 2012 and later speak 7.4; older servers answer it with theirs.
    if (params.odbcDsn.isEmpty() && isFreeTds(params.odbcDriver) && !seen.contains(QStringLiteral("TDS_VERSION")))
        add(QStringLiteral("TDS_Version"), QStringLiteral("7.4"), false);
    return parts.join(QLatin1Char(';'));
}

// Reads DRIVER={a}}b};PWD=x as the pairs DRIVER, a}b and PWD, x. Order and repeated keys are kept,
// and nothing is rejected.
std::vector<OdbcAttribute> parseOdbcConnectionString(const QString& text) {
    std::vector<OdbcAttribute> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(';') || text[i].isSpace())) ++i;
        if (i >= n) break;
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        // Text left over without a "=" becomes a key with an empty value, like the Encrypt in
        // "Server=a;Encrypt".
        if (eq < 0) {
            out.push_back({text.mid(i).trimmed(), QString()});
            break;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString value;
        if (i < n && text[i] == QLatin1Char('{')) {
            ++i;
            // Inside braces a ";" is ordinary text, a doubled closing brace stands for one, and a
            // single one ends the value. If it never comes, the value runs to the end of the text.
            while (i < n) {
                if (text[i] == QLatin1Char('}')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            while (i < n && text[i] != QLatin1Char(';')) ++i;  // anything after the closing brace is not part of it
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            // Taken as it stands, blanks included. Only the first "=" separates, so A=b=c gives
            // the key A and the value b=c.
            value = text.mid(i, end < 0 ? -1 : end - i);
            i = end < 0 ? n : end;
        }
        out.push_back({key, value});
    }
    return out;
}

// "SELECT ':a' WHERE x = :id OR y = :id" becomes "SELECT ':a' WHERE x = ? OR y = ?" with the names
// id, id. One name is listed per marker, in order, and run() relies on that to bind by position.
QString odbcPositionalSql(const QString& sql, QStringList* names) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](QChar close, bool doubledEscapes) {
        // Copies the opening mark, then everything up to its closing one. A doubled mark, as in
        // 'it''s', stays inside, and an unclosed text is copied to the end.
        out += sql[i++];
        while (i < n) {
            const QChar c = sql[i];
            out += c;
            ++i;
            if (c == close) {
                if (doubledEscapes && i < n && sql[i] == close) {
                    out += sql[i++];
                    continue;
                }
                return;
            }
        }
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            copyUntil(QLatin1Char('\''), true);
        } else if (c == QLatin1Char('"')) {
            copyUntil(QLatin1Char('"'), true);
        } else if (c == QLatin1Char('[')) {
            copyUntil(QLatin1Char(']'), true);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            // Stops before the line break, which the main loop then copies, so the comment still
            // ends where it did.
            const qsizetype stop = end < 0 ? n : end;
            out += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n && identStart(sql[i + 1])
                   && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            // The character before was checked above: in geometry::Point the first colon is
            // followed by no letter and the second is preceded by a colon, so neither begins a
            // parameter.
            qsizetype j = i + 1;
            while (j < n && identPart(sql[j])) ++j;
            // names may be null when only the rewritten text is wanted. The colon is left out, the
            // form that paramValue() looks up first.
            if (names) names->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace brt::db
