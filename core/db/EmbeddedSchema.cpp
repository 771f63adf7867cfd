#include "core/db/EmbeddedSchema.h"

#include "core/db/ProcedureRegistry.h"
#include "core/db/SqliteCatalogue.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>

#include <mutex>

namespace brt::db {

using brt::sql::ColumnShape;
using brt::sql::TableShape;
using brt::sql::TableShapePtr;

namespace {

// The main schema's shapes of each database file, at its schema version.
struct FileShapes {
    // Matches no version that table() compares it with, because table() comes here only with a
    // non-negative one. A new entry is therefore stamped and cleared on its first store.
    long long version = -1;
    QHash<QString, TableShapePtr> shapes;
};

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

QHash<QString, FileShapes>& sharedShapes() {
    static auto* all = new QHash<QString, FileShapes>;
    return *all;
}

}  // namespace

EmbeddedSchema::~EmbeddedSchema() { reset(); }

// Path, device and inode together, as in "/data/a.db|2049:131": a file that replaces another under
// the same path normally gets another key. A database without a file, or a transport without a
// handle, gives an empty key.
QString EmbeddedSchema::fileKey() {
    if (fileKeyRead_) return fileKey_;
    // Set before the attempt, so a failure is remembered too and not tried again until reset().
    fileKeyRead_ = true;
    sqlite3* h = session_.sqliteHandle();
    const char* file = h ? sqlite3_db_filename(h, "main") : nullptr;
    struct stat st;
    if (!file || !*file || ::stat(file, &st) != 0) return fileKey_;
    fileKey_ = QStringLiteral("%1|%2:%3").arg(QFileInfo(QString::fromUtf8(file)).absoluteFilePath()).arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
    return fileKey_;
}

void EmbeddedSchema::reset() {
    main_.clear();
    temp_.clear();
    fileKey_.clear();
    fileKeyRead_ = false;
    mainVersion_ = tempVersion_ = -1;
    // SQLite cannot fully close a handle that still has unfinalized statements. Finalizing a null
    // statement does nothing, so reset() may run twice.
    sqlite3_finalize(mainStmt_);
    sqlite3_finalize(tempStmt_);
    mainStmt_ = tempStmt_ = nullptr;
}

long long EmbeddedSchema::version(bool temp) {
    // On this process's own handle a kept statement reads the schema
    // cookie; other transports ask in words.
    if (sqlite3* h = session_.sqliteHandle()) {
        // A reference to the member, so the statement prepared on the first call is kept for the
        // later ones.
        sqlite3_stmt*& st = temp ? tempStmt_ : mainStmt_;
        if (!st && sqlite3_prepare_v2(h, temp ? "PRAGMA temp.schema_version" : "PRAGMA main.schema_version", -1, &st, nullptr) != SQLITE_OK)
            return -2;
        long long v = -2;
        if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
        // Ends the read; a statement left on its row would keep a read transaction open on the
        // database.
        sqlite3_reset(st);
        return v;
    }
    try {
        const ResultSet rs = session_.run(temp ? QStringLiteral("PRAGMA temp.schema_version") : QStringLiteral("PRAGMA main.schema_version"));
        return rs.rowCount() ? rs.value(0, 0).toLongLong() : -2;
    } catch (const DbError&) {
        return -2;
    }
}

void EmbeddedSchema::refresh() {
    const long long m = version(false), t = version(true);
    // A negative version means it could not be read. Then nothing proves the shapes current and
    // they are dropped on each call, even when -2 follows -2.
    if (m != mainVersion_ || m < 0) main_.clear();
    if (t != tempVersion_ || t < 0) temp_.clear();
    mainVersion_ = m;
    tempVersion_ = t;
}

void EmbeddedSchema::indexesMade(int made) {
    if (made <= 0 || mainVersion_ < 0) return;
    const long long now = version(false);
    // With version 12 known and 2 indexes made, 14 keeps the shapes. At 15 something else changed
    // as well: mainVersion_ stays 12, and the next refresh() sees the difference and clears.
    if (now != mainVersion_ + made) return;
    if (const QString file = fileKey(); !file.isEmpty()) {
        std::lock_guard<std::mutex> lock(sharedMutex());
        // The shared entry moves along only if it stood at the same old version; otherwise its
        // shapes belong to another state of the file.
        const auto f = sharedShapes().find(file);
        if (f != sharedShapes().end() && f->version == mainVersion_) f->version = now;
    }
    mainVersion_ = now;
}

// Returns null alike for a missing table, one without columns and a failed query. The schema is
// one of two fixed words and goes into the text; the table name is bound.
TableShapePtr EmbeddedSchema::load(const QString& name, bool temp) {
    const QString schema = temp ? QStringLiteral("temp") : QStringLiteral("main");
    // From the engine's parsed schema: sqlite_master is read row by row,
    // and a table's text (its width checks above all) runs to kilobytes.
    ResultSet table, columns;
    try {
        table = session_.run(QStringLiteral("SELECT name, type FROM pragma_table_list(:t) WHERE schema = '%1' AND type IN ('table','view')")
                                 .arg(schema),
                             {{QStringLiteral("t"), name}});
        if (table.rowCount() == 0) return nullptr;
        columns = session_.run(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(:t, '%1') ORDER BY cid").arg(schema),
                               {{QStringLiteral("t"), table.value(0, 0).toString()}});
    } catch (const DbError&) {
        return nullptr;
    }
    if (columns.rowCount() == 0) return nullptr;
    auto shape = std::make_shared<TableShape>();
    shape->name = table.value(0, 0).toString();
    shape->view = table.value(0, 1).toString() == QLatin1String("view");
    shape->temp = temp;
    // Only an INTEGER PRIMARY KEY can be declared AUTOINCREMENT (an identity).
    int rowidAlias = -1;
    // pk is the column's place in the primary key, counted from 1, and 0 outside it. The first
    // column of a composite key can match here too, but SQLite refuses AUTOINCREMENT on such a
    // key.
    for (int r = 0; r < columns.rowCount() && !shape->view; ++r)
        if (columns.value(r, 3).toLongLong() == 1 && columns.value(r, 1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            rowidAlias = r;
    const bool autoincrement = rowidAlias >= 0 && autoincrementOn(schema, shape->name, columns.value(rowidAlias, 0).toString());
    for (int r = 0; r < columns.rowCount(); ++r) {
        ColumnShape c;
        c.name = columns.value(r, 0).toString();
        c.type = brt::sql::typeFromDeclaration(columns.value(r, 1).toString());
        c.nullable = columns.value(r, 2).toLongLong() == 0;
        c.identity = autoincrement && r == rowidAlias;
        // SQLite reports notnull as 0 for an INTEGER PRIMARY KEY declared without NOT NULL, though
        // the column never holds a null.
        if (c.identity) c.nullable = false;
        shape->columns.push_back(std::move(c));
    }
    if (autoincrement) {
        // A numbering other than from 1 by 1 is recorded as "seed[,step]".
        try {
            // If this query fails, for instance because the table is not there, the shape keeps
            // its default numbering.
            const ResultSet id = session_.run(
                QStringLiteral("SELECT columns FROM %1.brt_constraints WHERE table_name = :t AND kind = 'ID'").arg(schema),
                {{QStringLiteral("t"), shape->name}});
            if (id.rowCount() > 0) {
                // "100,5" gives seed 100 and step 5, "100" gives step 1, and a step of zero or
                // below becomes 1.
                const QStringList parts = id.value(0, 0).toString().split(QLatin1Char(','));
                shape->seed = parts.value(0).toLongLong();
                shape->increment = parts.size() > 1 ? parts.value(1).toLongLong() : 1;
                if (shape->increment <= 0) shape->increment = 1;
            }
        } catch (const DbError&) {
        }
    }
    shape->seal();
    return shape;
}

// A session in this process asks SQLite's own metadata; other transports search the table's CREATE
// text for the word.
bool EmbeddedSchema::autoincrementOn(const QString& schema, const QString& table, const QString& column) {
    if (sqlite3* h = session_.sqliteHandle()) {
        int autoinc = 0;
        if (sqlite3_table_column_metadata(h, schema.toUtf8().constData(), table.toUtf8().constData(), column.toUtf8().constData(), nullptr,
                                          nullptr, nullptr, nullptr, &autoinc) == SQLITE_OK)
            return autoinc != 0;
        return false;
    }
    try {
        const ResultSet rs = session_.run(QStringLiteral("SELECT instr(upper(sql), 'AUTOINCREMENT') > 0 FROM %1.sqlite_master "
                                                         "WHERE type = 'table' AND name = :t").arg(schema),
                                          {{QStringLiteral("t"), table}});
        return rs.rowCount() > 0 && rs.value(0, 0).toLongLong() != 0;
    } catch (const DbError&) {
        return false;
    }
}

TableShapePtr EmbeddedSchema::table(const QString& raw) {
    const QString name = SqliteCatalogue::plainName(raw);
    const QString key = name.toUpper();
    const bool temp = name.startsWith(QLatin1Char('#'));
    auto& cache = temp ? temp_ : main_;
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) return it.value();
    // Empty for temp tables, which belong to one connection, and while the version is unknown;
    // both the shared lookup and the shared store are then skipped.
    const QString file = temp || mainVersion_ < 0 ? QString() : fileKey();
    if (!file.isEmpty()) {
        std::lock_guard<std::mutex> lock(sharedMutex());
        const auto f = sharedShapes().constFind(file);
        if (f != sharedShapes().constEnd() && f->version == mainVersion_) {
            const auto s = f->shapes.constFind(key);
            if (s != f->shapes.constEnd()) {
                cache.insert(key, s.value());
                return s.value();
            }
        }
    }
    TableShapePtr s = load(name, temp);
    // A null is kept as well, so a name that is not a table costs its queries once per schema
    // version.
    cache.insert(key, s);
    // The version is read again after the load. If another connection changed the schema in
    // between, the shape may be newer than mainVersion_ and must not be shared under it.
    if (!file.isEmpty() && version(false) == mainVersion_) {
        // Read at the version this connection knows: kept for the file.
        std::lock_guard<std::mutex> lock(sharedMutex());
        FileShapes& f = sharedShapes()[file];
        // Shapes of two versions must not mix, so a differing entry is emptied before this one
        // goes in.
        if (f.version != mainVersion_) {
            f.version = mainVersion_;
            f.shapes.clear();
        }
        f.shapes.insert(key, s);
    }
    return s;
}

const brt::sql::InlineFunction* EmbeddedSchema::inlineFunction(const QString& name) {
    return ProcedureRegistry::instance().scalarQuery(name);
}

quint64 EmbeddedSchema::functionsStamp() { return ProcedureRegistry::instance().scalarQueriesStamp(); }

void ShapeSnapshot::add(const QString& name, TableShapePtr shape) {
    // Normalised exactly as in table() below; otherwise a shape could be added and never found.
    // Adding a name again replaces its shape.
    shapes_.insert(SqliteCatalogue::plainName(name).toUpper(), std::move(shape));
}

TableShapePtr ShapeSnapshot::table(const QString& name) { return shapes_.value(SqliteCatalogue::plainName(name).toUpper()); }

const brt::sql::InlineFunction* ShapeSnapshot::inlineFunction(const QString& name) {
    return ProcedureRegistry::instance().scalarQuery(name);
}

quint64 ShapeSnapshot::functionsStamp() { return ProcedureRegistry::instance().scalarQueriesStamp(); }

}  // namespace brt::db
