#include "demo/DemoStatement.h"

#include "demo/DemoSql.h"
#include "tilldb/TillCatalogue.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace brt::demo {

namespace {

struct Token {
    enum Type { Word, Punct, Literal } type;
    QStringView text;
    int depth;  // parentheses open before it
};

bool wordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

// Words (bracketed and quoted names without their brackets), literals and
// single punctuation characters; blanks and comments dropped.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    const qsizetype n = s.size();
    int depth = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') ||
                   ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && s[i + 1] == QLatin1Char('\''))) {
            const qsizetype start = i;
            i = s.indexOf(QLatin1Char('\''), i) + 1;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            out.push_back({Token::Literal, QStringView(s).mid(start, std::min(i, n) - start), depth});
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype start = ++i;
            while (i < n && s[i] != close) ++i;
            out.push_back({Token::Word, QStringView(s).mid(start, i - start), depth});
            ++i;
        } else if (wordChar(c)) {
            const qsizetype start = i;
            while (i < n && (wordChar(s[i]) || s[i] == QLatin1Char('.'))) ++i;
            const QStringView w = QStringView(s).mid(start, i - start);
            out.push_back({w.front().isDigit() ? Token::Literal : Token::Word, w, depth});
        } else {
            if (c == QLatin1Char(')')) --depth;
            out.push_back({Token::Punct, QStringView(s).mid(i, 1), depth});
            if (c == QLatin1Char('(')) ++depth;
            ++i;
        }
    }
    return out;
}

bool is(const Token& t, const char* word) {
    return t.type == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool isPunct(const Token& t, char c) { return t.type == Token::Punct && t.text.front() == QLatin1Char(c); }

// The last part of a dotted name ("dbo.STKMaster").
QString nameOf(QStringView w) {
    const qsizetype dot = w.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? w : w.mid(dot + 1)).toString();
}

bool clauseWord(const Token& t) {
    static const char* const words[] = {"WHERE", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER", "JOIN", "ON",
                                        "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "SET", "WITH",
                                        "OPTION", "SELECT", "VALUES", "FROM", "INTO", "OUTPUT", "AND", "OR", "WHEN",
                                        "THEN", "ELSE", "END", "APPLY", "PIVOT"};
    if (t.type != Token::Word) return true;
    for (const char* w : words)
        if (is(t, w)) return true;
    return false;
}

struct FromEntry {
    QString table, alias;
};

// Every table named after FROM or JOIN from token `from` on, with its alias.
std::vector<FromEntry> fromTables(const std::vector<Token>& t, size_t from) {
    std::vector<FromEntry> out;
    for (size_t i = from; i < t.size(); ++i) {
        if (!(is(t[i], "FROM") || is(t[i], "JOIN"))) continue;
        size_t k = i + 1;
        for (;;) {
            if (k >= t.size() || t[k].type != Token::Word || clauseWord(t[k])) break;
            FromEntry e{nameOf(t[k].text), {}};
            ++k;
            if (k < t.size() && is(t[k], "AS")) ++k;
            if (k < t.size() && t[k].type == Token::Word && !clauseWord(t[k])) e.alias = t[k++].text.toString();
            // Table hints: WITH (NOLOCK).
            if (k + 1 < t.size() && is(t[k], "WITH") && isPunct(t[k + 1], '(')) {
                const int d = t[k + 1].depth;
                k += 2;
                while (k < t.size() && !(isPunct(t[k], ')') && t[k].depth == d)) ++k;
                ++k;
            }
            out.push_back(e);
            if (k < t.size() && isPunct(t[k], ',')) {
                ++k;
                continue;
            }
            break;
        }
    }
    return out;
}

// The columns of a CREATE TABLE's list: the first word of each top-level
// item that is not a table constraint.
QStringList createColumns(const std::vector<Token>& t, size_t open) {
    QStringList out;
    if (open >= t.size() || !isPunct(t[open], '(')) return out;
    const int d = t[open].depth + 1;
    bool itemStart = true;
    for (size_t k = open + 1; k < t.size(); ++k) {
        if (isPunct(t[k], ')') && t[k].depth == d - 1) break;
        if (t[k].depth != d) continue;
        if (isPunct(t[k], ',')) {
            itemStart = true;
            continue;
        }
        if (itemStart) {
            itemStart = false;
            if (t[k].type != Token::Word) continue;
            if (is(t[k], "CONSTRAINT") || is(t[k], "PRIMARY") || is(t[k], "UNIQUE") || is(t[k], "CHECK") ||
                is(t[k], "FOREIGN") || is(t[k], "INDEX"))
                continue;
            out << t[k].text.toString();
        }
    }
    return out;
}

}  // namespace

StatementTables scanStatement(const QString& sql) {
    StatementTables r;
    const std::vector<Token> t = tokenize(sql);
    for (size_t k = 0; k + 1 < t.size(); ++k)
        if (is(t[k], "ALTER") && is(t[k + 1], "TABLE")) r.alters = true;
    size_t i = 0;
    // WITH name [(columns)] AS (...), ...: the statement follows.
    if (i < t.size() && is(t[i], "WITH")) {
        ++i;
        while (i < t.size()) {
            ++i;  // the name
            if (i < t.size() && isPunct(t[i], '(')) {
                const int d = t[i].depth;
                while (++i < t.size() && !(isPunct(t[i], ')') && t[i].depth == d)) {}
                ++i;
            }
            if (i < t.size() && is(t[i], "AS")) ++i;
            if (i < t.size() && isPunct(t[i], '(')) {
                const int d = t[i].depth;
                while (++i < t.size() && !(isPunct(t[i], ')') && t[i].depth == d)) {}
                ++i;
            }
            if (i < t.size() && isPunct(t[i], ',')) {
                ++i;
                continue;
            }
            break;
        }
    }
    const auto word = [&](size_t k) { return k < t.size() && t[k].type == Token::Word ? nameOf(t[k].text) : QString(); };
    std::vector<FromEntry> from = fromTables(t, 0);
    if (i < t.size()) {
        if (is(t[i], "CREATE")) {
            size_t k = i + 1;
            while (k < t.size() && (is(t[k], "UNIQUE") || is(t[k], "CLUSTERED") || is(t[k], "NONCLUSTERED") ||
                                    is(t[k], "OR") || is(t[k], "ALTER")))
                ++k;
            if (k < t.size() && is(t[k], "TABLE")) {
                r.kind = StatementTables::Kind::CreateTable;
                r.target = word(k + 1);
                r.columns = createColumns(t, k + 2);
            } else if (k < t.size() && is(t[k], "INDEX")) {
                r.kind = StatementTables::Kind::CreateIndex;
                size_t on = k;
                while (on < t.size() && !is(t[on], "ON")) ++on;
                r.target = word(on + 1);
            } else {
                r.kind = StatementTables::Kind::CreateOther;
                r.target = word(k + 1);
                from.clear();  // a view's or routine's own reads happen when it runs
            }
        } else if (is(t[i], "ALTER") && i + 1 < t.size() && is(t[i + 1], "TABLE")) {
            r.kind = StatementTables::Kind::AlterTable;
            r.target = word(i + 2);
        } else if (is(t[i], "DROP") && i + 1 < t.size() && is(t[i + 1], "TABLE")) {
            r.kind = StatementTables::Kind::DropTable;
            size_t k = i + 2;
            if (is(t[k], "IF") && k + 1 < t.size() && is(t[k + 1], "EXISTS")) k += 2;
            r.target = word(k);
        } else if (is(t[i], "INSERT")) {
            r.kind = StatementTables::Kind::Insert;
            size_t k = i + 1;
            if (is(t[k], "INTO")) ++k;
            r.target = word(k);
        } else if (is(t[i], "UPDATE") || is(t[i], "DELETE")) {
            const bool update = is(t[i], "UPDATE");
            r.kind = update ? StatementTables::Kind::Update : StatementTables::Kind::Delete;
            size_t k = i + 1;
            if (!update && is(t[k], "FROM")) ++k;
            const QString named = word(k);
            r.target = named;
            for (const FromEntry& e : from)
                if (e.alias.compare(named, Qt::CaseInsensitive) == 0) r.target = e.table;
        } else if (is(t[i], "SELECT")) {
            r.kind = StatementTables::Kind::Select;
        }
    }
    const auto addRead = [&r](const QString& name) {
        if (!name.isEmpty() && !r.reads.contains(name, Qt::CaseInsensitive)) r.reads << name;
    };
    if (r.kind == StatementTables::Kind::Update || r.kind == StatementTables::Kind::Delete) addRead(r.target);
    for (const FromEntry& e : from) {
        // DELETE FROM T names its target after FROM: that is not a read of
        // another table.
        addRead(e.table);
    }
    return r;
}

namespace {

const QString kSuiteMarker = QStringLiteral("SUITE COLUMNS");

struct SuiteStatement {
    QString table;
    bool notNull = false;
    QHash<QString, QString> defaults;  // lower-case column name -> the demo's default
    QString own;  // the statement's own column items, joined
};

bool parseSuite(const QString& statement, SuiteStatement& out) {
    const std::vector<Token> t = tokenize(statement);
    if (t.size() < 6 || !is(t[0], "CREATE") || !is(t[1], "TABLE") || !isPunct(t[3], '(') || !is(t[4], "SUITE") ||
        !is(t[5], "COLUMNS"))
        return false;
    out.table = nameOf(t[2].text);
    size_t k = 6;
    if (k + 1 < t.size() && is(t[k], "NOT") && is(t[k + 1], "NULL")) {
        out.notNull = true;
        k += 2;
    }
    // DEFAULT (Column value, ...): the demo's own defaults of suite columns.
    if (k + 1 < t.size() && is(t[k], "DEFAULT") && isPunct(t[k + 1], '(')) {
        k += 2;
        while (k + 1 < t.size() && !isPunct(t[k], ')')) {
            if (t[k].type != Token::Word || t[k + 1].type != Token::Literal)
                throw ScriptError(QStringLiteral("%1: a suite default is a column and a value").arg(out.table));
            out.defaults.insert(t[k].text.toString().toLower(), t[k + 1].text.toString());
            k += 2;
            if (k < t.size() && isPunct(t[k], ',')) ++k;
        }
        if (k >= t.size()) return false;
        ++k;
    }
    // The statement's own items: the text after the marker's comma up to
    // the list's closing parenthesis.
    if (k < t.size() && isPunct(t[k], ',')) {
        const qsizetype from = t[k].text.data() - statement.data() + 1;
        const qsizetype to = statement.lastIndexOf(QLatin1Char(')'));
        out.own = statement.mid(from, to - from).trimmed();
    }
    return true;
}

// A column as the company database holds it: a text the suite leaves
// nullable is NOT NULL DEFAULT ''; a default of the demo's own replaces the
// suite's (or its blank), the type and width staying the suite's.
QString companyClause(const tilldb::ColumnDecl& c, const QString& demoDefault) {
    const bool text = c.type == QLatin1String("nvarchar") || c.type == QLatin1String("varchar") ||
                      c.type == QLatin1String("nchar") || c.type == QLatin1String("char") ||
                      c.type == QLatin1String("ntext") || c.type == QLatin1String("text");
    if (demoDefault.isEmpty()) {
        if (!text || !c.nullable) return c.clause;
        return c.clause + QStringLiteral(" NOT NULL DEFAULT ''");
    }
    QString type = c.clause;
    const qsizetype cut = type.indexOf(QRegularExpression(QStringLiteral("\\s+(DEFAULT|NOT|NULL)\\b"),
                                                          QRegularExpression::CaseInsensitiveOption));
    if (cut >= 0) type.truncate(cut);
    return type + QStringLiteral(" NOT NULL DEFAULT ") + demoDefault;
}

}  // namespace

bool isSuiteTable(const QString& statement) {
    if (!statement.contains(kSuiteMarker, Qt::CaseInsensitive)) return false;
    SuiteStatement s;
    return parseSuite(statement, s);
}

QString expandSuiteTable(const QString& statement) {
    if (!statement.contains(kSuiteMarker, Qt::CaseInsensitive)) return statement;
    SuiteStatement s;
    if (!parseSuite(statement, s)) return statement;
    const tilldb::TillCatalogue& cat = tilldb::tillCatalogue();
    const tilldb::TableList* list = cat.listOf(s.table);
    if (!list) throw ScriptError(QStringLiteral("%1: the till catalogue defines no such table").arg(s.table));
    const QString name = cat.declaredName(s.table);
    // The columns as the schema pass leaves them: the creator's list, the
    // column batches, the code and description widths.
    std::vector<tilldb::ColumnDecl> cols = list->columns;
    const auto find = [&cols](const QString& column) {
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    };
    for (const auto& batch : cat.batches) {
        if (!batch.tables.contains(name, Qt::CaseInsensitive)) continue;
        for (const auto& e : batch.entries) {
            const int at = find(e.column);
            if (e.op == tilldb::BatchEntry::Op::Add && at < 0) {
                QString clause = e.type + (e.length.isEmpty() ? QString() : QStringLiteral("(%1)").arg(e.length));
                if (!e.defaultValue.isEmpty()) clause += QStringLiteral(" DEFAULT %1 NOT NULL").arg(e.defaultValue);
                cols.push_back(tilldb::parseColumnClause(e.column, clause));
            } else if (e.op == tilldb::BatchEntry::Op::Width && at >= 0 && cols[size_t(at)].type == e.type.toLower()) {
                tilldb::ColumnDecl& c = cols[size_t(at)];
                QString rest = c.clause.mid(c.clause.indexOf(QLatin1Char(')')) + 1);
                c = tilldb::parseColumnClause(c.name, QStringLiteral("%1(%2)%3").arg(c.type, e.length, rest));
            } else if (e.op == tilldb::BatchEntry::Op::Drop && at >= 0) {
                cols.erase(cols.begin() + at);
            }
        }
    }
    const auto widen = [&cols](int at, int width) {
        tilldb::ColumnDecl& c = cols[size_t(at)];
        if (c.type != QLatin1String("nvarchar") || c.width < 0 || c.width == width) return;
        const QString rest = c.clause.mid(c.clause.indexOf(QLatin1Char(')')) + 1);
        c = tilldb::parseColumnClause(c.name, QStringLiteral("nvarchar(%1)%2").arg(width).arg(rest));
    };
    for (const auto& ref : cat.codeColumns)
        if (ref.table.compare(name, Qt::CaseInsensitive) == 0)
            if (const int at = find(ref.column); at >= 0) widen(at, 10);
    for (const char* d : {"Description1", "Description2", "Description3"})
        if (const int at = find(QLatin1String(d)); at >= 0 && cols[size_t(at)].width >= 0 && cols[size_t(at)].width < 150)
            widen(at, 150);

    for (auto it = s.defaults.cbegin(); it != s.defaults.cend(); ++it)
        if (find(it.key()) < 0)
            throw ScriptError(QStringLiteral("%1: the till catalogue defines no column %2 to give a default").arg(name, it.key()));
    QStringList items;
    items << QStringLiteral("%1 int IDENTITY(1,1) NOT NULL").arg(list->identity);
    QSet<QString> seen;
    for (const auto& c : cols) {
        const QString demoDefault = s.defaults.value(c.name.toLower());
        items << QStringLiteral("[%1] %2").arg(c.name, s.notNull || !demoDefault.isEmpty() ? companyClause(c, demoDefault) : c.clause);
        seen.insert(c.name.toLower());
    }
    if (!s.own.isEmpty()) items << s.own;
    items << QStringLiteral("CONSTRAINT %1_idx00 PRIMARY KEY (%2)").arg(name, list->identity);
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(name, items.join(QStringLiteral(",\n    ")));
}

}  // namespace brt::demo
