#pragma once
// The stored procedure of the local till database. On SQL Server the schema
// pass creates it from stockDataProcedureText(); on the embedded engine the
// same procedure is a C++ routine registered at start-up with the other
// embedded procedures (reporting/procedures/TillStockData.cpp).
#include "core/db/ProcedureRegistry.h"

#include <QString>

namespace brt::tilldb {

inline constexpr const char* kStockDataProcedure = "stkproc_STK_GetStockData";

// CREATE PROCEDURE text for SQL Server (one batch of its own).
QString stockDataProcedureText();
// The statement that drops it where it exists (one batch of its own).
QString dropStockDataProcedureText();

// The embedded engine's version: same parameters, filters, order and paging.
brt::db::ResultSet stkproc_STK_GetStockData(brt::db::Connection& conn, const brt::db::ProcArgs& args);

}  // namespace brt::tilldb
