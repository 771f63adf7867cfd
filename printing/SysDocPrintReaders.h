#pragma once
// The document readers and look-ups of the document print control: the
// document to print, the debtor behind it and, per line, its serial numbers,
// kit components and stock quantities. The readers leave their rows in the
// company data module's shared queries, where the writers and the slip
// layouts pick them up:
//   vQuery1 header, vQuery2 lines with the item data, vQuery3 payments,
//   vQuery4 serial numbers of a line (writer A), vQuery5 kit components,
//   vQuery11 serial numbers or the serial flag, vQrySerials the serial sheet,
//   vLoadQuery1 voucher and debtor, vLoadQuery2 stock sums.
// Every SQL error is shown at once; the routine answers as its comment says.
#include <QString>

// Header (DOCHeader, found by the print branch gPrtBranch as SourceBranch),
// lines and payments of sdpc_TxTp / gPrtDocNo; the lines and payments under
// the header's own Branch, which becomes gPrtBranch (sdpc_SourceBranch takes
// the old one). False after an error, also "900002" for a missing document.
bool sdpc_Read_Document();
// Header (ORDHeader) and lines (OrdDetails) of the order document sdpc_TxTp /
// sdpc_DocNo in the debtor branch; sdpc_Account := its account. No payments.
bool sp_Read_OrderDocument();
// The voucher gPrtBranch / gPrtDocNo into PRTVOUCHERS; its type into the
// working state. False, silently, when there is no such voucher.
bool sdpc_Read_Voucher();
// The debtor details of sdpc_Account into the working state (blank when the
// account has none); always true.
bool sdpc_Get_DEBMaster();
// STKMaster.SerialTrack of the item; blank without a row, unchanged after
// an error.
void sdpc_Verify_SerialItem(const QString& stockCode, const QString& linkCode, QString& serialTrack);
// The serial numbers the document sold of the item, into vQuery11 (closed
// after an error).
void sdpc_Read_Serials(const QString& stockCode, const QString& linkCode);
// On-hand and sales-order quantities of the item in the stock branch, in
// one warehouse or (blank) all of them; 0 after an error.
double sp_GetOnhandStock(const QString& stockCode, const QString& wh);
double sdpc_GetSalesOrder(const QString& stockCode, const QString& wh);
// The kit's components into vQuery5; false without components, after an
// error, and for a dispatch or payment type printed through a report.
bool sdpc_WriteKITLines(const QString& docNo, const QString& stockCode, double quantity);
// The serial numbers of a till sale (POSCSH, POSASL) or return (POSCSR,
// POSART) into vQrySerials; false without one. The rows into PRTINVSER in
// its serial-sheet shape.
bool sp_ReadSerials();
bool sdpc_WriteSerialSheet();

// A dispatch or payment type printed through a report form: no kit
// components and no serial rows.
bool sdpc_ReportOfDispatchOrPayment();
