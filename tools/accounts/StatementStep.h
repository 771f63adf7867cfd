#pragma once
// The work table of one open statement window: a per-session temporary
// table whose name carries the window's own number, so that two statements
// open at once never drop or refill each other's rows. Rows join SQL batch 1
// and go to the server in one transaction.
#include "core/db/ResultSet.h"

#include <QString>
#include <QVariant>
#include <vector>

struct WorkColumn {
    const char* name;
    const char* type;  // "C" text of the length, "F" float, "I" integer
    int length;
};

class StatementWorkTable {
public:
    StatementWorkTable(const QString& code, std::vector<WorkColumn> columns);
    ~StatementWorkTable();
    StatementWorkTable(const StatementWorkTable&) = delete;
    StatementWorkTable& operator=(const StatementWorkTable&) = delete;

    const QString& Name() const { return name_; }
    // Drops and creates the table; false when the server refused it.
    bool Create();
    void Drop();
    // Queues one row (values in column order; texts cut to their width).
    void AddRow(const std::vector<QVariant>& values);
    // Runs the queued rows in one transaction; false when the batch failed
    // (reported by the executor).
    bool Flush();
    // The rows in the order they were written; throws DbError.
    brt::db::ResultSet Rows() const;

private:
    QString name_;
    std::vector<WorkColumn> columns_;
    bool created_ = false;
};

// A debit or credit line's effect on a running balance: the side that
// raises it (debtors "D", creditors "C") adds the amount, the other
// subtracts it, anything else leaves it. Debit and Credit get the amount
// on their side.
struct StatementLine {
    double debit = 0, credit = 0, running = 0;
};
StatementLine acc_StatementStep(double running, const QString& drCr, double amount, const QString& raisingSide);
