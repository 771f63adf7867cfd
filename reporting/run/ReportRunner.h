#pragma once
// The report runner: a request in, a finished document (previewed by the
// caller), a written PDF, a printed copy or an error out. No window opens
// here; what needs the desktop (the template download window, a printer, the
// shell) goes through sr_ReportServices(), which the viewer and the tests
// fill.
#include "reporting/run/ReportRequest.h"

#include <QString>
#include <functional>

namespace brt::report {
struct ReportDocument;
}

// The run. Opens the definition's statements (or the request's data sets),
// lays the template out and, by the output type, writes the PDF or prints.
ReportResult sr_RunReport(const ReportRequest& request);

// The road of every report form, print unit and document print: runs the
// request (sr_ReportServices().run, else sr_RunReport) and hands the result
// to sr_ReportServices().present, which may change it (a PDF the viewer's
// button wrote). failureNote is added to a failure's text. Nothing of the
// run stays behind in shared state.
ReportResult sr_PrintRequest(const ReportRequest& request, const QString& failureNote = QString());

// The definition: the company's (SysReports), else the installation's
// (vcSysReports), else the one the download service brings into the
// installation's table.
enum class DefinitionSource { None, Company, Common };
DefinitionSource sr_FindDefinition(const ReportRequest& request, TReportDefinition& definition);

// The data of a run without its document (status GridData): the caller's
// data sets, or the definition's statements (the given definition, else the
// one found).
ReportResult sr_OpenReportData(const ReportRequest& request, const TReportDefinition* definition = nullptr);

// Lays the template of an already found definition out again over the given
// pipelines (the viewer's grid filter regenerates the report this way).
ReportResult sr_RenderReport(const ReportRequest& request, const TReportDefinition& definition,
                             const std::shared_ptr<const brt::db::ResultSet> (&data)[5]);

// The session's company, branch, user, connections and folders.
ReportRunContext sr_SessionContext();
// A request for the session with the module and report.
ReportRequest sr_SessionRequest(const QString& modCode, const QString& repName);

// What a run needs of the desktop.
struct ReportServices {
    // Copies a definition neither database holds from the remote template
    // database; true when it did. Empty: no download.
    std::function<bool(const QString& repName, const QString& modCode)> download;
    // Prints without a dialog. Empty: the engine's printer output.
    std::function<bool(const brt::report::ReportDocument& doc, const QString& printer, QString* error)> directPrint;
    // Opens a file ("open") or shows it in its folder ("select"); false when
    // nothing on the desktop took it. Empty: the desktop's handler.
    std::function<bool(const QString& verb, const QString& path)> shell;
    // Shows a result to the user: the viewer for a document, the error
    // dialog for a failure. sr_PrintRequest hands every result to it.
    std::function<void(const ReportRequest& request, ReportResult& result)> present;
    // What sr_PrintRequest runs a request with (default sr_RunReport); tests
    // capture requests here.
    std::function<ReportResult(const ReportRequest& request)> run;
};
ReportServices& sr_ReportServices();
