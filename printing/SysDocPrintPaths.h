#pragma once
// The report paths of the document print control: order documents and
// debtor payments through their report; dispatch notes, delivery orders,
// vouchers, debtor refunds and till payouts through a report or their own
// slip; and the reports of the document route (the report print form of a
// copy, the picking slip and delivery note of an invoice, the serial-number
// sheet). Called by sdpc_PrintControl only, on its inputs and print-form
// state. Each path binds exactly the data its report reads, writes the
// print-audit row of what it printed, and drops the print tables it built.

void sdpc_PrintOrderDocument();
bool sdpc_PrintPayment();
void sdpc_PrintDispatchNote();
void sdpc_PrintDeliveryOrder();
// A voucher whose form has a report: one voucher slip per copy of the form.
bool sdpc_PrintVoucherForm();
// A voucher whose form has none: one slip ("D": the currency voucher).
void sdpc_PrintVoucher();
void sdpc_PrintRefund();
void sdpc_PrintPayout();
// The report of one copy on the document route; false when its tables could
// not be made or the report failed.
bool sdpc_PrintReportForm();
void sp_Print_PickingSlip_OnInvoice();
void sp_Print_DeliveryNote_OnInvoice();
void sdpc_RunSerialSheet();
