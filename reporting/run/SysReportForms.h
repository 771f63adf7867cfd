#pragma once
// The print form of a document as a value: which form a transaction type
// prints through (company tables SYSDefForms, SysUserForms, SYSForms and
// SYSMessage), its copies, report, printer, direct-print flag and message.
// Document printing resolves one per print; sr_GetFormDetails
// (reporting/run/SysReport.h) is the same resolution over the print-form
// globals.
//
//   PrintForm form;
//   if (!sr_ResolvePrintForm("POSCSH", QString(), form)) ... gLastError says why
//   form.formCode, form.copies, form.reportName ...
#include <QString>

struct PrintForm {
    QString formCode;
    int copies = 0;
    QString reportName;   // SYSForms.ReportName; blank: the form has no report
    QString printerName;  // the user's printer for the type, else the form's
    QString directPrint;
    QString msgModCode, msgCode, msgText;
    bool hasReport() const { return !reportName.trimmed().isEmpty(); }
};

// The default form of a type for the log-in branch (a row of the branch,
// else the first with a blank branch) into formCode, copies, msgModCode and
// msgCode; true, also when no row matched. False after a read error (shown;
// gLastError says it).
bool sr_DefaultPrintForm(const QString& txTp, PrintForm& form);
// The full resolution for a type ("DEBPMC" is looked up as "DEBPMT",
// "POSVSA" as "POSASL", the sub-type "DEBPIK" in place of any type): the
// default form, the user's own choice over it, the form's report, printer
// and direct-print flag, and the message text. Starts from the values in
// `form` and leaves what it resolved before a failure there. False with the
// reason in gLastError (gLastErrorCode 99) when no form was found or a read
// failed; a failure names the type as given.
bool sr_ResolvePrintForm(const QString& txTp, const QString& subType, PrintForm& form);
// The form a document prints through on a page (a PDF to attach): the form
// sr_ResolvePrintForm gives when it has a report, else the type's default
// form for the branch when that has one. False with the reason in
// gLastError when neither has a report (a till slip is all the type
// prints), or as sr_ResolvePrintForm fails.
bool sr_ResolvePageForm(const QString& txTp, const QString& subType, PrintForm& form);
