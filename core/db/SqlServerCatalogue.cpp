#include "core/db/SqlServerCatalogue.h"

#include "core/db/NativeSession.h"

namespace brt::db {

namespace {

bool isTemporary(const ObjectName& n) { return n.name.startsWith(QLatin1Char('#')); }

// Temporary tables live in tempdb under a name padded per session; their id
// comes from OBJECT_ID('tempdb..#name'), which finds the caller's own one.
Params tempParams(const ObjectName& n) { return {{QStringLiteral("obj"), QStringLiteral("tempdb..") + n.name}}; }

Params nameParams(const ObjectName& n) {
    Params p{{QStringLiteral("name"), n.name}};
    if (!n.schema.isEmpty()) p.insert(QStringLiteral("schema"), n.schema);
    return p;
}

}  // namespace

ObjectName splitObjectName(const QString& text) {
    QStringList parts;
    QString part;
    const QString t = text.trimmed();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('[')) {
            for (++i; i < t.size(); ++i) {
                if (t[i] == QLatin1Char(']')) {
                    if (i + 1 < t.size() && t[i + 1] == QLatin1Char(']')) {
                        part += QLatin1Char(']');
                        ++i;
                        continue;
                    }
                    break;
                }
                part += t[i];
            }
        } else if (c == QLatin1Char('.')) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    ObjectName n;
    n.name = parts.takeLast().trimmed();
    if (!parts.isEmpty()) n.schema = parts.takeLast().trimmed();
    return n;
}

QString unwrapDefault(QString text) {
    text = text.trimmed();
    // Strip outer parentheses only when they enclose the whole text:
    // "(1)+(2)" keeps its own.
    while (text.size() >= 2 && text.front() == QLatin1Char('(') && text.back() == QLatin1Char(')')) {
        int depth = 0;
        bool inString = false;
        bool enclosesAll = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('\'')) inString = !inString;
            if (inString) continue;
            if (c == QLatin1Char('(')) ++depth;
            if (c == QLatin1Char(')') && --depth == 0 && i != text.size() - 1) {
                enclosesAll = false;
                break;
            }
        }
        if (!enclosesAll) break;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    return text;
}

bool SqlServerCatalogue::any(const QString& sql, const Params& params) {
    const ResultSet rs = query_(sql, params);
    return !rs.empty() && rs.columnCount() > 0 && rs.value(0, 0).toLongLong() > 0;
}

bool SqlServerCatalogue::tableExists(const QString& table) {
    const ObjectName n = splitObjectName(table);
    if (isTemporary(n))
        return any(QStringLiteral("SELECT CASE WHEN OBJECT_ID(:obj) IS NULL THEN 0 ELSE 1 END AS N"), tempParams(n));
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = :name");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" AND TABLE_SCHEMA = :schema");
    return any(sql, nameParams(n));
}

std::vector<ColumnInfo> SqlServerCatalogue::columns(const QString& table) {
    const ObjectName n = splitObjectName(table);
    const QString select = QStringLiteral(
        "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE, COLUMN_DEFAULT FROM ");
    QString sql;
    Params params;
    if (isTemporary(n)) {
        sql = select + QStringLiteral("tempdb.INFORMATION_SCHEMA.COLUMNS "
                                      "WHERE TABLE_NAME = OBJECT_NAME(OBJECT_ID(:obj), DB_ID('tempdb'))");
        params = tempParams(n);
    } else {
        sql = select + QStringLiteral("INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = :name");
        if (!n.schema.isEmpty()) sql += QStringLiteral(" AND TABLE_SCHEMA = :schema");
        params = nameParams(n);
    }
    sql += QStringLiteral(" ORDER BY ORDINAL_POSITION");

    std::vector<ColumnInfo> out;
    const ResultSet rs = query_(sql, params);
    for (int r = 0; r < rs.rowCount(); ++r) {
        ColumnInfo c;
        c.name = rs.value(r, 0).toString();
        c.type = rs.value(r, 1).toString().trimmed().toLower();
        const QVariant width = rs.value(r, 2);
        c.width = width.isNull() ? 0 : int(width.toLongLong());  // -1 is (max)
        c.nullable = rs.value(r, 3).toString().trimmed().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
        const QVariant def = rs.value(r, 4);
        c.defaultValue = def.isNull() ? QString() : unwrapDefault(def.toString());
        out.push_back(std::move(c));
    }
    return out;
}

bool SqlServerCatalogue::indexExists(const QString& table, const QString& index) {
    const ObjectName n = splitObjectName(table);
    const QString indexName = splitObjectName(index).name;
    if (isTemporary(n)) {
        Params p = tempParams(n);
        p.insert(QStringLiteral("idx"), indexName);
        return any(QStringLiteral("SELECT COUNT(*) AS N FROM tempdb.sys.indexes i "
                                  "WHERE i.object_id = OBJECT_ID(:obj) AND i.name = :idx"),
                   p);
    }
    // The same index name may exist on another table: look on this one only.
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM sys.indexes i JOIN sys.tables t ON t.object_id = i.object_id");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" JOIN sys.schemas s ON s.schema_id = t.schema_id");
    sql += QStringLiteral(" WHERE t.name = :name AND i.name = :idx");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" AND s.name = :schema");
    Params p = nameParams(n);
    p.insert(QStringLiteral("idx"), indexName);
    return any(sql, p);
}

bool SqlServerCatalogue::constraintExists(const QString& table, const QString& constraint) {
    const ObjectName n = splitObjectName(table);
    const QString constraintName = splitObjectName(constraint).name;
    const QString kinds = QStringLiteral(" AND o.type IN ('PK', 'UQ', 'F', 'C', 'D')");
    if (isTemporary(n)) {
        Params p = tempParams(n);
        p.insert(QStringLiteral("con"), constraintName);
        return any(QStringLiteral("SELECT COUNT(*) AS N FROM tempdb.sys.objects o "
                                  "WHERE o.parent_object_id = OBJECT_ID(:obj) AND o.name = :con")
                       + kinds,
                   p);
    }
    QString sql = QStringLiteral(
        "SELECT COUNT(*) AS N FROM sys.objects o JOIN sys.tables t ON t.object_id = o.parent_object_id");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" JOIN sys.schemas s ON s.schema_id = t.schema_id");
    sql += QStringLiteral(" WHERE t.name = :name AND o.name = :con") + kinds;
    if (!n.schema.isEmpty()) sql += QStringLiteral(" AND s.name = :schema");
    Params p = nameParams(n);
    p.insert(QStringLiteral("con"), constraintName);
    return any(sql, p);
}

bool SqlServerCatalogue::procedureExists(const QString& name) {
    const ObjectName n = splitObjectName(name);
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM sys.objects o");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" JOIN sys.schemas s ON s.schema_id = o.schema_id");
    sql += QStringLiteral(" WHERE o.name = :name AND o.type IN ('P', 'PC')");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" AND s.name = :schema");
    return any(sql, nameParams(n));
}

QStringList SqlServerCatalogue::tables() {
    const ResultSet rs = query_(QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES "
                                               "WHERE TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"),
                                {});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString();
    return out;
}

std::vector<IndexInfo> SqlServerCatalogue::indexes(const QString& table) {
    const ObjectName n = splitObjectName(table);
    QString sql = QStringLiteral(
        "SELECT i.name AS IndexName, i.is_primary_key AS IsPK, "
        "CASE WHEN i.is_unique = 1 OR i.is_unique_constraint = 1 THEN 1 ELSE 0 END AS IsUnique, "
        "c.name AS ColumnName "
        "FROM sys.indexes i JOIN sys.tables t ON t.object_id = i.object_id "
        "JOIN sys.index_columns ic ON ic.object_id = i.object_id AND ic.index_id = i.index_id "
        "JOIN sys.columns c ON c.object_id = ic.object_id AND c.column_id = ic.column_id");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" JOIN sys.schemas s ON s.schema_id = t.schema_id");
    sql += QStringLiteral(" WHERE t.name = :name AND i.name IS NOT NULL");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" AND s.name = :schema");
    // Key columns in key order, then the included ones.
    sql += QStringLiteral(" ORDER BY i.name, ic.is_included_column, ic.key_ordinal, ic.index_column_id");
    const ResultSet rs = query_(sql, nameParams(n));
    std::vector<IndexInfo> out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString name = rs.value(r, 0).toString();
        if (out.empty() || out.back().name != name) {
            IndexInfo ix;
            ix.name = name;
            ix.primaryKey = rs.value(r, 1).toLongLong() != 0;
            ix.unique = rs.value(r, 2).toLongLong() != 0;
            out.push_back(ix);
        }
        out.back().columns << rs.value(r, 3).toString();
    }
    return out;
}

QString SqlServerCatalogue::defaultConstraint(const QString& table, const QString& column) {
    const ObjectName n = splitObjectName(table);
    QString sql = QStringLiteral(
        "SELECT d.name FROM sys.default_constraints d JOIN sys.tables t ON t.object_id = d.parent_object_id "
        "JOIN sys.columns c ON c.object_id = d.parent_object_id AND c.column_id = d.parent_column_id");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" JOIN sys.schemas s ON s.schema_id = t.schema_id");
    sql += QStringLiteral(" WHERE t.name = :name AND c.name = :col");
    if (!n.schema.isEmpty()) sql += QStringLiteral(" AND s.name = :schema");
    Params p = nameParams(n);
    p.insert(QStringLiteral("col"), column);
    const ResultSet rs = query_(sql, p);
    return rs.empty() ? QString() : rs.value(0, 0).toString();
}

std::unique_ptr<Catalogue> makeSqlServerCatalogue(NativeSession& session) {
    return std::make_unique<SqlServerCatalogue>(
        [&session](const QString& sql, const Params& params) { return session.run(sql, params); });
}

std::unique_ptr<Catalogue> makeSqlServerCatalogue(Connection& connection) {
    return std::make_unique<SqlServerCatalogue>(
        [&connection](const QString& sql, const Params& params) { return connection.query(sql, params); });
}

}  // namespace brt::db
