/*
 * Picks the connection class for a transport and dialect and hands it the matching native session;
 * the result is not yet open. SQLite without translation is refused.
 */
#include "core/db/Connection.h"
#include "core/db/NativeSession.h"
#include "core/db/PassThroughConnection.h"
#include "core/db/SqlServerCatalogue.h"
#include "core/db/TranslatingConnection.h"

namespace brt::db {

std::unique_ptr<Connection> makeConnection(const ConnectParams& params) {
    switch (params.transport) {
    case TransportKind::Sqlite:
        if (params.dialect == DialectKind::PassThrough)
            throw DbError(DbError::Kind::Unsupported,
                          QStringLiteral("The embedded engine speaks only through the translation dialect."));
        return makeTranslatingConnection(params, makeSqliteSession());
    case TransportKind::Odbc:
        if (params.dialect == DialectKind::Translation) return makeTranslatingConnection(params, makeOdbcSession());
        // The catalogue is passed as a function because it needs the connection, which does not
        // exist yet at this point.
        return makePassThroughConnection(params, makeOdbcSession(),
                                         [](Connection& c) { return makeSqlServerCatalogue(c); });
    }
    throw DbError(DbError::Kind::Unsupported, QStringLiteral("Unknown transport."));
}

}  // namespace brt::db
