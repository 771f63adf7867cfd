/*
 * Reads a report's definition row into a TReportDefinition, finds its template, and turns its
 * stored statements into the SQL that runs. The local and common readers share one path that maps
 * a row by column name and turns a database error into a result code. Composing and checking are
 * separate steps on plain text: composing does not check, so a caller has to pass the composed
 * statement to the check itself. No state is kept between calls.
 */
#include "reporting/run/ReportDefinitions.h"

#include "core/BrtQuery.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/sql/Tokenizer.h"

#include <QFile>

using brt::db::DbError;
using brt::db::ResultSet;

namespace {

// Pads to two digits for the numbered columns: 1 gives "01".
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A column the result lacks gives an empty string. It reads row 0, so the caller must first know
// that there is a row.
QString text(const ResultSet& rs, const char* column) {
    const int c = rs.indexOf(QLatin1String(column));
    return c < 0 ? QString() : rs.value(0, c).toString();
}

// The definition is reset first, so nothing of a previously read report survives in a reused
// object.
void readRow(const ResultSet& rs, TReportDefinition& def) {
    def = TReportDefinition();
    def.RepName = text(rs, "RepName");
    def.Description = text(rs, "Description");
    def.Template = text(rs, "Template");
    const int blob = rs.indexOf(QStringLiteral("ReportTemplate"));
    if (blob >= 0) {
        const QVariant v = rs.value(0, blob);
        // A binary column is taken byte for byte; a template held as text becomes its UTF-8 bytes.
        def.ReportTemplate = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    }
    // Columns count from 01 and the arrays from 0: SQL01 goes to SQL[0], SQL05 to SQL[4].
    for (int n = 1; n <= 5; ++n) {
        def.SQL[n - 1] = rs.value(0, QStringLiteral("SQL") + two(n)).toString();
        def.OrderBy[n - 1] = rs.value(0, QStringLiteral("OrderBy") + two(n)).toString();
        def.GroupBy[n - 1] = rs.value(0, QStringLiteral("GroupBy") + two(n)).toString();
    }
}

// Only the first row is used. When no row is found, def keeps what it held before, so callers must
// go by the result and not by def.
DefinitionRead readOne(BrtConnection& conn, const QString& sql, TReportDefinition& def, QString* error) {
    try {
        const ResultSet rs = conn.OpenDataSet(sql);
        if (rs.rowCount() == 0) return DefinitionRead::Missing;
        readRow(rs, def);
        return DefinitionRead::Found;
    } catch (const DbError& e) {
        if (error) *error = e.message();
        return DefinitionRead::Error;
    }
}

}  // namespace

DefinitionRead rep_ReadLocalDefinition(BrtConnection& company, const QString& co, const QString& repName,
                                       TReportDefinition& def, QString* error) {
    const QString sql = QStringLiteral("SELECT * FROM SysReports WITH (NOLOCK) WHERE CO = ") + sg_Quoted(co) +
                        QStringLiteral(" AND RepName = ") + sg_Quoted(repName);
    return readOne(company, sql, def, error);
}

DefinitionRead rep_ReadCommonDefinition(BrtConnection& common, const QString& repName, TReportDefinition& def,
                                        QString* error) {
    const QString sql =
        QStringLiteral("SELECT * FROM vcSysReports WITH (NOLOCK) WHERE RepName = ") + sg_Quoted(repName);
    const DefinitionRead r = readOne(common, sql, def, error);
    // The definition is already filled in when Blank is returned; only the result code tells it
    // from Found.
    if (r == DefinitionRead::Found && def.ReportTemplate.isEmpty()) return DefinitionRead::Blank;
    return r;
}

QByteArray rep_TemplateText(const TReportDefinition& def, const QString& templateFolder, QString* error) {
    // The limit itself still means a file: a blob of 50 bytes is passed over, one of 51 is the
    // template.
    if (def.ReportTemplate.size() > kTemplateFileBlobLimit) return def.ReportTemplate;
    const QString name = def.Template.trimmed();
    // The name comes from a definition row, which may have been downloaded:
    // it names a file of the template folder and nothing else.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String(".."))) {
        if (error)
            *error = name.isEmpty() ? QStringLiteral("Report %1 has no template").arg(def.RepName)
                                    : QStringLiteral("Template file name of report %1 is not a plain file name: %2")
                                          .arg(def.RepName, name);
        return {};
    }
    // The two parts are joined as they are, so templateFolder must end with its separator.
    QFile f(templateFolder + name);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Template file not found: %1").arg(f.fileName());
        return {};
    }
    return f.readAll();
}

QString rep_NormaliseTempMarks(const QString& sql) {
    QString s = sql;
    // The order matters: "#a, ##b" first becomes "#a, #b", then "##a, ##b". Without the first
    // pass, "##b" would end as "####b".
    s.replace(QLatin1String("##"), QLatin1String("#"));
    s.replace(QLatin1String("#"), QLatin1String("##"));
    return s;
}

// With "SELECT A FROM #t", " WHERE B = 1", a blank group and "A", the result is "SELECT A FROM ##t
// WHERE B = 1 ORDER BY A". The caller's where text needs its own leading space and keyword, while
// the group and order texts come without theirs. Only the statement has its marks normalised.
QString rep_ComposeSQL(const QString& sql, const QString& where, const QString& groupBy, const QString& orderBy) {
    if (sql.trimmed().isEmpty()) return {};
    QString s = rep_NormaliseTempMarks(sql);
    if (!where.trimmed().isEmpty()) s += where;
    if (!groupBy.trimmed().isEmpty()) s += QStringLiteral(" GROUP BY ") + groupBy;
    if (!orderBy.trimmed().isEmpty()) s += QStringLiteral(" ORDER BY ") + orderBy;
    return s;
}

QString rep_CheckReadOnlySelect(const QString& sql) {
    using brt::sql::Kw;
    using brt::sql::TokKind;
    std::vector<brt::sql::Token> toks;
    try {
        toks = brt::sql::tokenize(sql);
    } catch (const std::exception& e) {
        // Text that cannot be split into tokens is refused, not passed on unchecked.
        return QStringLiteral("the statement cannot be read: %1").arg(QString::fromUtf8(e.what()));
    }
    // A trailing ";" (or GO) ends the one statement; anything after it is a second.
    while (!toks.empty() && toks.back().kind == TokKind::Semi) toks.pop_back();
    if (toks.empty()) return QStringLiteral("the statement is empty");
    const auto& first = toks.front();
    // An opening parenthesis is let through for a bracketed SELECT; whether a SELECT really
    // follows is settled after the loop.
    if (first.kw != Kw::Select && first.kw != Kw::With && first.kind != TokKind::LParen)
        return QStringLiteral("it does not begin with SELECT");
    bool sawSelect = false;
    for (const auto& t : toks) {
        const QString word = brt::sql::tokenView(sql, t).toString();
        switch (t.kind) {
        // Trailing semicolons are already removed, so one met here has more text after it.
        case TokKind::Semi: return QStringLiteral("it holds more than one statement");
        case TokKind::Var: return QStringLiteral("it uses the variable %1").arg(word);
        case TokKind::Param: return QStringLiteral("it uses the parameter %1").arg(word);
        // Only words go on to the keyword and name tests below; other kinds of token move straight
        // to the next one.
        case TokKind::Word: break;
        default: continue;
        }
        switch (t.kw) {
        case Kw::Select: sawSelect = true; break;
        case Kw::Into: return QStringLiteral("SELECT ... INTO writes a table");
        // These are refused at any position, not just at the start: "WITH c AS (SELECT 1 AS n)
        // DELETE FROM c" passes the first-word test and stops here at DELETE.
        case Kw::Insert: case Kw::Update: case Kw::Delete: case Kw::Merge: case Kw::Truncate:
        case Kw::Create: case Kw::Drop: case Kw::Alter: case Kw::Exec: case Kw::Execute:
        case Kw::Declare: case Kw::Set: case Kw::Begin: case Kw::Commit: case Kw::Rollback:
        case Kw::Save: case Kw::Grant: case Kw::Revoke: case Kw::Deny: case Kw::Bulk:
        case Kw::Backup: case Kw::Restore: case Kw::Dbcc: case Kw::Kill: case Kw::Reconfigure:
        case Kw::Waitfor: case Kw::Use: case Kw::If: case Kw::While: case Kw::Goto:
        case Kw::Print: case Kw::Raiserror: case Kw::Throw: case Kw::Return:
            return QStringLiteral("it holds %1").arg(word.toUpper());
        default: break;
        }
        // These names are matched by their text, in any case. The prefix tests are broad: a column
        // called sp_total is refused too.
        const QString up = word.toUpper();
        if (up.startsWith(QLatin1String("OPENROWSET")) || up.startsWith(QLatin1String("OPENQUERY")) ||
            up.startsWith(QLatin1String("OPENDATASOURCE")) || up.startsWith(QLatin1String("OPENXML")) ||
            up == QLatin1String("SHUTDOWN") || up.startsWith(QLatin1String("XP_")) ||
            up.startsWith(QLatin1String("SP_")))
            return QStringLiteral("it calls %1").arg(up);
    }
    // Reached by text that opens with WITH or a parenthesis but holds no SELECT at all.
    if (!sawSelect) return QStringLiteral("it does not begin with SELECT");
    return {};
}
