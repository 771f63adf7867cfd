#pragma once
// Print unit of the sales by supplier detail: each sale line with its document number and unit costs. The caller sets the inputs and
// calls repRPS054_Print, which answers whether the report ran.
#include "reports/sales/SupplierSales.h"

#include <QString>

extern QString gRps054Supplier, gRps054Branch, gRps054FromDate, gRps054ToDate, gRps054Error;

bool repRPS054_Print();
bool repRPS054_ValidateDates();
// The run on the unit's inputs as a value (the form's and a test's road).
bool repRPS054_Run(const SupplierSalesJob& job, QString& error);
extern const SupplierSalesKind kRps054Kind;
