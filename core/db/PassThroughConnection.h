#pragma once
#include "core/db/Connection.h"
#include "core/db/NativeSession.h"

#include <functional>
#include <memory>

namespace brt::db {

// Builds the catalogue of a pass-through connection (the server's own
// catalogue views), given the connection it asks through.
using CatalogueFactory = std::function<std::unique_ptr<Catalogue>(Connection&)>;

// A connection that sends the program's SQL Server text as written, for a
// real SQL Server reached through ODBC.
std::unique_ptr<Connection> makePassThroughConnection(const ConnectParams& params,
                                                      std::unique_ptr<NativeSession> session,
                                                      CatalogueFactory catalogue);

}  // namespace brt::db
