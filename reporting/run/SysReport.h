#pragma once
// The report parameters: the program-wide globals, the two criteria lists
// and sr_PrintReport, for the callers that set them. The program's own road
// is a value (reporting/run/ReportRunner.h: a ReportRequest in, a
// ReportResult out); these globals are its facade: sr_PrintReport builds a
// request from them, runs it on that road and puts what came back into
// gPDFLocation and gReportName. Only this facade fills and clears them.
//
//   sr_ClearReportVars();
//   ... extract into gData.cds01 ...
//   sr_AddCriteria("Branch", "01 - Head Office");
//   sr_MergeExtraCriteria();
//   gUseCDS1 = true;
//   sr_PrintReport("RPT", "RST013");
#include "reporting/run/ReportRequest.h"
#include "reporting/run/SysReportForms.h"

#include <QString>

// Report parameters, text unless stated otherwise; sr_PrintReport copies them
// into the viewer's fields of the same stem (gRepTitle -> xRepTitle).
#define BRT_REPORT_TEXTS(X)                                                                            \
    X(gRepTitle) X(gShortTitle) X(gDocNo) X(gAccount) X(gGridOutPut) X(gOutPutType) X(gWhere01)          \
    X(gWhere02) X(gWhere03) X(gWhere04) X(gWhere05) X(gOrderBy01) X(gOrderBy02) X(gOrderBy03)            \
    X(gOrderBy04) X(gOrderBy05) X(gGroupBy01) X(gGroupBy02) X(gGroupBy03) X(gGroupBy04) X(gGroupBy05)    \
    X(gPDFLocation)

#define BRT_DECLARE_REPORT_TEXT(n) extern QString n;
BRT_REPORT_TEXTS(BRT_DECLARE_REPORT_TEXT)
#undef BRT_DECLARE_REPORT_TEXT

// Data set n of the report is the caller's gData.cds0n, already filled (or
// with its statement set): the viewer then runs none of the definition's
// statements.
extern bool gUseCDS1, gUseCDS2, gUseCDS3, gUseCDS4, gUseCDS5;

// Set from the print form by document printing; not reset, and the viewer
// does not act on it.
extern QString gDirectPrint;

// Recipient of the viewer's e-mail senders; emptied by sr_ClearReportVars.
extern QString gMailTo;

// Name and description of the definition of the last run.
extern QString gReportName, gReportDesc;

// The print-form values of document printing: the inputs (transaction type,
// sub-type, branch and number of the document) and what the print form of
// the type resolves to (form code, copies, report, printer, message).
#define BRT_PRINT_FORM_TEXTS(X)                                                                       \
    X(gPrtTxTp) X(gPrtSubType) X(gPrtBranch) X(gPrtDocNo) X(gPrtFormCode) X(gPrtReportName)          \
    X(gPrtPrinterName) X(gPrtMsgModCode) X(gPrtMsgCode) X(gPrtMsgText)
#define BRT_DECLARE_PRINT_FORM_TEXT(n) extern QString n;
BRT_PRINT_FORM_TEXTS(BRT_DECLARE_PRINT_FORM_TEXT)
#undef BRT_DECLARE_PRINT_FORM_TEXT
extern int gPrtCopies;

// The print form of a document over these variables (the value of it:
// reporting/run/SysReportForms.h).
// Clears the print-form outputs, gPrtTxTp and gPrtDocNo (copies to 0).
void sr_ClearFormVars();
// sr_DefaultPrintForm into gPrtFormCode, gPrtCopies, gPrtMsgModCode and
// gPrtMsgCode.
bool sr_GetDefaultForm(const QString& txTp);
// sr_ResolvePrintForm of gPrtTxTp and gPrtSubType into the print-form
// variables and gDirectPrint.
bool sr_GetFormDetails();

// Resets every report parameter, empties gReportCriteria and gMailTo.
// gDirectPrint, gExtraCriteria and the print-form variables stay.
void sr_ClearReportVars();
void sr_AddCriteria(const QString& criterion, const QString& value);
void sr_ClearExtraCriteria();
void sr_AddExtraCriteria(const QString& criterion, const QString& value);
// Appends a copy of every extra criterion to gReportCriteria; the extra list
// keeps its entries.
void sr_MergeExtraCriteria();

// Runs report definition repName through the viewer and returns when the
// viewer has closed; gPDFLocation then holds the PDF it wrote, if any, and
// gReportName and gReportDesc the definition that ran. Closes gData.cds01 ..
// cds05 in any case.
void sr_PrintReport(const QString& modCode, const QString& repName);
// The request sr_PrintReport runs (blank grid output and direct print
// become "N" in the globals too): the session's context and the report
// globals, with the caller's data sets where their use flags are set.
ReportRequest sr_RequestFromGlobals(const QString& modCode, const QString& repName);

// The use flag of data set n (1..5); false for any other n.
bool& sr_UseCDS(int n);
// The caller's WHERE, ORDER BY and GROUP BY texts of statement n (1..5).
QString& sr_Where(int n);
QString& sr_OrderBy(int n);
QString& sr_GroupBy(int n);
// gData.cds0n (n 1..5; any other n gives cds05).
class BrtQuery;
BrtQuery& sr_CallerDataSet(int n);

// The criteria lines of gReportCriteria, as a request carries them.
std::vector<brt::report::ReportCriterionLine> sr_CriteriaLines();
