#pragma once
// The embedded engine's versions of the stored procedures and database
// functions that the suite's company and till databases provide (a site's
// SQL Server has its own; the program only calls them). One file per family
// in this folder, each with a registration routine brt_Register<File>() that
// the build collects; brt_RegisterEmbeddedProcedures() calls them all.
//
// BRANTEL_GENERATE_NUMBER (CO, BRANCH, MODCODE, TXTP): one row with the
// integer column NUMBER, the next number of the series, or 0 when it cannot
// give one. The series live in SysNumberSeries (made on first use); the
// read and the advance run as one write transaction, so no two callers,
// in this process or another on the same database file, get the same
// number.
inline constexpr const char* kGenerateNumberProcedure = "BRANTEL_GENERATE_NUMBER";
inline constexpr const char* kNumberSeriesTable = "SysNumberSeries";

// Registers every family. Call at start-up (tests call it too); calling
// again puts the procedures back in place of any stand-in registered under
// their names.
void brt_RegisterEmbeddedProcedures();
