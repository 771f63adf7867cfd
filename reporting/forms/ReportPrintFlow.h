#pragma once
// The print run shared by report forms and print units: an extraction fills
// a plan (up to five data sets, criteria lines, texts), the plan becomes a
// report request that runs on the report road (sr_PrintRequest) and gives
// its result back, and the plan's work tables are dropped afterwards. Two
// runs share nothing: neither reads nor leaves a report global.
//
//   ReportPrintFlow flow("RST022");
//   flow.Begin();
//   flow.Line("Branch", "01 - Millbrook");
//   flow.BeginWorkTable({{"StockCode", "C", 25}, {"Qty", "F", 0}});
//   flow.AddWorkRow("INSERT INTO " + flow.WorkTable() + " ...");
//   flow.EndWorkTable(" ORDER BY StockCode");
//   flow.Print();
//   flow.CleanUp();
#include "reporting/run/ReportRequest.h"
#include "reporting/run/SysTempTables.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// What an extraction hands to the report.
struct ReportPlan {
    ReportDataSource data[5];  // cds01 .. cds05
    QString where[5];          // conditions after the definition's own statements (the sets not filled)
    std::vector<brt::report::ReportCriterionLine> criteria;
    QString title, shortTitle, docNo, account;
    QString templateName;         // the template to print; empty: the report code's
    QString outputType;           // empty: preview
    bool grid = false;            // the form shows data set 1 in its own grid, no report
    bool gridOutput = false;      // "Output to Grid Only": the viewer shows the data in grids
    std::vector<QString> workTables;  // dropped after the run
    std::vector<int> batches;         // the statements of each batch the fills sent, in order
};

class ReportPrintFlow {
public:
    explicit ReportPrintFlow(QString reportCode);
    ~ReportPrintFlow();
    ReportPrintFlow(const ReportPrintFlow&) = delete;
    ReportPrintFlow& operator=(const ReportPrintFlow&) = delete;

    const QString& ReportCode() const { return code_; }
    // "##tmp_<code>_<session>": the run's own work table.
    QString WorkTable() const;

    // A new, empty plan.
    void Begin();
    ReportPlan& Plan() { return plan_; }
    const ReportPlan& Plan() const { return plan_; }

    void Line(const QString& label, const QString& value);
    void Lines(const std::vector<brt::report::ReportCriterionLine>& lines);

    // Path a: one SELECT for data set n (1..5).
    bool UseSelect(const QString& sql, int set = 1);
    // Rows computed by the caller.
    bool UseRows(brt::db::ResultSet rows, int set = 1);
    // Path b: a work table (the run's own unless named), filled in batches of
    // a thousand statements that all commit together or not at all.
    using WorkColumn = ::WorkColumn;  // reporting/run/SysTempTables.h
    bool BeginWorkTable(std::initializer_list<WorkColumn> columns, const QString& table = QString());
    bool BeginWorkTable(const std::vector<WorkColumn>& columns, const QString& table = QString());
    bool AddWorkRow(const QString& statement);
    // One row of the table being filled, its values in the order of the
    // columns BeginWorkTable was given (texts cut to their columns), bound
    // to one prepared INSERT (WorkRows) inside the fill's transaction.
    bool AddWorkValues(const std::vector<QVariant>& values);
    // The same for another work table of the run (filled inside the same
    // transaction): values in the order of `columns`, the columns written.
    bool AddWorkValues(const QString& table, const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values);
    // After a batch is sent its count restarts at this (0 by default: a
    // thousand statements a batch; 1 for the members that count the row
    // that sent the batch again: 1,000, then 999 a batch).
    void BatchRestart(int count) { batchRestart_ = count; }
    // Sends the last batch, commits the fill and reads the table into data set n.
    bool EndWorkTable(const QString& orderBy = QString(), int set = 1, const QString& table = QString());
    // Path c: a stored procedure, opened here; start, end and failure go to
    // LOGS/<code>_Error.log.
    bool UseProcedure(const QString& procedure, const std::vector<std::pair<QString, QString>>& params, int set = 1);

    // The plan as the request of a run of the module: the session's context,
    // the plan's data sets, criteria lines, titles and output.
    ReportRequest Request(const QString& modCode = QStringLiteral("RPT")) const;
    // Runs the request on the report road; failureNote is added to the text
    // of a failed run.
    ReportResult Print(const QString& modCode = QStringLiteral("RPT"), const QString& failureNote = QString());
    // One line in LOGS/<code>_Error.log, as the procedure path writes them.
    void Log(const QString& text) const;
    // Drops the plan's work tables (also a fill left half done).
    void CleanUp();

private:
    bool failFill();

    QString code_;
    ReportPlan plan_;
    QString filling_;   // the work table being filled
    std::vector<WorkColumn> fillingColumns_;
    int batchRows_ = 0;
    int batchRestart_ = 0;
    int pending_ = 0;  // statements in the batch not yet sent
    bool inFill_ = false;
    WorkRows& writerOf(const QString& table, const std::vector<WorkColumn>& columns);
    // AddWorkValues' writers of the fill, by table and columns.
    std::vector<std::pair<QString, std::unique_ptr<WorkRows>>> rows_;
};
