#include "core/db/TranslatingConnection.h"

#include "core/db/ProcedureRegistry.h"
#include "core/db/SessionConnection.h"
#include "core/db/SqliteCatalogue.h"
#include "core/db/SqliteTableRebuild.h"
#include "core/sql/TsqlTranslator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

namespace brt::db {

namespace {

using brt::sql::Step;

const QString kSetUp = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS main.brt_sessions (spid INTEGER PRIMARY KEY AUTOINCREMENT, pid INTEGER, opened TEXT);"
    "CREATE TABLE IF NOT EXISTS main.brt_constraints (table_name TEXT NOT NULL COLLATE NOCASE,"
    " constraint_name TEXT NOT NULL COLLATE NOCASE, kind TEXT NOT NULL, columns TEXT,"
    " PRIMARY KEY (table_name, constraint_name))");

// The server's INFORMATION_SCHEMA views over this connection's catalogue.
// Names compare as on the server (case-insensitively); the bookkeeping
// tables stay out of sight.
const QString kViews = QStringLiteral(
    "CREATE TEMP VIEW IF NOT EXISTS brt_information_schema_tables AS"
    " SELECT 'dbo' AS TABLE_CATALOG, 'dbo' AS TABLE_SCHEMA, name COLLATE NOCASE AS TABLE_NAME,"
    " CASE type WHEN 'view' THEN 'VIEW' ELSE 'BASE TABLE' END AS TABLE_TYPE"
    " FROM main.sqlite_master WHERE type IN ('table','view') AND substr(name, 1, 7) <> 'sqlite_'"
    " AND name NOT IN ('brt_sessions','brt_constraints');"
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
    " AND m.name NOT IN ('brt_sessions','brt_constraints')");

// Constraint names of TEMP tables are kept with them, in the session; a
// constraint of a table that is gone is forgotten.
const QString kTempBookkeeping = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS brt_constraints (table_name TEXT NOT NULL COLLATE NOCASE,"
    " constraint_name TEXT NOT NULL COLLATE NOCASE, kind TEXT NOT NULL, columns TEXT,"
    " PRIMARY KEY (table_name, constraint_name));"
    "CREATE TEMP VIEW IF NOT EXISTS brt_all_constraints AS"
    " SELECT table_name, constraint_name, kind, columns FROM main.brt_constraints"
    " UNION ALL SELECT table_name, constraint_name, kind, columns FROM temp.brt_constraints;");
const QString kForgetDropped = QStringLiteral(
    "DELETE FROM main.brt_constraints WHERE NOT EXISTS (SELECT 1 FROM main.sqlite_master"
    " WHERE type = 'table' AND name = table_name COLLATE NOCASE);"
    "DELETE FROM temp.brt_constraints WHERE NOT EXISTS (SELECT 1 FROM temp.sqlite_master"
    " WHERE type = 'table' AND name = table_name COLLATE NOCASE);");

bool truthy(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d != 0.0 : !v.toString().isEmpty();
    }
    case QMetaType::Double: return v.toDouble() != 0.0;
    default: return v.toLongLong() != 0;
    }
}

QString unq(const QString& s) { return SqliteCatalogue::plainName(s); }

// The table an INSERT, UPDATE or DELETE writes to.
QString targetTable(const QString& stmt) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO|REPLACE\\s+INTO|UPDATE(?:\\s+OR\\s+\\w+)?|"
                       "DELETE\\s+FROM|CREATE\\s+(?:TEMP\\s+|TEMPORARY\\s+)?TABLE(?:\\s+IF\\s+NOT\\s+EXISTS)?)\\s+"
                       "((?:(?:\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|[\\w#$]+)\\.)?(?:\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|[\\w#$]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(stmt);
    return m.hasMatch() ? unq(m.captured(1)) : QString();
}

QString verbOf(const QString& stmt) {
    const QString s = stmt.trimmed();
    const int sp = int(s.indexOf(QRegularExpression(QStringLiteral("\\s"))));
    return (sp < 0 ? s : s.left(sp)).toUpper();
}

QStringList splitColumns(const QString& list) {
    QStringList out;
    for (const QString& c : list.split(QLatin1Char(','))) out << c.trimmed();
    return out;
}

// The user name of an index SQLite knows by its per-table name.
QString indexUserName(const QString& table, const QString& sqliteName) {
    const QString prefix = table + QStringLiteral("__");
    return sqliteName.startsWith(prefix, Qt::CaseInsensitive) ? sqliteName.mid(prefix.size()) : sqliteName;
}

QString uniqueMessage(NativeSession& s, const QString& detail, const QString& stmt) {
    // detail: "T.a, T.b"
    QStringList cols;
    QString table;
    for (const QString& part : splitColumns(detail)) {
        const int dot = int(part.lastIndexOf(QLatin1Char('.')));
        table = part.left(dot);
        cols << part.mid(dot + 1);
    }
    if (table.isEmpty()) table = targetTable(stmt);
    try {
        const ResultSet pk = s.run(QStringLiteral("SELECT name FROM pragma_table_info(:t) WHERE pk > 0 ORDER BY pk"),
                                   {{QStringLiteral("t"), table}});
        QStringList pkCols;
        for (int r = 0; r < pk.rowCount(); ++r) pkCols << pk.value(r, 0).toString();
        if (!pkCols.isEmpty() && pkCols.join(QLatin1Char(',')).compare(cols.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0) {
            const ResultSet rec = s.run(QStringLiteral("SELECT constraint_name FROM temp.brt_all_constraints "
                                                       "WHERE table_name = :t COLLATE NOCASE AND kind = 'PK'"),
                                        {{QStringLiteral("t"), table}});
            const QString name = rec.rowCount() ? rec.value(0, 0).toString() : QStringLiteral("PK_") + table;
            return QStringLiteral("Violation of PRIMARY KEY constraint '%1'. Cannot insert duplicate key in object 'dbo.%2'.")
                .arg(name, table);
        }
        const ResultSet idx = s.run(QStringLiteral("SELECT l.name FROM pragma_index_list(:t) l WHERE l.\"unique\" = 1 "
                                                   "AND (SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_index_info(l.name) ORDER BY seqno)) = :c COLLATE NOCASE"),
                                    {{QStringLiteral("t"), table}, {QStringLiteral("c"), cols.join(QLatin1Char(','))}});
        if (idx.rowCount() > 0) {
            const QString n = idx.value(0, 0).toString();
            if (!n.startsWith(QLatin1String("sqlite_autoindex_")))
                return QStringLiteral("Cannot insert duplicate key row in object 'dbo.%1' with unique index '%2'.")
                    .arg(table, indexUserName(table, n));
        }
    } catch (const DbError&) {
    }
    return QStringLiteral("Violation of UNIQUE KEY constraint on columns (%1). Cannot insert duplicate key in object 'dbo.%2'.")
        .arg(cols.join(QStringLiteral(", ")), table);
}

}  // namespace

QString sqlServerMessage(NativeSession& session, const QString& msg, const QString& stmt) {
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:main\\.|temp\\.)?(.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
    static const QRegularExpression check(QStringLiteral("^CHECK constraint failed: (.+)$"));
    static const QRegularExpression widthCheck(
        QStringLiteral("length\\(\\s*(?:rtrim\\(\\s*)?(\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|[\\w#$]+)\\s*\\)\\s*\\)?\\s*<=\\s*(\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unique(QStringLiteral("^UNIQUE constraint failed: (.+)$"));
    static const QRegularExpression notNull(QStringLiteral("^NOT NULL constraint failed: (.+)\\.(.+)$"));
    static const QRegularExpression tableExists(QStringLiteral("^table (.+) already exists$"));
    static const QRegularExpression indexExists(QStringLiteral("^index (.+) already exists$"));
    static const QRegularExpression noIndex(QStringLiteral("^no such index: (.+)$"));
    static const QRegularExpression dupColumn(QStringLiteral("^duplicate column name: (.+)$"));
    static const QRegularExpression noFunction(QStringLiteral("^no such function: (.+)$"));

    QRegularExpressionMatch m;
    if ((m = noTable.match(msg)).hasMatch()) return QStringLiteral("Invalid object name '%1'.").arg(m.captured(1));
    if ((m = noColumn.match(msg)).hasMatch()) {
        const QString c = m.captured(1);
        if (c.contains(QLatin1Char('.')))
            return QStringLiteral("The multi-part identifier \"%1\" could not be bound.").arg(c);
        return QStringLiteral("Invalid column name '%1'.").arg(c);
    }
    if ((m = check.match(msg)).hasMatch()) {
        const QString table = targetTable(stmt);
        const auto w = widthCheck.match(m.captured(1));
        if (w.hasMatch())
            return QStringLiteral("String or binary data would be truncated in table '%1', column '%2'.")
                .arg(table, unq(w.captured(1)));
        return QStringLiteral("The %1 statement conflicted with the CHECK constraint \"%2\". The conflict occurred in table \"dbo.%3\".")
            .arg(verbOf(stmt), m.captured(1), table);
    }
    if ((m = unique.match(msg)).hasMatch()) return uniqueMessage(session, m.captured(1), stmt);
    if ((m = notNull.match(msg)).hasMatch())
        return QStringLiteral("Cannot insert the value NULL into column '%1', table '%2'; column does not allow nulls. %3 fails.")
            .arg(m.captured(2), m.captured(1), verbOf(stmt));
    if ((m = tableExists.match(msg)).hasMatch())
        return QStringLiteral("There is already an object named '%1' in the database.").arg(unq(m.captured(1)));
    if ((m = indexExists.match(msg)).hasMatch()) {
        const QString n = unq(m.captured(1));
        const int sep = int(n.indexOf(QStringLiteral("__")));
        if (sep > 0)
            return QStringLiteral("The operation failed because an index or statistics with name '%1' already exists on table '%2'.")
                .arg(n.mid(sep + 2), n.left(sep));
        return QStringLiteral("The operation failed because an index or statistics with name '%1' already exists.").arg(n);
    }
    if ((m = noIndex.match(msg)).hasMatch()) {
        const QString n = unq(m.captured(1));
        const int sep = int(n.indexOf(QStringLiteral("__")));
        const QString shown = sep > 0 ? n.left(sep) + QLatin1Char('.') + n.mid(sep + 2) : n;
        return QStringLiteral("Cannot drop the index '%1', because it does not exist or you do not have permission.").arg(shown);
    }
    if ((m = noFunction.match(msg)).hasMatch())
        return QStringLiteral("'%1' is not a recognized built-in function name.").arg(m.captured(1));
    if ((m = dupColumn.match(msg)).hasMatch())
        return QStringLiteral("Column names in each table must be unique. Column name '%1' in table '%2' is specified more than once.")
            .arg(m.captured(1), targetTable(stmt));
    return msg;
}

namespace {

class TranslatingConnection final : public SessionConnection {
public:
    TranslatingConnection(ConnectParams p, std::unique_ptr<NativeSession> s)
        : SessionConnection(std::move(p), std::move(s)), catalogue_(*session_) {}
    ~TranslatingConnection() override {
        try {
            close();
        } catch (...) {
        }
    }

    void open() override {
        close();
        session_->open(params_);
        try {
            runEach(kSetUp);
            session_->run(QStringLiteral("INSERT INTO main.brt_sessions (pid, opened) VALUES (:pid, :opened)"),
                          {{QStringLiteral("pid"), qlonglong(QCoreApplication::applicationPid())},
                           {QStringLiteral("opened"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))}});
            const ResultSet id = session_->run(QStringLiteral("SELECT last_insert_rowid()"));
            rowId_ = id.value(0, 0).toLongLong();
            spid_ = QString::number(kFirstSpid + rowId_);
            runEach(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS brt_session (spid INTEGER);"
                                              "DELETE FROM temp.brt_session;"));
            session_->run(QStringLiteral("INSERT INTO temp.brt_session (spid) VALUES (:s)"),
                          {{QStringLiteral("s"), kFirstSpid + rowId_}});
            runEach(kViews);
            runEach(kTempBookkeeping);
            runEach(kForgetDropped);
            registeredScalars_ = 0;
            registerScalarFunctions();
        } catch (const DbError& e) {
            session_->close();
            throw DbError(DbError::Kind::Connect, e.message());
        }
        open_ = true;
    }

    void close() override {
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
        session_->close();
    }

    ResultSet execute(const QString& sql, const Params& params) override {
        requireOpen();
        brt::sql::ProgramPtr program;
        try {
            program = brt::sql::translate(sql);
        } catch (const brt::sql::TranslateError& e) {
            throw DbError(DbError::Kind::Unsupported, e.message());
        }
        ResultSet last;
        bool haveResult = false;
        runSteps(program->steps, params, last, haveResult);
        return last;
    }

    bool inTransaction() const override {
        if (!open_) return false;
        if (sqlite3* h = session_->sqliteHandle()) return sqlite3_get_autocommit(h) == 0;
        return inTx_;
    }

    QString sessionId() override {
        requireOpen();
        return spid_;
    }

    Catalogue& catalogue() override { return catalogue_; }

private:
    // The engine's own bookkeeping statements, one at a time: not every
    // SQLite driver takes several in one call.
    void runEach(const QString& statements) {
        for (const QString& st : statements.split(QLatin1Char(';')))
            if (!st.trimmed().isEmpty()) session_->run(st, {});
    }

    ResultSet runSql(const QString& sql, const Params& params) {
        try {
            return session_->run(sql, params);
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Sql) throw;
            if (addColumnByRebuild(sql, e.message())) return {};
            // A function registered after this connection opened.
            if (e.message().startsWith(QLatin1String("no such function: ")) && registerScalarFunctions())
                return runSql(sql, params);
            throw DbError(DbError::Kind::Sql, sqlServerMessage(*session_, e.message(), sql));
        }
    }

    // A table made by SELECT .. INTO takes no collation from its source, so
    // its text would compare case- and blank-sensitively: give its text
    // columns the server's comparison.
    void textColumnsCompareAsOnTheServer(const QString& sql) {
        static const QRegularExpression ctas(
            QStringLiteral("^\\s*CREATE\\s+(?:TEMP\\s+|TEMPORARY\\s+)?TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?"
                           "((?:[\\w]+\\.)?(?:\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|[\\w#$]+))\\s+AS\\s"),
            QRegularExpression::CaseInsensitiveOption);
        if (!sql.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)) return;
        const auto m = ctas.match(sql);
        if (!m.hasMatch()) return;
        const auto def = loadTableDefinition(*session_, m.captured(1));
        if (!def) return;
        const ResultSet types = session_->run(QStringLiteral("SELECT type FROM pragma_table_info(:t, :s) ORDER BY cid"),
                                              {{QStringLiteral("t"), def->name}, {QStringLiteral("s"), def->schema}});
        if (types.rowCount() != def->items.size()) return;
        QStringList items;
        bool changed = false;
        for (int i = 0; i < def->items.size(); ++i) {
            const QString type = types.value(i, 0).toString();
            if (type.isEmpty() || type.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0) {
                items << def->items.at(i) + QStringLiteral(" COLLATE BRT");
                changed = true;
            } else {
                items << def->items.at(i);
            }
        }
        if (changed) atomically([&] { rebuild(*def, items, QString()); });
    }

    // SQLite adds a column in place only with a constant default and, for
    // NOT NULL, a default; the server also takes a computed default, and a
    // NOT NULL column on an empty table. Those go through a rebuild.
    bool addColumnByRebuild(const QString& sql, const QString& sqliteMessage) {
        if (!sqliteMessage.startsWith(QLatin1String("Cannot add a column with non-constant default")) &&
            !sqliteMessage.startsWith(QLatin1String("Cannot add a NOT NULL column with default value NULL")))
            return false;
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
        items.insert(at, m.captured(2).trimmed());
        try {
            atomically([&] { rebuild(def, items, QString()); });
        } catch (const DbError& e) {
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
        if (rs.columnCount() > 0) {
            last = std::move(rs);
            haveResult = true;
        }
    }

    void runSteps(const std::vector<Step>& steps, const Params& params, ResultSet& last, bool& haveResult) {
        for (size_t i = 0; i < steps.size();) {
            // The steps of one server statement (a MERGE, an ALTER TABLE
            // with several columns) succeed or fail together, as that
            // statement does on the server.
            size_t end = i + 1;
            if (!steps[i].original.isEmpty())
                while (end < steps.size() && steps[end].original == steps[i].original) ++end;
            if (end - i == 1) {
                runStep(steps[i], params, last, haveResult);
            } else {
                atomically([&] {
                    for (size_t k = i; k < end; ++k) runStep(steps[k], params, last, haveResult);
                });
            }
            i = end;
        }
    }

    void runStep(const Step& step, const Params& params, ResultSet& last, bool& haveResult) {
        {
            switch (step.kind) {
            case Step::Kind::Sql:
                keep(runSql(step.sql, params), last, haveResult);
                textColumnsCompareAsOnTheServer(step.sql);
                if (step.sql.startsWith(QLatin1String("DROP TABLE"), Qt::CaseInsensitive)) runEach(kForgetDropped);
                break;
            case Step::Kind::Exec: keep(runExec(step, params), last, haveResult); break;
            case Step::Kind::If: {
                const ResultSet c = runSql(step.condition, params);
                const bool yes = c.rowCount() > 0 && c.columnCount() > 0 && truthy(c.value(0, 0));
                runSteps(yes ? step.thenSteps : step.elseSteps, params, last, haveResult);
                break;
            }
            case Step::Kind::AddPrimaryKey: addPrimaryKey(step); break;
            case Step::Kind::AlterColumn: alterColumn(step); break;
            case Step::Kind::DropConstraint: dropConstraint(step); break;
            }
        }
    }

    ResultSet runExec(const Step& step, const Params& params) {
        const ProcedureFn* fn = ProcedureRegistry::instance().procedure(step.name);
        if (!fn)
            throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(unq(step.name)));
        ProcArgs args;
        if (!step.args.empty()) {
            QStringList exprs;
            for (const auto& a : step.args) exprs << (a.expression.trimmed().isEmpty() ? QStringLiteral("NULL") : a.expression);
            const ResultSet values = runSql(QStringLiteral("SELECT ") + exprs.join(QStringLiteral(", ")), params);
            for (size_t i = 0; i < step.args.size(); ++i)
                args.push_back({step.args[i].name, values.value(0, int(i)), step.args[i].output});
        }
        try {
            return (*fn)(*this, args);
        } catch (const DbError&) {
            throw;
        } catch (const std::exception& e) {
            throw DbError(QString::fromUtf8(e.what()));
        }
    }

    TableDefinition definitionOf(const QString& table) {
        auto def = loadTableDefinition(*session_, table);
        if (!def)
            throw DbError(QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have permissions.")
                              .arg(unq(table)));
        return *def;
    }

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
        session_->run(QStringLiteral("SAVEPOINT brt_ddl"));
        try {
            f();
            session_->run(QStringLiteral("RELEASE brt_ddl"));
        } catch (...) {
            try {
                session_->run(QStringLiteral("ROLLBACK TO brt_ddl"));
                session_->run(QStringLiteral("RELEASE brt_ddl"));
            } catch (...) {
            }
            throw;
        }
    }

    void rebuild(const TableDefinition& def, const QStringList& items, const QString& failureText) {
        try {
            rebuildTable(*session_, def, items);
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Sql) throw;
            if (!failureText.isEmpty() && e.message().startsWith(QLatin1String("UNIQUE constraint failed")))
                throw DbError(failureText);
            throw DbError(DbError::Kind::Sql,
                          sqlServerMessage(*session_, e.message(), QStringLiteral("UPDATE %1").arg(quoteIdentifier(def.name))));
        }
    }

    void addPrimaryKey(const Step& step) {
        const TableDefinition def = definitionOf(step.table);
        const QString name = unq(step.name);
        QStringList want;
        for (const QString& c : step.columns) want << unq(c);
        const ResultSet pk = runSql(QStringLiteral("SELECT name, \"notnull\", type FROM pragma_table_info(:t) ORDER BY pk"),
                                    {{QStringLiteral("t"), def.name}});
        QStringList have;
        const ResultSet pkCols = runSql(QStringLiteral("SELECT name FROM pragma_table_info(:t) WHERE pk > 0 ORDER BY pk"),
                                        {{QStringLiteral("t"), def.name}});
        for (int r = 0; r < pkCols.rowCount(); ++r) have << pkCols.value(r, 0).toString();
        const ResultSet recorded = runSql(QStringLiteral("SELECT constraint_name FROM temp.brt_all_constraints "
                                                         "WHERE table_name = :t COLLATE NOCASE AND kind = 'PK'"),
                                          {{QStringLiteral("t"), def.name}});
        const QString alreadyText =
            QStringLiteral("Table '%1' already has a primary key defined on it.\nCould not create constraint or index. See previous errors.")
                .arg(def.name);
        if (recorded.rowCount() > 0) throw DbError(alreadyText);
        if (!have.isEmpty()) {
            // The identity column was made the key when the table was
            // created; the constraint only gets its name now.
            if (have.join(QLatin1Char(',')).compare(want.join(QLatin1Char(',')), Qt::CaseInsensitive) != 0)
                throw DbError(alreadyText);
            record(def, name, QStringLiteral("PK"), want);
            return;
        }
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
        items << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(quoteIdentifier(name), quoted.join(QStringLiteral(", ")));
        atomically([&] {
            rebuild(def, items,
                    QStringLiteral("The CREATE UNIQUE INDEX statement terminated because a duplicate key was found for "
                                   "the object name 'dbo.%1' and the index name '%2'.")
                        .arg(def.name, name));
            record(def, name, QStringLiteral("PK"), want);
        });
    }

    void alterColumn(const Step& step) {
        const TableDefinition def = definitionOf(step.table);
        const QString column = unq(step.column);
        QString newDef = step.definition.trimmed();
        const QString defName = itemColumnName(newDef);
        if (defName.compare(column, Qt::CaseInsensitive) != 0) newDef = quoteIdentifier(column) + QLatin1Char(' ') + newDef;
        QStringList items = def.items;
        bool found = false;
        for (QString& item : items) {
            if (itemColumnName(item).compare(column, Qt::CaseInsensitive) != 0) continue;
            found = true;
            // The column keeps its default and its key: on the server they
            // are objects of their own that ALTER COLUMN leaves in place.
            QString merged = newDef;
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
            if (!tableConstraint) items << removeColumnConstraint(item, name);
        }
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
            runSql(QStringLiteral("DELETE FROM %1.brt_constraints WHERE table_name = :t AND constraint_name = :n").arg(def.schema),
                   {{QStringLiteral("t"), def.name}, {QStringLiteral("n"), name}});
        });
    }

    // The registry's scalar functions become SQLite functions on this
    // connection when it runs in this process.
    struct ScalarBinding {
        TranslatingConnection* conn;
        ScalarFn fn;
    };

    static void callScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        auto* b = static_cast<ScalarBinding*>(sqlite3_user_data(ctx));
        QVariantList args;
        for (int i = 0; i < argc; ++i) {
            sqlite3_value* v = argv[i];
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
            const QVariant r = b->fn(*b->conn, args);
            if (!r.isValid() || r.isNull()) return sqlite3_result_null(ctx);
            switch (r.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong: return sqlite3_result_int64(ctx, r.toLongLong());
            case QMetaType::Double:
            case QMetaType::Float: return sqlite3_result_double(ctx, r.toDouble());
            case QMetaType::QByteArray: {
                const QByteArray a = r.toByteArray();
                return sqlite3_result_blob64(ctx, a.constData(), sqlite3_uint64(a.size()), SQLITE_TRANSIENT);
            }
            default: {
                const QByteArray t = r.toString().toUtf8();
                return sqlite3_result_text64(ctx, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            }
        } catch (const DbError& e) {
            const QByteArray m = e.message().toUtf8();
            sqlite3_result_error(ctx, m.constData(), int(m.size()));
        } catch (const std::exception& e) {
            sqlite3_result_error(ctx, e.what(), -1);
        }
    }

    // Returns whether functions were added since the last call.
    bool registerScalarFunctions() {
        sqlite3* h = session_->sqliteHandle();
        if (!h) return false;
        const auto& all = ProcedureRegistry::instance().scalarFunctions();
        if (all.size() == registeredScalars_) return false;
        registeredScalars_ = all.size();
        for (const auto& s : all) {
            auto* binding = new ScalarBinding{this, s.fn};
            sqlite3_create_function_v2(h, s.name.toUtf8().constData(), s.argCount, SQLITE_UTF8, binding, callScalar,
                                       nullptr, nullptr, [](void* p) { delete static_cast<ScalarBinding*>(p); });
        }
        return true;
    }

    SqliteCatalogue catalogue_;
    long long rowId_ = 0;
    size_t registeredScalars_ = 0;
};

}  // namespace

std::unique_ptr<Connection> makeTranslatingConnection(const ConnectParams& params, std::unique_ptr<NativeSession> session) {
    return std::make_unique<TranslatingConnection>(params, std::move(session));
}

}  // namespace brt::db
