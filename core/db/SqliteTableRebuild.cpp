/*
 * Changes a table's definition by building a new table and moving the rows into it.
 * loadTableDefinition splits the stored CREATE TABLE text into its column and constraint items and
 * the tail after the list; the item functions read or cut single clauses, and rebuildTable joins a
 * list of items into a table that takes over the old name. The text work rests on a small
 * tokenizer that records offsets, so clauses are cut from the original text and keep their
 * spelling. The rebuild runs inside a savepoint, so that a failed step can undo the steps before
 * it.
 */
#include "core/db/SqliteTableRebuild.h"

#include "core/db/SqliteCatalogue.h"

namespace brt::db {

namespace {

struct Token {
    enum Kind { Word, Quoted, String, Punct } kind;
    int start, end;  // [start, end) in the text
    // As written, with its quotes; unquoteIdentifier takes them off.
    QString text;
};

// Splits SQL text just far enough to find keywords, names, commas and parentheses. Blanks and
// comments give no token, so a comma inside a comment cannot split a column list.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int close = int(s.indexOf(QStringLiteral("*/"), i + 2));
            // A block comment that is not closed runs to the end of the text.
            i = close < 0 ? n : close + 2;
            continue;
        }
        const int start = i;
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[') || c == QLatin1Char('\'')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                if (s.at(i) == close) {
                    // A doubled quote belongs to the token, so 'it''s' is one String. Brackets
                    // have no such escape in SQLite: the first ] ends the name.
                    if (close != QLatin1Char(']') && i + 1 < n && s.at(i + 1) == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({c == QLatin1Char('\'') ? Token::String : Token::Quoted, start, i, s.mid(start, i - start)});
            continue;
        }
        // The dot counts as a word character, which keeps 1.5 or an unquoted main.T in one token.
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$') ||
            c == QLatin1Char('.')) {
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_') || s.at(i) == QLatin1Char('#') ||
                             s.at(i) == QLatin1Char('$') || s.at(i) == QLatin1Char('.')))
                ++i;
            out.push_back({Token::Word, start, i, s.mid(start, i - start)});
            continue;
        }
        ++i;
        out.push_back({Token::Punct, start, i, QString(c)});
    }
    return out;
}

// Quoted tokens never match, so a column named "check" in quotes is not mistaken for the keyword.
bool isWord(const Token& t, const char* w) {
    return t.kind == Token::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool startsConstraint(const Token& t) {
    static const char* const words[] = {"CONSTRAINT", "PRIMARY", "NOT",     "NULL",      "UNIQUE", "CHECK",
                                        "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS"};
    for (const char* w : words)
        if (isWord(t, w)) return true;
    return false;
}

bool isTableConstraintStart(const Token& t) {
    return isWord(t, "CONSTRAINT") || isWord(t, "PRIMARY") || isWord(t, "UNIQUE") || isWord(t, "CHECK") ||
           isWord(t, "FOREIGN");
}

// The end (exclusive token index) of a column constraint whose first body
// keyword is at `k`.
size_t constraintEnd(const std::vector<Token>& toks, size_t k) {
    // Keywords inside parentheses do not end the clause. In "DEFAULT (1) NOT NULL" with k at
    // DEFAULT, the scan passes the three tokens of (1) and stops at NOT. When no other clause
    // follows, the result is toks.size(), which callers must not use as an index.
    size_t j = k + 1;
    int depth = 0;
    for (; j < toks.size(); ++j) {
        const Token& t = toks[j];
        if (t.kind == Token::Punct && t.text == QLatin1String("(")) ++depth;
        else if (t.kind == Token::Punct && t.text == QLatin1String(")")) --depth;
        else if (depth == 0 && startsConstraint(t)) {
            // "PRIMARY KEY ... NOT NULL": NOT NULL ends the key clause; the
            // words inside one clause (KEY, ASC, AUTOINCREMENT) do not.
            break;
        }
    }
    return j;
}

}  // namespace

// Embedded quotes are doubled, so a"b becomes "a""b" and any name can be put into SQL text.
QString quoteIdentifier(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString unquoteIdentifier(const QString& token) {
    // The length check keeps a lone quote character from serving as both the opening and the
    // closing one.
    if (token.size() >= 2) {
        const QChar a = token.front(), z = token.back();
        if ((a == QLatin1Char('"') && z == QLatin1Char('"')) || (a == QLatin1Char('`') && z == QLatin1Char('`'))) {
            QString inner = token.mid(1, token.size() - 2);
            inner.replace(QString(2, a), QString(a));
            return inner;
        }
        if (a == QLatin1Char('[') && z == QLatin1Char(']')) return token.mid(1, token.size() - 2);
    }
    return token;
}

std::optional<TableDefinition> loadTableDefinition(NativeSession& session, const QString& table) {
    const QString name = SqliteCatalogue::plainName(table);
    const ResultSet rs = session.run(QStringLiteral(
        "SELECT 'temp', name, sql FROM temp.sqlite_master WHERE type = 'table' AND name = :t COLLATE NOCASE "
        "UNION ALL SELECT 'main', name, sql FROM main.sqlite_master WHERE type = 'table' AND name = :t COLLATE NOCASE"),
        {{QStringLiteral("t"), name}});
    // The temp branch comes first and row 0 is used, in line with SQLite's own preference for a
    // temp table over a main one of the same name.
    if (rs.rowCount() == 0) return std::nullopt;
    TableDefinition def;
    def.schema = rs.value(0, 0).toString();
    // The stored spelling replaces the caller's, which may differ in case.
    def.name = rs.value(0, 1).toString();
    def.createSql = rs.value(0, 2).toString();
    const auto toks = tokenize(def.createSql);
    // The first parenthesis token opens the column list; one inside a quoted table name is part of
    // that name's token and is passed over.
    size_t open = 0;
    while (open < toks.size() && !(toks[open].kind == Token::Punct && toks[open].text == QLatin1String("("))) ++open;
    if (open == toks.size()) return def;  // CREATE TABLE .. AS SELECT keeps no column list
    int depth = 0;
    int itemStart = toks[open].end;
    // Only commas at depth 1 separate items: "(a DECIMAL(10,2), b INT)" gives "a DECIMAL(10,2)"
    // and "b INT".
    for (size_t j = open; j < toks.size(); ++j) {
        const Token& t = toks[j];
        if (t.kind != Token::Punct) continue;
        if (t.text == QLatin1String("(")) {
            ++depth;
        } else if (t.text == QLatin1String(")")) {
            if (--depth == 0) {
                def.items << def.createSql.mid(itemStart, t.start - itemStart).trimmed();
                // The tail holds table options such as WITHOUT ROWID, which a rebuild has to
                // repeat or the new table would lose them.
                def.tail = def.createSql.mid(t.end).trimmed();
                break;
            }
        } else if (t.text == QLatin1String(",") && depth == 1) {
            def.items << def.createSql.mid(itemStart, t.start - itemStart).trimmed();
            itemStart = t.end;
        }
    }
    return def;
}

// Empty for a table constraint, which is how rebuildTable tells such items from columns.
QString itemColumnName(const QString& item) {
    const auto toks = tokenize(item);
    if (toks.empty() || isTableConstraintStart(toks[0])) return {};
    return unquoteIdentifier(toks[0].text);
}

QStringList itemConstraintNames(const QString& item) {
    const auto toks = tokenize(item);
    QStringList out;
    // Written as j + 1 < size because size() - 1 would wrap around for an item without tokens.
    for (size_t j = 0; j + 1 < toks.size(); ++j)
        if (isWord(toks[j], "CONSTRAINT")) out << unquoteIdentifier(toks[j + 1].text);
    return out;
}

// Cuts from the CONSTRAINT keyword to the start of the next clause. Removing DF_a from "a INT
// CONSTRAINT DF_a DEFAULT 0 NOT NULL" leaves "a INT NOT NULL". An item without that name comes
// back unchanged, and `name` is compared without quotes.
QString removeColumnConstraint(const QString& item, const QString& name) {
    const auto toks = tokenize(item);
    for (size_t j = 0; j + 2 < toks.size(); ++j) {
        if (!isWord(toks[j], "CONSTRAINT")) continue;
        if (unquoteIdentifier(toks[j + 1].text).compare(name, Qt::CaseInsensitive) != 0) continue;
        const size_t end = constraintEnd(toks, j + 2);
        const int from = toks[j].start;
        const int to = end < toks.size() ? toks[end].start : int(item.size());
        return (item.left(from) + item.mid(to)).trimmed();
    }
    return item;
}

QString defaultClause(const QString& item) {
    const auto toks = tokenize(item);
    for (size_t j = 0; j < toks.size(); ++j) {
        if (!isWord(toks[j], "DEFAULT")) continue;
        size_t from = j;
        // A named default is returned with its name, as in "CONSTRAINT DF_a DEFAULT (1)", so the
        // clause can be used again whole.
        if (j >= 2 && isWord(toks[j - 2], "CONSTRAINT")) from = j - 2;
        const size_t end = constraintEnd(toks, j);
        const int to = end < toks.size() ? toks[end].start : int(item.size());
        return item.mid(toks[from].start, to - toks[from].start).trimmed();
    }
    return {};
}

// "id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL" gives "PRIMARY KEY AUTOINCREMENT". Unlike
// defaultClause, it leaves out a constraint name before the keyword.
QString primaryKeyClause(const QString& item) {
    const auto toks = tokenize(item);
    for (size_t j = 0; j < toks.size(); ++j) {
        if (!isWord(toks[j], "PRIMARY")) continue;
        const size_t end = constraintEnd(toks, j);
        const int to = end < toks.size() ? toks[end].start : int(item.size());
        return item.mid(toks[j].start, to - toks[j].start).trimmed();
    }
    return {};
}

bool hasPrimaryKeyClause(const QString& item) { return !primaryKeyClause(item).isEmpty(); }

// Schema, name and tail come from `def`, but the new columns and constraints come from `items`
// alone; def.items is not read. Columns are matched by name, so one that is renamed in `items`
// does not carry its values over.
void rebuildTable(NativeSession& session, const TableDefinition& def, const QStringList& items) {
    const QString schema = def.schema;
    const QString qs = schema + QLatin1Char('.');
    const QString target = quoteIdentifier(def.name);
    const QString scratchName = QStringLiteral("brt_rebuild_") + def.name;
    const QString scratch = quoteIdentifier(scratchName);
    const Params tp{{QStringLiteral("t"), def.name}};

    // The columns both definitions have keep their values.
    QStringList oldCols;
    // The schema argument keeps a table of the same name in another schema from being read
    // instead.
    const ResultSet info = session.run(QStringLiteral("SELECT name FROM pragma_table_info(:t, :s)"),
                                       {{QStringLiteral("t"), def.name}, {QStringLiteral("s"), schema}});
    for (int r = 0; r < info.rowCount(); ++r) oldCols << info.value(r, 0).toString();
    QStringList shared;
    for (const QString& item : items) {
        const QString c = itemColumnName(item);
        if (c.isEmpty()) continue;
        for (const QString& o : oldCols)
            if (o.compare(c, Qt::CaseInsensitive) == 0) {
                // Columns found only in `items` stay out of the INSERT and get their default or
                // NULL.
                shared << quoteIdentifier(o);
                break;
            }
    }

    // A savepoint works both inside a transaction the caller has open and without one, when it
    // starts its own.
    session.run(QStringLiteral("SAVEPOINT brt_rebuild"));
    try {
        // Read before the DROP, which removes the table's indexes and triggers along with it. Rows
        // without SQL are the automatic indexes of UNIQUE and PRIMARY KEY, which the new CREATE
        // TABLE makes by itself.
        const ResultSet objects = session.run(
            QStringLiteral("SELECT sql FROM %1sqlite_master WHERE tbl_name = :t COLLATE NOCASE "
                           "AND type IN ('index','trigger') AND sql IS NOT NULL ORDER BY type")
                .arg(qs),
            tp);
        QVariant seq;
        // sqlite_sequence exists only once the schema has had an AUTOINCREMENT table, and a query
        // on it would fail before that. The counter is saved now because DROP TABLE deletes its
        // row.
        const bool hasSequence =
            session.run(QStringLiteral("SELECT 1 FROM %1sqlite_master WHERE name = 'sqlite_sequence'").arg(qs)).rowCount() > 0;
        if (hasSequence) {
            const ResultSet s =
                session.run(QStringLiteral("SELECT seq FROM %1sqlite_sequence WHERE name = :t").arg(qs), tp);
            if (s.rowCount() > 0) seq = s.value(0, 0);
        }
        const QString create = schema == QLatin1String("temp")
                                   ? QStringLiteral("CREATE TEMP TABLE %1 (%2) %3")
                                   : QStringLiteral("CREATE TABLE main.%1 (%2) %3");
        // All three texts go through one arg() call, so a "%1" inside a default or check is not
        // taken for a placeholder.
        session.run(create.arg(scratch, items.join(QStringLiteral(", ")), def.tail));
        if (!shared.isEmpty()) {
            const QString cols = shared.join(QStringLiteral(", "));
            session.run(QStringLiteral("INSERT INTO %1%2 (%3) SELECT %3 FROM %1%4").arg(qs, scratch, cols, target));
        }
        // The old table has to go before the scratch table can take its name.
        session.run(QStringLiteral("DROP TABLE %1%2").arg(qs, target));
        // Views naming the table must not stop the rename.
        session.run(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        session.run(QStringLiteral("ALTER TABLE %1%2 RENAME TO %3").arg(qs, scratch, target));
        session.run(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        for (int r = 0; r < objects.rowCount(); ++r) {
            QString sql = objects.value(r, 0).toString();
            if (schema == QLatin1String("temp")) {
                // Indexes of a TEMP table live in the temp schema.
                const auto toks = tokenize(sql);
                // The stored text does not name the schema, and run as it is it would not aim at
                // temp. "CREATE INDEX ix ON t(a)" becomes "CREATE INDEX temp.ix ON t(a)"; the loop
                // stops at the first match, so a trigger's body is left alone.
                for (size_t j = 0; j + 1 < toks.size(); ++j)
                    if (isWord(toks[j], "INDEX") || isWord(toks[j], "TRIGGER")) {
                        size_t k = j + 1;
                        if (k + 2 < toks.size() && isWord(toks[k], "IF")) k += 3;  // IF NOT EXISTS
                        sql.insert(toks[k].start, QStringLiteral("temp."));
                        break;
                    }
            }
            // A statement that fails here, such as an index on a column that was left out, undoes
            // the table change as well.
            session.run(sql);
        }
        // Copying rows raises the counter only to the highest id still present. With 50 saved and
        // 40 the highest left, max() restores 50, so ids of deleted rows are not given out again.
        if (hasSequence && seq.isValid())
            session.run(QStringLiteral("UPDATE %1sqlite_sequence SET seq = max(seq, :seq) WHERE name = :t").arg(qs),
                        {{QStringLiteral("t"), def.name}, {QStringLiteral("seq"), seq}});
        session.run(QStringLiteral("RELEASE brt_rebuild"));
    } catch (...) {
        try {
            // A rollback does not reset this connection setting, so it is switched back
            // separately.
            session.run(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
            session.run(QStringLiteral("ROLLBACK TO brt_rebuild"));
            // ROLLBACK TO leaves the savepoint open; RELEASE closes it. If the error has already
            // ended the transaction, these statements fail too, and the inner catch lets the first
            // error reach the caller.
            session.run(QStringLiteral("RELEASE brt_rebuild"));
        } catch (...) {
        }
        throw;
    }
}

// Scans the whole text, so names on columns and on the table are both found; constraints without a
// name do not appear.
QStringList constraintNamesInCreate(const QString& createSql) {
    const auto toks = tokenize(createSql);
    QStringList out;
    for (size_t j = 0; j + 1 < toks.size(); ++j)
        if (isWord(toks[j], "CONSTRAINT")) out << unquoteIdentifier(toks[j + 1].text);
    return out;
}

}  // namespace brt::db
