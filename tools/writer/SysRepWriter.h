#pragma once
// The stored-query report writer without its windows: which stored queries
// a user may see, the flags and placeholders of a query, the editor's checks
// and the run. A stored query runs only as one read-only statement (the
// database layer's check), with every entered value bound as a parameter,
// and inside a transaction that is always rolled back.
#include "core/db/Connection.h"
#include "core/db/ResultSet.h"

#include <QString>
#include <QStringList>
#include <vector>

// The first four characters of SysRepWriter.Flags: "0" none, "1" and "2"
// the two choices of each parameter.
struct RepWriterFlags {
    QChar branch = QLatin1Char('0');   // 1 default branch, 2 all branches
    QChar date = QLatin1Char('0');     // 1 transaction date, 2 from / to date
    QChar period = QLatin1Char('0');   // 1 one period, 2 from / to period
    QChar company = QLatin1Char('0');  // 1 default company, 2 all companies
};

// Flags of a stored text; a missing or short text counts as "0" throughout.
RepWriterFlags wrt_ReadFlags(const QString& flags);
// Fifty characters: positions 1 to 4 as given, the rest "0".
QString wrt_FlagsText(const RepWriterFlags& f);

// ---- report access levels ----
// The user's allowed levels other than 99 as quoted texts ('1','5'); a user
// with none of them has '99' alone (the level of every new query).
QString wrt_AccessLevelList();
// The list of stored queries the user may see, by name.
QString wrt_QueryListSQL(const QString& accessLevels);

// ---- placeholders ----
inline constexpr const char* kPhCompany = "@CO#";
inline constexpr const char* kPhBranch = "@BRANCH#";
inline constexpr const char* kPhTranDate = "@TRANDATE#";
inline constexpr const char* kPhDateFrom = "@DATEFROM#";
inline constexpr const char* kPhDateTo = "@DATETO#";
inline constexpr const char* kPhAP = "@AP#";
inline constexpr const char* kPhAPFrom = "@APFROM#";
inline constexpr const char* kPhAPTo = "@APTO#";

// One "$" + name + "#" of a stored text, in order of appearance. Text in
// quotes or comments holds no placeholder: a value can only stand where a
// value is written.
struct RepWriterField {
    QString name;
    int pos = 0, len = 0;
};
std::vector<RepWriterField> wrt_DataFields(const QString& sql);
// True when the placeholder stands in the text outside quotes and comments
// (case-sensitive, as typed).
bool wrt_HasPlaceholder(const QString& sql, const char* placeholder);

// ---- the editor ----
// The first failing check of a query being saved, in the editor's order,
// or empty. With statementCheck the statement must also pass the read-only
// check with every placeholder standing for a value (a query being deleted
// need not).
QString wrt_CheckQuery(const QString& name, const QString& description, const QString& sql, const RepWriterFlags& f,
                       bool statementCheck = true);

// ---- the run ----
struct RepWriterValues {
    QString co, branch, tranDate, fromDate, toDate;
    int ap = 0, apFrom = 0, apTo = 0;
    QStringList data;  // one per data field, in order
};
struct RepWriterStatement {
    QString sql;
    brt::db::Params params;
};
// The stored text with each active placeholder replaced by a parameter
// (":wp1", ...) bound to its value. A placeholder whose flag is "0" stays as
// typed; "@CO#" always takes the current company.
RepWriterStatement wrt_BindQuery(const QString& mainSQL, const RepWriterFlags& f, const RepWriterValues& v);
// Runs a bound query on the company connection: refused (DbError Sql with
// the reason) unless it is one read-only statement, and whatever it does is
// rolled back.
brt::db::ResultSet wrt_RunQuery(brt::db::Connection& company, const RepWriterStatement& q);
