#pragma once
// Work tables of the report forms and document prints: a table of the
// company database, built column by column after an identity key RecID,
// filled through the shared SQL batch and dropped again. Names from
// sg_TempTableName ("##tmp_" + code + "_" + session) are the connection's
// own temporary tables, so two workstations never share one.
//
//   const QString t = sg_TempTableName("RST005");
//   stt_BeginTable(t);
//   stt_AddColumn("StockCode", "C", 25);
//   stt_AddColumn("Qty", "F", 0);
//   if (!stt_CreateTable()) return;
//   stt_CreateIndex(t, "RST005A", "[StockCode]");
//
// Every routine runs its statement as batch 1 (mode "NEW"), so a caller must
// not hold unexecuted lines in batch 1 across these calls.
//
// This is the one home of work tables: the report forms' plans fill theirs
// through ReportPrintFlow (reporting/forms/), a window that may be open more
// than once keeps a WindowWorkTable, and the document prints' tables
// (printing/SysDocPrintTables.h) are made here too.
#include "core/db/Connection.h"
#include "core/db/ResultSet.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// The CREATE TABLE statement under construction (one table at a time).
extern QString gTableDDL;

// The column text of a type code ("C", "X", "F", "M", "I", "P"); an unknown
// code gives no type, which the server refuses at stt_CreateTable.
QString stt_ColumnType(const QString& typeCode, int length);

// Drops the table when it exists (result ignored) and starts its definition.
void stt_BeginTable(const QString& tableName);
void stt_AddColumn(const QString& colName, const QString& typeCode, int length);
// Closes the definition and creates the table; false when the server refused it.
bool stt_CreateTable();
// A non-clustered index "##" + name over a bracketed column list.
bool stt_CreateIndex(const QString& tableName, const QString& indexName, const QString& columns);
// Names starting with "#" are temporary (a guarded drop); any other name is
// dropped only when stt_FindLiveTable finds it.
bool stt_DropTable(const QString& tableName);
// The company database has a table of that name. A failing look-up is
// reported and answers true, so that a drop is still attempted.
bool stt_FindLiveTable(const QString& tableName);

// One column of a work table.
struct WorkColumn {
    const char* name;
    const char* type;  // "C" text of the length, "F" float, "I" integer (stt_ColumnType)
    int length;
};

// stt_BeginTable, a column each, stt_CreateTable.
bool stt_CreateWorkTable(const QString& tableName, const std::vector<WorkColumn>& columns);
// The value a work-table column takes from `v`: a text of a "C" column cut
// to its width, a number of "F", "M" and "I" (0 for none, or for what is
// no finite number), NULL for a picture ("P"), any other a text.
QVariant stt_WorkValue(const QVariant& v, const WorkColumn& column);
// "INSERT INTO table ( [col], .. ) VALUES ( .. )": every value quoted, texts
// cut to their column's width, numbers with "." decimals.
QString stt_InsertRow(const QString& tableName, const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values);

// The rows of a work table written as values bound to one INSERT of its
// columns, prepared once (stt_WorkValue of each value): the same rows
// stt_InsertRow's text gives, without a text made and read again per row.
// Lives inside the fill's transaction; dropped before the connection.
class WorkRows {
public:
    WorkRows(const QString& tableName, std::vector<WorkColumn> columns);
    ~WorkRows();
    WorkRows(const WorkRows&) = delete;
    WorkRows& operator=(const WorkRows&) = delete;
    // One row, values in column order; throws DbError with the server's
    // message.
    void Write(const std::vector<QVariant>& values);

private:
    QString table_;
    std::vector<WorkColumn> columns_;
    std::unique_ptr<brt::db::RowWriter> writer_;
    std::vector<QVariant> row_;
};

// The work table of one open window: a per-session temporary table whose
// name carries the window's own number, so that two windows of one kind
// open at once (two statements) never drop or refill each other's rows.
// Rows join SQL batch 1 and go to the server in one transaction (AddRow),
// or go a batch at a time as they are made (WriteRow); either way as values
// bound to one prepared INSERT (WorkRows), the rows stt_InsertRow's text
// gives.
class WindowWorkTable {
public:
    WindowWorkTable(const QString& code, std::vector<WorkColumn> columns);
    ~WindowWorkTable();
    WindowWorkTable(const WindowWorkTable&) = delete;
    WindowWorkTable& operator=(const WindowWorkTable&) = delete;

    const QString& Name() const { return name_; }
    // Drops and creates the table; false when the server refused it.
    bool Create();
    void Drop();
    // Queues one row (values in column order; texts cut to their width) in
    // batch 1, after the lines it holds and before those added later: the
    // batch runs it there, and a batch emptied drops it.
    void AddRow(const std::vector<QVariant>& values);
    // Writes one row as AddRow does, sent a batch of rows at a time, each
    // batch in a transaction of its own, so that a large
    // table never waits whole in memory. Flush sends the last rows with the
    // lines batch 1 holds then, and reports a failure of any batch: the rows
    // written are taken out again and the rows after the failure are not
    // written. Batch 1 must hold no lines while rows are written.
    void WriteRow(const std::vector<QVariant>& values);
    // Runs batch 1, its queued rows (of any window's table) bound where
    // they stand, in one transaction that rolls back whole; false when it
    // failed, reported as gData.brt_ExecSQL reports a batch (the batch kept
    // as text in the failed-batch file). After WriteRow, as above.
    bool Flush();
    // Sets a picture column ("P") of every row to the bytes, bound as a
    // blob in one update; nothing to do for no bytes. False with the error
    // shown when the server refuses it.
    bool SetPicture(const char* column, const QByteArray& bytes);
    // The rows in the order they were written; throws DbError.
    brt::db::ResultSet Rows() const;

private:
    QString name_;
    std::shared_ptr<const std::vector<WorkColumn>> columns_;  // shared with the rows queued
    // The INSERT text reads the name as it stands, so rows go bound; those
    // of any other name go as their text, which the server refuses.
    bool bound_;
    bool created_ = false;
    // WriteRow's state: the rows not yet sent, whether rows were written
    // since Flush, the server's message of a failed batch.
    std::vector<std::vector<QVariant>> pending_;
    bool writing_ = false;
    QString writeError_;
    // Sends the rows not yet sent (and batch 1's lines) in one transaction;
    // the server's message when it failed (the statements kept in the
    // failed-batch file), else a null text.
    QString sendPending(bool withBatch);
    void abandonWrite();
};
