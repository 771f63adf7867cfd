// The ODBC transport against Debian's SQLite ODBC driver (a real driver
// through the real driver manager), FreeTDS for the login time-out, and the
// SQL Server catalogue's questions as text.
#include "core/db/Connection.h"
#include "core/db/ConnectorChoice.h"
#include "core/db/NativeSession.h"
#include "core/db/OdbcSession.h"
#include "core/db/SqlServerCatalogue.h"
#include "core/db/support/FakeTdsServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace brt::db;

namespace {

// Both drivers are named by the full path of their shared library, so the tests need no entry for
// them in the machine's ODBC driver list. The paths follow Debian's x86-64 layout. Tests that need
// the SQLite driver fail when it is missing, while those that need FreeTDS are skipped.
const QString kSqliteDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
const QString kFreeTdsDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so");

// Turns text into UTF-8, so that expectations can be written as plain literals and gtest prints
// them readably. A null QString and an empty one both become "", so a comparison through s()
// cannot tell them apart.
std::string s(const QString& q) { return q.toStdString(); }

// ---- connection string ----------------------------------------------------

ConnectParams serverParams(const QString& password) {
    // The common starting point of the connection string tests, which then change one field or add
    // attributes. Nothing is opened from it, so the driver can be a plain name here rather than a
    // path.
    ConnectParams p;
    p.transport = TransportKind::Odbc;
    p.dialect = DialectKind::PassThrough;
    p.odbcDriver = QStringLiteral("FreeTDS");
    p.host = QStringLiteral("db01");
    p.port = 1433;
    p.database = QStringLiteral("Brantel");
    p.user = QStringLiteral("brt");
    p.password = password;
    return p;
}

// The whole string is compared, so the order of the attributes counts too. The driver name is in
// braces even when it is plain, other values only when they need it, and TDS_Version is added
// although the parameters never mention it. The second argument is false for the real string and
// true for the copy meant for display.
TEST(OdbcConnectionString, PlainValuesNeedNoBraces) {
    EXPECT_EQ(s(odbcConnectionString(serverParams(QStringLiteral("Secret1")), false)),
              "DRIVER={FreeTDS};SERVER=db01;PORT=1433;DATABASE=Brantel;UID=brt;PWD=Secret1;TDS_Version=7.4");
}

// Whatever the password holds, the string must read back as exactly the
// attributes that were meant: no extra attribute, no value cut short.
TEST(OdbcConnectionString, HostileValuesReadBackAsWritten) {
    // Each value breaks naive quoting in its own way. In ODBC a value in braces ends at the first
    // single "}", and a "}" inside it is written twice. So "};PWD=evil" would close its braces
    // early and add a second PWD if the "}" were not doubled, and leading or trailing blanks could
    // be trimmed if they stood without braces.
    const QStringList values = {
        QStringLiteral("a;b"),           QStringLiteral("x=y"),
        QStringLiteral("p;DATABASE=master"), QStringLiteral("};PWD=evil"),
        QStringLiteral("{braced}"),      QStringLiteral("}}{"),
        QStringLiteral(" lead"),         QStringLiteral("trail "),
        QStringLiteral("pw;Trusted_Connection=Yes;"),
    };
    for (const QString& v : values) {
        ConnectParams p = serverParams(v);
        p.host = QStringLiteral("db01;DATABASE=other");  // a host cannot add attributes either
        // The string is judged by parsing it back, not by its spelling, so the quoting may change
        // as long as the meaning holds. The lists are compared in order and in full: an extra,
        // missing, reordered or shortened attribute makes them differ.
        const auto attrs = parseOdbcConnectionString(odbcConnectionString(p, false));
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& [k, val] : attrs) got.emplace_back(s(k), s(val));
        const std::vector<std::pair<std::string, std::string>> want = {
            {"DRIVER", "FreeTDS"}, {"SERVER", "db01;DATABASE=other"}, {"PORT", "1433"}, {"DATABASE", "Brantel"},
            {"UID", "brt"},        {"PWD", s(v)},                     {"TDS_Version", "7.4"}};
        EXPECT_EQ(got, want) << "password " << s(v) << " gave the string " << s(odbcConnectionString(p, false));
    }
}

TEST(OdbcConnectionString, DisplayCopyMasksEverySecret) {
    // The secret word stands after the ";", so a mask that stopped at the first semicolon would
    // leave "Secret" on show. The extra attributes cover both sides: EncryptionPassword must be
    // masked although the caller added it, and APP must stay readable.
    ConnectParams p = serverParams(QStringLiteral("Top;Secret"));
    p.odbcAttributes.insert(QStringLiteral("EncryptionPassword"), QStringLiteral("Other-Secret"));
    p.odbcAttributes.insert(QStringLiteral("APP"), QStringLiteral("Brantel Reports"));
    const QString shown = odbcConnectionString(p, true);
    EXPECT_FALSE(shown.contains(QStringLiteral("Secret"))) << s(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("PWD=********"))) << s(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("EncryptionPassword=********"))) << s(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("APP=Brantel Reports"))) << s(shown);
}

// A data source name takes the place of the driver. The result has no SERVER, PORT, UID, PWD or
// TDS_Version, because an empty attribute written here could override what the data source itself
// defines.
TEST(OdbcConnectionString, DsnCarriesOnlyWhatIsGiven) {
    ConnectParams p;
    p.transport = TransportKind::Odbc;
    p.odbcDsn = QStringLiteral("SiteServer");
    p.database = QStringLiteral("Brantel");
    EXPECT_EQ(s(odbcConnectionString(p, false)), "DSN={SiteServer};DATABASE=Brantel");
}

TEST(OdbcConnectionString, RejectsAttributeNamesThatAreNotWords) {
    // A value can be put in braces, but an attribute name has no such quoting, so a name that
    // would break the string has to be refused. The empty name is among the refused ones.
    for (const QString& key : {QStringLiteral("A;B"), QStringLiteral("X=Y"), QStringLiteral("{K}"), QString()}) {
        ConnectParams p = serverParams(QStringLiteral("pw"));
        p.odbcAttributes.insert(key, QStringLiteral("1"));
        EXPECT_THROW(odbcConnectionString(p, false), DbError) << "attribute name '" << s(key) << "' was accepted";
    }
    // ODBC ignores case in attribute names, so "pwd" is the same attribute as the PWD built from
    // the password field. Accepting both would leave it to the driver manager or the driver which
    // of them counts.
    ConnectParams twice = serverParams(QStringLiteral("pw"));
    twice.odbcAttributes.insert(QStringLiteral("pwd"), QStringLiteral("other"));
    EXPECT_THROW(odbcConnectionString(twice, false), DbError) << "a second PWD attribute was accepted";
}

// The SQLite driver reads a value up to the next ";" and knows no braces: a
// value it cannot carry is refused, and the refusal does not show it.
TEST(OdbcConnectionString, DriverWithoutBracesRefusesSemicolons) {
    ConnectParams p;
    p.transport = TransportKind::Odbc;
    p.odbcDriver = kSqliteDriver;
    p.database = QStringLiteral("/tmp/x.db");
    p.password = QStringLiteral("pw;JournalMode=WAL");
    try {
        odbcConnectionString(p, false);
        FAIL() << "a password with ';' went to a driver that would read it as a new attribute";
    } catch (const DbError& e) {
        // The refusal comes while the string is being built, before any connection is tried, yet
        // it carries the Connect kind, so callers can handle it like any other failure to connect.
        EXPECT_EQ(e.kind(), DbError::Kind::Connect);
        EXPECT_FALSE(e.message().contains(QStringLiteral("JournalMode"))) << s(e.message());
    }
    // An "=" inside the value is harmless to this driver, because only ";" ends a value, so "pw=1"
    // goes through unquoted. UID is written even with no user once a password is given, and the
    // string has neither SERVER nor PORT.
    p.password = QStringLiteral("pw=1");
    EXPECT_EQ(s(odbcConnectionString(p, false)),
              s(QStringLiteral("DRIVER={%1};DATABASE=/tmp/x.db;UID=;PWD=pw=1").arg(kSqliteDriver)));
}

// ---- named parameters --------------------------------------------------------

TEST(OdbcPositionalSql, MarkersOutsideQuotesBracketsAndComments) {
    // The names list holds one entry for each marker, not for each distinct name. ODBC binds "?"
    // by position, so ":a" used twice gives {"a", "a"} and the same value has to be bound at both
    // places.
    struct Case {
        const char* in;
        const char* out;
        QStringList names;
    };
    // The rows cover the places where a colon is no marker: string literals, bracketed and
    // double-quoted names, both kinds of comment, "::" and a colon before a digit. In 'it''s :y'
    // the doubled quote must not end the literal, or :y would be taken for a parameter. A "--"
    // comment ends at the line break, so the :d after it counts again.
    const std::vector<Case> cases = {
        {"SELECT :a, :b_2", "SELECT ?, ?", {"a", "b_2"}},
        {"WHERE x = :a OR y = :a", "WHERE x = ? OR y = ?", {"a", "a"}},
        {"SELECT ':x', 'it''s :y', :z", "SELECT ':x', 'it''s :y', ?", {"z"}},
        {"SELECT [c:x], \"d:y\" FROM t", "SELECT [c:x], \"d:y\" FROM t", {}},
        {"SELECT 1 -- :c\n, :d", "SELECT 1 -- :c\n, ?", {"d"}},
        {"SELECT /* :c */ :d", "SELECT /* :c */ ?", {"d"}},
        {"SELECT '10:30', :t", "SELECT '10:30', ?", {"t"}},
        {"GRANT SELECT ON SCHEMA::dbo TO x", "GRANT SELECT ON SCHEMA::dbo TO x", {}},
        {"SELECT :1", "SELECT :1", {}},
    };
    for (const auto& c : cases) {
        QStringList names;
        EXPECT_EQ(s(odbcPositionalSql(QString::fromUtf8(c.in), &names)), c.out) << c.in;
        EXPECT_EQ(names, c.names) << c.in;
    }
}

// ---- connector choice ---------------------------------------------------------

TEST(ConnectorChoice, ProviderTextChoosesTransport) {
    // The host, port, driver and DSN columns are compared only in rows that expect ODBC. In the
    // SQLite rows they merely fill the struct, so their values there prove nothing.
    struct Case {
        const char* connector;
        const char* host;
        const char* database;
        TransportKind transport;
        DialectKind dialect;
        const char* wantHost;
        int wantPort;
        const char* wantDriver;
        const char* wantDsn;
        const char* wantDatabase;
    };
    const auto odbc = TransportKind::Odbc;
    const auto pass = DialectKind::PassThrough;
    // A port after a comma is split off, so "db01,1500" gives host db01 and port 1500. A named
    // instance stays in the host with port 0 instead of 1433, since such an instance is not tied
    // to the default port. For SQLite the host is a folder: ".db" is added to "BrantelCommon" but
    // not to "Till.db", a trailing slash is not doubled, and an absolute database path ignores the
    // folder.
    const std::vector<Case> cases = {
        {"SQLOLEDB.1", "db01", "Brantel", odbc, pass, "db01", 1433, "FreeTDS", "", "Brantel"},
        {"", "db01", "Brantel", odbc, pass, "db01", 1433, "FreeTDS", "", "Brantel"},
        {"SQLNCLI11", "db01,1500", "Brantel", odbc, pass, "db01", 1500, "FreeTDS", "", "Brantel"},
        {"MSOLEDBSQL", "db01\\SQLEXPRESS", "Brantel", odbc, pass, "db01\\SQLEXPRESS", 0, "FreeTDS", "", "Brantel"},
        {"ODBC:DSN=SiteServer", "", "Brantel", odbc, pass, "", 1433, "", "SiteServer", "Brantel"},
        {"odbc:{ODBC Driver 18 for SQL Server}", "db01", "Brantel", odbc, pass, "db01", 1433,
         "ODBC Driver 18 for SQL Server", "", "Brantel"},
        {"SQLITE", "/srv/brt", "BrantelCommon", TransportKind::Sqlite, DialectKind::Translation, "", 1433, "", "",
         "/srv/brt/BrantelCommon.db"},
        {"sqlite", "/srv/brt/", "Till.db", TransportKind::Sqlite, DialectKind::Translation, "", 1433, "", "",
         "/srv/brt/Till.db"},
        {"SQLITE", "/srv/brt", "/data/other.db", TransportKind::Sqlite, DialectKind::Translation, "", 1433, "", "",
         "/data/other.db"},
        // A blank host with a file for a database is the embedded engine
        // whatever the provider text says.
        {"SQLOLEDB.1", "", "/data/Brantel.db", TransportKind::Sqlite, DialectKind::Translation, "", 1433, "", "",
         "/data/Brantel.db"},
    };
    for (const auto& c : cases) {
        // The last argument is the default data folder. No expected path contains it, because each
        // SQLite row either gives a folder as its host or an absolute file, so using the default
        // too early would show up as a mismatch.
        const ConnectParams p = paramsFromConnector(QString::fromUtf8(c.connector), QString::fromUtf8(c.host),
                                                    QString::fromUtf8(c.database), QStringLiteral("brt"),
                                                    QStringLiteral("pw"), QStringLiteral("/opt/brt/Data"));
        const std::string what = std::string(c.connector) + " / " + c.host + " / " + c.database;
        EXPECT_EQ(p.transport, c.transport) << what;
        EXPECT_EQ(p.dialect, c.dialect) << what;
        EXPECT_EQ(s(p.database), c.wantDatabase) << what;
        EXPECT_EQ(s(p.user), "brt") << what;
        EXPECT_EQ(s(p.password), "pw") << what;
        if (c.transport == TransportKind::Odbc) {
            EXPECT_EQ(s(p.host), c.wantHost) << what;
            EXPECT_EQ(p.port, c.wantPort) << what;
            EXPECT_EQ(s(p.odbcDriver), c.wantDriver) << what;
            EXPECT_EQ(s(p.odbcDsn), c.wantDsn) << what;
        }
    }
}

TEST(ConnectorChoice, EmbeddedFolderFallsBackToEnvironmentThenDefault) {
    // The environment belongs to the whole process, so the value found here is put back at the end
    // for the tests that run later.
    const QByteArray saved = qgetenv("BRT_DATA_DIR");
    qputenv("BRT_DATA_DIR", "/var/brt-data");
    EXPECT_EQ(s(paramsFromConnector(QStringLiteral("SQLITE"), QString(), QStringLiteral("BrantelCommon"), {}, {},
                                    QStringLiteral("/opt/brt/Data"))
                    .database),
              "/var/brt-data/BrantelCommon.db");
    // With the variable gone and the host still empty, only the folder passed as the last argument
    // is left to build the path from.
    qunsetenv("BRT_DATA_DIR");
    EXPECT_EQ(s(paramsFromConnector(QStringLiteral("SQLITE"), QString(), QStringLiteral("BrantelCommon"), {}, {},
                                    QStringLiteral("/opt/brt/Data"))
                    .database),
              "/opt/brt/Data/BrantelCommon.db");
    // A null result from qgetenv means the variable was not set at all, while an empty one means
    // it was set to nothing. Only the first case needs no work, because the variable has already
    // been removed above.
    if (!saved.isNull()) qputenv("BRT_DATA_DIR", saved);
}

// ---- the session against the SQLite ODBC driver ----------------------------

class OdbcSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so a missing driver gives one
        // clear message and no test touches an unopened session.
        ASSERT_TRUE(QFile::exists(kSqliteDriver)) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        ASSERT_TRUE(dir_.isValid());
        params_.transport = TransportKind::Odbc;
        params_.dialect = DialectKind::PassThrough;
        params_.odbcDriver = kSqliteDriver;
        // gtest builds a new fixture object for each test, so each one starts with its own folder
        // and an empty database file.
        params_.database = dir_.filePath(QStringLiteral("odbc.db"));
        session_ = makeOdbcSession();
        session_->open(params_);
    }

    long long count(const QString& table) {
        // The table name is joined into the statement because a parameter can stand for a value
        // but not for a table. The callers pass only fixed names.
        return session_->run(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0, 0).toLongLong();
    }

    // The order of these members matters. They are destroyed from last to first, so the session is
    // gone, and with it its hold on the database file, before the temporary folder is deleted.
    QTemporaryDir dir_;
    ConnectParams params_;
    std::unique_ptr<NativeSession> session_;
};

TEST_F(OdbcSessionTest, BindsEveryValueType) {
    session_->runBatch(QStringLiteral("CREATE TABLE t (i INTEGER, r REAL, s TEXT, b BLOB, n TEXT, d TEXT, f INTEGER, "
                                      "ts TEXT, nb BLOB)"));
    // The length is given because the bytes include zeros, at which a plain C string would end.
    // The literal is split after \xfe because a, b and c are hex digits and would otherwise be
    // read as part of that escape.
    const QByteArray blob("\x00\x01\xff\xfe" "abc\x00", 8);
    // These characters take two, three and four bytes in UTF-8, and the emoji takes two units in
    // UTF-16, so a conversion that counts characters wrongly cuts or garbles the text.
    const QString text = QStringLiteral("Zoë Ñandú € 日本 🙂");
    // The integer 2^40 does not fit in 32 bits, so a narrower binding would lose it. Two kinds of
    // null are bound: an untyped QVariant for n, and for nb a null that still carries the
    // QByteArray type.
    session_->run(QStringLiteral("INSERT INTO t VALUES (:i, :r, :s, :b, :n, :d, :f, :ts, :nb)"),
                  {{QStringLiteral("i"), qlonglong(1) << 40},
                   {QStringLiteral("r"), 3.25},
                   {QStringLiteral("s"), text},
                   {QStringLiteral("b"), blob},
                   {QStringLiteral("n"), QVariant()},
                   {QStringLiteral("d"), QDate(2024, 1, 31)},
                   {QStringLiteral("f"), true},
                   {QStringLiteral("ts"), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10, 250))},
                   {QStringLiteral("nb"), QVariant(QMetaType::fromType<QByteArray>())}});
    EXPECT_EQ(session_->changes(), 1);

    const ResultSet rs = session_->run(QStringLiteral("SELECT i, r, s, b, n, d, f, ts, nb, typeof(nb) AS tnb FROM t"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(0, QStringLiteral("i")).toLongLong(), qlonglong(1) << 40);
    EXPECT_DOUBLE_EQ(rs.value(0, QStringLiteral("r")).toDouble(), 3.25);
    EXPECT_EQ(s(rs.value(0, QStringLiteral("s")).toString()), s(text));
    EXPECT_EQ(rs.value(0, QStringLiteral("b")).toByteArray().toHex(), blob.toHex());
    EXPECT_TRUE(rs.value(0, QStringLiteral("n")).isNull()) << "a NULL parameter did not store NULL";
    // A date is stored with slashes, as 2024/01/31, and a date with a time is stored with dashes.
    // The comparison of the latter stops at the seconds, so the form of the fraction is left open.
    EXPECT_EQ(s(rs.value(0, QStringLiteral("d")).toString()), "2024/01/31");
    EXPECT_EQ(rs.value(0, QStringLiteral("f")).toLongLong(), 1);
    EXPECT_TRUE(rs.value(0, QStringLiteral("ts")).toString().startsWith(QStringLiteral("2024-02-29 13:45:10")))
        << s(rs.value(0, QStringLiteral("ts")).toString());
    // typeof is evaluated inside SQLite and tells what was really stored. Reading the value back
    // could not do that reliably, because an empty blob and a NULL may look alike by then.
    EXPECT_EQ(s(rs.value(0, QStringLiteral("tnb")).toString()), "null");
}

TEST_F(OdbcSessionTest, MissingParameterIsAnErrorNotANull) {
    session_->runBatch(QStringLiteral("CREATE TABLE t (a TEXT)"));
    try {
        session_->run(QStringLiteral("INSERT INTO t VALUES (:a)"), {{QStringLiteral("other"), 1}});
        FAIL() << "an unbound :a ran";
    } catch (const DbError& e) {
        // The message must name the missing marker, so that a misspelt parameter can be found from
        // the error alone. The count below then shows that no row was written on the way to the
        // error.
        EXPECT_TRUE(e.message().contains(QStringLiteral(":a"))) << s(e.message());
    }
    EXPECT_EQ(count(QStringLiteral("t")), 0);
}

TEST_F(OdbcSessionTest, FetchesColumnsNullsAndDeclaredTypes) {
    // The declared column types decide what the session reports, so NUMERIC(18,2) becomes Float
    // and DATETIME becomes Date although SQLite holds the date as text. The second row is all
    // NULL, to check that each of these types can carry one.
    session_->runBatch(QStringLiteral("CREATE TABLE m (Code NVARCHAR(30), Qty INTEGER, Price FLOAT, "
                                      "Amount NUMERIC(18,2), Pic BLOB, TxDate DATETIME);"
                                      "INSERT INTO m VALUES ('A1', 5, 1.5, 12.25, x'0102', '2024/01/31');"
                                      "INSERT INTO m VALUES (NULL, NULL, NULL, NULL, NULL, NULL);"));
    // Ordering by rowid fixes the order of insertion, which the checks rely on: row 0 holds the
    // values and row 1 the NULLs.
    const ResultSet rs = session_->run(QStringLiteral("SELECT Code, Qty, Price, Amount, Pic, TxDate FROM m ORDER BY rowid"));
    ASSERT_EQ(rs.columnCount(), 6);
    const std::vector<std::pair<const char*, ColumnType>> want = {
        {"Code", ColumnType::Text},   {"Qty", ColumnType::Integer}, {"Price", ColumnType::Float},
        {"Amount", ColumnType::Float}, {"Pic", ColumnType::Blob},   {"TxDate", ColumnType::Date}};
    for (size_t c = 0; c < want.size(); ++c) {
        EXPECT_EQ(s(rs.columns()[c].name), want[c].first);
        EXPECT_EQ(int(rs.columns()[c].type), int(want[c].second)) << "column " << want[c].first;
    }
    // The width comes from the declaration NVARCHAR(30), not from the longest value present, which
    // has two characters.
    EXPECT_EQ(rs.columns()[0].width, 30);
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(s(rs.value(0, 0).toString()), "A1");
    EXPECT_EQ(rs.value(0, 1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.value(0, 1).toLongLong(), 5);
    EXPECT_DOUBLE_EQ(rs.value(0, 3).toDouble(), 12.25);
    EXPECT_EQ(rs.value(0, 4).toByteArray(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(s(rs.value(0, 5).toString()), "2024/01/31") << "a date must come back as it is stored";
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(rs.value(1, c).isNull()) << "column " << want[size_t(c)].first;

    // No rows still names the columns: the grids and the report pipelines
    // are built from them.
    const ResultSet none = session_->run(QStringLiteral("SELECT Code, Qty FROM m WHERE Qty > :q"), {{QStringLiteral("q"), 99}});
    EXPECT_EQ(none.rowCount(), 0);
    ASSERT_EQ(none.columnCount(), 2) << "an empty result lost its columns";
    EXPECT_EQ(s(none.columns()[1].name), "Qty");
}

// Values longer than one fetch buffer arrive in pieces; the sizes straddle
// the piece boundaries.
TEST_F(OdbcSessionTest, LongTextAndBlobsArriveWhole) {
    session_->runBatch(QStringLiteral("CREATE TABLE big (id INTEGER, t TEXT, b BLOB)"));
    // The fixed seed makes each run produce the same data, so a failure can be repeated.
    QRandomGenerator rng(42);
    // The sizes lie just below, at and just above 4096 and 8192, where a mistake of one at the end
    // of a buffer shows. They count UTF-16 units for the text, while the blob is three times as
    // long, so 4096 also tests 12288 bytes and 100000 tests 300000.
    const std::vector<int> sizes = {0, 1, 4095, 4096, 4097, 8191, 8192, 8193, 100000};
    const QString alphabet = QStringLiteral("aZ9 €日🙂ë");
    for (int n : sizes) {
        QString text;
        while (text.size() < n) text += alphabet[rng.bounded(alphabet.size())];
        text.truncate(n);
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.back() = QLatin1Char('x');
        QByteArray bytes(n * 3, Qt::Uninitialized);
        for (auto& ch : bytes) ch = char(rng.bounded(256));
        session_->run(QStringLiteral("INSERT INTO big VALUES (:id, :t, :b)"),
                      {{QStringLiteral("id"), n}, {QStringLiteral("t"), text}, {QStringLiteral("b"), bytes}});
        // The size serves as the row's id. No size occurs twice in the list, so exactly one row
        // comes back.
        const ResultSet rs = session_->run(QStringLiteral("SELECT t, b FROM big WHERE id = :id"), {{QStringLiteral("id"), n}});
        ASSERT_EQ(rs.rowCount(), 1);
        // The message gives lengths only, since printing up to 100000 characters would bury the
        // useful part. Qt treats a null and an empty string as equal, so size 0 accepts either.
        EXPECT_EQ(rs.value(0, 0).toString(), text) << "text of " << n << " characters came back as "
                                                    << rs.value(0, 0).toString().size() << " characters";
        EXPECT_EQ(rs.value(0, 1).toByteArray(), bytes) << "blob of " << n * 3 << " bytes came back as "
                                                       << rs.value(0, 1).toByteArray().size() << " bytes";
    }
}

TEST_F(OdbcSessionTest, UnicodeInStatementTextAndColumnNames) {
    // Here the non-ASCII text is part of the statement and of a column name, which take a
    // different path through the driver than bound values and fetched table data.
    const ResultSet rs = session_->run(QStringLiteral("SELECT 'Zoë € 日本' AS \"Naïve\""));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(s(rs.columns()[0].name), "Naïve");
    EXPECT_EQ(s(rs.value(0, 0).toString()), "Zoë € 日本");
}

TEST_F(OdbcSessionTest, ManyRows) {
    session_->runBatch(QStringLiteral("CREATE TABLE r (n INTEGER, label TEXT)"));
    // One transaction around the inserts keeps the test quick. Under auto-commit SQLite would
    // finish a separate transaction, with its own writes to disk, for each of the 5000 rows.
    session_->begin();
    for (int i = 1; i <= 5000; ++i)
        session_->run(QStringLiteral("INSERT INTO r VALUES (:n, :l)"),
                      {{QStringLiteral("n"), i}, {QStringLiteral("l"), QStringLiteral("row %1").arg(i)}});
    session_->commit();
    const ResultSet rs = session_->run(QStringLiteral("SELECT n, label FROM r ORDER BY n"));
    ASSERT_EQ(rs.rowCount(), 5000);
    long long sum = 0;
    for (int i = 0; i < rs.rowCount(); ++i) sum += rs.value(i, 0).toLongLong();
    // The numbers 1 to 5000 add up to 12502500. The row count alone would miss one row fetched
    // twice in place of another, but the sum would not match.
    EXPECT_EQ(sum, 5000LL * 5001 / 2);
    EXPECT_EQ(s(rs.value(4999, 1).toString()), "row 5000");
}

TEST_F(OdbcSessionTest, TransactionsCommitAndRollBack) {
    session_->runBatch(QStringLiteral("CREATE TABLE x (a INTEGER)"));
    session_->begin();
    session_->run(QStringLiteral("INSERT INTO x VALUES (1)"));
    session_->run(QStringLiteral("INSERT INTO x VALUES (2)"));
    session_->rollback();
    EXPECT_EQ(count(QStringLiteral("x")), 0) << "a rolled-back transaction left rows behind";

    session_->begin();
    session_->run(QStringLiteral("INSERT INTO x VALUES (3)"));
    session_->commit();
    EXPECT_EQ(count(QStringLiteral("x")), 1);

    // Auto-commit is back after the transaction: another connection sees
    // this insert without a commit.
    session_->run(QStringLiteral("INSERT INTO x VALUES (4)"));
    auto other = makeOdbcSession();
    other->open(params_);
    // The two rows are 3, which was committed, and 4, which was inserted after the commit. Had
    // auto-commit stayed off, the second connection would not see row 4 and would count 1.
    EXPECT_EQ(other->run(QStringLiteral("SELECT COUNT(*) FROM x")).value(0, 0).toLongLong(), 2);

    // Unpaired calls are errors and are not ignored: a commit needs an open transaction, and a
    // begin must not find one. The refused second begin leaves the first transaction open, so the
    // rollback that follows still has something to end.
    EXPECT_THROW(session_->commit(), DbError) << "commit without a transaction was accepted";
    session_->begin();
    EXPECT_THROW(session_->begin(), DbError) << "a second transaction was opened inside the first";
    session_->rollback();
}

TEST_F(OdbcSessionTest, ChangesCountsRowsOfTheLastStatement) {
    session_->runBatch(QStringLiteral("CREATE TABLE c (a INTEGER); INSERT INTO c VALUES (1); INSERT INTO c VALUES (2);"
                                      "INSERT INTO c VALUES (3);"));
    // Of the values 1, 2 and 3, the condition a >= 2 matches two, so the count is 2. The delete
    // that follows matches none and must report 0 rather than the 2 left from the update.
    session_->run(QStringLiteral("UPDATE c SET a = a + 1 WHERE a >= :lo"), {{QStringLiteral("lo"), 2}});
    EXPECT_EQ(session_->changes(), 2);
    session_->run(QStringLiteral("DELETE FROM c WHERE a > 100"));
    EXPECT_EQ(session_->changes(), 0);
}

TEST_F(OdbcSessionTest, ErrorsCarryTheDriversMessage) {
    session_->runBatch(QStringLiteral("CREATE TABLE u (k TEXT PRIMARY KEY); INSERT INTO u VALUES ('A');"));
    struct Case {
        const char* sql;
        const char* fragment;
    };
    const std::vector<Case> cases = {
        {"SELEC 1", "syntax error"},
        {"SELECT * FROM nowhere", "no such table: nowhere"},
        {"INSERT INTO u VALUES ('A')", "UNIQUE constraint failed"},
    };
    for (const auto& c : cases) {
        try {
            session_->run(QString::fromUtf8(c.sql));
            // ADD_FAILURE records the failure and lets the loop go on, where FAIL would return and
            // leave the remaining statements untried.
            ADD_FAILURE() << c.sql << " ran without an error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Sql) << c.sql;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fragment))) << c.sql << " gave: " << s(e.message());
            // ODBC drivers put their names in square brackets in front of the message. The session
            // has to strip these tags, so that the text begins with the database's own words.
            EXPECT_FALSE(e.message().startsWith(QLatin1Char('['))) << "driver tags left in: " << s(e.message());
        }
    }
    // The session is still usable after a failed statement.
    EXPECT_EQ(count(QStringLiteral("u")), 1);
}

TEST_F(OdbcSessionTest, ClosedSessionSaysSo) {
    session_->close();
    EXPECT_FALSE(session_->isOpen());
    try {
        session_->run(QStringLiteral("SELECT 1"));
        FAIL() << "a closed session ran a statement";
    } catch (const DbError& e) {
        // A session that was closed on purpose reports NotOpen. One whose server went away reports
        // ConnectionLost instead, so callers can tell the two apart.
        EXPECT_EQ(e.kind(), DbError::Kind::NotOpen);
    }
    session_->open(params_);  // and opens again
    EXPECT_EQ(session_->run(QStringLiteral("SELECT 7")).value(0, 0).toInt(), 7);
}

TEST_F(OdbcSessionTest, ConnectFailureNamesNoPassword) {
    ConnectParams bad = params_;
    // SQLite creates a missing database file but not a missing folder, so this path is sure to
    // fail on opening.
    bad.database = dir_.filePath(QStringLiteral("no/such/folder/x.db"));
    bad.user = QStringLiteral("brt");
    bad.password = QStringLiteral("Hunter2-Secret");
    auto session = makeOdbcSession();
    try {
        session->open(bad);
        FAIL() << "opened a database in a folder that does not exist";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Connect);
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(QStringLiteral("Hunter2"))) << s(e.message());
    }
    EXPECT_FALSE(session->isOpen());
}

// With the SQLite driver a ";" in the password would turn the rest into an
// attribute of its own (here: the journal mode); the session refuses it.
TEST_F(OdbcSessionTest, PasswordCannotInjectAnAttribute) {
    // The fixture's session is closed first, so that the attempt below is the only user of the
    // file and no open connection could hold back a change of journal mode.
    session_->close();
    ConnectParams p = params_;
    p.password = QStringLiteral("pw;JournalMode=WAL");
    auto session = makeOdbcSession();
    EXPECT_THROW(session->open(p), DbError);
    session_->open(params_);
    // WAL mode is recorded in the database file itself. Had the injected attribute got through,
    // even this later session with clean parameters would read "wal" here.
    EXPECT_NE(s(session_->run(QStringLiteral("PRAGMA journal_mode")).value(0, 0).toString()), "wal");
}

// An unreachable server must not freeze the program: a listener on
// loopback that accepts the TCP connection and never answers the login.
TEST(OdbcLoginTimeout, SilentServerFailsWithinTheTimeout) {
    if (!QFile::exists(kFreeTdsDriver)) GTEST_SKIP() << "FreeTDS (tdsodbc) is not installed";
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The port stays 0, which makes the system choose a free one. getsockname reads back which one
    // it was, so the test cannot collide with a port already in use.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // accept is never called. The kernel completes the TCP handshake for connections waiting in
    // this queue, so the client gets connected and then waits for a login answer that nobody
    // sends.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);

    ConnectParams p;
    p.transport = TransportKind::Odbc;
    p.dialect = DialectKind::PassThrough;
    p.odbcDriver = kFreeTdsDriver;
    p.host = QStringLiteral("127.0.0.1");
    p.port = ntohs(addr.sin_port);
    p.database = QStringLiteral("Brantel");
    p.user = QStringLiteral("brt");
    // The password contains a ";" and so also goes through the quoting. The word after it is what
    // the error message is searched for.
    p.password = QStringLiteral("Silent;Secret");
    p.connectTimeoutSeconds = 2;

    auto session = makeOdbcSession();
    QElapsedTimer timer;
    timer.start();
    try {
        session->open(p);
        ADD_FAILURE() << "connected to a server that never answered";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Connect);
        EXPECT_FALSE(e.message().contains(QStringLiteral("Secret"))) << s(e.message());
    }
    ::close(listener);
    // The limit is far above the two seconds asked for, because the point is that the wait ends at
    // all. A tight limit would make the test fail on a slow machine.
    EXPECT_LT(timer.elapsed(), 20000) << "a 2-second login time-out took " << timer.elapsed() << " ms";
}

// In ODBC a login time-out of 0 means to wait without end. Zero and negative settings therefore
// become 15 seconds, while a positive one such as 4 is used as given.
TEST(OdbcLoginTimeout, NeverUnbounded) {
    ConnectParams p;
    p.connectTimeoutSeconds = 0;
    EXPECT_EQ(odbcLoginTimeout(p), 15);
    p.connectTimeoutSeconds = -1;
    EXPECT_EQ(odbcLoginTimeout(p), 15);
    p.connectTimeoutSeconds = 4;
    EXPECT_EQ(odbcLoginTimeout(p), 4);
}

// ---- FreeTDS against a loopback stand-in for SQL Server ----------------------

QByteArray utf16(const QString& text) {
    // TDS carries text as little-endian UTF-16, which is also how Qt holds it in memory on x86-64,
    // so these bytes can be searched for directly in a recorded call. Each unit takes two bytes,
    // hence the doubled size.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class FreeTdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp also keeps the test body from running, so the tests below need no
        // check of their own.
        if (!QFile::exists(kFreeTdsDriver)) GTEST_SKIP() << "FreeTDS (tdsodbc) is not installed";
    }
    ConnectParams params() const {
        ConnectParams p;
        p.transport = TransportKind::Odbc;
        p.dialect = DialectKind::PassThrough;
        p.odbcDriver = kFreeTdsDriver;
        p.host = QStringLiteral("127.0.0.1");
        p.port = server_.port();
        p.database = QStringLiteral("Brantel");
        p.user = QStringLiteral("brt");
        p.password = QStringLiteral("Tds;Secret=1");
        p.connectTimeoutSeconds = 5;
        return p;
    }
    FakeTdsServer server_;
};

TEST_F(FreeTdsTest, PassThroughSendsTheBatchAsWritten) {
    auto conn = makeConnection(params());
    conn->open();
    // The batch is full of what a translation to another dialect would rewrite: TOP, ISNULL, N''
    // literals, a NOLOCK hint and + on strings. It also holds a line break, a second statement and
    // non-ASCII quotes, so any change on the way to the server shows.
    const QString batch = QStringLiteral(
        "SELECT TOP 1 ISNULL(Descr, N'Zoë ‘€’') AS N FROM StkMst WITH (NOLOCK) WHERE Code + '' <> '';\nSELECT 2");
    const ResultSet rs = conn->execute(batch);
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(s(rs.columns()[0].name), "N");
    EXPECT_EQ(int(rs.columns()[0].type), int(ColumnType::Integer));
    EXPECT_EQ(rs.value(0, 0).toLongLong(), 42);
    ASSERT_FALSE(server_.batches().isEmpty());
    EXPECT_EQ(s(server_.batches().last()), s(batch)) << "the server did not get the batch as the program wrote it";
    EXPECT_EQ(s(conn->sessionId()), "42");
}

// Bound values go to the server as parameters of the statement, never
// inside its text.
TEST_F(FreeTdsTest, BoundValuesTravelAsParameters) {
    auto conn = makeConnection(params());
    conn->open();
    const QString value = QStringLiteral("Zoë'; DROP TABLE SysUser; --");
    conn->query(QStringLiteral("SELECT COUNT(*) AS N FROM StkMst WHERE Code = :code"), {{QStringLiteral("code"), value}});
    ASSERT_FALSE(server_.rpcs().isEmpty()) << "the statement was not sent as a parameterised call";
    const QByteArray rpc = server_.rpcs().last();
    // The recorded call is raw bytes as sent over the wire, so the search text has to be turned
    // into UTF-16 first. Finding the value whole, quote included, shows that it was neither
    // escaped nor cut.
    EXPECT_TRUE(rpc.contains(utf16(value))) << "the value is not among the call's parameters";
    // The marker changes form twice: :code becomes "?" for ODBC, and the driver then numbers it as
    // @P1 for the server.
    EXPECT_TRUE(rpc.contains(utf16(QStringLiteral("Code = @P1")))) << "the marker was not turned into a parameter";
    for (const QString& b : server_.batches()) EXPECT_FALSE(b.contains(QStringLiteral("DROP TABLE"))) << s(b);

    // The catalogue asks the same way.
    EXPECT_TRUE(conn->catalogue().tableExists(QStringLiteral("[dbo].[StkMst]")));
    EXPECT_TRUE(server_.rpcs().last().contains(utf16(QStringLiteral("INFORMATION_SCHEMA.TABLES"))));
    EXPECT_TRUE(server_.rpcs().last().contains(utf16(QStringLiteral("StkMst"))));
}

TEST_F(FreeTdsTest, DroppedConnectionIsReportedAsLost) {
    auto session = makeOdbcSession();
    session->open(params());
    EXPECT_EQ(session->run(QStringLiteral("SELECT 1 AS N")).value(0, 0).toLongLong(), 42);
    try {
        session->run(QStringLiteral("SELECT 1 -- DROP_CONNECTION"));
        FAIL() << "a dropped connection went unnoticed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost) << s(e.message());
        EXPECT_FALSE(e.message().contains(QStringLiteral("Secret"))) << s(e.message());
    }
    // The session marks itself closed once it finds the connection gone, without a call to
    // close(). Later statements keep reporting ConnectionLost rather than NotOpen, so the cause is
    // not forgotten until the session is opened again.
    EXPECT_FALSE(session->isOpen());
    try {
        session->run(QStringLiteral("SELECT 1 AS N"));
        FAIL() << "a lost session ran a statement";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
    }
    // What the data modules do next: open again.
    session->open(params());
    EXPECT_EQ(session->run(QStringLiteral("SELECT 1 AS N")).value(0, 0).toLongLong(), 42);
    // The two logins are the first open and the explicit reopening. A third would mean that the
    // refused statement in between had quietly reconnected.
    EXPECT_EQ(server_.logins(), 2);
}

TEST_F(FreeTdsTest, TransactionLostWithItsConnectionRollsBackQuietly) {
    auto session = makeOdbcSession();
    session->open(params());
    session->begin();
    try {
        session->run(QStringLiteral("UPDATE x SET y = 1 -- DROP_CONNECTION"));
        FAIL() << "a dropped connection went unnoticed inside a transaction";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost) << s(e.message());
    }
    // The server drops an unfinished transaction together with its connection, so there is nothing
    // left to undo. An exception here would hide the real error from callers that roll back while
    // handling it. The session also stays closed, as rolling back must not reconnect.
    EXPECT_NO_THROW(session->rollback()) << "rolling back a transaction the server already dropped";
    EXPECT_FALSE(session->isOpen());
}

// ---- SQL Server text through ODBC with the translation on -------------------

QString rowsText(const ResultSet& rs) {
    // Puts a whole result on one line, with tabs between cells and "|" between rows, so that a
    // test can compare it with a single literal. For example, two rows of two cells read
    // "1\ta|2\tb". A null cell is written as NULL, which keeps it distinct from empty text.
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << (rs.value(r, c).isNull() ? QStringLiteral("NULL") : rs.value(r, c).toString());
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('|'));
}

// The SQL Server functions and the collation BRT reach the driver's own
// SQLite connection through its LoadExt attribute.
QString sqlExtension() {
    // BRT_BINARY_DIR names the build folder when it is set. Otherwise the folder above the test
    // program is used, which needs the QCoreApplication made in main. cleanPath then resolves the
    // ".." in the result.
    const QString binary = qEnvironmentVariable("BRT_BINARY_DIR");
    const QString dir = binary.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/..") : binary;
    return QDir::cleanPath(dir + QStringLiteral("/core/brtsqlext.so"));
}

class TranslatedOdbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(kSqliteDriver)) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        ASSERT_TRUE(QFile::exists(sqlExtension())) << "the SQL function module is not built: " << s(sqlExtension());
        ASSERT_TRUE(dir_.isValid());
        conn_ = open();
    }

    // Every call opens the same file, so a second connection can check what the first one
    // committed. The extension is requested each time, because SQLite registers functions and
    // collations for one connection only.
    std::unique_ptr<Connection> open() {
        ConnectParams p;
        p.transport = TransportKind::Odbc;
        p.dialect = DialectKind::Translation;
        p.odbcDriver = kSqliteDriver;
        p.database = dir_.filePath(QStringLiteral("Brantel.db"));
        p.odbcAttributes.insert(QStringLiteral("LoadExt"), sqlExtension());
        auto c = makeConnection(p);
        c->open();
        return c;
    }

    QString rows(const QString& sql, const Params& params = {}) { return rowsText(conn_->execute(sql, params)); }
    // Returns the message of the failure, or empty text when the statement succeeds. A statement
    // that wrongly succeeds therefore fails the comparison with its expected message.
    QString error(const QString& sql) {
        try {
            conn_->execute(sql);
        } catch (const DbError& e) {
            return e.message();
        }
        return {};
    }

    QTemporaryDir dir_;
    std::unique_ptr<Connection> conn_;
};

TEST_F(TranslatedOdbcTest, RunsSqlServerTextWithItsFunctions) {
    // IDENTITY(1,1) numbers the rows from 1 in steps of 1, so the three inserts below get RecID 1,
    // 2 and 3, which the first query relies on.
    conn_->execute(QStringLiteral(
        "CREATE TABLE [dbo].[StkMst] ([RecID] int IDENTITY(1,1) NOT NULL, [ItemCode] nvarchar(20) NOT NULL, "
        "[Descr] nvarchar(50) NULL, [Price] float NULL)"));
    conn_->execute(QStringLiteral("INSERT INTO dbo.StkMst (ItemCode, Descr, Price) VALUES (N'1001', N'Bolt', 2.5); "
                                  "INSERT INTO StkMst (ItemCode, Descr, Price) VALUES ('1002', NULL, 1)"));
    conn_->execute(QStringLiteral("INSERT INTO StkMst (ItemCode, Descr, Price) VALUES (:c, :d, :p)"),
                   {{QStringLiteral("c"), QStringLiteral("1003")},
                    {QStringLiteral("d"), QStringLiteral("Zoë’s washer")},
                    {QStringLiteral("p"), 0.75}});
    // In descending order TOP 2 leaves records 3 and 2, and ISNULL puts "-" in place of the
    // missing description of 1002.
    EXPECT_EQ(s(rows(QStringLiteral("SELECT TOP 2 RecID, ItemCode, ISNULL(Descr, '-') FROM StkMst WITH (NOLOCK) "
                                    "ORDER BY RecID DESC"))),
              "3\t1003\tZoë’s washer|2\t1002\t-");
    // The stored text is 'Bolt'. It must equal 'BOLT  ' because the server's comparison ignores
    // both case and trailing blanks, which SQLite does not do by default.
    EXPECT_EQ(s(rows(QStringLiteral("SELECT ItemCode FROM StkMst WHERE Descr = 'BOLT  '"))), "1001")
        << "text did not compare as on the server (case and trailing blanks)";
    // These results follow SQL Server's rules: LEN leaves out trailing blanks and gives 2,
    // CHARINDEX counts from 1 and gives 3, and CONCAT treats NULL as empty text and gives "ab".
    EXPECT_EQ(s(rows(QStringLiteral("SELECT LEN('ab  '), CHARINDEX('c', 'abc'), CONCAT('a', NULL, 'b'), "
                                    "LEFT('Brantel', 3), REPLICATE('0', 3)"))),
              "2\t3\tab\tBra\t000");
    const QString now = conn_->execute(QStringLiteral("SELECT GETDATE() AS Now")).value(0, 0).toString();
    // Only the date part is compared, and slashes are turned into dashes first, so either
    // separator is accepted.
    EXPECT_EQ(s(now.left(10).replace(QLatin1Char('/'), QLatin1Char('-'))),
              s(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
        << "GETDATE() gave " << s(now);
    bool ok = false;
    // SQL Server has traditionally kept session numbers up to 50 for itself, so a program may
    // expect its own to be higher. If the text is not a number, toInt gives 0 and sets ok to
    // false.
    EXPECT_GT(conn_->sessionId().toInt(&ok), 50);
    EXPECT_TRUE(ok) << s(conn_->sessionId());
}

TEST_F(TranslatedOdbcTest, TransactionsAreWholeOrNothing) {
    conn_->execute(QStringLiteral("CREATE TABLE Batch (Code nvarchar(5) NOT NULL)"));
    conn_->beginTransaction();
    // Both inserts travel in one call, and the rollback has to undo the two of them, not just the
    // last.
    conn_->execute(QStringLiteral("INSERT INTO Batch VALUES ('A'); INSERT INTO Batch VALUES ('B')"));
    EXPECT_TRUE(conn_->inTransaction());
    conn_->rollback();
    EXPECT_EQ(s(rows(QStringLiteral("SELECT COUNT(*) FROM Batch"))), "0") << "a rolled-back batch left rows";

    conn_->beginTransaction();
    conn_->execute(QStringLiteral("INSERT INTO Batch VALUES ('C')"));
    conn_->commit();
    EXPECT_FALSE(conn_->inTransaction());
    // The check goes through a second connection because the first would see its own rows even
    // before they were committed.
    auto other = open();
    EXPECT_EQ(s(rowsText(other->execute(QStringLiteral("SELECT Code FROM Batch")))), "C");
}

TEST_F(TranslatedOdbcTest, ErrorsUseTheServersWording) {
    conn_->execute(QStringLiteral(
        "CREATE TABLE Debtors (RecID int IDENTITY(1,1) NOT NULL, AccNo nvarchar(6) NOT NULL, Name nvarchar(30))"));
    // The constraint name chosen here has to appear word for word in the duplicate key message
    // below.
    conn_->execute(QStringLiteral("ALTER TABLE Debtors ADD CONSTRAINT Debtors_idx00 PRIMARY KEY (RecID)"));
    conn_->execute(QStringLiteral("INSERT INTO Debtors (AccNo, Name) VALUES ('D001', 'First')"));
    struct Case {
        const char* sql;
        const char* message;
    };
    // 'D0000001' has eight characters and AccNo holds six, so the first insert must fail instead
    // of storing a shortened value. The second uses RecID 1, which the row above already received
    // from IDENTITY, and it has to switch IDENTITY_INSERT on before it may supply that column
    // itself.
    const std::vector<Case> cases = {
        {"INSERT INTO Debtors (AccNo, Name) VALUES ('D0000001', 'Too long')",
         "String or binary data would be truncated in table 'Debtors', column 'AccNo'."},
        {"SET IDENTITY_INSERT Debtors ON ; INSERT INTO Debtors (RecID, AccNo) VALUES (1, 'D002')",
         "Violation of PRIMARY KEY constraint 'Debtors_idx00'. Cannot insert duplicate key in object 'dbo.Debtors'."},
        {"SELECT * FROM Creditors", "Invalid object name 'Creditors'."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(error(QString::fromUtf8(c.sql))), c.message) << c.sql;
    EXPECT_EQ(s(rows(QStringLiteral("SELECT COUNT(*) FROM Debtors"))), "1") << "a failed statement left a change";
}

// ---- SQL Server catalogue: the questions it sends ----------------------------

struct Recorded {
    QString sql;
    Params params;
};

class SqlServerCatalogueTest : public ::testing::Test {
protected:
    // The catalogue reaches its database only through this callback, so the tests need no server:
    // each question is recorded and gets the prepared answer. calls and answer are declared after
    // the catalogue and thus constructed after it, so the callback must not run before the fixture
    // is complete.
    SqlServerCatalogue catalogue{[this](const QString& sql, const Params& params) {
        calls.push_back({sql, params});
        // The column question is read by its five columns, while most tests prepare a single
        // count. Unless the prepared answer is five columns wide, this question gets an empty
        // result of the right width.
        if (sql.startsWith(QStringLiteral("SELECT COLUMN_NAME")) && answer.columnCount() != 5)
            return ResultSet(std::vector<ColumnDef>(5));
        return answer;
    }};
    std::vector<Recorded> calls;
    ResultSet answer;

    // Has the shape of a SELECT COUNT(*) reply, one row with one number, from which the
    // catalogue's yes-or-no questions are answered.
    static ResultSet countOf(long long n) {
        ResultSet rs({ColumnDef{QStringLiteral("N"), ColumnType::Integer, 0}});
        rs.addRow({QVariant(n)});
        return rs;
    }
};

TEST_F(SqlServerCatalogueTest, IndexIsLookedUpOnItsOwnTable) {
    answer = countOf(1);
    EXPECT_TRUE(catalogue.indexExists(QStringLiteral("[dbo].[StkMaster]"), QStringLiteral("IX_StkMaster_1")));
    ASSERT_EQ(calls.size(), 1u);
    const Recorded& c = calls[0];
    // SQL Server requires index names to be unique only within a table, so a search by index name
    // alone could find another table's index. The join and the condition on both names rule that
    // out.
    EXPECT_TRUE(c.sql.contains(QStringLiteral("sys.indexes i JOIN sys.tables t ON t.object_id = i.object_id")))
        << s(c.sql);
    EXPECT_TRUE(c.sql.contains(QStringLiteral("t.name = :name AND i.name = :idx"))) << s(c.sql);
    EXPECT_TRUE(c.sql.contains(QStringLiteral("s.name = :schema"))) << s(c.sql);
    EXPECT_FALSE(c.sql.contains(QStringLiteral("StkMaster"))) << "a name was spliced into " << s(c.sql);
    EXPECT_EQ(s(c.params.value(QStringLiteral("name")).toString()), "StkMaster");
    EXPECT_EQ(s(c.params.value(QStringLiteral("schema")).toString()), "dbo");
    EXPECT_EQ(s(c.params.value(QStringLiteral("idx")).toString()), "IX_StkMaster_1");

    // The same question with a count of 0 must give false. This name also has no schema or
    // brackets, so the plain form is accepted too.
    answer = countOf(0);
    EXPECT_FALSE(catalogue.indexExists(QStringLiteral("StkMaster"), QStringLiteral("IX_Other")));
}

TEST_F(SqlServerCatalogueTest, NamesAreBoundNeverSpliced) {
    answer = countOf(1);
    const QString hostile = QStringLiteral("x'; DROP TABLE SysUser; --");
    catalogue.tableExists(hostile);
    catalogue.columns(hostile);
    catalogue.constraintExists(hostile, hostile);
    catalogue.procedureExists(hostile);
    catalogue.indexExists(hostile, hostile);
    // The ## prefix marks a global temporary table. These live in tempdb and not in the current
    // database, so the catalogue asks for them by OBJECT_ID, with "tempdb.." placed in front of
    // the name.
    catalogue.tableExists(QStringLiteral("##tmp_") + hostile);
    // Each of the six calls sends exactly one question, so the last one recorded belongs to the
    // temporary table.
    ASSERT_EQ(calls.size(), 6u);
    for (const auto& c : calls) {
        EXPECT_FALSE(c.sql.contains(QStringLiteral("DROP"))) << s(c.sql);
        bool bound = false;
        // It is enough that one parameter holds the text, since the questions name their
        // parameters differently, such as name, idx or obj.
        for (const auto& v : c.params) bound = bound || v.toString().contains(QStringLiteral("DROP TABLE"));
        EXPECT_TRUE(bound) << "the name was not bound in " << s(c.sql);
    }
    EXPECT_TRUE(calls.back().sql.contains(QStringLiteral("OBJECT_ID(:obj)"))) << s(calls.back().sql);
    EXPECT_EQ(s(calls.back().params.value(QStringLiteral("obj")).toString()), s(QStringLiteral("tempdb..##tmp_") + hostile));
}

TEST_F(SqlServerCatalogueTest, ColumnsReadTypeWidthNullabilityAndDefault) {
    ResultSet rs({ColumnDef{QStringLiteral("COLUMN_NAME"), ColumnType::Text, 0},
                  ColumnDef{QStringLiteral("DATA_TYPE"), ColumnType::Text, 0},
                  ColumnDef{QStringLiteral("CHARACTER_MAXIMUM_LENGTH"), ColumnType::Integer, 0},
                  ColumnDef{QStringLiteral("IS_NULLABLE"), ColumnType::Text, 0},
                  ColumnDef{QStringLiteral("COLUMN_DEFAULT"), ColumnType::Text, 0}});
    // Between them the rows cover the special cases: a type in capitals that must come out in
    // lower case, -1 as the width of nvarchar(max), a NULL width that must become 0 and a NULL
    // default that must become empty text.
    rs.addRow({QStringLiteral("StkCode"), QStringLiteral("NVARCHAR"), qlonglong(30), QStringLiteral("NO"), QStringLiteral("('')")});
    rs.addRow({QStringLiteral("Notes"), QStringLiteral("nvarchar"), qlonglong(-1), QStringLiteral("YES"), QVariant()});
    rs.addRow({QStringLiteral("Qty"), QStringLiteral("int"), QVariant(), QStringLiteral("YES"), QStringLiteral("((0))")});
    rs.addRow({QStringLiteral("Total"), QStringLiteral("int"), QVariant(), QStringLiteral("YES"), QStringLiteral("((1)+(2))")});
    answer = rs;
    const auto cols = catalogue.columns(QStringLiteral("StkMaster"));
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_EQ(s(cols[0].type), "nvarchar");
    EXPECT_EQ(cols[0].width, 30);
    EXPECT_FALSE(cols[0].nullable);
    EXPECT_EQ(s(cols[0].defaultValue), "''");
    EXPECT_EQ(cols[1].width, -1);
    EXPECT_TRUE(cols[1].nullable);
    EXPECT_EQ(s(cols[1].defaultValue), "");
    EXPECT_EQ(cols[2].width, 0);
    EXPECT_EQ(s(cols[2].defaultValue), "0");
    // SQL Server stores defaults in extra parentheses, which are removed only while they enclose
    // the whole expression. ((0)) loses two pairs and gives 0. ((1)+(2)) loses one, because the
    // first and last parentheses that remain do not belong together, and removing them would leave
    // 1)+(2.
    EXPECT_EQ(s(cols[3].defaultValue), "(1)+(2)");
    EXPECT_TRUE(calls[0].sql.endsWith(QStringLiteral("ORDER BY ORDINAL_POSITION"))) << s(calls[0].sql);

    // The column was listed as StkCode, so it has to be found whatever the case of the name asked
    // for.
    ASSERT_TRUE(catalogue.column(QStringLiteral("StkMaster"), QStringLiteral("stkcode")).has_value());
}

TEST(SqlServerCatalogueNames, SplitsSchemaAndBrackets) {
    struct Case {
        const char* in;
        const char* schema;
        const char* name;
    };
    // Inside brackets "]]" stands for a single "]", so [a]]b] is the name a]b. Of a name in three
    // parts the database is dropped, and the empty middle part of tempdb..##tmp_x gives an empty
    // schema.
    const std::vector<Case> cases = {
        {"StkMaster", "", "StkMaster"},         {"dbo.StkMaster", "dbo", "StkMaster"},
        {"[dbo].[Stk Master]", "dbo", "Stk Master"}, {"[a]]b]", "", "a]b"},
        {"[2Weeks]", "", "2Weeks"},             {"Brantel.dbo.T", "dbo", "T"},
        {"tempdb..##tmp_x", "", "##tmp_x"},
    };
    for (const auto& c : cases) {
        const ObjectName n = splitObjectName(QString::fromUtf8(c.in));
        EXPECT_EQ(s(n.schema), c.schema) << c.in;
        EXPECT_EQ(s(n.name), c.name) << c.in;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The application object has to exist before the tests run, because finding the SQL extension
    // may ask Qt for the program's folder.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
