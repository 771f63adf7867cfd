// The print-form look-ups of document printing.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/run/SysReport.h"
#include "reporting/run/SysReportForms.h"

namespace {

const QString kProgram = QStringLiteral("SysReport");

// Opens the read; a server error is shown (number, head + the server's
// message) and left in gLastError as `lastError`.
bool openOrFail(BrtQuery& q, const QString& sql, const char* errorNo, const QString& head, const char* routine,
                const char* lastError) {
    q.SetSQL(sql);
    try {
        q.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QLatin1String(errorNo), head + kCR + e.message(), kProgram, QLatin1String(routine));
        gLastError = QLatin1String(lastError);
        gLastErrorCode = 99;
        return false;
    }
}

QString field(const BrtQuery& q, const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); }

void takeForm(const BrtQuery& q, PrintForm& form) {
    form.formCode = field(q, "FormCode");
    form.copies = q.FieldByName(QStringLiteral("PrtCopies")).AsInteger();
    form.msgModCode = field(q, "PrtMsgModCode");
    form.msgCode = field(q, "PrtMsgCode");
}

// The print-form globals as a value, and back.
PrintForm globalForm() {
    PrintForm f;
    f.formCode = gPrtFormCode;
    f.copies = gPrtCopies;
    f.reportName = gPrtReportName;
    f.printerName = gPrtPrinterName;
    f.directPrint = gDirectPrint;
    f.msgModCode = gPrtMsgModCode;
    f.msgCode = gPrtMsgCode;
    f.msgText = gPrtMsgText;
    return f;
}

void setGlobalForm(const PrintForm& f) {
    gPrtFormCode = f.formCode;
    gPrtCopies = f.copies;
    gPrtReportName = f.reportName;
    gPrtPrinterName = f.printerName;
    gDirectPrint = f.directPrint;
    gPrtMsgModCode = f.msgModCode;
    gPrtMsgCode = f.msgCode;
    gPrtMsgText = f.msgText;
}

}  // namespace

void sr_ClearFormVars() {
    for (QString* v : {&gPrtTxTp, &gPrtDocNo, &gPrtFormCode, &gPrtReportName, &gPrtPrinterName, &gPrtMsgModCode, &gPrtMsgCode,
                       &gPrtMsgText})
        v->clear();
    gPrtCopies = 0;
}

bool sr_DefaultPrintForm(const QString& txTp, PrintForm& form) {
    BrtQuery q(QStringLiteral("qryDefForms"), &gData.Brantel);
    if (!openOrFail(q,
                    QStringLiteral("SELECT * FROM SYSDefForms WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                        QStringLiteral(" AND [TxTp] = ") + sg_Quoted(txTp) + QStringLiteral(" ORDER BY [Branch]"),
                    "999999", QStringLiteral("SQL Error on Table: SYSDefForms :-"), "sr_GetDefaultForm",
                    "SQL Error Reading SYSDefForms"))
        return false;
    // The log-in branch's own row wins over a row for every branch, whatever
    // their order.
    for (const QString& branch : {gBranch.trimmed(), QString()}) {
        for (q.First(); !q.Eof(); q.Next())
            if (field(q, "Branch").trimmed() == branch) {
                takeForm(q, form);
                return true;
            }
    }
    return true;
}

namespace {

// The type whose forms a print of txTp reads.
QString formType(const QString& txTp, const QString& subType) {
    if (subType == QLatin1String("DEBPIK")) return QStringLiteral("DEBPIK");
    if (txTp == QLatin1String("DEBPMC")) return QStringLiteral("DEBPMT");
    if (txTp == QLatin1String("POSVSA")) return QStringLiteral("POSASL");
    return txTp;
}

// The form's SYSForms row (report, printer, direct print, message) and its
// message text.
bool readForm(BrtQuery& q, PrintForm& form) {
    if (!openOrFail(q, QStringLiteral("SELECT * FROM SYSForms WITH (NOLOCK) WHERE [FormCode] = ") + sg_Quoted(form.formCode), "100123",
                    QStringLiteral("Error Reading SYSFORMS"), "sr_GetFormDetails", "SQL Error Reading SYSFORMS"))
        return false;
    if (q.Eof()) {
        gLastError = QStringLiteral("SYSFORM Data DOES NOT EXIST for Form: ") + form.formCode;
        gLastErrorCode = 99;
        return false;
    }
    form.reportName = field(q, "ReportName");
    if (form.printerName.trimmed().isEmpty()) form.printerName = field(q, "DefaultPrinter");
    form.directPrint = field(q, "DirectPrint");
    if (form.msgModCode.trimmed().isEmpty()) {
        form.msgModCode = field(q, "MsgModCode");
        form.msgCode = field(q, "MsgMod");
    }
    if (form.msgModCode.trimmed().isEmpty()) return true;

    if (!openOrFail(q,
                    QStringLiteral("SELECT [MSGTEXT] FROM SYSMessage WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                        QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [ModCode] = ") +
                        sg_Quoted(form.msgModCode) + QStringLiteral(" AND [MsgCode] = ") + sg_Quoted(form.msgCode),
                    "100123", QStringLiteral("Error Reading SYSMESSAGE"), "sr_GetFormDetails", "SQL Error Reading SYSMESSAGE"))
        return false;
    if (!q.Eof()) form.msgText = q.Fields(0).AsString();
    return true;
}

}  // namespace

bool sr_ResolvePrintForm(const QString& txTp, const QString& subType, PrintForm& form) {
    gLastErrorCode = 0;
    gLastError.clear();
    const QString type = formType(txTp, subType);
    if (!sr_DefaultPrintForm(type, form)) return false;

    BrtQuery q(QStringLiteral("qryUserForms"), &gData.Brantel);
    if (!openOrFail(q,
                    QStringLiteral("SELECT * FROM SysUserForms WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                        QStringLiteral(" AND [UserCode] = ") + sg_Quoted(gUserCode) + QStringLiteral(" AND [TxTp] = ") +
                        sg_Quoted(type),
                    "900001", QStringLiteral("Error Reading SYSUSERFORMS"), "sr_GetFormDetails", "SQL Error reading SysUserForms"))
        return false;
    if (!q.Eof()) {
        // The user's choice replaces the default, blank values included.
        takeForm(q, form);
        const QString printer = field(q, "PrinterName");
        if (!printer.trimmed().isEmpty()) form.printerName = printer;
    }
    if (form.formCode.trimmed().isEmpty()) {
        gLastError = QStringLiteral("NO Print Form Code was Found for : ") + txTp;
        gLastErrorCode = 99;
        return false;
    }
    return readForm(q, form);
}

bool sr_ResolvePageForm(const QString& txTp, const QString& subType, PrintForm& form) {
    if (!sr_ResolvePrintForm(txTp, subType, form)) return false;
    if (form.hasReport()) return true;
    PrintForm byDefault;
    if (!sr_DefaultPrintForm(formType(txTp, subType), byDefault)) return false;
    const QString code = byDefault.formCode.trimmed();
    if (!code.isEmpty() && code != form.formCode.trimmed()) {
        BrtQuery q(QStringLiteral("qryPageForm"), &gData.Brantel);
        if (!readForm(q, byDefault)) return false;
        if (byDefault.hasReport()) {
            form = byDefault;
            return true;
        }
    }
    gLastError = QStringLiteral("Print form ") + form.formCode.trimmed() + QStringLiteral(" of ") + txTp + QStringLiteral(" has no page report") +
                 (!code.isEmpty() && code != form.formCode.trimmed() ? QStringLiteral(", nor has its default form ") + code : QString());
    gLastErrorCode = 99;
    return false;
}

// ---- the print-form globals: the same resolution over them ----

bool sr_GetDefaultForm(const QString& txTp) {
    PrintForm form = globalForm();
    const bool ok = sr_DefaultPrintForm(txTp, form);
    setGlobalForm(form);
    return ok;
}

bool sr_GetFormDetails() {
    PrintForm form = globalForm();
    const bool ok = sr_ResolvePrintForm(gPrtTxTp, gPrtSubType, form);
    setGlobalForm(form);
    return ok;
}
