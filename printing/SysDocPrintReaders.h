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
// Each takes the print it serves.
#include <QString>

struct SdpcCall;

// Header (DOCHeader, found by the print branch as SourceBranch), lines and
// payments of the job's type and the print number; the lines and payments
// under the header's own Branch, which becomes the print branch (the call's
// source branch takes the old one). False after an error, also "900002" for
// a missing document.
bool sdpc_Read_Document(SdpcCall& call);
// Header (ORDHeader) and lines (OrdDetails) of the order document of the job
// in the debtor branch; the call's account := its account. No payments.
bool sp_Read_OrderDocument(SdpcCall& call);
// The voucher of the print branch and number into PRTVOUCHERS; its type into
// the call. False, silently, when there is no such voucher.
bool sdpc_Read_Voucher(SdpcCall& call);
// The debtor details of the call's account into the call (blank when the
// account has none); always true.
bool sdpc_Get_DEBMaster(SdpcCall& call);
// STKMaster.SerialTrack of the item; blank without a row, unchanged after
// an error.
void sdpc_Verify_SerialItem(const QString& stockCode, const QString& linkCode, QString& serialTrack);
// The serial numbers the document sold of the item, into vQuery11 (closed
// after an error).
void sdpc_Read_Serials(const SdpcCall& call, const QString& stockCode, const QString& linkCode);
// On-hand and sales-order quantities of the item in the stock branch, in
// one warehouse or (blank) all of them; 0 after an error.
double sp_GetOnhandStock(const QString& stockCode, const QString& wh);
double sdpc_GetSalesOrder(const QString& stockCode, const QString& wh);
// The kit's components into vQuery5; false without components, after an
// error, and for a dispatch or payment type printed through a report.
bool sdpc_WriteKITLines(const SdpcCall& call, const QString& docNo, const QString& stockCode, double quantity);
// The serial numbers of a till sale (POSCSH, POSASL) or return (POSCSR,
// POSART) into vQrySerials; false without one. The rows into PRTINVSER in
// its serial-sheet shape.
bool sp_ReadSerials(const SdpcCall& call);
bool sdpc_WriteSerialSheet(const SdpcCall& call);

// A dispatch or payment type printed through a report form: no kit
// components and no serial rows.
bool sdpc_ReportOfDispatchOrPayment(const SdpcCall& call);
