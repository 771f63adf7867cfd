#pragma once
// Print unit of the sales by supplier summary: the sale lines with their totals, which the template adds up. The caller sets the inputs and
// calls repRPS055_Print, which answers whether the report ran.
#include "reports/sales/SupplierSales.h"

#include <QString>

extern QString gRps055Supplier, gRps055Branch, gRps055FromDate, gRps055ToDate, gRps055Error;

bool repRPS055_Print();
bool repRPS055_ValidateDates();
// The run on the unit's inputs as a value (the form's and a test's road).
bool repRPS055_Run(const SupplierSalesJob& job, QString& error);
extern const SupplierSalesKind kRps055Kind;
