#pragma once
// The company database's procedures that this layer calls, implemented for
// the embedded engine (a site's SQL Server has its own).
//
// BRANTEL_GENERATE_NUMBER (CO, BRANCH, MODCODE, TXTP): one row with the
// integer column NUMBER, the next number of the series, or 0 when it cannot
// give one. The series live in SysNumberSeries (made on first use); the
// read and the advance run as one write transaction, so no two callers,
// in this process or another on the same database file, get the same
// number.
inline constexpr const char* kGenerateNumberProcedure = "BRANTEL_GENERATE_NUMBER";
inline constexpr const char* kNumberSeriesTable = "SysNumberSeries";

// Call at start-up (tests call it too); calling again puts the procedures
// back in place of any stand-in registered under their names.
void sg_RegisterCoreProcedures();
