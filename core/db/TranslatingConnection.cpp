/*
 * Runs T-SQL batches on an SQLite database while keeping the server's visible behaviour. A batch
 * is translated into a program of steps against the current schema, then run() carries the steps
 * out with the batch's variables and the session's counters passed as parameters beside the
 * caller's. Plain statements go through the native session; literal-heavy ones use prepared
 * statements kept on the SQLite handle, with a fallback when the transport has no handle. Changes
 * SQLite cannot make in place are done by rebuilding the table inside a savepoint. open() must
 * come first, since it creates the bookkeeping tables, views and functions the rest relies on;
 * close() finalizes the kept statements before the handle goes.
 */
#include "core/db/TranslatingConnection.h"

#include "core/db/EmbeddedSchema.h"
#include "core/db/ProcedureRegistry.h"
#include "core/db/SessionConnection.h"
#include "core/db/SqliteCatalogue.h"
#include "core/db/SqliteTableRebuild.h"
#include "core/sql/BoundLiterals.h"
#include "core/sql/Tokenizer.h"
#include "core/sql/TsqlTranslator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>
#include <set>
#include <unordered_map>

namespace brt::db {

namespace {

using brt::sql::Program;
using brt::sql::Step;

// These tables live in the database itself, so other connections see them too. AUTOINCREMENT keeps
// SQLite from giving a deleted session's number out again. runEach() cuts this text at its
// semicolons, so no statement in it may contain one.
const QString kSetUp = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS main.brt_sessions (spid INTEGER PRIMARY KEY AUTOINCREMENT, pid INTEGER, opened TEXT);"
    "CREATE TABLE IF NOT EXISTS main.brt_constraints (table_name TEXT NOT NULL COLLATE NOCASE,"
    " constraint_name TEXT NOT NULL COLLATE NOCASE, kind TEXT NOT NULL, columns TEXT,"
    " PRIMARY KEY (table_name, constraint_name));"
    "CREATE TABLE IF NOT EXISTS main.brt_views (name TEXT PRIMARY KEY COLLATE NOCASE, definition TEXT)");

// The server's INFORMATION_SCHEMA views over this connection's catalogue.
// Names compare as on the server (case-insensitively); the bookkeeping
// tables stay out of sight.
const QString kViews = QStringLiteral(
    "CREATE TEMP VIEW IF NOT EXISTS brt_information_schema_tables AS"
    " SELECT 'dbo' AS TABLE_CATALOG, 'dbo' AS TABLE_SCHEMA, name COLLATE NOCASE AS TABLE_NAME,"
    " CASE type WHEN 'view' THEN 'VIEW' ELSE 'BASE TABLE' END AS TABLE_TYPE"
    " FROM main.sqlite_master WHERE type IN ('table','view') AND substr(name, 1, 7) <> 'sqlite_'"
    " AND name NOT IN ('brt_sessions','brt_constraints','brt_views');"
    "CREATE TEMP VIEW IF NOT EXISTS brt_information_schema_views AS"
    " SELECT 'dbo' AS TABLE_CATALOG, 'dbo' AS TABLE_SCHEMA, m.name COLLATE NOCASE AS TABLE_NAME,"
    " v.definition AS VIEW_DEFINITION, 'NONE' AS CHECK_OPTION, 'NO' AS IS_UPDATABLE"
    " FROM main.sqlite_master m LEFT JOIN main.brt_views v ON v.name = m.name WHERE m.type = 'view';"
    "CREATE TEMP TABLE IF NOT EXISTS brt_routines (name TEXT NOT NULL COLLATE NOCASE, type TEXT NOT NULL);"
    "CREATE TEMP VIEW IF NOT EXISTS brt_information_schema_routines AS"
    " SELECT 'dbo' AS SPECIFIC_CATALOG, 'dbo' AS SPECIFIC_SCHEMA, name AS SPECIFIC_NAME, 'dbo' AS ROUTINE_CATALOG,"
    " 'dbo' AS ROUTINE_SCHEMA, name COLLATE NOCASE AS ROUTINE_NAME, type COLLATE NOCASE AS ROUTINE_TYPE FROM temp.brt_routines;"
    "CREATE TEMP VIEW IF NOT EXISTS brt_information_schema_columns AS"
    " SELECT 'dbo' AS TABLE_CATALOG, 'dbo' AS TABLE_SCHEMA, m.name COLLATE NOCASE AS TABLE_NAME,"
    " p.name COLLATE NOCASE AS COLUMN_NAME, p.cid + 1 AS ORDINAL_POSITION, p.dflt_value AS COLUMN_DEFAULT,"
    " CASE WHEN p.\"notnull\" OR (p.pk > 0 AND lower(p.type) = 'integer') THEN 'NO' ELSE 'YES' END AS IS_NULLABLE,"
    " (SELECT CASE WHEN b = 'integer' THEN 'int' WHEN instr(b, ' ') > 0 THEN substr(b, 1, instr(b, ' ') - 1) ELSE b END FROM"
    "   (SELECT lower(trim(CASE WHEN instr(p.type, '(') > 0 THEN substr(p.type, 1, instr(p.type, '(') - 1)"
    "    ELSE p.type END)) AS b)) COLLATE NOCASE AS DATA_TYPE,"
    " CASE WHEN instr(lower(p.type), 'char') = 0 AND instr(lower(p.type), 'text') = 0 THEN NULL"
    "   WHEN instr(p.type, '(') = 0 THEN (CASE WHEN instr(lower(p.type), 'text') > 0 THEN 2147483647 ELSE 1 END)"
    "   ELSE CAST(substr(p.type, instr(p.type, '(') + 1) AS INTEGER) END AS CHARACTER_MAXIMUM_LENGTH"
    " FROM main.sqlite_master m JOIN pragma_table_info(m.name, 'main') p"
    " WHERE m.type IN ('table','view') AND substr(m.name, 1, 7) <> 'sqlite_'"
    " AND m.name NOT IN ('brt_sessions','brt_constraints','brt_views')");

// Constraint names of TEMP tables are kept with them, in the session; a
// constraint of a table that is gone is forgotten.
const QString kTempBookkeeping = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS brt_constraints (table_name TEXT NOT NULL COLLATE NOCASE,"
    " constraint_name TEXT NOT NULL COLLATE NOCASE, kind TEXT NOT NULL, columns TEXT,"
    " PRIMARY KEY (table_name, constraint_name));"
    "CREATE TEMP VIEW IF NOT EXISTS brt_all_constraints AS"
    " SELECT table_name, constraint_name, kind, columns FROM main.brt_constraints"
    " UNION ALL SELECT table_name, constraint_name, kind, columns FROM temp.brt_constraints;");
// (The names compare as the bookkeeping's columns do, without case; the
// catalogue is read once for each, not once a row.)
const QString kForgetDropped = QStringLiteral(
    "DELETE FROM main.brt_constraints WHERE table_name NOT IN (SELECT name FROM main.sqlite_master WHERE type = 'table');"
    "DELETE FROM temp.brt_constraints WHERE table_name NOT IN (SELECT name FROM temp.sqlite_master WHERE type = 'table');"
    "DELETE FROM main.brt_views WHERE name NOT IN (SELECT name FROM main.sqlite_master WHERE type = 'view');");

// Decides the conditions of IF and WHILE. NULL is false, a number is true when it is not zero, and
// text is read as a number first: "0.0" is false and "2" is true.
bool truthy(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        // Text that is not a number is true unless it is empty, so "abc" is true.
        return ok ? d != 0.0 : !v.toString().isEmpty();
    }
    // Tested as a double because a conversion to a whole number would turn 0.4 into 0 and make the
    // condition false.
    case QMetaType::Double: return v.toDouble() != 0.0;
    default: return v.toLongLong() != 0;
    }
}

QString unq(const QString& s) { return SqliteCatalogue::plainName(s); }

// The engine's value of a QVariant: a whole number, a double, bytes, or else
// its text; `type`, when asked, the type the server gives such a value.
brt::sql::Value engineValue(const QVariant& v, brt::sql::SqlType* type = nullptr) {
    using brt::sql::SqlType;
    using brt::sql::TypeName;
    using brt::sql::Value;
    // For a null, `type` is left as the caller set it, since a null has no type of its own to
    // report.
    if (!v.isValid() || v.isNull()) return Value::null();
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Booleans and all the integer widths are treated alike: true becomes the BigInt 1.
        if (type) *type = SqlType::of(TypeName::BigInt);
        return Value::integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        if (type) *type = SqlType::of(TypeName::Float);
        return Value::real(v.toDouble());
    case QMetaType::QByteArray:
        if (type) *type = SqlType::of(TypeName::VarBinary, -1);
        return Value::blob(v.toByteArray());
    default: {
        Value t = Value::text(v.toString());
        // The width is the text's own length but at least 1, so "abc" is NVarChar(3) and an empty
        // text is NVarChar(1).
        if (type) *type = SqlType::of(TypeName::NVarChar, std::max(1, int(t.s.size())));
        return t;
    }
    }
}

// Holds the session's state between batches (identity, transaction level, savepoints, DATEFIRST,
// IDENTITY_INSERT) and the statements prepared on the handle. Anything that keeps a pointer into
// the handle or back to this object has to be let go in close().
class TranslatingConnection final : public SessionConnection {
public:
    // The base class takes the session first, so the members are built from session_; the
    // parameter `s` has been moved from by then.
    TranslatingConnection(ConnectParams p, std::unique_ptr<NativeSession> s)
        : SessionConnection(std::move(p), std::move(s)), catalogue_(*session_), schema_(*session_) {}
    // An exception that left a destructor would end the program, so whatever close() throws is
    // swallowed. The call belongs here because the base destructor runs too late to reach this
    // class's close() and members.
    ~TranslatingConnection() override {
        try {
            close();
        } catch (...) {
        }
    }

    // Starts a new session from a clean state, whatever this object was used for before. The steps
    // after the native open depend on their order: tables first, then the session row, the views
    // that read the tables, the clean-up of stale names, and last the functions and the list of
    // routines. A failure in any of them closes the native session again.
    void open() override {
        close();
        schema_.reset();
        identityInsert_.clear();
        identity_ = QVariant();
        tranCount_ = 0;
        savepoints_.clear();
        dateFirst_ = 7;
        session_->open(params_);
        try {
            runEach(kSetUp);
            session_->run(QStringLiteral("INSERT INTO main.brt_sessions (pid, opened) VALUES (:pid, :opened)"),
                          {{QStringLiteral("pid"), qlonglong(QCoreApplication::applicationPid())},
                           {QStringLiteral("opened"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))}});
            // Read straight after the INSERT on the same connection, so it is the row just added.
            // The session number is that row's id above kFirstSpid: row 3 gives kFirstSpid + 3.
            const ResultSet id = session_->run(QStringLiteral("SELECT last_insert_rowid()"));
            rowId_ = id.value(0, 0).toLongLong();
            spid_ = QString::number(kFirstSpid + rowId_);
            // The handle may have served another connection before, whose TEMP table would still
            // be there. It is emptied so that brt_session holds one row, this session's.
            runEach(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS brt_session (spid INTEGER);"
                                              "DELETE FROM temp.brt_session;"));
            session_->run(QStringLiteral("INSERT INTO temp.brt_session (spid) VALUES (:s)"),
                          {{QStringLiteral("s"), kFirstSpid + rowId_}});
            runEach(kViews);
            // Has to come before kForgetDropped, which deletes from temp.brt_constraints, and
            // after kSetUp, whose main.brt_constraints the combined view reads.
            runEach(kTempBookkeeping);
            runEach(kForgetDropped);
            // With the count at zero the next call registers the whole list again on the handle
            // just opened.
            registeredScalars_ = 0;
            registerScalarFunctions();
            // A count the registry cannot have, so listRoutines() fills the table even when the
            // earlier count was the same.
            routines_ = ~size_t(0);
            listRoutines();
        } catch (const DbError& e) {
            // open_ is still false here and close() would return early, so the native session is
            // closed directly. The caller gets the same message as a Connect error, whichever
            // set-up statement failed.
            session_->close();
            throw DbError(DbError::Kind::Connect, e.message());
        }
        // Set last, so that a connection whose set-up failed does not count as open.
        open_ = true;
    }

    void close() override {
        // Writers belong to their callers and may outlive the connection. drop() finalizes their
        // statements while the handle is still there and cuts the link back; it does not touch
        // writers_, so the loop can go on over the set.
        for (Writer* w : writers_) w->drop();
        writers_.clear();
        // Makes a second close(), or one before any open(), do nothing further. open() and the
        // destructor both rely on that.
        if (!open_) return;
        open_ = false;
        try {
            if (inTransaction()) session_->rollback();
            session_->run(QStringLiteral("DELETE FROM main.brt_sessions WHERE spid = :id"), {{QStringLiteral("id"), rowId_}});
        } catch (const DbError&) {
            // The session row is only bookkeeping; a closing connection
            // must not fail on it.
        }
        inTx_ = false;
        // Prepared statements and registered functions both belong to the handle, so they go
        // before session_->close() gives it up.
        dropBoundStatements();
        schema_.reset();
        unregisterScalarFunctions();
        session_->close();
    }

    // Brings the schema and the list of routines up to date before translating, because the
    // translator reads the schema and the batch may query the routines. A translation error leaves
    // as a DbError: Unsupported stays Unsupported, any other kind becomes Sql. Nothing of the
    // batch has run at that point.
    ResultSet execute(const QString& sql, const Params& params) override {
        requireOpen();
        brt::sql::ProgramPtr program;
        try {
            schema_.refresh();
            listRoutines();
            program = brt::sql::translate(sql, &schema_);
        } catch (const brt::sql::TranslateError& e) {
            throw DbError(e.kind() == brt::sql::TranslateError::Kind::Unsupported ? DbError::Kind::Unsupported : DbError::Kind::Sql,
                          e.message());
        }
        return run(*program, params);
    }

    // Refreshes once and then collects the shapes, so those of all the tables asked for come from
    // the same state of the schema. The snapshot is an object of its own, which the caller can
    // keep while schema_ moves on.
    std::shared_ptr<brt::sql::Schema> tableShapes(const QStringList& tables) override {
        requireOpen();
        schema_.refresh();
        auto shapes = std::make_shared<ShapeSnapshot>();
        for (const QString& t : tables) shapes->add(t, schema_.table(t));
        return shapes;
    }

    // Runs a program translated earlier and saves the translation. The program was made for a
    // certain state of the schema, so it is checked against the present one first. When it no
    // longer fits, or there is none, the batch is translated again from `sql`.
    ResultSet executeTranslated(const QString& sql, const brt::sql::ProgramPtr& program) override {
        requireOpen();
        if (!program) return execute(sql, {});
        schema_.refresh();
        listRoutines();
        if (!brt::sql::stillValid(*program, &schema_)) return execute(sql, {});
        return run(*program, {});
    }

    // Runs a translated batch and returns its last result set that has columns. The parameters are
    // copied, since steps assign variables in them and the caller's own set must stay as it was.
    ResultSet run(const brt::sql::Program& program, const Params& params) {
        ResultSet last;
        bool haveResult = false;
        // The batch's variables are parameters beside the caller's; so are
        // the session's last identity value and the batch's own.
        Params values = params;
        values.insert(QStringLiteral("brt_identity"), identity_);
        // Starts as NULL for each batch, while brt_identity carries on from earlier ones.
        // noteIdentity() sets both once a step has written a row with an identity.
        values.insert(QStringLiteral("brt_scope_identity"), QVariant());
        values.insert(QStringLiteral("brt_trancount"), tranCount_);
        values.insert(QStringLiteral("brt_datefirst"), dateFirst_);
        // The level before the batch tells whether the batch left a transaction open. From 0, a
        // BEGIN without its COMMIT gives 1 > 0 and a failure rolls back; a batch that fails inside
        // the caller's transaction without a BEGIN of its own has 1 > 1, and the caller decides.
        const int openedAt = tranCount_;
        try {
            runSteps(program, program.steps, values, last, haveResult);
        } catch (...) {
            // A transaction the batch began and did not end goes with it:
            // a failed batch keeps nothing of its own.
            if (tranCount_ > openedAt) {
                // An error in the rollback is dropped so that the one that stopped the batch is
                // the one rethrown.
                try {
                    session_->rollback();
                } catch (...) {
                }
                tranCount_ = 0;
                savepoints_.clear();
            }
            cleanUp(program);
            throw;
        }
        // A program with clean-up statements has done more than make indexes, so the question is
        // asked just for those without.
        if (program.cleanup.isEmpty()) {
            if (const int made = indexesOnly(program)) schema_.indexesMade(made);
            return last;
        }
        cleanUp(program);
        return last;
    }

    // The engine's own messages (a database locked past the time-out) in
    // the server's words here too.
    // The caller's transaction is the first of @@TRANCOUNT; its commit or
    // rollback ends every level.
    void beginTransaction() override {
        inServerWords([&] { SessionConnection::beginTransaction(); });
        // Counted after the begin has succeeded; when it throws, the level stays as it was.
        tranCount_ = 1;
        savepoints_.clear();
    }
    void commit() override {
        inServerWords([&] { SessionConnection::commit(); });
        // Also set after the fact: a commit refused because the database is locked leaves the
        // transaction and its level standing, and the caller can commit again or roll back.
        tranCount_ = 0;
        savepoints_.clear();
    }
    void rollback() override {
        // Here the level is cleared first, unlike in commit(), so it is zero even when the
        // rollback itself throws.
        tranCount_ = 0;
        savepoints_.clear();
        SessionConnection::rollback();
    }

    template <class F>
    void inServerWords(F&& f) {
        try {
            f();
        } catch (const DbError& e) {
            // Errors of other kinds, such as a lost connection, keep their kind and text; callers
            // such as runSql() make the same distinction.
            if (e.kind() != DbError::Kind::Sql) throw;
            throw DbError(DbError::Kind::Sql, sqlServerMessage(*session_, e.message(), QString()));
        }
    }

    bool inTransaction() const override {
        if (!open_) return false;
        // Asking SQLite also covers a transaction begun by a batch, or one SQLite ended itself
        // after an error, neither of which passes through inTx_. The flag serves transports that
        // give no handle.
        if (sqlite3* h = session_->sqliteHandle()) return sqlite3_get_autocommit(h) == 0;
        return inTx_;
    }

    QString sessionId() override {
        requireOpen();
        return spid_;
    }

    Catalogue& catalogue() override { return catalogue_; }

    // The INSERT of a row writer, prepared once on the handle: each row's
    // values converted to their columns' types here, as the literals of a
    // bound template are, and bound.
    class Writer final : public RowWriter {
    public:
        // Takes over the prepared statement. The caller adds the writer to writers_, so that
        // close() can find it.
        Writer(TranslatingConnection& c, sqlite3_stmt* st, std::vector<brt::sql::SqlType> types, QString sql, bool identity)
            : c_(&c), st_(st), types_(std::move(types)), sql_(std::move(sql)), identity_(identity) {}
        // After drop() both pointers are null: the connection, which may be gone, is not touched,
        // and finalizing a null statement does nothing.
        ~Writer() override {
            if (c_) c_->writers_.erase(this);
            sqlite3_finalize(st_);
        }
        void write(const std::vector<QVariant>& values) override {
            // A writer that outlived its connection reports an error instead of using a finalized
            // statement.
            if (!c_ || !st_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("The connection is not open."));
            c_->writeRow(*this, values);
        }
        // The connection closes: the statement goes with it.
        void drop() {
            sqlite3_finalize(st_);
            st_ = nullptr;
            c_ = nullptr;
        }

    private:
        friend class TranslatingConnection;
        // The connection that made the writer; null once that connection has closed.
        TranslatingConnection* c_;
        sqlite3_stmt* st_;
        std::vector<brt::sql::SqlType> types_;  // of each column written
        // Kept for error messages: sqlServerMessage() is given the statement that failed.
        QString sql_;
        // Whether the table has an identity column, in which case a written row updates the
        // session's identity.
        bool identity_;
    };

    std::unique_ptr<RowWriter> rowWriter(const QString& table, const QStringList& columns) override {
        requireOpen();
        sqlite3* h = session_->sqliteHandle();
        if (!h) return Connection::rowWriter(table, columns);
        schema_.refresh();
        // The name is looked up in the refreshed schema, so a table made by an earlier batch is
        // found and one that was dropped is not.
        const brt::sql::TableShapePtr shape = schema_.table(unq(table));
        // A table not there, a view, an identity counted by a step other
        // than 1 or given a value of its own go the general way (and there
        // meet the server's errors).
        if (!shape || shape->view || (shape->increment != 1 && shape->identityColumn())) return Connection::rowWriter(table, columns);
        QStringList names, params;
        std::vector<brt::sql::SqlType> types;
        for (int i = 0; i < columns.size(); ++i) {
            // The types are collected in the order of `columns`, and the caller's values have to
            // come in that same order. An unknown column is refused here, before anything is
            // prepared.
            const brt::sql::ColumnShape* c = shape->find(unq(columns.at(i)));
            if (!c) throw DbError(QStringLiteral("Invalid column name '%1'.").arg(unq(columns.at(i))));
            if (c->identity) return Connection::rowWriter(table, columns);
            names << quoteIdentifier(c->name);
            // SQLite numbers parameters from 1: columns a and b give (a, b) VALUES (?1, ?2), and
            // writeRow() binds values[0] to ?1.
            params << QStringLiteral("?%1").arg(i + 1);
            types.push_back(c->type);
        }
        // One arg() call with all four texts replaces them in a single pass, so a name that
        // contains "%1" is not taken for a placeholder. A temporary table is named with its schema
        // because a table of the same name may stand in main.
        const QString sql = QStringLiteral("INSERT INTO %1%2 (%3) VALUES (%4)")
                                .arg(shape->temp ? QStringLiteral("temp.") : QString(), quoteIdentifier(shape->name), names.join(QLatin1String(", ")),
                                     params.join(QLatin1String(", ")));
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        // The persistent flag tells SQLite that the statement will be kept for a long time, as it
        // is for the life of the writer.
        if (sqlite3_prepare_v3(h, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(h));
            sqlite3_finalize(st);
            throw DbError(DbError::Kind::Sql, sqlServerMessage(*session_, why, sql));
        }
        auto w = std::make_unique<Writer>(*this, st, std::move(types), sql, shape->identityColumn() != nullptr);
        // From here close() can reach the writer; its destructor takes it out of the set again.
        writers_.insert(w.get());
        return w;
    }

private:
    // How many indexes the program makes, when that is all it does (0
    // otherwise).
    // Every batch asks it: a statement that does not begin with CREATE is
    // told apart before the pattern is tried.
    static int indexesOnly(const brt::sql::Program& program) {
        static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s"),
                                               QRegularExpression::CaseInsensitiveOption);
        // Two CREATE INDEX steps give 2. Any other step among them gives 0, and so does a program
        // without steps.
        int made = 0;
        for (const brt::sql::Step& s : program.steps) {
            if (s.kind != brt::sql::Step::Kind::Sql) return 0;
            const QStringView text = QStringView(s.sql).trimmed();
            if (!text.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) || !create.match(text).hasMatch()) return 0;
            ++made;
        }
        return made;
    }

    // The engine's own bookkeeping statements, one at a time: not every
    // SQLite driver takes several in one call.
    void runEach(const QString& statements) {
        // A plain cut at each semicolon: a statement with one inside a literal or a trigger body
        // would be torn apart, so this is for the constants above. The first error ends the loop
        // and passes to the caller.
        for (const QString& st : statements.split(QLatin1Char(';')))
            if (!st.trimmed().isEmpty()) session_->run(st, {});
    }

    // The way most statements of a batch reach SQLite. Two failures are mended here: a column
    // SQLite will not add in place is added by a rebuild, and a function the handle does not know
    // yet is registered and the statement run again. What remains is reported in the server's
    // words.
    ResultSet runSql(const QString& sql, const Params& params) {
        try {
            return session_->run(sql, params);
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Sql) throw;
            // The rebuild has done the statement's work, and an ALTER TABLE returns no rows, so
            // the result is empty. The retry below cannot go on for ever:
            // registerScalarFunctions() returns true just when the registry's count has changed
            // since the last call.
            if (addColumnByRebuild(sql, e.message())) return {};
            // A function registered after this connection opened.
            if (e.message().startsWith(QLatin1String("no such function: ")) && registerScalarFunctions())
                return runSql(sql, params);
            throw DbError(DbError::Kind::Sql, sqlServerMessage(*session_, e.message(), sql));
        }
    }

    // SQLite adds a column in place only with a constant default and, for
    // NOT NULL, a default; the server also takes a computed default, and a
    // NOT NULL column on an empty table. Those go through a rebuild.
    bool addColumnByRebuild(const QString& sql, const QString& sqliteMessage) {
        // SQLite gives no separate code for these two refusals, so they are told by the start of
        // their messages. For any other error the method returns false and runSql() reports it.
        if (!sqliteMessage.startsWith(QLatin1String("Cannot add a column with non-constant default")) &&
            !sqliteMessage.startsWith(QLatin1String("Cannot add a NOT NULL column with default value NULL")))
            return false;
        // The table name is matched as briefly as possible, up to the first ADD COLUMN, and the
        // rest is the column's definition. The dot matches line ends too, because a definition may
        // run over several lines.
        static const QRegularExpression re(
            QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(.+?)\\s+ADD\\s+COLUMN\\s+(.+)$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const auto m = re.match(sql);
        if (!m.hasMatch()) return false;
        const TableDefinition def = definitionOf(m.captured(1));
        QStringList items = def.items;
        // Column definitions come before the table constraints.
        int at = 0;
        while (at < items.size() && !itemColumnName(items.at(at)).isEmpty()) ++at;
        const QString column = itemColumnName(m.captured(2));
        // With the items a INT, b INT, PRIMARY KEY (a) the loop stops at 2 and the new column goes
        // between b and the key. Without table constraints it goes at the end.
        items.insert(at, m.captured(2).trimmed());
        try {
            // The rebuild copies the rows into the new definition, so a computed default is
            // evaluated for them there. On an empty table no row can break NOT NULL, which is how
            // such a column gets in.
            atomically([&] { rebuild(def, items, QString()); });
        } catch (const DbError& e) {
            // rebuild() has already put SQLite's message into the server's words, so the server's
            // text is what is tested for. A null in the copy means that the table has rows and the
            // new column has no value for them.
            if (e.message().startsWith(QLatin1String("Cannot insert the value NULL")))
                throw DbError(QStringLiteral(
                    "ALTER TABLE only allows columns to be added that can contain nulls, or have a DEFAULT definition "
                    "specified, or the column being added is an identity or timestamp column, or alternatively if none of "
                    "the previous conditions are satisfied the table must be empty to allow addition of this column. "
                    "Column '%1' cannot be added to non-empty table '%2' because it does not satisfy these conditions.")
                                  .arg(column, def.name));
            throw;
        }
        return true;
    }

    void keep(ResultSet&& rs, ResultSet& last, bool& haveResult) {
        // Statements without columns, such as an INSERT, do not push out an earlier result; a
        // SELECT that returned no rows still has columns and does.
        if (rs.columnCount() > 0) {
            last = std::move(rs);
            haveResult = true;
        }
    }

    // What a batch leaves for its end: its table variables go.
    void cleanUp(const Program& p) {
        for (const QString& sql : p.cleanup) {
            // The try stands inside the loop so that one statement that fails does not keep the
            // rest from running.
            try {
                session_->run(sql);
            } catch (const DbError&) {
                // A failed batch may have rolled back what it made.
            }
        }
    }

    // How a run of steps ended: at its end, or at a BREAK or CONTINUE of
    // the WHILE around it.
    enum class Flow { Next, Break, Continue };

    // Runs a list of steps in order, grouping those that came from one source statement. A BREAK
    // or CONTINUE ends the list at once and is handed up to the WHILE that contains it.
    Flow runSteps(const Program& p, const std::vector<Step>& steps, Params& params, ResultSet& last, bool& haveResult) {
        for (size_t i = 0; i < steps.size();) {
            // The steps of one server statement (a MERGE, an ALTER TABLE
            // with several columns) succeed or fail together, as that
            // statement does on the server.
            size_t end = i + 1;
            const Step& s = steps[i];
            // Steps with the same position and length in the source belong together. For (0, 20),
            // (0, 20), (25, 10) the first two run as one group and the third alone; a step without
            // a source length is not grouped.
            if (s.srcLen > 0)
                while (end < steps.size() && steps[end].srcPos == s.srcPos && steps[end].srcLen == s.srcLen) ++end;
            if (end - i == 1) {
                const Flow f = runStep(p, s, params, last, haveResult);
                if (f != Flow::Next) return f;
            } else {
                // When one step of the group throws, the savepoint takes back what the earlier
                // ones wrote.
                atomically([&] {
                    for (size_t k = i; k < end; ++k) runStep(p, steps[k], params, last, haveResult);
                });
            }
            i = end;
        }
        // Reached when the list is done, and at once for an empty list, such as a missing ELSE.
        return Flow::Next;
    }

    Flow runStep(const Program& p, const Step& step, Params& params, ResultSet& last, bool& haveResult) {
        // Checked before the statement runs, so a refused value leaves nothing behind.
        if (!step.identityTable.isEmpty()) checkIdentityInsert(step.identityTable);
        const Flow f = runStepItself(p, step, params, last, haveResult);
        // A procedure may run batches of its own on this connection and change identity_, so the
        // batch takes over the session's value after it. brt_scope_identity is left alone, because
        // those rows were not written by this batch itself.
        if (step.identityValue) noteIdentity(step, params);
        else if (step.kind == Step::Kind::Exec) params.insert(QStringLiteral("brt_identity"), identity_);
        return f;
    }

    // After a statement that wrote rows of a table with an identity column:
    // the last row's identity is the session's and the batch's. A statement
    // that wrote no row leaves both as they were.
    void noteIdentity(const Step& step, Params& params) {
        QVariant id;
        if (sqlite3* h = session_->sqliteHandle()) {
            // Without this test a statement that wrote nothing would pick up the row id of some
            // earlier insert, since SQLite keeps the last one for the whole connection.
            if (sqlite3_changes64(h) == 0) return;
            id = qlonglong(sqlite3_last_insert_rowid(h));
        } else {
            // A cheap way out that saves the query below; for Bound steps the query is what
            // decides.
            if (step.kind != Step::Kind::Bound && session_->changes() == 0) return;
            // A SELECT does not change either number, so both still describe the statement before
            // it.
            const ResultSet rs = session_->run(QStringLiteral("SELECT changes(), last_insert_rowid()"));
            if (rs.rowCount() == 0 || rs.value(0, 0).toLongLong() == 0) return;
            id = rs.value(0, 1);
        }
        identity_ = id;
        params.insert(QStringLiteral("brt_identity"), id);
        params.insert(QStringLiteral("brt_scope_identity"), id);
    }

    // Carries out one step by its kind. Break and Continue come from the steps of that name or out
    // of a branch of an IF; everything else ends in Next or throws.
    Flow runStepItself(const Program& p, const Step& step, Params& params, ResultSet& last, bool& haveResult) {
        switch (step.kind) {
        case Step::Kind::While:
            for (;;) {
                // The condition is evaluated anew on each turn with the same `params` the body
                // changes, so a variable assigned in the body can end the loop.
                const ResultSet c = runSql(step.condition, params);
                // A condition without a row counts as false, as NULL does.
                if (!(c.rowCount() > 0 && c.columnCount() > 0 && truthy(c.value(0, 0)))) break;
                // A CONTINUE needs no case of its own: the body has ended early and the next turn
                // tests the condition again.
                if (runSteps(p, step.thenSteps, params, last, haveResult) == Flow::Break) break;
            }
            break;
        case Step::Kind::Break: return Flow::Break;
        case Step::Kind::Continue: return Flow::Continue;
        case Step::Kind::Transaction: transaction(step, params); break;
        case Step::Kind::SetOption: {
            const ResultSet v = runSql(step.sql, params);
            const QVariant n = v.rowCount() > 0 ? v.value(0, 0) : QVariant();
            // NULL, 0 and 8 are all refused before anything is stored, so the earlier setting
            // stays in force.
            if (n.isNull() || n.toLongLong() < 1 || n.toLongLong() > 7)
                throw DbError(QStringLiteral("The value %1 for SET DATEFIRST is out of range: it is 1 to 7.")
                                  .arg(n.isNull() ? QStringLiteral("NULL") : n.toString()));
            dateFirst_ = int(n.toLongLong());
            // The running batch sees the new value through its parameters, later batches through
            // dateFirst_.
            params.insert(QStringLiteral("brt_datefirst"), dateFirst_);
            break;
        }
        case Step::Kind::Sql:
            keep(runSql(step.sql, params), last, haveResult);
            // The names of a dropped table go at once. If the same batch creates the table again,
            // addPrimaryKey() would otherwise still find the old key recorded and refuse the new
            // one.
            if (step.sql.startsWith(QLatin1String("DROP "), Qt::CaseInsensitive)) runEach(kForgetDropped);
            break;
        case Step::Kind::Bound: runBound(p, step); break;
        case Step::Kind::Exec: keep(runExec(step, params), last, haveResult); break;
        case Step::Kind::If: {
            const ResultSet c = runSql(step.condition, params);
            const bool yes = c.rowCount() > 0 && c.columnCount() > 0 && truthy(c.value(0, 0));
            // The branch's flow is returned as it is, so a BREAK inside an IF reaches the WHILE
            // around it. When the condition gives no row, the ELSE steps run.
            return runSteps(p, yes ? step.thenSteps : step.elseSteps, params, last, haveResult);
        }
        case Step::Kind::AddPrimaryKey: addPrimaryKey(step); break;
        case Step::Kind::AddColumn:
            // A false return means that nothing was added and the trial was undone; the statement
            // then goes through runSql(), which may turn to a rebuild.
            if (!addColumnInPlace(step)) keep(runSql(step.sql, params), last, haveResult);
            break;
        case Step::Kind::AlterColumn: alterColumn(step); break;
        case Step::Kind::DropConstraint: dropConstraint(step); break;
        case Step::Kind::IdentityInsert: {
            // Compared in upper case, while identityInsertName_ keeps the spelling for the
            // message. ON for the table that already has it is accepted, and OFF for a table that
            // does not have it changes nothing.
            const QString t = unq(step.table).toUpper();
            if (step.name == QLatin1String("ON")) {
                if (!catalogue_.tableExists(step.table))
                    throw DbError(QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have permissions.")
                                      .arg(unq(step.table)));
                // One table of a session at a time, as on the server.
                if (!identityInsert_.isEmpty() && identityInsert_ != t)
                    throw DbError(QStringLiteral("IDENTITY_INSERT is already ON for table 'dbo.%1'. Cannot perform SET operation for table '%2'.")
                                      .arg(identityInsertName_, unq(step.table)));
                identityInsert_ = t;
                identityInsertName_ = unq(step.table);
            } else if (identityInsert_ == t) {
                identityInsert_.clear();
            }
            break;
        }
        case Step::Kind::CheckView: checkView(step); break;
        // The step carries its message with it, and the error arises when the batch gets there:
        // steps before it have run, and one in a branch not taken does no harm.
        case Step::Kind::Fail: throw DbError(step.name);
        case Step::Kind::Assign: {
            // An assignment without a query sets its variables to NULL.
            if (step.sql.isEmpty()) {
                for (const QString& v : step.columns) params.insert(v, QVariant());
                break;
            }
            const ResultSet rs = runSql(step.sql, params);
            const int r = rs.rowCount() - 1;
            // The last row wins: of three rows, row 2 counting from 0 gives the values. A query
            // without rows leaves the variables as they were.
            if (r >= 0)
                for (int c = 0; c < step.columns.size() && c < rs.columnCount(); ++c) params.insert(step.columns.at(c), rs.value(r, c));
            break;
        }
        }
        return Flow::Next;
    }

    // One row of a writer: each value converted to its column's type as the
    // server converts a value written to it (a number past an int column
    // refused, a decimal rounded to its scale, a date made its stored text,
    // a text kept for the column's width rule), then bound.
    void writeRow(Writer& w, const std::vector<QVariant>& values) {
        using brt::sql::SqlType;
        using brt::sql::Value;
        sqlite3_stmt* st = w.st_;
        sqlite3* h = session_->sqliteHandle();
        for (size_t i = 0; i < w.types_.size(); ++i) {
            SqlType from;
            // A row shorter than the column list is filled up with NULL, and values beyond the
            // list are not looked at. `from` receives the source type, which the choice of
            // conversion needs.
            Value x = engineValue(i < values.size() ? values[i] : QVariant(), &from);
            const brt::sql::Converted c = brt::sql::converted(std::move(x), from, brt::sql::conversionTo(from, w.types_[i], true));
            if (!c.ok()) {
                // The statement has not been stepped yet, so nothing of the row is written. The
                // writer stays usable, because the next row binds all its parameters again.
                sqlite3_reset(st);
                throw DbError(c.error);
            }
            if (bindValue(st, int(i) + 1, c.value) != SQLITE_OK) {
                sqlite3_reset(st);
                throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
            }
        }
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            // The message is copied before the reset, which is another call on the handle and may
            // replace it.
            const QString why = QString::fromUtf8(sqlite3_errmsg(h));
            sqlite3_reset(st);
            throw DbError(DbError::Kind::Sql, sqlServerMessage(*session_, why, w.sql_));
        }
        sqlite3_reset(st);
        // Updates the session's value alone: a row writer works outside a batch, so there is no
        // scope identity to set.
        if (w.identity_ && sqlite3_changes64(h) > 0) identity_ = qlonglong(sqlite3_last_insert_rowid(h));
    }

    // BEGIN, COMMIT, ROLLBACK and SAVE TRANSACTION of a batch: levels of one
    // transaction, counted as @@TRANCOUNT; only the outermost commits, a
    // rollback without a savepoint's name ends them all.
    void transaction(const Step& step, Params& params) {
        // For these steps `name` holds the verb and `table` the name of the transaction or
        // savepoint, which may be empty.
        const QString name = step.table;
        if (step.name == QLatin1String("BEGIN")) {
            // SQLite refuses a BEGIN inside a transaction, so one that is already open without
            // having been counted is joined instead. Inner levels exist just as a count.
            if (tranCount_ == 0 && !inTransaction()) session_->begin();
            if (tranCount_ == 0) outerName_ = name;
            ++tranCount_;
        } else if (step.name == QLatin1String("COMMIT")) {
            if (tranCount_ == 0) throw DbError(QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
            // BEGIN, BEGIN, COMMIT, COMMIT takes the level through 1, 2, 1, 0, and the last COMMIT
            // alone reaches the database.
            if (--tranCount_ == 0) {
                savepoints_.clear();
                session_->commit();
            }
        } else if (step.name == QLatin1String("SAVE")) {
            if (tranCount_ == 0) throw DbError(QStringLiteral("Cannot issue SAVE TRANSACTION when there is no active transaction."));
            // The prefix keeps a batch's savepoint names apart from brt_ddl and brt_add, which
            // this class uses itself.
            runSql(QStringLiteral("SAVEPOINT ") + quoteIdentifier(QStringLiteral("brt_save_") + name), {});
            savepoints_ << name.toUpper();
        } else {
            if (tranCount_ == 0) throw DbError(QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
            // A savepoint's name is looked for first, so it wins over a transaction of the same
            // name. The level does not change, and the savepoint can be rolled back to again.
            if (!name.isEmpty() && savepoints_.contains(name.toUpper())) {
                // Back to the savepoint; the transaction goes on.
                runSql(QStringLiteral("ROLLBACK TO ") + quoteIdentifier(QStringLiteral("brt_save_") + name), {});
            } else {
                // Of the transaction names just the outermost BEGIN's is kept, so the name of an
                // inner one is refused here. The test comes before anything is undone.
                if (!name.isEmpty() && name.compare(outerName_, Qt::CaseInsensitive) != 0)
                    throw DbError(QStringLiteral("Cannot roll back %1. No transaction or savepoint of that name was found.").arg(name));
                tranCount_ = 0;
                savepoints_.clear();
                session_->rollback();
            }
        }
        // All the branches end here, so @@TRANCOUNT is right for the next step of the same batch.
        params.insert(QStringLiteral("brt_trancount"), tranCount_);
    }

    // An explicit value for an identity column needs IDENTITY_INSERT on.
    void checkIdentityInsert(const QString& table) {
        // identityInsert_ is kept in upper case and is empty while no table has the option on.
        if (identityInsert_ == unq(table).toUpper()) return;
        throw DbError(QStringLiteral("Cannot insert explicit value for identity column in table '%1' when IDENTITY_INSERT is set to OFF.")
                          .arg(unq(table)));
    }

    // A view is checked as the server checks it when it is made: every
    // table and column it reads must be there. Its text is kept for
    // INFORMATION_SCHEMA.VIEWS.
    void checkView(const Step& step) {
        try {
            // SQLite accepts a view over missing tables and resolves its names when it is read.
            // Selecting from it with LIMIT 0 forces that without fetching a row.
            session_->run(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdentifier(unq(step.table))));
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Sql) throw;
            throw DbError(DbError::Kind::Sql, sqlServerMessage(*session_, e.message(), QString()));
        }
        // OR REPLACE lets the text of a view made anew under the same name take the place of the
        // old one.
        runSql(QStringLiteral("INSERT OR REPLACE INTO main.brt_views (name, definition) VALUES (:n, :d)"),
               {{QStringLiteral("n"), unq(step.table)}, {QStringLiteral("d"), step.definition}});
    }

    // The procedures and functions of the registry, for
    // INFORMATION_SCHEMA.ROUTINES, listed again when the registry grows.
    void listRoutines() {
        const ProcedureRegistry& r = ProcedureRegistry::instance();
        const QStringList procs = r.procedureNames(), fns = r.functionNames();
        // The two counts together stand for the state of the registry. This runs before each
        // batch, so the usual case has to end here, without a write to the temporary table.
        const size_t n = size_t(procs.size() + fns.size());
        if (n == routines_) return;
        routines_ = n;
        session_->run(QStringLiteral("DELETE FROM temp.brt_routines"));
        for (const QString& p : procs)
            session_->run(QStringLiteral("INSERT INTO temp.brt_routines (name, type) VALUES (:n, 'PROCEDURE')"), {{QStringLiteral("n"), p}});
        for (const QString& f : fns)
            session_->run(QStringLiteral("INSERT INTO temp.brt_routines (name, type) VALUES (:n, 'FUNCTION')"), {{QStringLiteral("n"), f}});
    }

    // ---- statements of one shape, their literals bound ----

    // A template's statement, prepared once for its text: templates of
    // literals of other kinds (converted apart) often give the same text.
    struct BoundStatement {
        brt::sql::BoundTemplatePtr keep;  // the template stays while its statement does
        sqlite3_stmt* stmt = nullptr;     // owned by prepared_
    };

    // Finalizes through prepared_, where each statement stands once. Several entries of bound_ may
    // share a statement, and going through them would finalize it more than once.
    void dropBoundStatements() {
        for (sqlite3_stmt* st : std::as_const(prepared_)) sqlite3_finalize(st);
        prepared_.clear();
        bound_.clear();
    }

    // Looks for the statement first by the template's address and then by its text, and prepares
    // it when both fail. The address is a sound key because the entry holds the template and so
    // keeps its memory from being used for another. The pointer returned holds until the next
    // dropBoundStatements().
    sqlite3_stmt* boundStatement(sqlite3* h, const brt::sql::BoundTemplatePtr& tpl) {
        auto it = bound_.find(tpl.get());
        if (it != bound_.end()) return it->second.stmt;
        // The limit here is 4 * 512 = 2048 templates, against 512 statements, as several templates
        // can share one. A full cache is emptied whole; this happens before the lookup by text, so
        // no finalized statement is picked up.
        if (bound_.size() >= size_t(4 * kBoundStatements)) dropBoundStatements();
        const QByteArray sql = tpl->prepared.isEmpty() ? tpl->sql.toUtf8() : tpl->prepared;
        sqlite3_stmt* st = prepared_.value(sql);
        if (!st) {
            // Nothing has been found at this point, so emptying the cache cannot take away a
            // statement about to be returned.
            if (prepared_.size() >= kBoundStatements) dropBoundStatements();
            if (sqlite3_prepare_v3(h, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
                const QString why = QString::fromUtf8(sqlite3_errmsg(h));
                sqlite3_finalize(st);
                throw DbError(DbError::Kind::Sql, sqlServerMessage(*session_, why, tpl->sql));
            }
            // Stored after a successful prepare, so a text that failed is tried anew the next
            // time.
            prepared_.insert(sql, st);
        }
        bound_.emplace(tpl.get(), BoundStatement{tpl, st});
        return st;
    }

    // Binds one literal without going through a QVariant where it can.
    static bool bindDirect(sqlite3_stmt* st, int i, const Program& p, const brt::sql::BoundLiteral& lit,
                           const brt::sql::BoundTemplate::Conversion& conv) {
        // False means that the literal has no direct form or did not bind; runBound() then
        // converts it the general way, which also yields the error message.
        const std::optional<brt::sql::DirectValue> v = brt::sql::directValue(p, lit, conv);
        if (!v) return false;
        using K = brt::sql::DirectValue::Kind;
        switch (v->kind) {
        // The length is in bytes, two for each UTF-16 unit: 5 units make 10. SQLITE_STATIC means
        // SQLite makes no copy, so the text has to stay in place until the step is done.
        case K::Text: return sqlite3_bind_text16(st, i, v->text.utf16(), int(v->text.size() * 2), SQLITE_STATIC) == SQLITE_OK;
        case K::Int: return sqlite3_bind_int64(st, i, v->i) == SQLITE_OK;
        case K::Real: return sqlite3_bind_double(st, i, v->d) == SQLITE_OK;
        }
        return false;
    }

    // Binds a value made ahead (SQLITE_STATIC: the program outlives the step).
    static int bindAhead(sqlite3_stmt* st, int i, const brt::sql::AheadValue& v) {
        using K = brt::sql::AheadValue::Kind;
        switch (v.kind) {
        case K::Null: return sqlite3_bind_null(st, i);
        case K::Int: return sqlite3_bind_int64(st, i, v.i);
        case K::Real: return sqlite3_bind_double(st, i, v.d);
        case K::Blob: return sqlite3_bind_blob64(st, i, v.bytes.constData(), sqlite3_uint64(v.bytes.size()), SQLITE_STATIC);
        case K::Text: return sqlite3_bind_text64(st, i, v.bytes.constData(), sqlite3_uint64(v.bytes.size()), SQLITE_STATIC, SQLITE_UTF8);
        }
        return SQLITE_OK;
    }

    // Text and blobs are bound as SQLITE_TRANSIENT, so SQLite copies them: the UTF-8 text is a
    // local that ends with this call, and the callers' values are gone before the statement is
    // next used.
    static int bindValue(sqlite3_stmt* st, int i, const brt::sql::Value& v) {
        using K = brt::sql::Value::Kind;
        switch (v.kind) {
        case K::Null: return sqlite3_bind_null(st, i);
        case K::Int: return sqlite3_bind_int64(st, i, v.i);
        case K::Real: return sqlite3_bind_double(st, i, v.d);
        case K::Blob: return sqlite3_bind_blob64(st, i, v.b.constData(), sqlite3_uint64(v.b.size()), SQLITE_TRANSIENT);
        case K::Text: {
            const QByteArray t = v.s.toUtf8();
            return sqlite3_bind_text64(st, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
        return SQLITE_OK;
    }

    // Runs a statement whose literals were taken out of its text. Without a handle they become
    // named parameters; with one they are bound to the kept statement, either from values
    // converted ahead or by converting them now. No result is returned.
    void runBound(const Program& p, const Step& step) {
        const brt::sql::BoundTemplate& tpl = *step.bound;
        sqlite3* h = session_->sqliteHandle();
        if (!h) {
            // Another transport: the literals go in as named parameters.
            QString sql = tpl.sql;
            Params values;
            // Goes from the highest number down, because "?1" is also the beginning of "?12". With
            // 12 literals, ?12 has become :brt12 before ?1 is looked for.
            for (int k = step.count; k >= 1; --k) {
                const auto c = brt::sql::boundValue(p, p.literals[size_t(step.first + k - 1)], tpl.conversions[size_t(k - 1)]);
                if (!c.ok()) throw DbError(c.error);
                const QString name = QStringLiteral("brt%1").arg(k);
                sql.replace(QLatin1Char('?') + QString::number(k), QLatin1Char(':') + name);
                const auto& v = c.value;
                using K = brt::sql::Value::Kind;
                values.insert(name, v.kind == K::Null ? QVariant() : v.kind == K::Int ? QVariant(v.i) : v.kind == K::Real ? QVariant(v.d)
                                  : v.kind == K::Blob ? QVariant(v.b) : QVariant(v.s));
            }
            runSql(sql, values);
            return;
        }
        sqlite3_stmt* st = boundStatement(h, step.bound);
        // When the program has values converted ahead, they stand at the same places as its
        // literals: a step with first 6 and count 3 binds values 6, 7 and 8 to ?1, ?2 and ?3.
        if (!p.values.empty()) {
            for (int k = 0; k < step.count; ++k) {
                const brt::sql::AheadValue& v = p.values[size_t(step.first + k)];
                // A conversion that failed ahead of time is reported when its step is reached, so
                // the steps before it have run as they would on the server.
                if (!v.error.isEmpty()) {
                    sqlite3_reset(st);
                    throw DbError(v.error);
                }
                if (bindAhead(st, k + 1, v) != SQLITE_OK) {
                    sqlite3_reset(st);
                    throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
                }
            }
        }
        // The other way, for programs without values made ahead; the second condition keeps the
        // loop from running when they were bound above.
        for (int k = 0; k < step.count && p.values.empty(); ++k) {
            const brt::sql::BoundLiteral& lit = p.literals[size_t(step.first + k)];
            const auto& conv = tpl.conversions[size_t(k)];
            if (bindDirect(st, k + 1, p, lit, conv)) continue;
            const auto c = brt::sql::boundValue(p, lit, conv);
            if (!c.ok()) {
                sqlite3_reset(st);
                throw DbError(c.error);
            }
            if (bindValue(st, k + 1, c.value) != SQLITE_OK) {
                sqlite3_reset(st);
                throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
            }
        }
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            // The reset ends the statement and lets go of its locks, so that it can be used again.
            // Its old bindings may point into a program that is soon gone, so all parameters have
            // to be bound anew before the next step, as the loops above do.
            sqlite3_reset(st);
            return;
        }
        const QString why = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_reset(st);
        throw DbError(DbError::Kind::Sql, sqlServerMessage(*session_, why, tpl.sql));
    }

    ResultSet runExec(const Step& step, const Params& params) {
        const ProcedureFn* fn = ProcedureRegistry::instance().procedure(step.name);
        if (!fn)
            throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(unq(step.name)));
        ProcArgs args;
        if (!step.args.empty()) {
            QStringList exprs;
            // An argument without an expression is passed as NULL, which keeps the columns of the
            // SELECT in step with the arguments.
            for (const auto& a : step.args) exprs << (a.expression.trimmed().isEmpty() ? QStringLiteral("NULL") : a.expression);
            // One SELECT evaluates all the arguments: the expressions @a and @a + 1, with @a at 4,
            // come back as one row with 4 and 5.
            const ResultSet values = runSql(QStringLiteral("SELECT ") + exprs.join(QStringLiteral(", ")), params);
            for (size_t i = 0; i < step.args.size(); ++i)
                args.push_back({step.args[i].name, values.value(0, int(i)), step.args[i].output});
        }
        try {
            // The procedure gets this connection and may run batches on it, inside the same
            // session and transaction.
            return (*fn)(*this, args);
        } catch (const DbError&) {
            throw;
        } catch (const std::exception& e) {
            // Callers handle DbError, so other exceptions of a procedure are turned into one with
            // the same text.
            throw DbError(QString::fromUtf8(e.what()));
        }
    }

    // Turns a missing table into the server's error, so callers can use the definition without a
    // test.
    TableDefinition definitionOf(const QString& table) {
        auto def = loadTableDefinition(*session_, table);
        if (!def)
            throw DbError(QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have permissions.")
                              .arg(unq(table)));
        return *def;
    }

    // Writes to the bookkeeping of the table's own schema, main or temp. The columns are stored
    // joined by commas, and recording the same name for a table again replaces the earlier entry.
    void record(const TableDefinition& def, const QString& name, const QString& kind, const QStringList& columns) {
        const QString& table = def.name;
        runSql(QStringLiteral("INSERT OR REPLACE INTO %1.brt_constraints (table_name, constraint_name, kind, columns) "
                              "VALUES (:t, :n, :k, :c)").arg(def.schema),
               {{QStringLiteral("t"), table}, {QStringLiteral("n"), name}, {QStringLiteral("k"), kind},
                {QStringLiteral("c"), columns.join(QLatin1Char(','))}});
    }

    // Runs a change of the definition whole or not at all.
    template <class F>
    void atomically(F&& f) {
        // Calls may nest, for instance a group of steps around an ALTER COLUMN. All of them use
        // the same name, and SQLite takes RELEASE and ROLLBACK TO as meaning the latest savepoint
        // of that name.
        session_->run(QStringLiteral("SAVEPOINT brt_ddl"));
        try {
            f();
            session_->run(QStringLiteral("RELEASE brt_ddl"));
        } catch (...) {
            try {
                // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after
                // it takes it away. An error in either is dropped in favour of the one being
                // rethrown.
                session_->run(QStringLiteral("ROLLBACK TO brt_ddl"));
                session_->run(QStringLiteral("RELEASE brt_ddl"));
            } catch (...) {
            }
            throw;
        }
    }

    // Rebuilds the table and words its errors. `failureText`, when given, replaces the message for
    // duplicate rows, which is what a failed UNIQUE means while rows are copied under a new key.
    void rebuild(const TableDefinition& def, const QStringList& items, const QString& failureText) {
        try {
            rebuildTable(*session_, def, items);
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Sql) throw;
            if (!failureText.isEmpty() && e.message().startsWith(QLatin1String("UNIQUE constraint failed")))
                throw DbError(failureText);
            // The rebuild is made of several statements, so an UPDATE of the table stands in as
            // the statement the message is worded for.
            throw DbError(DbError::Kind::Sql,
                          sqlServerMessage(*session_, e.message(), QStringLiteral("UPDATE %1").arg(quoteIdentifier(def.name))));
        }
    }

    // SQLite tests a new column that has a CHECK rule by testing every rule
    // of every row of the table, a scan that costs seconds on a large table
    // for each column an upgrade adds. The rows already keep their rules,
    // and with a constant default the new column holds the same value in
    // every row, so the first row tells whether the default keeps the
    // width. What SQLite does not add in place (a default that is not
    // constant, NOT NULL without one) is left to the general path.
    bool addColumnInPlace(const Step& step) {
        // NotInPlace is the start value and stays when SQLite refuses the statement, so the caller
        // falls back to the general path.
        enum class Outcome { Added, NotInPlace, TooWide } outcome = Outcome::NotInPlace;
        // (a connection that tests no row as it is written stays so)
        const ResultSet ignoring = session_->run(QStringLiteral("PRAGMA ignore_check_constraints"));
        // Built from the setting found before the change: 0 or, for a connection that already
        // ignored its rules, 1.
        const QString restore = QStringLiteral("PRAGMA ignore_check_constraints = %1")
                                    .arg(ignoring.rowCount() > 0 && ignoring.value(0, 0).toLongLong() != 0 ? 1 : 0);
        session_->run(QStringLiteral("SAVEPOINT brt_add"));
        try {
            session_->run(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
            try {
                session_->run(step.sql);
                outcome = Outcome::Added;
            } catch (const DbError& e) {
                // A refusal by SQLite is swallowed here and means "not in place"; other kinds of
                // error go on to the outer handler, which undoes everything.
                if (e.kind() != DbError::Kind::Sql) throw;
            }
            session_->run(restore);
            if (outcome == Outcome::Added) {
                // The condition is tried on one row. A result of 0 means that the default breaks
                // it; 1, NULL or an empty table let the column stand, as a CHECK rule also accepts
                // NULL.
                const ResultSet first = session_->run(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(step.condition, step.table));
                if (first.rowCount() > 0 && !first.value(0, 0).isNull() && first.value(0, 0).toLongLong() == 0)
                    outcome = Outcome::TooWide;
            }
        } catch (...) {
            try {
                session_->run(restore);
                session_->run(QStringLiteral("ROLLBACK TO brt_add"));
                session_->run(QStringLiteral("RELEASE brt_add"));
            } catch (...) {
            }
            throw;
        }
        // Both other outcomes undo the change, so a column that is too wide does not stay behind.
        // The RELEASE follows in all cases, to close the savepoint.
        if (outcome != Outcome::Added) session_->run(QStringLiteral("ROLLBACK TO brt_add"));
        session_->run(QStringLiteral("RELEASE brt_add"));
        if (outcome == Outcome::TooWide)
            throw DbError(DbError::Kind::Sql, QStringLiteral("String or binary data would be truncated in table '%1', column '%2'.")
                                                  .arg(unq(step.name), unq(step.column)));
        return outcome == Outcome::Added;
    }

    // Gives a table a named primary key in one of three ways: a key already declared in CREATE
    // TABLE is just recorded, an identity column that is the key already gets its name, and
    // otherwise the table is rebuilt with the key. The checks come before the rebuild and raise
    // the server's errors.
    void addPrimaryKey(const Step& step) {
        if (step.inPlace) {
            recordCreatedKey(step);
            return;
        }
        const TableDefinition def = definitionOf(step.table);
        const QString name = unq(step.name);
        QStringList want;
        for (const QString& c : step.columns) want << unq(c);
        const ResultSet pk = runSql(QStringLiteral("SELECT name, \"notnull\", type FROM pragma_table_info(:t) ORDER BY pk"),
                                    {{QStringLiteral("t"), def.name}});
        QStringList have;
        // `pk` is a column's place in the key counting from 1, and 0 for columns outside it, so
        // this lists the key's columns in key order.
        const ResultSet pkCols = runSql(QStringLiteral("SELECT name FROM pragma_table_info(:t) WHERE pk > 0 ORDER BY pk"),
                                        {{QStringLiteral("t"), def.name}});
        for (int r = 0; r < pkCols.rowCount(); ++r) have << pkCols.value(r, 0).toString();
        const ResultSet recorded = runSql(QStringLiteral("SELECT constraint_name FROM temp.brt_all_constraints "
                                                         "WHERE table_name = :t COLLATE NOCASE AND kind = 'PK'"),
                                          {{QStringLiteral("t"), def.name}});
        const QString alreadyText =
            QStringLiteral("Table '%1' already has a primary key defined on it.\nCould not create constraint or index. See previous errors.")
                .arg(def.name);
        // A recorded name means that the table has had its key declared; a second one is refused
        // even over the same columns.
        if (recorded.rowCount() > 0) throw DbError(alreadyText);
        if (!have.isEmpty()) {
            // The identity column was made the key when the table was
            // created; the constraint only gets its name now.
            if (have.join(QLatin1Char(',')).compare(want.join(QLatin1Char(',')), Qt::CaseInsensitive) != 0)
                throw DbError(alreadyText);
            record(def, name, QStringLiteral("PK"), want);
            return;
        }
        // Each wanted column must exist and be declared NOT NULL. This is tested here because
        // SQLite itself would allow nulls in such a key.
        for (const QString& c : want) {
            bool found = false;
            for (int r = 0; r < pk.rowCount(); ++r) {
                if (pk.value(r, 0).toString().compare(c, Qt::CaseInsensitive) != 0) continue;
                found = true;
                if (pk.value(r, 1).toLongLong() == 0)
                    throw DbError(QStringLiteral("Cannot define PRIMARY KEY constraint on nullable column in table '%1'.\n"
                                                 "Could not create constraint or index. See previous errors.")
                                      .arg(def.name));
            }
            if (!found)
                throw DbError(QStringLiteral("Column name '%1' does not exist in the target table or view.").arg(c));
        }
        QStringList quoted;
        for (const QString& c : want) quoted << quoteIdentifier(c);
        QStringList items = def.items;
        // Table constraints have to follow the columns, and the end of the list is always after
        // them.
        items << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(quoteIdentifier(name), quoted.join(QStringLiteral(", ")));
        // The key and its recorded name stand or fall together; without the savepoint a failed
        // record() would leave a key without a name.
        atomically([&] {
            rebuild(def, items,
                    QStringLiteral("The CREATE UNIQUE INDEX statement terminated because a duplicate key was found for "
                                   "the object name 'dbo.%1' and the index name '%2'.")
                        .arg(def.name, name));
            record(def, name, QStringLiteral("PK"), want);
        });
    }

    // A key declared in CREATE TABLE stands already: its name is recorded
    // against the table just made (a temporary one first, as the server's
    // #names), without reading the declaration back.
    void recordCreatedKey(const Step& step) {
        // The ORDER BY expression is 0 for temp and 1 for main, so a temporary table comes first
        // when both schemas have the name.
        const ResultSet rs = runSql(QStringLiteral("SELECT schema, name FROM pragma_table_list(:t) WHERE type = 'table' AND schema IN ('temp', 'main') "
                                                   "ORDER BY schema = 'main'"),
                                    {{QStringLiteral("t"), SqliteCatalogue::plainName(step.table)}});
        if (rs.rowCount() == 0)
            throw DbError(QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have permissions.")
                              .arg(unq(step.table)));
        // Just schema and name are filled in, as record() reads nothing else of the definition.
        TableDefinition def;
        def.schema = rs.value(0, 0).toString();
        def.name = rs.value(0, 1).toString();
        QStringList cols;
        for (const QString& c : step.columns) cols << unq(c);
        record(def, unq(step.name), QStringLiteral("PK"), cols);
    }

    // Replaces the column's item in the definition and rebuilds the table, which copies the rows
    // under the new type. The other items are passed on as they were.
    void alterColumn(const Step& step) {
        const TableDefinition def = definitionOf(step.table);
        const QString column = unq(step.column);
        QString newDef = step.definition.trimmed();
        const QString defName = itemColumnName(newDef);
        // An item must begin with its column's name; a definition that comes without it gets the
        // name put in front.
        if (defName.compare(column, Qt::CaseInsensitive) != 0) newDef = quoteIdentifier(column) + QLatin1Char(' ') + newDef;
        QStringList items = def.items;
        bool found = false;
        for (QString& item : items) {
            if (itemColumnName(item).compare(column, Qt::CaseInsensitive) != 0) continue;
            found = true;
            // The column keeps its default and its key: on the server they
            // are objects of their own that ALTER COLUMN leaves in place.
            QString merged = newDef;
            // A default in the new definition wins; the old one is carried over when the new text
            // has none.
            if (defaultClause(merged).isEmpty() && !defaultClause(item).isEmpty())
                merged += QLatin1Char(' ') + defaultClause(item);
            if (!hasPrimaryKeyClause(merged) && hasPrimaryKeyClause(item))
                merged += QLatin1Char(' ') + primaryKeyClause(item);
            item = merged;
        }
        if (!found)
            throw DbError(QStringLiteral("Cannot find the column '%1' in table '%2'.").arg(column, def.name));
        atomically([&] { rebuild(def, items, QString()); });
    }

    void dropConstraint(const Step& step) {
        // A constraint's name can stand in three places: in the table's definition, in the
        // bookkeeping, or as a unique index. They are tried in that order, and a name in none of
        // them is an error.
        const TableDefinition def = definitionOf(step.table);
        const QString name = unq(step.name);
        const ResultSet rec = runSql(QStringLiteral("SELECT kind FROM temp.brt_all_constraints WHERE table_name = :t COLLATE NOCASE "
                                                    "AND constraint_name = :n COLLATE NOCASE"),
                                     {{QStringLiteral("t"), def.name}, {QStringLiteral("n"), name}});
        QStringList items;
        bool found = false;
        for (const QString& item : def.items) {
            const bool tableConstraint = itemColumnName(item).isEmpty();
            const bool named = itemConstraintNames(item).contains(name, Qt::CaseInsensitive);
            if (!named) {
                items << item;
                continue;
            }
            found = true;
            // A table constraint is left out whole, while a column that carries the name stays and
            // loses just that constraint.
            if (!tableConstraint) items << removeColumnConstraint(item, name);
        }
        // A name found just in the bookkeeping passes this test: it belongs to an identity key,
        // and forgetting the name is all there is to do.
        if (!found && rec.rowCount() == 0) {
            // A UNIQUE constraint added later is a unique index of its name.
            const QString index = SqliteCatalogue::sqliteIndexName(def.name, name);
            const ResultSet idx = runSql(QStringLiteral("SELECT 1 FROM pragma_index_list(:t) WHERE name = :i COLLATE NOCASE "
                                                        "AND \"unique\" = 1"),
                                         {{QStringLiteral("t"), def.name}, {QStringLiteral("i"), index}});
            if (idx.rowCount() > 0) {
                runSql(QStringLiteral("DROP INDEX %1%2").arg(def.schema + QLatin1Char('.'), quoteIdentifier(index)), {});
                return;
            }
            throw DbError(QStringLiteral("'%1' is not a constraint.\nCould not drop constraint. See previous errors.").arg(name));
        }
        atomically([&] {
            // A key that is the table's identity column stays the row key;
            // only its name goes.
            if (found) rebuild(def, items, QString());
            // Runs also for constraints that were never recorded, where it deletes nothing and
            // does no harm.
            runSql(QStringLiteral("DELETE FROM %1.brt_constraints WHERE table_name = :t AND constraint_name = :n").arg(def.schema),
                   {{QStringLiteral("t"), def.name}, {QStringLiteral("n"), name}});
        });
    }

    // The registry's scalar functions become SQLite functions on this
    // connection when it runs in this process.
    struct ScalarBinding {
        // The connection is not owned. SQLite holds this object as the function's user data, so
        // the functions must leave the handle before the connection goes.
        TranslatingConnection* conn;
        ScalarFn fn;
    };

    // Called by SQLite for each use of a registered function. SQLite is C code that exceptions
    // cannot pass through, so they are caught here and become the error of the running statement.
    static void callScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        auto* b = static_cast<ScalarBinding*>(sqlite3_user_data(ctx));
        QVariantList args;
        for (int i = 0; i < argc; ++i) {
            sqlite3_value* v = argv[i];
            // Goes by the type the value has at run time, since SQLite columns do not fix one;
            // what is not null, a number or a blob is text.
            switch (sqlite3_value_type(v)) {
            case SQLITE_NULL: args << QVariant(); break;
            case SQLITE_INTEGER: args << QVariant(qlonglong(sqlite3_value_int64(v))); break;
            case SQLITE_FLOAT: args << QVariant(sqlite3_value_double(v)); break;
            case SQLITE_BLOB:
                args << QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
                break;
            default:
                args << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
            }
        }
        try {
            // Uses the same conversion as row writers, so a function that returns true gives the
            // statement the integer 1.
            const brt::sql::Value r = engineValue(b->fn(*b->conn, args));
            switch (r.kind) {
            case brt::sql::Value::Kind::Null: return sqlite3_result_null(ctx);
            case brt::sql::Value::Kind::Int: return sqlite3_result_int64(ctx, r.i);
            case brt::sql::Value::Kind::Real: return sqlite3_result_double(ctx, r.d);
            case brt::sql::Value::Kind::Blob:
                return sqlite3_result_blob64(ctx, r.b.constData(), sqlite3_uint64(r.b.size()), SQLITE_TRANSIENT);
            case brt::sql::Value::Kind::Text: {
                const QByteArray t = r.s.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, as `t` ends with this return.
                return sqlite3_result_text64(ctx, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            }
        } catch (const DbError& e) {
            const QByteArray m = e.message().toUtf8();
            sqlite3_result_error(ctx, m.constData(), int(m.size()));
        } catch (const std::exception& e) {
            // The length -1 makes SQLite read the message up to its terminating zero.
            sqlite3_result_error(ctx, e.what(), -1);
        }
    }

    // Returns whether functions were added since the last call.
    bool registerScalarFunctions() {
        sqlite3* h = session_->sqliteHandle();
        // Without a handle no function can be added, and false keeps runSql() from trying the
        // statement again.
        if (!h) return false;
        const auto& all = ProcedureRegistry::instance().scalarFunctions();
        if (all.size() == registeredScalars_) return false;
        registeredScalars_ = all.size();
        // The whole list is registered again, not just the new part. SQLite replaces a function of
        // the same name and argument count and calls the old binding's deleter.
        for (const auto& s : all) {
            auto* binding = new ScalarBinding{this, s.fn};
            // SQLite owns the binding from here: it runs the deleter when the function is replaced
            // or removed or the handle closes, and also when this call fails.
            sqlite3_create_function_v2(h, s.name.toUtf8().constData(), s.argCount, SQLITE_UTF8, binding, callScalar,
                                       nullptr, nullptr, [](void* p) { delete static_cast<ScalarBinding*>(p); });
        }
        return true;
    }

    // The registry's functions leave the handle with this connection (the
    // handle may serve another connection after it).
    void unregisterScalarFunctions() {
        sqlite3* h = session_->sqliteHandle();
        if (!h || registeredScalars_ == 0) return;
        const auto& all = ProcedureRegistry::instance().scalarFunctions();
        // Goes no further than the functions this connection registered; ones added to the
        // registry since then are not on the handle. Registering with null callbacks removes a
        // function, and SQLite then frees its binding.
        for (size_t i = 0; i < registeredScalars_ && i < all.size(); ++i)
            sqlite3_create_function_v2(h, all[i].name.toUtf8().constData(), all[i].argCount, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
        // Makes a second call do nothing until functions have been registered again.
        registeredScalars_ = 0;
    }

    SqliteCatalogue catalogue_;
    EmbeddedSchema schema_;
    // How many prepared statements are kept at most; templates may number four times as many.
    static constexpr qsizetype kBoundStatements = 512;
    // By the template's address: the quick way to a statement, without comparing texts. The
    // entries point to statements that prepared_ owns.
    std::unordered_map<const brt::sql::BoundTemplate*, BoundStatement> bound_;
    QHash<QByteArray, sqlite3_stmt*> prepared_;  // by text
    QString identityInsert_, identityInsertName_;  // the table with IDENTITY_INSERT on (upper case)
    QVariant identity_;  // @@IDENTITY: the session's last identity value, NULL before any
    // Not owned: callers hold the writers, which take themselves out when destroyed.
    std::set<Writer*> writers_;  // the row writers alive
    int tranCount_ = 0;  // @@TRANCOUNT
    QString outerName_;  // the outermost BEGIN TRANSACTION's name
    QStringList savepoints_;  // SAVE TRANSACTION names, upper-cased
    int dateFirst_ = 7;  // SET DATEFIRST: the first day of the week (7 Sunday)
    // How many procedures and functions were last listed in brt_routines; all bits set means none
    // listed yet.
    size_t routines_ = ~size_t(0);
    // This session's row in main.brt_sessions, which close() deletes.
    long long rowId_ = 0;
    // How many of the registry's scalar functions are on the handle; zero when closed or when the
    // transport has no handle.
    size_t registeredScalars_ = 0;
};

}  // namespace

// Takes over the session and returns a connection that is not open yet; open() has to be called
// before a batch can run.
std::unique_ptr<Connection> makeTranslatingConnection(const ConnectParams& params, std::unique_ptr<NativeSession> session) {
    return std::make_unique<TranslatingConnection>(params, std::move(session));
}

}  // namespace brt::db
