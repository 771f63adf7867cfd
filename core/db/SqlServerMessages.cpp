// The server's wording of the embedded engine's errors: every SQLite error
// text that a translated statement can raise, said as SQL Server says the
// same fault.
#include "core/db/SqliteCatalogue.h"
#include "core/db/TranslatingConnection.h"

#include <QRegularExpression>

namespace brt::db {

namespace {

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
    static const QRegularExpression noView(QStringLiteral("^no such view: (?:main\\.|temp\\.)?(.+)$"));
    static const QRegularExpression viewExists(QStringLiteral("^view (.+) already exists$"));
    static const QRegularExpression subSelect(QStringLiteral("^sub-select returns \\d+ columns - expected 1$"));
    static const QRegularExpression ambiguous(QStringLiteral("^ambiguous column name: (.+)$"));
    static const QRegularExpression valuesFor(QStringLiteral("^(\\d+) values for (\\d+) columns$"));
    static const QRegularExpression tableValues(QStringLiteral("^table (.+) has (\\d+) columns but (\\d+) values were supplied$"));
    static const QRegularExpression nearSyntax(QStringLiteral("^near \"(.*)\": syntax error$"));
    static const QRegularExpression orderRange(QStringLiteral("^\\d+(?:st|nd|rd|th) ORDER BY term out of range - should be between 1 and (\\d+)$"));
    static const QRegularExpression orderMatch(QStringLiteral("^\\d+(?:st|nd|rd|th) ORDER BY term does not match any column in the result set$"));
    static const QRegularExpression misuse(QStringLiteral("^misuse of (?:aggregate|aggregate function|window function):? (\\w+)\\(\\)$"));
    static const QRegularExpression wrongArgs(QStringLiteral("^wrong number of arguments to function (\\w+)\\(\\)$"));
    static const QRegularExpression readOnlyView(QStringLiteral("^cannot modify (.+) because it is a view$"));

    QRegularExpressionMatch m;
    if ((m = noTable.match(msg)).hasMatch()) {
        if (verbOf(stmt) == QLatin1String("DROP"))
            return QStringLiteral("Cannot drop the table '%1', because it does not exist or you do not have permission.").arg(unq(m.captured(1)));
        return QStringLiteral("Invalid object name '%1'.").arg(unq(m.captured(1)));
    }
    if ((m = noView.match(msg)).hasMatch())
        return QStringLiteral("Cannot drop the view '%1', because it does not exist or you do not have permission.").arg(unq(m.captured(1)));
    if ((m = viewExists.match(msg)).hasMatch())
        return QStringLiteral("There is already an object named '%1' in the database.").arg(unq(m.captured(1)));
    if (subSelect.match(msg).hasMatch())
        return QStringLiteral("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS.");
    if ((m = ambiguous.match(msg)).hasMatch()) return QStringLiteral("Ambiguous column name '%1'.").arg(m.captured(1).section(QLatin1Char('.'), -1));
    if ((m = valuesFor.match(msg)).hasMatch()) {
        const bool moreColumns = m.captured(1).toInt() < m.captured(2).toInt();
        return QStringLiteral("There are %1 columns in the INSERT statement than values specified in the VALUES clause. The number of values "
                              "in the VALUES clause must match the number of columns specified in the INSERT statement.")
            .arg(moreColumns ? QStringLiteral("more") : QStringLiteral("fewer"));
    }
    if (tableValues.match(msg).hasMatch()) return QStringLiteral("Column name or number of supplied values does not match table definition.");
    if ((m = nearSyntax.match(msg)).hasMatch()) return QStringLiteral("Incorrect syntax near '%1'.").arg(m.captured(1));
    if (msg == QLatin1String("incomplete input")) return QStringLiteral("Incorrect syntax near the end of the batch.");
    if ((m = orderRange.match(msg)).hasMatch())
        return QStringLiteral("The ORDER BY position number is out of range of the number of items in the select list.");
    if (orderMatch.match(msg).hasMatch())
        return QStringLiteral("ORDER BY items must appear in the select list if the statement contains a UNION, INTERSECT or EXCEPT operator.");
    if (misuse.match(msg).hasMatch())
        return QStringLiteral("An aggregate may not appear in the WHERE clause unless it is in a subquery contained in a HAVING clause or a "
                              "select list, and the column being aggregated is an outer reference.");
    if (msg.startsWith(QLatin1String("aggregate functions are not allowed in the GROUP BY clause")))
        return QStringLiteral("Cannot use an aggregate or a subquery in an expression used for the group by list of a GROUP BY clause.");
    if ((m = wrongArgs.match(msg)).hasMatch())
        return QStringLiteral("An insufficient number of arguments were supplied for the procedure or function %1.").arg(m.captured(1));
    if ((m = readOnlyView.match(msg)).hasMatch())
        return QStringLiteral("View or function '%1' is not updatable because the modification affects multiple base tables.").arg(unq(m.captured(1)));
    if (msg.startsWith(QLatin1String("SELECTs to the left and right of")))
        return QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions in their target lists.");
    if (msg == QLatin1String("database is locked") || msg.startsWith(QLatin1String("database table is locked")))
        return QStringLiteral("Lock request time out period exceeded.");
    if (msg == QLatin1String("integer overflow")) return QStringLiteral("Arithmetic overflow error converting expression to data type bigint.");
    if (msg == QLatin1String("string or blob too big"))
        return QStringLiteral("Attempting to grow LOB beyond maximum allowed size of 2,147,483,647 bytes.");
    if (msg == QLatin1String("attempt to write a readonly database"))
        return QStringLiteral("Failed to update database because the database is read-only.");
    if (msg == QLatin1String("interrupted")) return QStringLiteral("Operation cancelled by user.");
    if (msg.startsWith(QLatin1String("too many terms in compound SELECT")))
        return QStringLiteral("The query processor ran out of internal resources and could not produce a query plan.");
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

}  // namespace brt::db
