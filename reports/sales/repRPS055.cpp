/*
 * Describes the columns, costs, totals and order of one supplier sales report and leaves the
 * reading and printing to sal_PrintSupplierSales. Inputs and error text are kept in the globals.
 */
#include "reports/sales/repRPS055.h"

QString gRps055Supplier, gRps055Branch, gRps055FromDate, gRps055ToDate, gRps055Error;

const SupplierSalesKind kRps055Kind{.code = "RPS055",
                                     .columns = "T0.TranDate, T1.Supplier, T2.[NAME] AS SuppName, T0.TxTp, "
                                               "T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.Quantity, T0.PriceExcl, T0.PriceIncl",
                                     .costs = {"TotalCostExcl", "TotalCostIncl"},
                                     .totals = "T0.LINETOTALEXCL, T0.LINETOTALINCL",
                                     .orderBy = "T1.Supplier, T0.TranDate, T0.STOCKCODE",
                                     .successMessage = "Document Printed.."};

namespace {
SupplierSalesJob inputs() { return {gRps055Supplier, gRps055Branch, gRps055FromDate, gRps055ToDate}; }
}  // namespace

bool repRPS055_ValidateDates() {
    // Each check overwrites the previous message, so dates that pass also clear an old error.
    gRps055Error = sal_SupplierSalesDateError(inputs());
    return gRps055Error.isEmpty();
}

// Both tests must hold: a print result that is ok still counts as failed when error has text.
bool repRPS055_Run(const SupplierSalesJob& job, QString& error) { return sal_PrintSupplierSales(kRps055Kind, job, error).ok() && error.isEmpty(); }

bool repRPS055_Print() {
    gRps055Error.clear();
    return repRPS055_Run(inputs(), gRps055Error);
}
