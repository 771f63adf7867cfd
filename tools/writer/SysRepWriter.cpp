#include "tools/writer/SysRepWriter.h"

#include "core/SessionState.h"
#include "core/sql/ReadOnlyQuery.h"

#include <QVariant>
#include <algorithm>

using brt::db::DbError;

RepWriterFlags wrt_ReadFlags(const QString& flags) {
    const auto at = [&](int i) {
        const QChar c = i < flags.size() ? flags.at(i) : QLatin1Char('0');
        return c == QLatin1Char('1') || c == QLatin1Char('2') ? c : QLatin1Char('0');
    };
    return {.branch = at(0), .date = at(1), .period = at(2), .company = at(3)};
}

QString wrt_FlagsText(const RepWriterFlags& f) {
    QString s(50, QLatin1Char('0'));
    s[0] = f.branch;
    s[1] = f.date;
    s[2] = f.period;
    s[3] = f.company;
    return s;
}

QString wrt_AccessLevelList() {
    QStringList levels;
    for (const auto& r : gRepAccessRules)
        if (r && r->Allowed && r->AccessLevel != 99) levels << QStringLiteral("'%1'").arg(r->AccessLevel);
    // Level 99 is every new query's level: a user allowed no other level
    // sees those, not every query.
    return levels.isEmpty() ? QStringLiteral("'99'") : levels.join(QLatin1Char(','));
}

QString wrt_QueryListSQL(const QString& accessLevels) {
    return QStringLiteral(
               "SELECT T0.*, T1.Description AS [LevelDesc] FROM SysRepWriter T0 WITH (NOLOCK) LEFT OUTER JOIN "
               "SysRepAccessLevel T1 WITH (NOLOCK) ON T0.AccessLevel = T1.AccessLevel WHERE T0.[AccessLevel] IN (") +
           accessLevels + QStringLiteral(") ORDER BY T0.RepName");
}

namespace {

// Which characters of a text stand outside quotes, brackets and comments.
std::vector<bool> codeMask(const QString& s) {
    const int n = int(s.size());
    std::vector<bool> code(size_t(n), false);
    int i = 0;
    const auto until = [&](QChar close, bool doubled) {
        for (++i; i < n; ++i)
            if (s[i] == close) {
                if (doubled && i + 1 < n && s[i + 1] == close) {
                    ++i;
                    continue;
                }
                ++i;
                return;
            }
    };
    while (i < n) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'')) {
            until(QLatin1Char('\''), true);
        } else if (c == QLatin1Char('"')) {
            until(QLatin1Char('"'), true);
        } else if (c == QLatin1Char('[')) {
            until(QLatin1Char(']'), true);
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            int depth = 0;  // the server nests block comments
            while (i < n) {
                if (s[i] == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (s[i] == QLatin1Char('*') && i + 1 < n && s[i + 1] == QLatin1Char('/')) {
                    i += 2;
                    if (--depth == 0) break;
                } else {
                    ++i;
                }
            }
        } else {
            code[size_t(i)] = true;
            ++i;
        }
    }
    return code;
}

struct Placeholder {
    const char* text;
    bool (*active)(const RepWriterFlags&);
    QVariant (*value)(const RepWriterValues&);
};

const Placeholder kPlaceholders[] = {
    {kPhCompany, [](const RepWriterFlags&) { return true; }, [](const RepWriterValues& v) { return QVariant(v.co); }},
    {kPhBranch, [](const RepWriterFlags& f) { return f.branch != QLatin1Char('0'); },
     [](const RepWriterValues& v) { return QVariant(v.branch); }},
    {kPhTranDate, [](const RepWriterFlags& f) { return f.date == QLatin1Char('1'); },
     [](const RepWriterValues& v) { return QVariant(v.tranDate); }},
    {kPhDateFrom, [](const RepWriterFlags& f) { return f.date == QLatin1Char('2'); },
     [](const RepWriterValues& v) { return QVariant(v.fromDate); }},
    {kPhDateTo, [](const RepWriterFlags& f) { return f.date == QLatin1Char('2'); },
     [](const RepWriterValues& v) { return QVariant(v.toDate); }},
    {kPhAP, [](const RepWriterFlags& f) { return f.period == QLatin1Char('1'); },
     [](const RepWriterValues& v) { return QVariant(v.ap); }},
    {kPhAPFrom, [](const RepWriterFlags& f) { return f.period == QLatin1Char('2'); },
     [](const RepWriterValues& v) { return QVariant(v.apFrom); }},
    {kPhAPTo, [](const RepWriterFlags& f) { return f.period == QLatin1Char('2'); },
     [](const RepWriterValues& v) { return QVariant(v.apTo); }},
};

std::vector<RepWriterField> dataFields(const QString& s, const std::vector<bool>& code) {
    std::vector<RepWriterField> out;
    for (int i = 0; i < s.size() && out.size() < 999; ++i) {
        if (!code[size_t(i)] || s[i] != QLatin1Char('$')) continue;
        int end = int(s.indexOf(QLatin1Char('#'), i + 1));
        const int stop = end < 0 ? int(s.size()) : end;
        const QString name = s.mid(i + 1, stop - i - 1);
        // A blank name ends the scan; the rest stays as typed.
        if (name.trimmed().isEmpty()) break;
        out.push_back({name.trimmed(), i, (end < 0 ? stop : end + 1) - i});
        i = out.back().pos + out.back().len - 1;
    }
    return out;
}

}  // namespace

std::vector<RepWriterField> wrt_DataFields(const QString& sql) { return dataFields(sql, codeMask(sql)); }

bool wrt_HasPlaceholder(const QString& sql, const char* placeholder) {
    const auto code = codeMask(sql);
    const QString ph = QString::fromLatin1(placeholder);
    for (qsizetype at = sql.indexOf(ph); at >= 0; at = sql.indexOf(ph, at + 1))
        if (code[size_t(at)]) return true;
    return false;
}

RepWriterStatement wrt_BindQuery(const QString& mainSQL, const RepWriterFlags& f, const RepWriterValues& v) {
    const auto code = codeMask(mainSQL);
    const auto fields = dataFields(mainSQL, code);
    RepWriterStatement out;
    const auto bind = [&](const QVariant& value) {
        const QString name = QStringLiteral("wp%1").arg(out.params.size() + 1);
        out.params.insert(name, value);
        return QLatin1Char(':') + name;
    };
    size_t field = 0;
    const int n = int(mainSQL.size());
    for (int i = 0; i < n;) {
        if (code[size_t(i)]) {
            if (field < fields.size() && fields[field].pos == i) {
                const QString value = field < size_t(v.data.size()) ? v.data[qsizetype(field)] : QString();
                out.sql += QLatin1Char(' ') + bind(value) + QLatin1Char(' ');
                i += fields[field++].len;
                continue;
            }
            const Placeholder* hit = nullptr;
            if (mainSQL[i] == QLatin1Char('@'))
                for (const Placeholder& p : kPlaceholders)
                    if (QStringView(mainSQL).mid(i).startsWith(QLatin1String(p.text)) && p.active(f)) hit = &p;
            if (hit) {
                out.sql += bind(hit->value(v)) + QLatin1Char(' ');
                i += int(qstrlen(hit->text));
                continue;
            }
        }
        out.sql += mainSQL[i++];
    }
    return out;
}

QString wrt_CheckQuery(const QString& name, const QString& description, const QString& sql, const RepWriterFlags& f,
                       bool statementCheck) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Enter the Query Name");
    if (description.trimmed().isEmpty()) return QStringLiteral("Enter the Query Description");
    if (sql.trimmed().isEmpty()) return QStringLiteral("Enter the Query SQL Statement");
    const QString upper = sql.toUpper();
    for (const char* word : {"INSERT", "UPDATE", "DELETE"})
        if (upper.contains(QLatin1String(word) + QLatin1Char(' ')))
            return QStringLiteral("%1 Statements NOT ALLOWED in SQL").arg(QLatin1String(word));
    // What the keyword test cannot see (a word before a line break, DROP,
    // EXEC, SELECT ... INTO, a second statement) the statement check does.
    RepWriterValues sample;
    const auto fields = wrt_DataFields(sql);
    for (size_t k = 0; k < fields.size(); ++k) sample.data << QString();
    RepWriterFlags all = f;
    all.branch = all.branch == QLatin1Char('0') ? QLatin1Char('1') : all.branch;
    if (statementCheck)
        if (const QString problem = brt::sql::readOnlyQueryProblem(wrt_BindQuery(sql, all, sample).sql); !problem.isEmpty())
            return problem;
    struct Need {
        bool when;
        const char* placeholder;
        const char* message;
    };
    const QChar zero = QLatin1Char('0'), one = QLatin1Char('1'), two = QLatin1Char('2');
    const Need needs[] = {
        {f.company != zero, kPhCompany, "NO Company Parameter Specified in the SQL"},
        {f.branch != zero, kPhBranch, "NO Branch Parameter Specified in the SQL"},
        {f.date == one, kPhTranDate, "NO Transaction Date Parameter Specified in the SQL"},
        {f.date == two, kPhDateFrom, "NO From Date Parameter Specified in the SQL"},
        {f.date == two, kPhDateTo, "NO To Date Parameter Specified in the SQL"},
        {f.period == one, kPhAP, "NO Period Parameter Specified in the SQL"},
        {f.period == two, kPhAPFrom, "NO From Period Parameter Specified in the SQL"},
        {f.period == two, kPhAPTo, "NO To Period Parameter Specified in the SQL"},
    };
    for (const Need& need : needs)
        if (need.when && !wrt_HasPlaceholder(sql, need.placeholder)) return QString::fromLatin1(need.message);
    return {};
}

brt::db::ResultSet wrt_RunQuery(brt::db::Connection& company, const RepWriterStatement& q) {
    if (const QString problem = brt::sql::readOnlyQueryProblem(q.sql); !problem.isEmpty())
        throw DbError(DbError::Kind::Sql, problem);
    if (company.inTransaction())
        throw DbError(DbError::Kind::Sql, QStringLiteral("The query cannot run while a change to the company database is open."));
    // A second guard beside the check: nothing the text does survives.
    company.beginTransaction();
    brt::db::ResultSet rows;
    try {
        rows = company.query(q.sql, q.params);
    } catch (...) {
        company.rollback();
        throw;
    }
    company.rollback();
    return rows;
}
