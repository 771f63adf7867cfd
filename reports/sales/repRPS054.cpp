/*
 * Prints supplier sales by handing its own query description to the shared sal_PrintSupplierSales.
 * The globals supply the inputs and take the error text of both the date check and the print.
 */
#include "reports/sales/repRPS054.h"

QString gRps054Supplier, gRps054Branch, gRps054FromDate, gRps054ToDate, gRps054Error;

const SupplierSalesKind kRps054Kind{.code = "RPS054",
                                     .columns = "T0.StockCode, T0.LinkCode, T0.Description1, T0.TranDate, "
                                               "T1.Supplier, T2.[Name] AS SuppName, T0.TxTp, T0.DocNo, T0.Quantity, T0.PriceExcl, T0.PriceIncl",
                                     .costs = {"CostExcl", "CostIncl"},
                                     .totals = "T0.LineTotalExcl, T0.LineTotalIncl",
                                     .orderBy = "T1.Supplier, T0.TranDate",
                                     .successMessage = "Report Printed"};

namespace {
SupplierSalesJob inputs() { return {gRps054Supplier, gRps054Branch, gRps054FromDate, gRps054ToDate}; }
}  // namespace

bool repRPS054_ValidateDates() {
    gRps054Error = sal_SupplierSalesDateError(inputs());
    return gRps054Error.isEmpty();
}

// error should come in empty: text left in it can fail a run whose print succeeded.
// repRPS054_Print clears the global for this reason.
bool repRPS054_Run(const SupplierSalesJob& job, QString& error) { return sal_PrintSupplierSales(kRps054Kind, job, error).ok() && error.isEmpty(); }

bool repRPS054_Print() {
    gRps054Error.clear();
    return repRPS054_Run(inputs(), gRps054Error);
}
