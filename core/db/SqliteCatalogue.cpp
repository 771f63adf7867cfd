/*
 * Answers questions about tables, columns, indexes and constraints by querying SQLite's own schema
 * through the session it was given. Table, index and constraint names come in the server's
 * spelling and are reduced by plainName before they are bound as parameters. Procedures are the
 * exception: they are looked up in ProcedureRegistry and not in the database. No answer is kept
 * between calls, so a lookup sees the schema as it is at that moment.
 */
#include "core/db/SqliteCatalogue.h"

#include "core/db/ProcedureRegistry.h"
#include "core/db/SqliteTableRebuild.h"

namespace brt::db {

// Scans once, with `quote` holding the open quote character, or null outside quotes. A dot splits
// only outside quotes, so "[dbo].[a.b]" gives the parts dbo and a.b, and a.b is returned.
QString SqliteCatalogue::plainName(const QString& name) {
    QString n = name.trimmed();
    // Keep the last part of a qualified name: "[dbo].[T]", "main.T", "tempdb..##x".
    QStringList parts;
    QString cur;
    QChar quote;
    for (int i = 0; i < n.size(); ++i) {
        const QChar c = n.at(i);
        if (!quote.isNull()) {
            const QChar close = quote == QLatin1Char('[') ? QLatin1Char(']') : quote;
            if (c == close) {
                // A doubled closing character stands for one literal character: "[a]]b]" becomes
                // a]b.
                if (i + 1 < n.size() && n.at(i + 1) == close) {
                    cur += c;
                    ++i;
                } else {
                    quote = QChar();
                }
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('.')) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // No dot follows the last part, so it is added here; this also keeps last() valid for an empty
    // name.
    parts << cur;
    return parts.last().trimmed();
}

QString SqliteCatalogue::sqliteIndexName(const QString& table, const QString& index) {
    return plainName(table) + QStringLiteral("__") + plainName(index);
}

void SqliteCatalogue::parseType(const QString& declared, QString& base, int& width) {
    const QString d = declared.trimmed();
    const int open = int(d.indexOf(QLatin1Char('(')));
    // "DECIMAL(18,2)" gives the base "decimal" and the width 18; a type without parentheses keeps
    // width 0.
    base = (open < 0 ? d : d.left(open)).trimmed().toLower();
    // "IMAGE BLOB", "VARBINARY BLOB(-1)": the server's name comes first.
    base = base.section(QLatin1Char(' '), 0, 0);
    width = 0;
    if (base == QLatin1String("integer")) base = QStringLiteral("int");
    if (open >= 0) {
        const int close = int(d.indexOf(QLatin1Char(')'), open));
        const QString inner = d.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
        if (inner.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0) {
            width = -1;
        } else {
            // Only the first number counts as the width, and toInt gives 0 for text that is not a
            // number.
            width = inner.section(QLatin1Char(','), 0, 0).trimmed().toInt();
        }
    }
}

bool SqliteCatalogue::tableExists(const QString& table) {
    const ResultSet rs = session_.run(QStringLiteral(
        "SELECT 1 FROM temp.sqlite_master WHERE type IN ('table','view') AND name = :t COLLATE NOCASE "
        "UNION ALL SELECT 1 FROM main.sqlite_master WHERE type IN ('table','view') AND name = :t COLLATE NOCASE"),
        {{QStringLiteral("t"), plainName(table)}});
    return rs.rowCount() > 0;
}

std::vector<ColumnInfo> SqliteCatalogue::columns(const QString& table) {
    const ResultSet rs = session_.run(
        QStringLiteral("SELECT name, type, \"notnull\" OR (pk > 0 AND lower(type) = 'integer'), dflt_value "
                       "FROM pragma_table_info(:t) ORDER BY cid"),
        {{QStringLiteral("t"), plainName(table)}});
    std::vector<ColumnInfo> out;
    out.reserve(size_t(rs.rowCount()));
    for (int r = 0; r < rs.rowCount(); ++r) {
        ColumnInfo c;
        c.name = rs.value(r, 0).toString();
        parseType(rs.value(r, 1).toString(), c.type, c.width);
        c.nullable = rs.value(r, 2).toLongLong() == 0;
        c.defaultValue = rs.value(r, 3).toString();
        out.push_back(std::move(c));
    }
    return out;
}

bool SqliteCatalogue::indexExists(const QString& table, const QString& index) {
    const QString t = plainName(table);
    const QString i = plainName(index);
    // An index may be stored under its combined name or its plain one, so both are matched. A
    // recorded primary key counts as an index too.
    const Params p{{QStringLiteral("t"), t}, {QStringLiteral("i"), i}, {QStringLiteral("m"), sqliteIndexName(t, i)}};
    const ResultSet rs = session_.run(QStringLiteral(
        "SELECT 1 FROM temp.sqlite_master WHERE type = 'index' AND tbl_name = :t COLLATE NOCASE "
        "  AND (name = :m COLLATE NOCASE OR name = :i COLLATE NOCASE) "
        "UNION ALL SELECT 1 FROM main.sqlite_master WHERE type = 'index' AND tbl_name = :t COLLATE NOCASE "
        "  AND (name = :m COLLATE NOCASE OR name = :i COLLATE NOCASE) "
        "UNION ALL SELECT 1 FROM temp.brt_all_constraints WHERE table_name = :t COLLATE NOCASE "
        "  AND constraint_name = :i COLLATE NOCASE AND kind = 'PK'"),
        p);
    return rs.rowCount() > 0;
}

bool SqliteCatalogue::constraintExists(const QString& table, const QString& constraint) {
    const QString t = plainName(table);
    const QString c = plainName(constraint);
    const ResultSet rec = session_.run(
        QStringLiteral("SELECT 1 FROM temp.brt_all_constraints WHERE table_name = :t COLLATE NOCASE "
                       "AND constraint_name = :c COLLATE NOCASE"),
        {{QStringLiteral("t"), t}, {QStringLiteral("c"), c}});
    if (rec.rowCount() > 0) return true;
    // Only real tables have a definition, so a view ends here with false.
    const auto def = loadTableDefinition(session_, t);
    if (!def) return false;
    // A unique constraint may exist just as a unique index with the combined name.
    const ResultSet unique = session_.run(
        QStringLiteral("SELECT 1 FROM pragma_index_list(:t) WHERE name = :i COLLATE NOCASE AND \"unique\" = 1"),
        {{QStringLiteral("t"), def->name}, {QStringLiteral("i"), sqliteIndexName(def->name, c)}});
    if (unique.rowCount() > 0) return true;
    for (const QString& n : constraintNamesInCreate(def->createSql))
        if (n.compare(c, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool SqliteCatalogue::procedureExists(const QString& name) {
    // The name is passed on as given, without plainName.
    return ProcedureRegistry::instance().procedure(name) != nullptr;
}

}  // namespace brt::db
