#include "reporting/run/ReportRunner.h"
#include "core/LineBreak.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysAccess.h"
#include "core/Dialogs.h"
#include "core/db/DbError.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportPainter.h"

#include <QDir>
#include <QStringList>

using brt::db::DbError;
using brt::db::ResultSet;
using brt::report::TemplateError;

namespace {


// A PDF file name made of report data (account, title, document number):
// only characters that are safe in a file name wherever the PDF goes (the
// folder, a mail attachment, the chat service) stay; any other (a path
// separator, a wildcard, a quote, a control character) becomes "-". A name
// cannot begin with a dot (a hidden file) and keeps to a length every file
// system takes.
QString safeFileName(const QString& stem) {
    static const QString kKept = QStringLiteral(" -_.()&+,#");
    constexpr qsizetype kMaxLength = 200;
    QString out;
    out.reserve(stem.size());
    for (const char32_t c : stem.toUcs4()) {
        if (QChar::isLetterOrNumber(c) || (c < 0x80 && kKept.contains(QChar(c)))) out += QString::fromUcs4(&c, 1);
        else out += QLatin1Char('-');
    }
    while (out.startsWith(QLatin1Char('.'))) out.remove(0, 1);
    return out.left(kMaxLength);
}

const QString kPdfExtension = QStringLiteral(".PDF");

QString folder(const QString& f) { return f.isEmpty() || f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'); }

brt::db::Params toParams(const std::vector<std::pair<QString, QVariant>>& params) {
    brt::db::Params p;
    for (const auto& [name, value] : params) p.insert(name, value);
    return p;
}

ReportResult failed(const QString& errorNo, const QString& text, const QString& routine) {
    ReportResult r;
    r.status = ReportResult::Status::Failed;
    r.errorNo = errorNo;
    r.errorText = text;
    r.routine = routine;
    return r;
}

}  // namespace

DefinitionSource sr_FindDefinition(const ReportRequest& req, TReportDefinition& def) {
    const ReportRunContext& ctx = req.context;
    QString error;
    if (ctx.company) {
        switch (rep_ReadLocalDefinition(*ctx.company, ctx.script.co.code, req.repName, def, &error)) {
            case DefinitionRead::Found: return DefinitionSource::Company;
            case DefinitionRead::Error:
                // Reported, and the installation's definition is tried.
                sg_ShowError(QStringLiteral("REP000-02"), QStringLiteral("SQL Error on Table: SysReports") + kCR + error,
                             QStringLiteral("REP000"), QStringLiteral("Get_Local_Report"));
                break;
            default: break;
        }
    }
    const auto readCommon = [&] {
        if (!ctx.common) return false;
        switch (rep_ReadCommonDefinition(*ctx.common, req.repName, def, &error)) {
            case DefinitionRead::Found: return true;
            case DefinitionRead::Blank:
                gLastError = QStringLiteral("Common Report Template is BLANK: ") + req.repName;
                return false;
            case DefinitionRead::Missing:
                gLastError = QStringLiteral("Report NOT FOUND on Common DB: ") + req.repName;
                return false;
            case DefinitionRead::Error:
                sg_ShowError(QStringLiteral("REP000-03"), QStringLiteral("SQL Error on Table: SysReports") + kCR + error,
                             QStringLiteral("REP000"), QStringLiteral("Read_Common_Report"));
                return false;
        }
        return false;
    };
    if (readCommon()) return DefinitionSource::Common;
    const auto& download = sr_ReportServices().download;
    if (download && download(req.repName, req.modCode) && readCommon()) return DefinitionSource::Common;
    return DefinitionSource::None;
}

namespace {

// The caller's data sets; the definition's statements do not run.
bool openCallerData(const ReportRequest& req, ReportResult& out) {
    for (int n = 0; n < 5; ++n) {
        const ReportDataSource& src = req.data[n];
        if (!src.given()) continue;
        if (src.kind == ReportDataSource::Kind::Rows) {
            out.data[n] = src.rows ? src.rows : std::make_shared<const ResultSet>();
            continue;
        }
        out.data[n] = std::make_shared<const ResultSet>(req.context.company->OpenDataSet(src.statement(), toParams(src.params)));
    }
    return true;
}

// The definition's statements composed with the request's texts; each runs
// only as one read-only SELECT, as a definition may come from the remote
// template database.
ReportResult openDefinitionData(const ReportRequest& req, ReportResult& out) {
    const TReportDefinition& def = out.definition;
    for (int n = 0; n < 5; ++n) {
        const QString orderBy = req.orderBy[n].trimmed().isEmpty() ? def.OrderBy[n] : req.orderBy[n];
        out.runSQL[n] = rep_ComposeSQL(def.SQL[n], req.where[n], def.GroupBy[n], orderBy);
    }
    if (out.runSQL[0].trimmed().isEmpty())
        return failed(QStringLiteral("REP000-01"), QStringLiteral("NO Master SQL Statement found for Report"),
                      QStringLiteral("BuildSQL"));
    for (int n = 0; n < 5; ++n) {
        if (out.runSQL[n].trimmed().isEmpty()) continue;
        const QString why = rep_CheckReadOnlySelect(out.runSQL[n]);
        if (!why.isEmpty())
            return failed(QStringLiteral("REP000-06"),
                          QStringLiteral("Report SQL%1 of %2 was refused: only one SELECT may run, and %3")
                              .arg(n + 1, 2, 10, QLatin1Char('0'))
                              .arg(req.repName, why),
                          QStringLiteral("BuildSQL"));
    }
    for (int n = 0; n < 5; ++n) {
        if (out.runSQL[n].trimmed().isEmpty()) continue;
        out.data[n] = std::make_shared<const ResultSet>(req.context.company->OpenDataSet(out.runSQL[n]));
    }
    out.status = ReportResult::Status::Previewable;
    return out;
}

}  // namespace

// ---- data sources ----

ReportDataSource ReportDataSource::select(const QString& sql, std::vector<std::pair<QString, QVariant>> params) {
    ReportDataSource s;
    s.kind = Kind::Select;
    s.sql = sql;
    s.params = std::move(params);
    return s;
}

ReportDataSource ReportDataSource::filled(ResultSet rows) {
    ReportDataSource s;
    s.kind = Kind::Rows;
    s.rows = std::make_shared<const ResultSet>(std::move(rows));
    return s;
}

ReportDataSource ReportDataSource::workTable(const QString& table, const QString& orderBy) {
    ReportDataSource s;
    s.kind = Kind::WorkTable;
    s.table = table;
    s.sql = QStringLiteral("SELECT * FROM ") + table + orderBy;
    return s;
}

ReportDataSource ReportDataSource::procedure(const QString& name, std::vector<std::pair<QString, QVariant>> params) {
    ReportDataSource s;
    s.kind = Kind::Procedure;
    s.sql = name;
    s.params = std::move(params);
    return s;
}

QString ReportDataSource::statement() const {
    if (kind != Kind::Procedure) return sql;
    QStringList args;
    for (const auto& p : params) args << QLatin1Char('@') + p.first + QStringLiteral(" = :") + p.first;
    return QStringLiteral("EXEC ") + sql + (args.isEmpty() ? QString() : QLatin1Char(' ') + args.join(QStringLiteral(", ")));
}

bool ReportRequest::callerData() const {
    for (const auto& d : data)
        if (d.given()) return true;
    return false;
}

// ---- file names ----

QString sr_PdfFileName(const ReportRequest& r) {
    const QString dir = folder(r.context.pdfFolder);
    const QString today = r.context.today.trimmed();
    if (r.title.trimmed() == QLatin1String("ARP"))
        return dir + safeFileName(r.title + QLatin1Char('_') + r.docNo + QLatin1Char('-') + today) + kPdfExtension;
    return dir + safeFileName(r.account.trimmed() + QLatin1Char('_') + r.title + QLatin1Char('_') + r.docNo + QLatin1Char('-') + today) +
           kPdfExtension;
}

QString sr_ButtonPdfFileName(const ReportRequest& r, const QString& timeStamp) {
    const QString dir = folder(r.context.pdfFolder);
    if (r.outputType == QLatin1String("V"))
        return dir + safeFileName(r.account.trimmed() + QLatin1Char('-') + r.docNo + QLatin1Char('-') + r.context.today) +
               kPdfExtension;
    return dir + safeFileName(r.repName.trimmed() + QLatin1Char('-') + timeStamp) + kPdfExtension;
}

namespace {
// A purchase order goes out under its document number, whichever way it is mailed.
bool isPurchaseOrder(const ReportRequest& r) { return r.repName.trimmed() == QLatin1String("PUR010"); }
QString purchaseOrderFile(const ReportRequest& r) {
    return folder(r.context.pdfFolder) + safeFileName(QStringLiteral("Purchase-Order-") + r.docNo) + kPdfExtension;
}
}  // namespace

QString sr_DesktopMailPdfFileName(const ReportRequest& r) {
    if (isPurchaseOrder(r)) return purchaseOrderFile(r);
    return folder(r.context.pdfFolder) + safeFileName(r.repName) + kPdfExtension;
}

QString sr_SmtpMailPdfFileName(const ReportRequest& r) {
    if (isPurchaseOrder(r)) return purchaseOrderFile(r);
    if (!r.account.trimmed().isEmpty())
        return folder(r.context.pdfFolder) +
               safeFileName(r.account.trimmed() + QLatin1Char('-') + r.docNo + QLatin1Char('-') + r.context.today.trimmed()) +
               kPdfExtension;
    return folder(r.context.pdfFolder) + safeFileName(r.repName) + kPdfExtension;
}

// ---- the run ----

ReportResult sr_RenderReport(const ReportRequest& req, const TReportDefinition& def,
                             const std::shared_ptr<const ResultSet> (&data)[5]) {
    ReportResult out;
    out.definition = def;
    for (int n = 0; n < 5; ++n) out.data[n] = data[n];
    QString error;
    const QByteArray text = rep_TemplateText(def, req.context.templateFolder, &error);
    if (text.isEmpty())
        return failed(QStringLiteral("REP000-04"), QStringLiteral("Report Template could not be loaded: ") + req.repName + kCR + error,
                      QStringLiteral("PrintOrPreview"));
    brt::report::ReportScriptContext script = req.context.script;
    script.company = req.context.company && req.context.company->Connected() ? req.context.company->Native() : nullptr;
    script.reportName = def.RepName;
    script.reportDesc = def.Description;
    script.criteria = req.criteria;
    const QString type = req.outputType.toUpper();
    const bool toPdf = type == QLatin1String("P");
    const bool direct = type == QLatin1String("D") || type == QLatin1String("Y");
    // A PDF and a direct print are painted page by page as the engine lays
    // them out, so a report of any length takes the memory of a few pages;
    // a preview keeps the whole document for the viewer.
    const auto& directService = sr_ReportServices().directPrint;
    try {
        brt::report::ReportEngine engine(brt::report::loadTemplate(text, req.repName));
        for (int n = 0; n < 5; ++n) engine.setPipeline(n, data[n].get());
        engine.setScriptContext(&script);
        engine.setImageFolder(req.context.templateFolder);
        engine.setLabelFitCheck(req.context.checkLabels);
        if (toPdf) {
            QDir().mkpath(req.context.pdfFolder);
            const QString path = sr_PdfFileName(req);
            if (!brt::report::writePdf(engine, path, &error))
                return failed(QStringLiteral("REP000-08"), QStringLiteral("Report could not be written to ") + path + kCR + error,
                              QStringLiteral("PrintOrPreview"));
            out.pdfPath = path;
            out.status = ReportResult::Status::PdfWritten;
            return out;
        }
        bool printed = false;
        if (direct && !directService) {
            printed = brt::report::printReport(engine, req.context.printer, 1, &error);
        } else {
            out.document = std::make_shared<const brt::report::ReportDocument>(engine.run());
            if (direct) printed = directService(*out.document, req.context.printer, &error);
        }
        if (direct) {
            if (!printed)
                return failed(QStringLiteral("REP000-07"), QStringLiteral("Report could not be printed on ") + req.context.printer + kCR + error,
                              QStringLiteral("PrintOrPreview"));
            out.status = ReportResult::Status::Printed;
            return out;
        }
    } catch (const TemplateError& e) {
        return failed(QStringLiteral("REP000-04"), QStringLiteral("Report Template could not be loaded: ") + req.repName + kCR + e.message(),
                      QStringLiteral("PrintOrPreview"));
    }
    out.status = ReportResult::Status::Previewable;
    return out;
}

ReportResult sr_OpenReportData(const ReportRequest& req, const TReportDefinition* definition) {
    if (!req.context.company)
        return failed(QStringLiteral("REP000-05"), QStringLiteral("No company database for report ") + req.repName,
                      QStringLiteral("BuildSQL"));
    ReportResult out;
    if (definition) out.definition = *definition;
    try {
        if (req.callerData()) {
            openCallerData(req, out);
            out.status = ReportResult::Status::GridData;
            return out;
        }
        if (!definition && sr_FindDefinition(req, out.definition) == DefinitionSource::None) {
            ReportResult none;
            none.status = ReportResult::Status::NoDefinition;
            none.errorText = QStringLiteral("Load Cloud Report Failed: ") + req.repName;
            return none;
        }
        ReportResult opened = openDefinitionData(req, out);
        if (opened.ok()) opened.status = ReportResult::Status::GridData;
        return opened;
    } catch (const DbError& e) {
        // A statement the server refuses: the run cannot go on.
        return failed(QStringLiteral("REP000-05"), QStringLiteral("SQL Error opening Report Data: ") + req.repName + kCR + e.message(),
                      QStringLiteral("BuildSQL"));
    }
}

ReportResult sr_RunReport(const ReportRequest& req) {
    gLastError.clear();
    TReportDefinition def;
    if (sr_FindDefinition(req, def) == DefinitionSource::None) {
        ReportResult none;
        none.status = ReportResult::Status::NoDefinition;
        none.errorText = QStringLiteral("Load Cloud Report Failed: ") + req.repName;
        return none;
    }
    ReportResult out = sr_OpenReportData(req, &def);
    if (!out.ok() || req.gridOutput == QLatin1String("Y")) return out;
    ReportResult rendered = sr_RenderReport(req, out.definition, out.data);
    for (int n = 0; n < 5; ++n) rendered.runSQL[n] = out.runSQL[n];
    return rendered;
}

ReportResult sr_PrintRequest(const ReportRequest& request, const QString& failureNote) {
    const ReportServices& services = sr_ReportServices();
    ReportResult result = services.run ? services.run(request) : sr_RunReport(request);
    if (result.status == ReportResult::Status::Failed && !failureNote.isEmpty())
        result.errorText += QLatin1Char('\r') + failureNote;
    if (services.present) services.present(request, result);
    return result;
}

// ---- the session's context ----

ReportRunContext sr_SessionContext() {
    ReportRunContext c;
    c.company = &gData.Brantel;
    c.common = &cData.BrantelCommon;
    c.suite = gSuite;
    c.templateFolder = gReportPath;
    c.pdfFolder = gRootDir + QStringLiteral("PDF/");
    c.printer = gUserPrinter;
    c.today = gData.Brantel.Connected() || cData.BrantelCommon.Connected() ? sg_DateToYMD(sg_GetDate(0)).trimmed()
                                                                         : QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    auto& s = c.script;
    s.co = {gCO, gCOName, {gCOBusAddress1, gCOBusAddress2, gCOBusAddress3, gCOBusAddress4}, gCOPhone, gCOFax, gCOEMail,
            gCOWebSite, gCOVatNo, gCORegNo, gCOBankName, gCOBranchName, gCOBranchCode, gCOAccNo, gCOAccName};
    s.branch = {gBranch, gBRName, gBRShortName, {gBRBusAddress1, gBRBusAddress2, gBRBusAddress3, gBRBusAddress4}, gBRTel,
                gBRFax, gBREmail, gBRWebSite, gBRVATNo, gBRRegNo, gBRBankName, gBRBranchName, gBRBranchCode, gBRAccNo,
                gBRAccName};
    // The log-in reads SysUser.DefAccount into gUserAccount.
    s.user = {gUserCode, gUserName, gUserAccount};
    s.debtorBranch = gDebtorBranch;
    s.programVersion = gProgramVersion;
    for (int no : {2, 10, 11, 12, 13}) s.branchParams[no] = sfbrt_GetParamValue(QStringLiteral("BRANCH"), no);
    s.letterheadMode = gLetterheadMode;
    s.letterheadName = gLetterheadName;
    s.letterheadAddress[0] = gLetterheadAddress1;
    s.letterheadAddress[1] = gLetterheadAddress2;
    s.letterheadAddress[2] = gLetterheadAddress3;
    s.letterheadAddress[3] = gLetterheadAddress4;
    s.letterheadTel = gLetterheadTel;
    s.letterheadFax = gLetterheadFax;
    s.letterheadEMail = gLetterheadEMail;
    return c;
}

ReportRequest sr_SessionRequest(const QString& modCode, const QString& repName) {
    ReportRequest r;
    r.modCode = modCode;
    r.repName = repName;
    r.context = sr_SessionContext();
    return r;
}

ReportServices& sr_ReportServices() {
    static ReportServices services;
    return services;
}
