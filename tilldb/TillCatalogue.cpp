#include "tilldb/TillCatalogue.h"

#include <QRegularExpression>
#include <stdexcept>

namespace brt::tilldb {

namespace {

[[noreturn]] void badLine(int lineNo, const QString& line, const char* why) {
    throw std::runtime_error(QStringLiteral("till catalogue line %1: %2: \"%3\"")
                                 .arg(lineNo)
                                 .arg(QLatin1String(why), line)
                                 .toStdString());
}

}  // namespace

ColumnDecl parseColumnClause(const QString& name, const QString& clause) {
    static const QRegularExpression typeRe(QStringLiteral(R"(^(\w+)(?:\((\d+|max)\))?(.*)$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression defaultRe(QStringLiteral(R"(\bDEFAULT\s+\(*('[^']*'|[-\w.]+)\)*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notNullRe(QStringLiteral(R"(\bNOT\s+NULL\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    ColumnDecl c;
    c.name = name;
    c.clause = clause.trimmed();
    const auto m = typeRe.match(c.clause);
    if (!m.hasMatch()) return c;
    c.type = m.captured(1).toLower();
    const QString len = m.captured(2);
    c.width = len.isEmpty() ? 0 : (len.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0 ? -1 : len.toInt());
    const QString rest = m.captured(3);
    c.nullable = !notNullRe.match(rest).hasMatch();
    const auto d = defaultRe.match(rest);
    if (d.hasMatch()) {
        QString v = d.captured(1);
        if (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')) && v.size() >= 2) v = v.mid(1, v.size() - 2);
        c.defaultValue = v;
    }
    return c;
}

TillCatalogue parseTillCatalogue(const QString& text) {
    TillCatalogue cat;
    // Lists are collected first and pointed to once the vector stops growing.
    struct PendingCreate {
        int step;
        QString table;
        size_t list;
    };
    std::vector<PendingCreate> pending;
    int step = 0;
    enum class In { Nothing, List, Batch } in = In::Nothing;

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& raw = lines[i];
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const bool indented = raw.startsWith(QLatin1Char(' '));
        const int sp = line.indexOf(QLatin1Char(' '));
        const QString head = sp < 0 ? line : line.left(sp);
        const QString tail = sp < 0 ? QString() : line.mid(sp + 1).trimmed();
        const QStringList words = tail.split(QLatin1Char(' '), Qt::SkipEmptyParts);

        if (indented) {
            if (in == In::List) {
                if (tail.isEmpty()) badLine(i + 1, raw, "column without a type");
                cat.lists.back().columns.push_back(parseColumnClause(head, tail));
            } else if (in == In::Batch) {
                BatchEntry e;
                if (head == QLatin1String("add")) e.op = BatchEntry::Op::Add;
                else if (head == QLatin1String("width")) e.op = BatchEntry::Op::Width;
                else if (head == QLatin1String("drop")) e.op = BatchEntry::Op::Drop;
                else badLine(i + 1, raw, "unknown batch entry");
                if (words.isEmpty()) badLine(i + 1, raw, "batch entry without a column");
                e.column = words.value(0);
                e.type = words.value(1);
                e.length = words.value(2);
                e.defaultValue = words.value(3);
                if (e.op != BatchEntry::Op::Drop && e.type.isEmpty()) badLine(i + 1, raw, "batch entry without a type");
                if (e.op == BatchEntry::Op::Width && e.length.isEmpty()) badLine(i + 1, raw, "width without a length");
                cat.batches.back().entries.push_back(e);
            } else {
                badLine(i + 1, raw, "indented line outside a list or batch");
            }
            continue;
        }

        in = In::Nothing;
        if (head == QLatin1String("drop")) {
            if (words.size() != 1) badLine(i + 1, raw, "drop takes one table");
            cat.droppedFirst << words[0];
        } else if (head == QLatin1String("step")) {
            bool ok = false;
            step = tail.toInt(&ok);
            if (!ok) badLine(i + 1, raw, "step without a number");
        } else if (head == QLatin1String("list")) {
            TableList l;
            for (const QString& w : words) {
                if (w.startsWith(QLatin1Char('@'))) l.identity = w.mid(1);
                else l.tables << w;
            }
            if (l.tables.isEmpty()) badLine(i + 1, raw, "list without tables");
            cat.lists.push_back(std::move(l));
            for (const QString& t : cat.lists.back().tables) pending.push_back({step, t, cat.lists.size() - 1});
            in = In::List;
        } else if (head == QLatin1String("again")) {
            if (words.size() != 1) badLine(i + 1, raw, "again takes one table");
            size_t found = cat.lists.size();
            for (size_t k = 0; k < cat.lists.size(); ++k)
                if (cat.lists[k].tables.contains(words[0], Qt::CaseInsensitive)) found = k;
            if (found == cat.lists.size()) badLine(i + 1, raw, "again names a table without a list");
            pending.push_back({step, words[0], found});
        } else if (head == QLatin1String("batch")) {
            if (words.isEmpty()) badLine(i + 1, raw, "batch without tables");
            cat.batches.push_back({words, {}});
            in = In::Batch;
        } else if (head == QLatin1String("code")) {
            if (words.size() != 2) badLine(i + 1, raw, "code takes a table and a column");
            cat.codeColumns.push_back({words[0], words[1]});
        } else if (head == QLatin1String("index")) {
            if (words.size() < 3) badLine(i + 1, raw, "index takes a table, a name and columns");
            cat.indexes.push_back({words[0], words[1], words.mid(2)});
        } else {
            badLine(i + 1, raw, "unknown line");
        }
    }
    for (const auto& p : pending) cat.creates.push_back({p.step, p.table, &cat.lists[p.list]});
    return cat;
}

const TableList* TillCatalogue::listOf(const QString& table) const {
    for (const auto& l : lists)
        if (l.tables.contains(table, Qt::CaseInsensitive)) return &l;
    return nullptr;
}

QString TillCatalogue::declaredName(const QString& table) const {
    for (const auto& l : lists)
        for (const auto& t : l.tables)
            if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    return table;
}

QStringList TillCatalogue::tableNames() const {
    QStringList out;
    for (const auto& c : creates)
        if (!out.contains(c.table, Qt::CaseInsensitive)) out << c.table;
    return out;
}

const TillCatalogue& tillCatalogue() {
    static const TillCatalogue cat = parseTillCatalogue(QString::fromUtf8(tillCatalogueText()));
    return cat;
}

}  // namespace brt::tilldb
