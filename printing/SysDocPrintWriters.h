#pragma once
// The print-table writers: the document a reader opened (vQuery1 header,
// vQuery2 lines, vQuery3 payments) into PRTINVHDR, PRTINVDET and PRTINVSER.
// Writer A (sdpc_WriteOrderTables) serves sales orders, quotations and
// pro-forma invoices and the picking slip and delivery note of an invoice;
// writer B (sdpc_WriteFormTables) the report print form of every other
// document and debtor payments. They share one procedure and differ in the
// points of WriterShape.
//
// The tables must exist (sdpc_CreateTempTables). All rows of one call go in
// as one transaction: a failed insert or look-up is shown, nothing of the
// document stays, the four document tables are dropped and the writer
// answers false, so no print runs on half a document.
#include <QString>

struct SdpcCall;

bool sdpc_WriteOrderTables(SdpcCall& call);
bool sdpc_WriteFormTables(SdpcCall& call);

// Writer A with POS 17 "Y": the serial numbers of one line into PRTINVSER;
// false when the line has none, or for a dispatch or payment type printed
// through a report. Database errors are raised to the writer.
bool sdpc_WriteSerails(const SdpcCall& call, const QString& docNo, const QString& stockCode, const QString& linkCode);

// "61" + the document number made 10 digits: the document's barcode text.
QString sdpc_DocBarCode(const QString& docNo);
// PRTINVHDR.DOCType of a document title: "P" "Pro-Forma Invoice", "K"
// "Picking Slip", "Q" "Quotation", "S" "Sales Order", "R" "Receipt", else blank.
QString sdpc_DocTypeOfTitle(const QString& title);
