#pragma once
#include "core/db/NativeSession.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace brt::db {

// The ODBC connection string for `params`: DSN= or DRIVER=, then SERVER,
// PORT, DATABASE, UID, PWD and the extra attributes. A value that could end
// or open an attribute (";", "=", braces, outer blanks) is enclosed in
// braces with "}" doubled, so a password or host can never add attributes.
// The display copy has the password (and any other secret attribute) as
// eight asterisks; it is what messages and the session's copies may show.
// Throws DbError(Connect) for an attribute name that is not a plain word,
// and, for a driver that does not read braces, for a value it cannot carry.
QString odbcConnectionString(const ConnectParams& params, bool forDisplay);

using OdbcAttribute = std::pair<QString, QString>;

// Splits a connection string the way the ODBC grammar reads it: "key=value"
// pairs separated by ";", a value in braces runs to the matching "}" with
// "}}" standing for one "}". Keys are kept as written.
std::vector<OdbcAttribute> parseOdbcConnectionString(const QString& text);

// Rewrites ":name" parameter markers to "?" (outside quotes, brackets and
// comments) and lists the names in the order of the markers.
QString odbcPositionalSql(const QString& sql, QStringList* names);

// The login time-out the session asked the driver for (seconds); a
// connection is never opened without one.
int odbcLoginTimeout(const ConnectParams& params);

}  // namespace brt::db
