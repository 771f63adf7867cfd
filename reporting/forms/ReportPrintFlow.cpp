/*
 * Gathers what one report run needs into a plan, fills its work tables inside a single
 * transaction, and turns the plan into a request for the runner. A fill goes from BeginWorkTable
 * through the two add methods to EndWorkTable; inFill_ marks its open transaction on the shared
 * gData.Brantel connection, and a failure on the way ends in failFill, which undoes the rows.
 * Statement rows wait in the shared sg_ batch, while value rows go straight to prepared writers.
 * Begin has to come first, and CleanUp last, because the runner still reads the work tables during
 * Print.
 */
#include "reporting/forms/ReportPrintFlow.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysTempTables.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// A batch runs once more than this many statements wait in it.
constexpr int kBatchRows = 999;

// Logging never stops a run: a file that cannot be opened just loses the line. gRootDir is joined
// without a separator, so it has to end in one.
void appendLog(const QString& code, const QString& text) {
    QDir().mkpath(gRootDir + QStringLiteral("LOGS"));
    QFile log(gRootDir + QStringLiteral("LOGS/") + code + QStringLiteral("_Error.log"));
    if (!log.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&log) << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << ": " << text << "\n";
}

// Sets are numbered from 1 by callers and stored from 0, so this check guards each later set - 1
// index.
bool validSet(int set) { return set >= 1 && set <= 5; }

}  // namespace

ReportPrintFlow::ReportPrintFlow(QString reportCode) : code_(std::move(reportCode)) {}

// Only the open fill is undone here; dropping the work tables is left to CleanUp.
ReportPrintFlow::~ReportPrintFlow() {
    if (inFill_) gData.Brantel.RollbackTrans();
}

QString ReportPrintFlow::WorkTable() const { return sg_TempTableName(code_); }

void ReportPrintFlow::Begin() {
    if (inFill_) {
        gData.Brantel.RollbackTrans();
        inFill_ = false;
    }
    // The old plan takes its list of work tables with it, so CleanUp has to run before a second
    // Begin for those tables to be dropped. A value given to BatchRestart stays in force.
    plan_ = ReportPlan();
    batchRows_ = 0;
}

void ReportPrintFlow::Line(const QString& label, const QString& value) { plan_.criteria.push_back({label, value}); }

void ReportPrintFlow::Lines(const std::vector<brt::report::ReportCriterionLine>& lines) {
    plan_.criteria.insert(plan_.criteria.end(), lines.begin(), lines.end());
}

bool ReportPrintFlow::UseSelect(const QString& sql, int set) {
    if (!validSet(set)) return false;
    plan_.data[set - 1] = ReportDataSource::select(sql);
    return true;
}

bool ReportPrintFlow::UseRows(brt::db::ResultSet rows, int set) {
    if (!validSet(set)) return false;
    plan_.data[set - 1] = ReportDataSource::filled(std::move(rows));
    return true;
}

bool ReportPrintFlow::BeginWorkTable(std::initializer_list<WorkColumn> columns, const QString& table) {
    return BeginWorkTable(std::vector<WorkColumn>(columns), table);
}

bool ReportPrintFlow::BeginWorkTable(const std::vector<WorkColumn>& columns, const QString& table) {
    rows_.clear();
    filling_ = table.isEmpty() ? WorkTable() : table;
    fillingColumns_ = columns;
    // The table is created before the transaction begins, and it is listed for dropping even when
    // BeginTrans then fails.
    if (!stt_CreateWorkTable(filling_, columns)) return false;
    // From here on the table is dropped after the run.
    if (std::find(plan_.workTables.begin(), plan_.workTables.end(), filling_) == plan_.workTables.end())
        plan_.workTables.push_back(filling_);
    // The batch is shared, so statements left in it by other code would otherwise be sent with
    // this fill.
    sg_ClearSQL();
    batchRows_ = 0;
    pending_ = 0;
    try {
        gData.Brantel.BeginTrans();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + filling_ + QStringLiteral(" :-\r") + e.message(),
                     code_, QStringLiteral("PrintReport"));
        return false;
    }
    // Set only once BeginTrans has succeeded, so that no rollback is attempted for a transaction
    // that never began.
    inFill_ = true;
    return true;
}

// Returns false in every case, so callers can pass its result straight on. The table itself stays
// in the plan for CleanUp.
bool ReportPrintFlow::failFill() {
    rows_.clear();
    if (inFill_) gData.Brantel.RollbackTrans();
    inFill_ = false;
    sg_ClearSQL();
    return false;
}

bool ReportPrintFlow::AddWorkRow(const QString& statement) {
    sg_AddSQL(statement);
    ++pending_;
    // The count is raised before the test, so the 1000th statement sends the batch. With a restart
    // of 1 the next batch goes after 999 more; pending_ still holds the true number, 1000 and then
    // 999.
    if (++batchRows_ > kBatchRows) {
        // Inside the fill's transaction: a later failure takes these rows back too.
        if (!gData.brt_ExecSQL_NoTrans(1)) return failFill();
        plan_.batches.push_back(pending_);
        pending_ = 0;
        batchRows_ = batchRestart_;
    }
    return true;
}

bool ReportPrintFlow::AddWorkValues(const std::vector<QVariant>& values) { return AddWorkValues(filling_, fillingColumns_, values); }

bool ReportPrintFlow::AddWorkValues(const QString& table, const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values) {
    // Without an open fill the row becomes statement text and follows the batch path.
    if (!inFill_) return AddWorkRow(stt_InsertRow(table, columns, values));
    // The row's values bound, no text made; statements queued before it go
    // first, in their order.
    if (!sg_SQLBatch(1).isEmpty()) {
        if (!gData.brt_ExecSQL_NoTrans(1)) return failFill();
        // pending_ can be 0 here when other code queued the statements directly; no empty batch is
        // recorded then. Rows written by value are not counted in the plan's batches.
        if (pending_ > 0) plan_.batches.push_back(pending_);
        pending_ = 0;
        batchRows_ = batchRestart_;
    }
    try {
        writerOf(table, columns).Write(values);
    } catch (const brt::db::DbError& e) {
        sg_ShowErrorBox(QStringLiteral("SQL Error") + QLatin1Char('\r') + e.message());
        return failFill();
    }
    return true;
}

// One prepared writer for each table and column list the fill writes.
WorkRows& ReportPrintFlow::writerOf(const QString& table, const std::vector<WorkColumn>& columns) {
    // The line break keeps the names AB, C apart from A, BC. Column types and widths are not part
    // of the key, so the same names on the same table reuse the first writer.
    QString key = table;
    for (const WorkColumn& c : columns) key += QLatin1Char('\n') + QLatin1String(c.name);
    for (const auto& [k, w] : rows_)
        if (k == key) return *w;
    // The writer lives on the heap, so the returned reference survives growth of the vector, until
    // rows_ is cleared.
    rows_.emplace_back(key, std::make_unique<WorkRows>(table, columns));
    return *rows_.back().second;
}

bool ReportPrintFlow::EndWorkTable(const QString& orderBy, int set, const QString& table) {
    const QString name = table.isEmpty() ? filling_ : table;
    rows_.clear();
    // Once the fill is committed, a further call skips this block and only points another data set
    // at the table, for example in a different order.
    if (inFill_) {
        if (!sg_SQLBatch(1).isEmpty() && !gData.brt_ExecSQL_NoTrans(1)) return failFill();
        if (pending_ > 0) plan_.batches.push_back(pending_);
        pending_ = 0;
        try {
            gData.Brantel.CommitTrans();
        } catch (const brt::db::DbError& e) {
            // Rolls back before the message, so the transaction is not held open while the error
            // is shown.
            failFill();
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + name + QStringLiteral(" :-\r") + e.message(),
                         code_, QStringLiteral("PrintReport"));
            return false;
        }
        inFill_ = false;
    }
    // Checked only after the commit: a set outside 1 to 5 returns false, yet the rows stay in the
    // table.
    if (!validSet(set)) return false;
    plan_.data[set - 1] = ReportDataSource::workTable(name, orderBy);
    return true;
}

// The procedure runs here, not in the runner, and the plan receives its finished rows. On failure
// the data set keeps what it held before.
bool ReportPrintFlow::UseProcedure(const QString& procedure, const std::vector<std::pair<QString, QString>>& params,
                                   int set) {
    if (!validSet(set)) return false;
    std::vector<std::pair<QString, QVariant>> args;
    for (const auto& [name, value] : params) args.emplace_back(name, value);
    const ReportDataSource call = ReportDataSource::procedure(procedure, args);
    brt::db::Params bound;
    for (const auto& [name, value] : args) bound.insert(name, value);
    const QDateTime start = QDateTime::currentDateTime();
    appendLog(code_, QStringLiteral("Start ") + procedure);
    brt::db::ResultSet rows;
    try {
        rows = gData.Brantel.OpenDataSet(call.statement(), bound);
    } catch (const brt::db::DbError& e) {
        appendLog(code_, QStringLiteral("Failed ") + procedure + QStringLiteral(" : ") + e.message());
        sg_ShowError(QStringLiteral("999999"),
                     QStringLiteral("SQL Error on Table: ") + procedure + QStringLiteral(" :-") + QLatin1Char('\r') + e.message(),
                     code_, QStringLiteral("PrintReport"));
        return false;
    }
    // The arg calls bind to the last literal alone, so a percent sign in the procedure name is not
    // taken for a place marker.
    appendLog(code_, QStringLiteral("End ") + procedure + QStringLiteral(" Duration : %1 s, %2 rows")
                                                          .arg(start.secsTo(QDateTime::currentDateTime()))
                                                          .arg(rows.rowCount()));
    plan_.data[set - 1] = ReportDataSource::filled(std::move(rows));
    return true;
}

ReportRequest ReportPrintFlow::Request(const QString& modCode) const {
    ReportRequest r = sr_SessionRequest(modCode, plan_.templateName.isEmpty() ? code_ : plan_.templateName);
    r.title = plan_.title;
    r.shortTitle = plan_.shortTitle;
    r.docNo = plan_.docNo;
    r.account = plan_.account;
    // An empty output type leaves the one the session request came with.
    if (!plan_.outputType.isEmpty()) r.outputType = plan_.outputType;
    if (plan_.gridOutput) r.gridOutput = QStringLiteral("Y");
    for (int n = 0; n < 5; ++n) {
        r.data[n] = plan_.data[n];
        r.where[n] = plan_.where[n];
    }
    r.criteria = plan_.criteria;
    return r;
}

ReportResult ReportPrintFlow::Print(const QString& modCode, const QString& failureNote) {
    return sr_PrintRequest(Request(modCode), failureNote);
}

void ReportPrintFlow::Log(const QString& text) const { appendLog(code_, text); }

void ReportPrintFlow::CleanUp() {
    // The rollback comes first, so the tables are not dropped inside the unfinished fill's
    // transaction.
    if (inFill_) failFill();
    for (const QString& t : plan_.workTables) stt_DropTable(t);
    plan_.workTables.clear();
}
