#pragma once
// Runs a T-SQL script file against one database and prints every result set
// as tab-separated rows: the way to try the dialect layer by hand.
#include "core/db/ResultSet.h"

#include <QString>
#include <QTextStream>

namespace brt::demo {

struct RunOptions {
    QString database;    // the database file
    QString scriptFile;  // "-" reads standard input
    bool create = false;       // a missing database file is created (else an error)
    bool autocommit = false;   // each statement on its own (else one transaction, rolled back on error)
};

// 0 when every statement ran; 1 when one failed (its message on err, the
// transaction rolled back); 2 when the database or script cannot be had.
int runScript(const RunOptions& options, QTextStream& out, QTextStream& err);

// A header line of the column names, then one line per row. NULL is written
// NULL, binary values 0x + hex, and tab, line breaks and "\" inside values
// as \t, \n, \r and \\.
QString formatResultSet(const db::ResultSet& rs);
QString formatCell(const QVariant& value);

}  // namespace brt::demo
