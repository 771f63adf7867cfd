// The SQLite transport on its own: opening files, binding, fetching,
// changes, transactions and errors, in SQLite's own language.
#include "core/db/NativeSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace brt::db;

namespace {

class SqliteSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        params_.database = dir_.filePath("data/company.db");
        session_ = makeSqliteSession();
        session_->open(params_);
    }
    QTemporaryDir dir_;
    ConnectParams params_;
    std::unique_ptr<NativeSession> session_;
};

TEST_F(SqliteSessionTest, OpensMissingFileInWalModeWithTheFunctions) {
    EXPECT_TRUE(QFileInfo::exists(params_.database)) << "the database file and its folder are created";
    EXPECT_TRUE(session_->isOpen());
    ASSERT_NE(session_->sqliteHandle(), nullptr);
    EXPECT_EQ(session_->run("PRAGMA journal_mode", {}).value(0, 0).toString(), "wal")
        << "several programs share one file";
    EXPECT_EQ(session_->run("SELECT brt_len('ab  ')", {}).value(0, 0).toLongLong(), 2)
        << "the SQL Server functions are registered at open";
    session_->close();
    EXPECT_FALSE(session_->isOpen());
    EXPECT_EQ(session_->sqliteHandle(), nullptr);
}

TEST_F(SqliteSessionTest, UnopenableFileIsAConnectError) {
    QFile blocker(dir_.filePath("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ConnectParams p;
    p.database = dir_.filePath("plain/sub/x.db");  // a file stands where the folder should be
    auto s = makeSqliteSession();
    try {
        s->open(p);
        FAIL() << "opening " << p.database.toStdString() << " should fail";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Connect);
        EXPECT_TRUE(e.message().contains("x.db")) << e.message().toStdString();
    }
}

TEST_F(SqliteSessionTest, BindsAndFetchesEveryType) {
    session_->run("CREATE TABLE t (i INT, f FLOAT, d DECIMAL(10,2), s NVARCHAR(30), m NVARCHAR(-1), b IMAGE BLOB, "
                  "dt DATETIME, k BIT, x)", {});
    const QByteArray blob("\x00\x01\xff\x7f", 4);
    session_->run("INSERT INTO t VALUES (:i, :f, :d, :s, :m, :b, :dt, :k, :x)",
                  {{"i", 42}, {"f", 2.5}, {"d", 7}, {"s", QString::fromUtf8("Zoë ünïcode")}, {"m", QString(5000, 'y')},
                   {"b", blob}, {"dt", QDate(2024, 3, 5)}, {"k", true}, {"x", QVariant()}});
    const ResultSet rs = session_->run("SELECT * FROM t", {});
    ASSERT_EQ(rs.rowCount(), 1);
    struct Expect {
        const char* column;
        ColumnType type;
        int width;
        QVariant value;
    } cases[] = {
        {"i", ColumnType::Integer, 0, qlonglong(42)},
        {"f", ColumnType::Float, 0, 2.5},
        {"d", ColumnType::Float, 0, 7.0},  // whole decimals come back as numbers with decimals
        {"s", ColumnType::Text, 30, QString::fromUtf8("Zoë ünïcode")},
        {"m", ColumnType::Text, -1, QString(5000, 'y')},
        {"b", ColumnType::Blob, 0, blob},
        {"dt", ColumnType::Date, 0, QString("2024/03/05")},
        {"k", ColumnType::Boolean, 0, qlonglong(1)},
        {"x", ColumnType::Unknown, 0, QVariant()},
    };
    for (const auto& c : cases) {
        const int col = rs.indexOf(c.column);
        ASSERT_GE(col, 0) << c.column;
        EXPECT_EQ(rs.columns()[size_t(col)].type, c.type) << "column " << c.column;
        EXPECT_EQ(rs.columns()[size_t(col)].width, c.width) << "column " << c.column;
        EXPECT_EQ(rs.value(0, col), c.value) << "column " << c.column << " came back as "
                                             << rs.value(0, col).toString().left(40).toStdString();
        EXPECT_EQ(rs.value(0, col).typeId(), c.value.typeId()) << "value type of column " << c.column;
    }
}

TEST_F(SqliteSessionTest, ParametersAreNamedAndRequired) {
    session_->run("CREATE TABLE t (a TEXT)", {});
    session_->run("INSERT INTO t VALUES (:Name)", {{"name", "case-insensitive name"}});
    EXPECT_EQ(session_->run("SELECT a FROM t", {}).value(0, 0).toString(), "case-insensitive name");
    // A value is bound, never spliced into the text.
    session_->run("INSERT INTO t VALUES (:v)", {{"v", "x'); DROP TABLE t; --"}});
    EXPECT_EQ(session_->run("SELECT count(*) FROM t", {}).value(0, 0).toLongLong(), 2);
    try {
        session_->run("INSERT INTO t VALUES (:missing)", {});
        FAIL() << "a statement with an unbound parameter ran";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(":missing")) << e.message().toStdString();
    }
    EXPECT_THROW(session_->run("INSERT INTO t VALUES (?)", {}), DbError);
}

TEST_F(SqliteSessionTest, ChangesCountRowsOfTheLastStatement) {
    session_->runBatch("CREATE TABLE t (a INT); INSERT INTO t VALUES (1), (2), (3);", {});
    EXPECT_EQ(session_->changes(), 3);
    session_->run("UPDATE t SET a = a + 1 WHERE a >= 2", {});
    EXPECT_EQ(session_->changes(), 2);
    session_->run("CREATE TABLE u (b INT)", {});
    EXPECT_EQ(session_->changes(), 0) << "a definition changes no rows";
    session_->run("SELECT * FROM t", {});
    EXPECT_EQ(session_->changes(), 3) << "a SELECT counts the rows it returned";
}

TEST_F(SqliteSessionTest, BatchReturnsTheLastResultAndStopsAtAnError) {
    const ResultSet rs = session_->runBatch("CREATE TABLE t (a INT); INSERT INTO t VALUES (1); SELECT a FROM t; "
                                            "INSERT INTO t VALUES (2);", {});
    ASSERT_EQ(rs.rowCount(), 1) << "the rows of the last statement that returned any";
    EXPECT_EQ(rs.value(0, 0).toLongLong(), 1);
    try {
        session_->runBatch("INSERT INTO t VALUES (3); INSERT INTO nope VALUES (1); INSERT INTO t VALUES (4);", {});
        FAIL() << "a batch with a bad statement succeeded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Sql);
        EXPECT_EQ(e.message(), "no such table: nope");
    }
    EXPECT_EQ(session_->run("SELECT group_concat(a) FROM t", {}).value(0, 0).toString(), "1,2,3")
        << "statements after the failing one do not run";
}

TEST_F(SqliteSessionTest, TransactionsCommitAndRollBack) {
    session_->run("CREATE TABLE t (a INT)", {});
    session_->begin();
    session_->run("INSERT INTO t VALUES (1)", {});
    session_->rollback();
    EXPECT_EQ(session_->run("SELECT count(*) FROM t", {}).value(0, 0).toLongLong(), 0) << "rolled-back row remained";
    session_->begin();
    session_->run("INSERT INTO t VALUES (2)", {});
    session_->commit();
    auto other = makeSqliteSession();
    other->open(params_);
    EXPECT_EQ(other->run("SELECT count(*) FROM t", {}).value(0, 0).toLongLong(), 1)
        << "a committed row is seen by another connection";
    EXPECT_NO_THROW(session_->rollback()) << "rolling back with no transaction open is harmless";
}

TEST_F(SqliteSessionTest, WriterWaitsForTheLockThenFails) {
    session_->run("CREATE TABLE t (a INT)", {});
    ConnectParams p = params_;
    p.connectTimeoutSeconds = 1;
    auto other = makeSqliteSession();
    other->open(p);
    session_->begin();
    session_->run("INSERT INTO t VALUES (1)", {});
    try {
        other->begin();
        FAIL() << "a second writer got the lock while the first held it";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("locked")) << e.message().toStdString();
    }
    session_->commit();
    EXPECT_NO_THROW(other->begin());
    other->rollback();
}

TEST_F(SqliteSessionTest, RepeatedStatementsWithParametersStayCorrect) {
    session_->runBatch("CREATE TABLE t (a INT PRIMARY KEY, b TEXT); INSERT INTO t VALUES (1, 'one'), (2, 'two');", {});
    const QString select = "SELECT b FROM t WHERE a = :a";
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(session_->run(select, {{"a", 1}}).value(0, 0).toString(), "one") << "round " << round;
        EXPECT_EQ(session_->run(select, {{"a", 2}}).value(0, 0).toString(), "two") << "round " << round;
        EXPECT_EQ(session_->run(select, {{"a", 3}}).rowCount(), 0) << "round " << round;
    }
    const QString insert = "INSERT INTO t VALUES (:a, :b)";
    EXPECT_THROW(session_->run(insert, {{"a", 1}, {"b", "dup"}}), DbError);
    session_->run(insert, {{"a", 3}, {"b", "three"}});
    EXPECT_EQ(session_->changes(), 1);
    EXPECT_EQ(session_->run(select, {{"a", 3}}).value(0, 0).toString(), "three") << "a failed run spoiled the next";
    // A kept statement neither blocks a change of the schema nor outlives it.
    session_->run("ALTER TABLE t ADD COLUMN c TEXT", {});
    EXPECT_EQ(session_->run("SELECT * FROM t WHERE a = :a", {{"a", 1}}).columnCount(), 3);
    EXPECT_NO_THROW(session_->run("DROP TABLE t", {}));
    try {
        session_->run(select, {{"a", 1}});
        FAIL() << "a kept statement ran on a dropped table";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "no such table: t");
    }
}

TEST_F(SqliteSessionTest, MemoryDatabaseWhenNoFileIsGiven) {
    auto s = makeSqliteSession();
    s->open(ConnectParams{});
    s->run("CREATE TABLE t (a INT)", {});
    EXPECT_EQ(s->run("PRAGMA database_list", {}).value(0, 2).toString(), "");
}

// The handles kept for the next open of a file, as a pool of connections:
// one is never given to two sessions at once, nor to an open with other
// settings, nor kept while a statement of its owner still holds it, nor
// kept for an open that may make its file (a tool that makes databases
// renames or removes them after); the pool keeps the last eight closed. A handle is told by a mark only a kept
// handle carries: the engine's own temporary tables ("brt_" names) stay with
// it.
class HandlePoolTest : public SqliteSessionTest {
protected:
    // The file made; opened from here on as the program opens its own.
    void SetUp() override {
        SqliteSessionTest::SetUp();
        session_->close();
        params_.createFile = false;
        session_->open(params_);
    }
    static void mark(NativeSession& s, int n) { s.run(QStringLiteral("CREATE TEMP TABLE brt_mark_%1 (a INT)").arg(n), {}); }
    // The marks the session's handle carries, in order ("" for a new handle).
    static std::string marks(NativeSession& s) {
        const ResultSet rs = s.run("SELECT group_concat(substr(name, 10), ',') FROM (SELECT name FROM temp.sqlite_master "
                                   "WHERE name LIKE 'brt\\_mark\\_%' ESCAPE '\\' ORDER BY CAST(substr(name, 10) AS INT))",
                                   {});
        return rs.value(0, 0).toString().toStdString();
    }
    static std::string sorted(QStringList l) {
        l.sort();
        return l.join('|').toStdString();
    }
    std::unique_ptr<NativeSession> openOne(const ConnectParams& p) {
        auto s = makeSqliteSession();
        s->open(p);
        return s;
    }
};

// A closed session's handle serves the next open of the same file (its
// schema read once), but as a new connection finds it.
TEST_F(HandlePoolTest, AReopenedFileIsAsANewConnectionFindsIt) {
    session_->run("CREATE TABLE t (a INT)", {});
    session_->run("INSERT INTO t VALUES (1)", {});
    session_->run("CREATE TEMP TABLE mine (a INT)", {});
    session_->run("CREATE TEMP TABLE brt_kept (a INT)", {});
    session_->begin();
    session_->run("INSERT INTO t VALUES (2)", {});
    sqlite3* first = session_->sqliteHandle();
    session_->close();

    session_->open(params_);
    EXPECT_EQ(session_->sqliteHandle(), first) << "the handle was kept";
    EXPECT_EQ(session_->run("SELECT COUNT(*) FROM t", {}).value(0, 0).toLongLong(), 1) << "the open transaction was rolled back";
    EXPECT_EQ(session_->run("SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'mine'", {}).value(0, 0).toLongLong(), 0)
        << "the session's temporary tables are gone";
    EXPECT_EQ(session_->run("SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'brt_kept'", {}).value(0, 0).toLongLong(), 1)
        << "the engine's bookkeeping stays";
    EXPECT_EQ(session_->run("SELECT brt_len('ab  ')", {}).value(0, 0).toLongLong(), 2) << "the functions are there";

    // What was committed is in the file itself, without its log.
    session_->run("INSERT INTO t VALUES (3)", {});
    session_->close();
    const QString copy = dir_.filePath("copy.db");
    ASSERT_TRUE(QFile::copy(params_.database, copy));
    ConnectParams c;
    c.database = copy;
    auto other = makeSqliteSession();
    other->open(c);
    EXPECT_EQ(other->run("SELECT COUNT(*) FROM t", {}).value(0, 0).toLongLong(), 2);
    other->close();

    // A file made anew at the same path is another file.
    ASSERT_TRUE(QFile::remove(params_.database));
    QFile::remove(params_.database + "-wal");
    QFile::remove(params_.database + "-shm");
    ConnectParams making = params_;
    making.createFile = true;
    makeSqliteSession()->open(making);
    session_->open(params_);
    EXPECT_EQ(session_->run("SELECT COUNT(*) FROM sqlite_master WHERE name = 't'", {}).value(0, 0).toLongLong(), 0);
}

TEST_F(HandlePoolTest, SessionsOpenAtOnceEachHaveTheirOwnHandle) {
    std::vector<std::unique_ptr<NativeSession>> open;
    open.push_back(std::move(session_));
    for (int i = 1; i < 3; ++i) open.push_back(openOne(params_));
    for (int i = 0; i < 3; ++i) mark(*open[size_t(i)], i);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(marks(*open[size_t(i)]), std::to_string(i)) << "session " << i << " shares no handle";
    for (auto& s : open) s->close();

    // Three opens take the three kept handles, each once; a fourth, made
    // while they are in use, is a new one.
    QStringList found;
    for (auto& s : open) {
        s->open(params_);
        found << QString::fromStdString(marks(*s));
    }
    EXPECT_EQ(sorted(found), "0|1|2");
    auto fourth = openOne(params_);
    EXPECT_EQ(marks(*fourth), "");
    EXPECT_EQ(fourth->run("SELECT brt_len('ab  ')", {}).value(0, 0).toLongLong(), 2);
}

TEST_F(HandlePoolTest, AnOpenWithOtherSettingsGetsAHandleOfItsOwn) {
    mark(*session_, 1);
    session_->close();
    ConnectParams bigCache = params_;
    bigCache.cacheMegabytes = 8;
    ConnectParams making = params_;
    making.createFile = true;
    for (const ConnectParams& other : {bigCache, making, making}) {
        auto s = openOne(other);
        EXPECT_EQ(marks(*s), "") << "cache " << other.cacheMegabytes << ", create " << other.createFile;
        if (other.cacheMegabytes == 8) {
            EXPECT_EQ(s->run("PRAGMA cache_size", {}).value(0, 0).toLongLong(), -8 * 1024);
        }
        mark(*s, 2);  // an open that may make its file keeps no handle: the second finds none
        s->close();
    }
    session_->open(params_);
    EXPECT_EQ(marks(*session_), "1") << "the handle of the first settings is still kept for them";
}

TEST_F(HandlePoolTest, AHandleAStatementStillHoldsIsNotKept) {
    mark(*session_, 1);
    sqlite3_stmt* held = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(session_->sqliteHandle(), "SELECT 1", -1, &held, nullptr), SQLITE_OK);
    session_->close();
    sqlite3_finalize(held);
    session_->open(params_);
    EXPECT_EQ(marks(*session_), "");

    // Nor one closed in the middle of reading rows.
    mark(*session_, 2);
    ASSERT_EQ(sqlite3_prepare_v2(session_->sqliteHandle(), "SELECT 1 UNION ALL SELECT 2", -1, &held, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(held), SQLITE_ROW);
    session_->close();
    sqlite3_finalize(held);
    session_->open(params_);
    EXPECT_EQ(marks(*session_), "");
}

TEST_F(HandlePoolTest, ThePoolKeepsTheLastEightClosed) {
    std::vector<std::unique_ptr<NativeSession>> open;
    open.push_back(std::move(session_));
    for (int i = 1; i < 10; ++i) open.push_back(openOne(params_));
    for (int i = 0; i < 10; ++i) mark(*open[size_t(i)], i);
    for (auto& s : open) s->close();
    QStringList found;
    for (auto& s : open) {
        s->open(params_);
        found << QString::fromStdString(marks(*s));
    }
    EXPECT_EQ(sorted(found), "||2|3|4|5|6|7|8|9") << "the two closed first were closed for good";
}

// Sessions opened and closed on several threads at once: each finds its
// handle to itself (no temporary table of another session, nothing of a
// transaction left), its functions there, and the file's committed rows.
TEST_F(HandlePoolTest, SessionsOnManyThreadsNeverMeet) {
    session_->run("CREATE TABLE t (a INT)", {});
    session_->run("INSERT INTO t VALUES (1), (2), (3)", {});
    session_->close();
    constexpr int kThreads = 6, kRounds = 40;
    std::mutex m;
    QStringList faults;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                try {
                    auto s = makeSqliteSession();
                    s->open(params_);
                    QString fault;
                    if (s->run("SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'mine'", {}).value(0, 0).toLongLong() != 0)
                        fault = "another session's temporary table";
                    s->run("CREATE TEMP TABLE mine (a INT)", {});
                    s->run("INSERT INTO mine VALUES (:t)", {{"t", t * 1000 + r}});
                    if (s->run("SELECT COUNT(*) FROM t", {}).value(0, 0).toLongLong() != 3) fault = "the committed rows";
                    if (s->run("SELECT brt_len('ab  ')", {}).value(0, 0).toLongLong() != 2) fault = "the functions";
                    const ResultSet mine = s->run("SELECT a FROM mine", {});
                    if (mine.rowCount() != 1 || mine.value(0, 0).toInt() != t * 1000 + r) fault = "the session's own rows";
                    if (r % 3 == 0) {
                        s->begin();  // left open: the next owner of the handle must not find it
                        s->run("INSERT INTO t VALUES (:t)", {{"t", t}});
                    }
                    s->close();
                    if (!fault.isEmpty()) {
                        std::lock_guard<std::mutex> lock(m);
                        faults << QStringLiteral("thread %1, round %2: %3").arg(t).arg(r).arg(fault);
                    }
                } catch (const DbError& e) {
                    std::lock_guard<std::mutex> lock(m);
                    faults << QStringLiteral("thread %1, round %2: %3").arg(t).arg(r).arg(e.message());
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    session_->open(params_);
    EXPECT_EQ(session_->run("SELECT COUNT(*) FROM t", {}).value(0, 0).toLongLong(), 3) << "no transaction left open was committed";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
