#pragma once
// A report run as a value: what to run (the definition, up to five data
// sets, the criteria lines), for whom (company, branch, user, letterhead)
// and where it goes (preview, printer, PDF). sr_RunReport turns a request
// into a result without a window; sr_PrintReport builds one from the report
// globals and shows the result in the viewer.
//
//   ReportRequest r = sr_SessionRequest("RPT", "RST013");
//   r.data[0] = ReportDataSource::select(sql);
//   r.criteria.push_back({"Selected Branch", "01 - Millbrook"});
//   r.outputType = "P";
//   ReportResult done = sr_RunReport(r);   // done.pdfPath
#include "core/db/ResultSet.h"
#include "reporting/engine/ReportDocument.h"
#include "reporting/engine/ReportScriptFunctions.h"
#include "reporting/run/ReportDefinitions.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class BrtConnection;

// Where the rows of one pipeline ("SQL01".."SQL05") come from.
struct ReportDataSource {
    enum class Kind {
        None,       // the pipeline is empty (or, with no source at all, the definition's statement runs)
        Select,     // one SELECT on the company database
        Rows,       // rows the caller already holds
        WorkTable,  // a work table of the caller, read by a SELECT
        Procedure,  // a stored procedure with named parameters
    };
    Kind kind = Kind::None;
    QString sql;    // Select, WorkTable: the statement; Procedure: the procedure's name
    std::vector<std::pair<QString, QVariant>> params;  // bound by name (":name"); Procedure: its arguments
    std::shared_ptr<const brt::db::ResultSet> rows;    // Rows
    QString table;  // WorkTable: its name

    static ReportDataSource select(const QString& sql, std::vector<std::pair<QString, QVariant>> params = {});
    static ReportDataSource filled(brt::db::ResultSet rows);
    static ReportDataSource workTable(const QString& table, const QString& orderBy = QString());
    static ReportDataSource procedure(const QString& name, std::vector<std::pair<QString, QVariant>> params);
    bool given() const { return kind != Kind::None; }
    // The text that runs: the statement, or "EXEC name @a = :a, ...".
    QString statement() const;
};

// Who the report is printed for and the connections it reads.
struct ReportRunContext {
    BrtConnection* company = nullptr;  // the definitions, the data sets, the script functions
    BrtConnection* common = nullptr;   // the installation's definitions
    QString suite;
    QString templateFolder;            // template files and images
    QString pdfFolder;                 // where output type "P" writes
    QString printer;                   // direct print target
    QString today;                     // "yyyymmdd": the date part of PDF names
    brt::report::ReportScriptContext script;  // company, branch, user, letterhead
    bool checkLabels = false;          // a label wider than its cell fails the run (template tests)
};

struct ReportRequest {
    QString modCode = QStringLiteral("RPT");
    QString repName;
    QString title, shortTitle, docNo, account;
    QString mailTo;  // recipient the viewer's e-mail senders start with
    QString gridOutput = QStringLiteral("N");  // "Y": the data in grids instead of the report
    QString outputType = QStringLiteral("N");  // "P" PDF, "D"/"Y" direct print, else preview ("V" names PDFs by account)
    QString directPrint = QStringLiteral("N");
    QString where[5], orderBy[5], groupBy[5];  // texts for the definition's statements
    ReportDataSource data[5];                  // any one given: the definition's statements do not run
    std::vector<brt::report::ReportCriterionLine> criteria;
    ReportRunContext context;

    bool callerData() const;
};

// What a run gave: a document (and, by the output type, a written PDF or a
// printed copy), or the error the system shows for it.
struct ReportResult {
    enum class Status {
        Previewable,   // a document to show
        PdfWritten,
        Printed,
        GridData,      // the data, for grids (no document)
        NoDefinition,  // warning text in errorText
        Failed,        // errorNo, errorText, routine
    };
    Status status = Status::Failed;
    std::shared_ptr<const brt::report::ReportDocument> document;
    std::shared_ptr<const brt::db::ResultSet> data[5];  // what each pipeline fed
    TReportDefinition definition;
    QString runSQL[5];  // the definition's statements as run
    QString pdfPath;
    QString errorNo, errorText, routine;

    bool ok() const { return status != Status::Failed && status != Status::NoDefinition; }
};

// The PDF file names of a run: at the run ("P"), from the viewer's PDF and
// WhatsApp buttons, and for the viewer's two e-mail senders (the desktop
// mail client, the SMTP form). Account, title and document number keep only
// characters that are safe in a file name.
QString sr_PdfFileName(const ReportRequest& request);
QString sr_ButtonPdfFileName(const ReportRequest& request, const QString& timeStamp);
QString sr_DesktopMailPdfFileName(const ReportRequest& request);
QString sr_SmtpMailPdfFileName(const ReportRequest& request);
