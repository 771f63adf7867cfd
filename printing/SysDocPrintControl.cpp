#include "printing/SysDocPrintControl.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "printing/PrintRegistry.h"
#include "printing/SysDocPrintCall.h"
#include "printing/SysDocPrintPaths.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/SysDocPrintTables.h"
#include "printing/SysDocPrintWriters.h"

#include <QHash>

#define SDPC_DEFINE_INPUT(n) QString n;
SDPC_INPUTS(SDPC_DEFINE_INPUT)
#undef SDPC_DEFINE_INPUT

void sdpc_ClearInputs() {
#define SDPC_CLEAR_INPUT(n) n.clear();
    SDPC_INPUTS(SDPC_CLEAR_INPUT)
#undef SDPC_CLEAR_INPUT
}

namespace {

const QString kProgram = QLatin1String(kProgramPrintControl);

// The ORDER BY texts of the line orders "0" .. "8".
const char* const kLineOrders[] = {" T0.RecID ",
                                   " T0.StockCode ",
                                   " T0.Description1 ",
                                   " T1.Food, T0.Description1 ",
                                   " T1.Category1, T0.Description1 ",
                                   " T1.Category2, T0.Description1 ",
                                   " T1.Category3, T0.Description1 ",
                                   " T1.Category4, T0.Description1 ",
                                   " T0.[LineNo] "};

QString orderOf(const QString& value, const char* afterEight) {
    if (value.size() == 1 && value[0] >= QLatin1Char('0') && value[0] <= QLatin1Char('8'))
        return QLatin1String(kLineOrders[value[0].unicode() - '0']);
    if (value > QLatin1String("8")) return QLatin1String(afterEight);
    return QString();
}

bool isOneOf(const QString& v, std::initializer_list<const char*> list) {
    for (const char* s : list)
        if (v == QLatin1String(s)) return true;
    return false;
}

// The print type after the overrides and substitutions.
void substitute(SdpcCall& c) {
    const PrintJob& in = c.in;
    if (!in.printTxTp.trimmed().isEmpty() && in.printTxTp != in.txTp) c.prtTxTp = in.printTxTp;
    const bool walkIn = in.account.trimmed() == gUserAccount.trimmed();
    if (in.txTp == QLatin1String("POSCSH") && sfbrt_GetParamValue(QStringLiteral("BRANCH"), 63) == QLatin1String("Y"))
        c.prtTxTp = walkIn ? QStringLiteral("POSPRC") : QStringLiteral("POSPRD");
    if ((in.txTp == QLatin1String("DEBSOR") || in.txTp == QLatin1String("DEBQOT")) &&
        sfbrt_GetParamValue(QStringLiteral("BRANCH"), 83) == QLatin1String("Y") && walkIn)
        c.prtTxTp = in.txTp == QLatin1String("DEBQOT") ? QStringLiteral("SLIPQUOTE") : QStringLiteral("SLIPORDER");
    if (in.subType == QLatin1String("DEBPIK")) c.prtSubType = QStringLiteral("DEBPIK");
}

// The print-audit comment of the document route, by type.
QString documentComment(const QString& txTp) {
    static const QHash<QString, QString> comments = {
        {QStringLiteral("POSCSH"), QStringLiteral("[SysDocPrintControl] - Re-Print Cash Sale")},
        {QStringLiteral("POSCSR"), QStringLiteral("[SysDocPrintControl] - Re-Print Cash Return")},
        {QStringLiteral("POSASL"), QStringLiteral("[SysDocPrintControl] - Re-Print Account Sale")},
        {QStringLiteral("POSART"), QStringLiteral("[SysDocPrintControl] - Re-Print Account Return")},
    };
    return comments.value(txTp);
}

// One copy of the document route: its slip (SLIP20 prints once per copy,
// as every other layout), then the report of a form that has one. True
// when everything asked for came out and something did.
bool printCopy(SdpcCall& c, int copy, SdpcAudit& audit) {
    gSlipReprint = copy > 1 || c.in.markReprint == QLatin1String("Y");
    const QString form = c.form.formCode.trimmed();
    bool asked = false, ok = true;
    // A page print (a PDF to attach) prints no slip.
    if (prt_IsTillLayout(form) && !c.in.pageOnly) {
        asked = true;
        gData.vQuery1.First();
        gData.vQuery2.First();
        gData.vQuery3.First();
        SlipJob job;
        job.entry = form;
        job.request.reprint = gSlipReprint;
        job.request.msgText = c.form.msgText;
        // The refund slip of the document route prints the document itself.
        job.branch = c.in.branch;
        job.txTp = c.in.txTp == QLatin1String("DEBRFN") ? QStringLiteral("POSCOP") : c.in.txTp;
        job.docNo = c.in.docNo;
        // Blank printer: the user's, which the form's printer became.
        job.request.formCode = form;
        const SlipResult slip = prt_PrintSlip(job);
        if (!slip.printed) {
            ok = false;
            c.failed = true;
        }
        // A document the slip printed with this one goes into the copy's row.
        if (!slip.subDocNo.isEmpty()) {
            audit.PrtTxTp = slip.subTxTp;
            audit.PrtDocNo = slip.subDocNo;
        }
    }
    if (c.formHasReport()) {
        asked = true;
        if (!sdpc_PrintReportForm(c)) ok = false;
    }
    if (!asked) {
        sg_ShowError(QStringLiteral("999999"),
                     QStringLiteral("Print form ") + form + QStringLiteral(" prints neither a slip nor a report"), kProgram,
                     QStringLiteral("sdpc_PrintControl"));
        c.failed = true;
    }
    return asked && ok;
}

// The extras after the copies of an invoice: false when the document or its
// tables could not be made again.
bool printExtras(SdpcCall& c) {
    const PrintJob& in = c.in;
    const bool picking = in.printPickingSlip == QLatin1String("Y"), delivery = in.printDeliveryNote == QLatin1String("Y");
    if (picking || delivery) {
        if (!sdpc_Read_Document(c) || !sdpc_CreateTempTables(c.tables) || !sdpc_WriteOrderTables(c)) {
            c.failed = true;
            return false;
        }
        if (picking) sp_Print_PickingSlip_OnInvoice(c);
        if (delivery) sp_Print_DeliveryNote_OnInvoice(c);
    }
    const QString txTp = in.txTp.trimmed();
    if (isOneOf(txTp, {"POSCSH", "POSASL", "POSCSR", "POSART"}) &&
        sfbrt_GetParamValue(QStringLiteral("POS"), 17).trimmed() == QLatin1String("N") &&
        in.printSerialSheet.trimmed() == QLatin1String("Y")) {
        if (!sp_ReadSerials(c) || !sdpc_CreateSerialSheetTable(c.tables) || !sdpc_WriteSerialSheet(c)) return false;
        sdpc_RunSerialSheet(c);
    }
    if (sfbrt_GetParamValue(QStringLiteral("TIL"), 92) == QLatin1String("Y") && isOneOf(c.prtTxTp, {"POSCSH", "POSASL"})) {
        SlipJob cages;
        cages.entry = QStringLiteral("CAGES");
        cages.branch = c.prtBranch;
        cages.txTp = c.prtTxTp;
        cages.docNo = c.prtDocNo;
        if (!prt_PrintSlip(cages).printed) c.failed = true;
    }
    return true;
}

// The till and account documents and every type no document print takes.
void documentRoute(SdpcCall& c) {
    if (!sdpc_Read_Document(c)) {
        c.failed = true;
        return;
    }
    if (c.prtTxTp.trimmed() == QLatin1String("DEBPIK") && c.form.copies == 0) c.form.copies = 1;
    for (int copy = 1; copy <= c.form.copies; ++copy) {
        SdpcAudit audit = sdpc_AuditOf(c, documentComment(c.in.txTp));
        if (printCopy(c, copy, audit)) sdpc_AuditPrinted(c, audit);
    }
    if (!c.in.pageOnly) printExtras(c);
}

void cleanUp(const SdpcCall& c) {
    sdpc_DropAllTables(c.tables);
    for (BrtQuery* q : {&gData.vQuery1, &gData.vQuery2, &gData.vQuery3, &gData.vQrySerials, &gData.vUpdSQL}) q->Close();
}

}  // namespace

QString sdpc_LineOrderText(const QString& lineOrder, const QString& pos15) {
    if (!lineOrder.isEmpty() && !lineOrder.trimmed().isEmpty())
        return lineOrder == QLatin1String("X") ? QString() : orderOf(lineOrder, " T0.[RecID] ");
    return orderOf(pos15, " T0.[RecID]");
}

PrintOutcome sdpc_PrintDocument(const PrintJob& job) {
    SdpcCall c(job);
    try {
        su_Get_Slip_Titles();
    } catch (const std::exception&) {
        // Shown by the look-up; the letterhead stays the branch's.
    }
    c.lineOrder = sdpc_LineOrderText(job.lineOrder, sfbrt_GetParamValue(QStringLiteral("POS"), 15));
    substitute(c);
    if (job.pageOnly ? !sr_ResolvePageForm(c.prtTxTp, c.prtSubType, c.form) : !sr_ResolvePrintForm(c.prtTxTp, c.prtSubType, c.form)) {
        // A page print's caller says why (the statement mailing lists it).
        if (!job.pageOnly) sg_ShowError(QStringLiteral("900001"), gLastError, kProgram, QStringLiteral("sdpc_PrintControl"));
        c.failed = true;
        c.error = gLastError;
        return c.outcome();
    }
    if (job.pageOnly) c.form.copies = 1;
    sdpc_TakeFormForSlips(c.form);
    if (const DocumentPrint* print = prt_FindDocumentPrint(c.prtTxTp, c.formHasReport()))
        print->print(c);
    else
        documentRoute(c);
    cleanUp(c);
    return c.outcome();
}

PrintJob sdpc_InputJob() {
    PrintJob job;
    job.branch = sdpc_Branch;
    job.txTp = sdpc_TxTp;
    job.docNo = sdpc_DocNo;
    job.account = sdpc_Account;
    job.sourceBranch = sdpc_SourceBranch;
    job.markReprint = sdpc_MarkReprint;
    job.printPrices = sdpc_PrintPrices;
    job.printTxTp = sdpc_PrintTxTp;
    job.subType = sdpc_SubType;
    job.lineOrder = sdpc_LineOrder;
    job.docTitle = sdpc_DocTitle;
    job.printPickingSlip = sdpc_PrintPickingSlip;
    job.printDeliveryNote = sdpc_PrintDeliveryNote;
    job.printSerialSheet = sdpc_PrintSerialSheet;
    job.pickingSlipReport = sdpc_PickingSlipReport;
    return job;
}

bool sdpc_PrintControl() { return sdpc_PrintDocument(sdpc_InputJob()).ok; }

BRT_PRINTS(SysDocPrintControl) { prt_RegisterPrintUnit(QStringLiteral("SysDocPrintControl"), &sdpc_PrintDocument); }
