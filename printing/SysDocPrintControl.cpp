#include "printing/SysDocPrintControl.h"

#include "core/BrtQuery.h"
#include "core/SysServerDate.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "printing/SysDocPrintPaths.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/SysDocPrintSlips.h"
#include "printing/SysDocPrintTables.h"
#include "printing/SysDocPrintWriters.h"
#include "printing/vtSysPrintAudit.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"

#include <QHash>
#include <array>
#include <vector>

#define SDPC_DEFINE_INPUT(n) QString n;
SDPC_INPUTS(SDPC_DEFINE_INPUT)
#undef SDPC_DEFINE_INPUT
#define SDPC_DEFINE_SLIP_TEXT(n) QString n;
SDPC_SLIP_TEXTS(SDPC_DEFINE_SLIP_TEXT)
#undef SDPC_DEFINE_SLIP_TEXT
int gSlipCopies = 0;
bool gSlipReprint = false;

SdpcWork sdpc_Work;

void sdpc_ClearInputs() {
#define SDPC_CLEAR_INPUT(n) n.clear();
    SDPC_INPUTS(SDPC_CLEAR_INPUT)
#undef SDPC_CLEAR_INPUT
}

void sdpc_ResetWork() {
    sdpc_Work = SdpcWork();
    sdpc_MakeTableNames();
}

namespace {

const QString kProgram = QLatin1String(kProgramPrintControl);

// The inputs as the caller set them, put back when the call returns: what a
// print changes of them (a voucher's print type, the source branch the
// reader sets, the document's own account) never reaches the next print.
class InputGuard {
public:
    InputGuard() {
#define SDPC_SAVE_INPUT(n) saved_.push_back(n);
        SDPC_INPUTS(SDPC_SAVE_INPUT)
#undef SDPC_SAVE_INPUT
    }
    ~InputGuard() {
        size_t i = 0;
#define SDPC_RESTORE_INPUT(n) n = saved_[i++];
        SDPC_INPUTS(SDPC_RESTORE_INPUT)
#undef SDPC_RESTORE_INPUT
    }

private:
    std::vector<QString> saved_;
};

// The caller's report bindings, untouched by the prints of the call.
class ReportBindingGuard {
public:
    ReportBindingGuard() {
        for (int n = 1; n <= 5; ++n) {
            use_[size_t(n - 1)] = sr_UseCDS(n);
            where_[size_t(n - 1)] = sr_Where(n);
        }
    }
    ~ReportBindingGuard() {
        for (int n = 1; n <= 5; ++n) {
            sr_UseCDS(n) = use_[size_t(n - 1)];
            sr_Where(n) = where_[size_t(n - 1)];
        }
    }

private:
    std::array<bool, 5> use_{};
    std::array<QString, 5> where_;
};

void unbindReports() {
    for (int n = 1; n <= 5; ++n) {
        sr_UseCDS(n) = false;
        sr_Where(n).clear();
        sr_CallerDataSet(n).Close();
    }
}

void bind(int n, const QString& sql) {
    if (sql.isEmpty()) return;
    BrtQuery& q = sr_CallerDataSet(n);
    q.Close();
    q.SetSQL(sql);
    sr_UseCDS(n) = true;
}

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

// The print type after the overrides and substitutions.
void substitute() {
    if (!sdpc_PrintTxTp.trimmed().isEmpty() && sdpc_PrintTxTp != sdpc_TxTp) gPrtTxTp = sdpc_PrintTxTp;
    const bool walkIn = sdpc_Account.trimmed() == gUserAccount.trimmed();
    if (sdpc_TxTp == QLatin1String("POSCSH") && sfbrt_GetParamValue(QStringLiteral("BRANCH"), 63) == QLatin1String("Y"))
        gPrtTxTp = walkIn ? QStringLiteral("POSPRC") : QStringLiteral("POSPRD");
    if ((sdpc_TxTp == QLatin1String("DEBSOR") || sdpc_TxTp == QLatin1String("DEBQOT")) &&
        sfbrt_GetParamValue(QStringLiteral("BRANCH"), 83) == QLatin1String("Y") && walkIn)
        gPrtTxTp = sdpc_TxTp == QLatin1String("DEBQOT") ? QStringLiteral("SLIPQUOTE") : QStringLiteral("SLIPORDER");
    if (sdpc_SubType == QLatin1String("DEBPIK")) gPrtSubType = QStringLiteral("DEBPIK");
}

bool formHasReport() { return !gSlipReportName.trimmed().isEmpty(); }

bool isOneOf(const QString& v, std::initializer_list<const char*> list) {
    for (const char* s : list)
        if (v == QLatin1String(s)) return true;
    return false;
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
bool printCopy(int copy) {
    gSlipReprint = copy > 1 || sdpc_MarkReprint == QLatin1String("Y");
    const QString form = gPrtFormCode.trimmed();
    bool asked = false, ok = true;
    if (sdpc_IsSlipLayout(form)) {
        asked = true;
        gData.vQuery1.First();
        gData.vQuery2.First();
        gData.vQuery3.First();
        SlipJob job;
        job.entry = form;
        job.request.reprint = gSlipReprint;
        job.request.formCode = form;
        job.request.msgText = gSlipMsgText;
        // The refund slip of the document route prints the document itself.
        job.branch = sdpc_Branch;
        job.txTp = sdpc_TxTp == QLatin1String("DEBRFN") ? QStringLiteral("POSCOP") : sdpc_TxTp;
        job.docNo = sdpc_DocNo;
        if (!sdpc_PrintSlip(job).printed) {
            ok = false;
            sdpc_Work.failed = true;
        }
    }
    if (formHasReport()) {
        asked = true;
        if (!sdpc_PrintReportForm()) ok = false;
    }
    if (!asked) {
        sg_ShowError(QStringLiteral("999999"),
                     QStringLiteral("Print form ") + form + QStringLiteral(" prints neither a slip nor a report"), kProgram,
                     QStringLiteral("sdpc_PrintControl"));
        sdpc_Work.failed = true;
    }
    return asked && ok;
}

// The extras after the copies of an invoice: false when the document or its
// tables could not be made again.
bool printExtras() {
    const bool picking = sdpc_PrintPickingSlip == QLatin1String("Y"), delivery = sdpc_PrintDeliveryNote == QLatin1String("Y");
    if (picking || delivery) {
        if (!sdpc_Read_Document() || !sdpc_CreateTempTables() || !sdpc_WriteOrderTables()) {
            sdpc_Work.failed = true;
            return false;
        }
        if (picking) sp_Print_PickingSlip_OnInvoice();
        if (delivery) sp_Print_DeliveryNote_OnInvoice();
    }
    const QString txTp = sdpc_TxTp.trimmed();
    if (isOneOf(txTp, {"POSCSH", "POSASL", "POSCSR", "POSART"}) &&
        sfbrt_GetParamValue(QStringLiteral("POS"), 17).trimmed() == QLatin1String("N") &&
        sdpc_PrintSerialSheet.trimmed() == QLatin1String("Y")) {
        if (!sp_ReadSerials() || !sdpc_CreateSerialSheetTable() || !sdpc_WriteSerialSheet()) return false;
        sdpc_RunSerialSheet();
    }
    if (sfbrt_GetParamValue(QStringLiteral("TIL"), 92) == QLatin1String("Y") && isOneOf(gPrtTxTp, {"POSCSH", "POSASL"})) {
        SlipJob cages;
        cages.entry = QStringLiteral("CAGES");
        cages.branch = gPrtBranch;
        cages.txTp = gPrtTxTp;
        cages.docNo = gPrtDocNo;
        if (!sdpc_PrintSlip(cages).printed) sdpc_Work.failed = true;
    }
    return true;
}

// The till and account documents and every type no other path takes.
void documentRoute() {
    if (!sdpc_Read_Document()) {
        sdpc_Work.failed = true;
        return;
    }
    if (gPrtTxTp.trimmed() == QLatin1String("DEBPIK") && gPrtCopies == 0) gPrtCopies = 1;
    const SdpcAudit audit{sdpc_Branch, sdpc_TxTp, sdpc_DocNo, QString(), QString(), QStringLiteral("POS"), documentComment(sdpc_TxTp)};
    for (int copy = 1; copy <= gPrtCopies; ++copy)
        if (printCopy(copy)) sdpc_AuditPrinted(audit);
    printExtras();
}

void cleanUp() {
    sdpc_DropAllTables();
    for (BrtQuery* q : {&gData.vQuery1, &gData.vQuery2, &gData.vQuery3, &gData.vQrySerials, &gData.vUpdSQL}) q->Close();
}

bool printControl() {
    if (sdpc_PrintPrices.trimmed().isEmpty()) sdpc_PrintPrices = QStringLiteral("Y");
    sr_ClearFormVars();
    try {
        su_Get_Slip_Titles();
    } catch (const std::exception&) {
        // Shown by the look-up; the letterhead stays the branch's.
    }
    sdpc_ResetWork();
    gPrtTxTp = sdpc_TxTp;
    gPrtBranch = sdpc_Branch;
    gPrtDocNo = sdpc_DocNo;
    gPrtSubType.clear();
    gDocNo = sdpc_DocNo.trimmed();
    gAccount = sdpc_Account;

    sdpc_Work.lineOrder = sdpc_LineOrderText(sdpc_LineOrder, sfbrt_GetParamValue(QStringLiteral("POS"), 15));
    substitute();

    if (!sr_GetFormDetails()) {
        sg_ShowError(QStringLiteral("900001"), gLastError, kProgram, QStringLiteral("sdpc_PrintControl"));
        return false;
    }
    sdpc_TakeFormForSlips();

    const QString type = gPrtTxTp;
    bool done = false;
    if (formHasReport()) {
        done = true;
        if (isOneOf(type, {"DEBSOR", "DEBQOT", "DEBPRO"}))
            sdpc_PrintOrderDocument();
        else if (isOneOf(type, {"DEBPMT", "DEBPMR", "DEBPMC", "DEBPMX"}))
            sdpc_PrintPayment();
        else if (type.left(5) == QLatin1String("POSDN"))
            sdpc_PrintDispatchNote();
        else if (type == QLatin1String("POSVCS"))
            sdpc_PrintVoucherForm();
        else
            done = false;
    }
    if (!done) {
        if (type == QLatin1String("DEBRFN"))
            sdpc_PrintRefund();
        else if (type == QLatin1String("POSVCS"))
            sdpc_PrintVoucher();
        else if (isOneOf(type, {"POSDBP", "POSDSR"}))
            sdpc_PrintPayout();
        else if (type == QLatin1String("DEBDSP"))
            sdpc_PrintDispatchNote();
        else if (type == QLatin1String("DEBDEL"))
            sdpc_PrintDeliveryOrder();
        else
            documentRoute();
    }
    cleanUp();
    return !sdpc_Work.failed;
}

}  // namespace

QString sdpc_LineOrderText(const QString& lineOrder, const QString& pos15) {
    if (!lineOrder.isEmpty() && !lineOrder.trimmed().isEmpty())
        return lineOrder == QLatin1String("X") ? QString() : orderOf(lineOrder, " T0.[RecID] ");
    return orderOf(pos15, " T0.[RecID]");
}

void sdpc_TakeFormForSlips() {
    gSlipFormCode = gPrtFormCode;
    gSlipCopies = gPrtCopies;
    gSlipReportName = gPrtReportName;
    gSlipMsgCode = gPrtMsgCode;
    gSlipPrinterName = gPrtPrinterName;
    gSlipMsgText = gPrtMsgText;
    gSlipDirectPrint = gDirectPrint;
    if (!gPrtPrinterName.trimmed().isEmpty()) gUserPrinter = gPrtPrinterName;
}

bool sdpc_RunReport(const QString& modCode, const QString& repName, const SdpcReportRun& run) {
    unbindReports();
    if (run.printTables) {
        const SdpcWork& w = sdpc_Work;
        bind(1, QStringLiteral("SELECT * FROM ") + w.tblHDR);
        bind(2, QStringLiteral("SELECT * FROM ") + w.tblDET);
        bind(3, QStringLiteral("SELECT * FROM ") + w.tblSER);
        bind(4, QStringLiteral("SELECT * FROM ") + w.tblKIT);
    } else {
        bind(1, run.cds01);
        bind(2, run.cds02);
    }
    gWhere01 = run.where01;
    const ReportResult result = sr_PrintRequest(sr_RequestFromGlobals(modCode, repName));
    unbindReports();
    if (!result.ok()) {
        sdpc_Work.failed = true;
        return false;
    }
    if (result.status == ReportResult::Status::PdfWritten && !result.pdfPath.isEmpty()) sdpc_Work.pdfFiles << result.pdfPath;
    return true;
}

void sdpc_WriteAudit() {
    const SdpcAudit& p = sdpc_Work.audit;
    TSysPrintAudit a;
    a.Prepare();
    a.CO = gCO;
    a.Branch = p.Branch;
    a.TxTp = p.TxTp;
    a.DocNo = p.DocNo;
    a.PrtTxTp = p.PrtTxTp;
    a.PrtDocNo = p.PrtDocNo;
    a.ModCode = p.ModCode;
    a.Comment = p.Comment;
    a.DTODate = sg_GetDate(0);
    a.DTOTime = sg_GetTime();
    a.DTOUser = gUserCode;
    a.DTOMacID = gMacID;
    if (a.GenerateSQL().trimmed() == QLatin1String("0")) sg_AddSQL(a.ReturnSQL);
}

bool sdpc_AuditPrinted(const SdpcAudit& audit) {
    sdpc_Work.audit = audit;
    sdpc_WriteAudit();
    const bool ok = gData.brt_ExecSQL(1);
    sg_ClearSQL();
    ++sdpc_Work.printedCopies;
    return ok;
}

bool sdpc_PrintControl() {
    const InputGuard inputs;
    const ReportBindingGuard bindings;
    return printControl();
}

SdpcPrintOutcome sdpc_PrintDocument(const SdpcPrintJob& job) {
    sdpc_ClearInputs();
    sdpc_Branch = job.branch;
    sdpc_TxTp = job.txTp;
    sdpc_DocNo = job.docNo;
    sdpc_Account = job.account;
    sdpc_SourceBranch = job.sourceBranch;
    sdpc_MarkReprint = job.markReprint;
    sdpc_PrintPrices = job.printPrices;
    sdpc_PrintTxTp = job.printTxTp;
    sdpc_SubType = job.subType;
    sdpc_LineOrder = job.lineOrder;
    sdpc_DocTitle = job.docTitle;
    sdpc_PrintPickingSlip = job.printPickingSlip;
    sdpc_PrintDeliveryNote = job.printDeliveryNote;
    sdpc_PrintSerialSheet = job.printSerialSheet;
    sdpc_PickingSlipReport = job.pickingSlipReport;
    const QString outputType = gOutPutType;
    gOutPutType = job.outputType;
    SdpcPrintOutcome out;
    out.ok = sdpc_PrintControl();
    gOutPutType = outputType;
    out.printedCopies = sdpc_Work.printedCopies;
    out.pdfFiles = sdpc_Work.pdfFiles;
    sdpc_ClearInputs();
    return out;
}
