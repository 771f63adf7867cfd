#pragma once
// A generator's rows that each copy values from one row of the stock master
// (INSERT ... SELECT ... FROM STKMaster M WHERE the company, branch, item and
// link code are the row's): gathered, a hundred to a statement, as a VALUES
// list of the rows' own values joined to the master and inserted in the
// order they were given. A statement of their own each costs a translation
// and a plan for one row. An item the master does not hold writes no row,
// as its own statement would write none.
#include "demo/DemoGenerators.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace brt::demo {

class DemoItemStatements {
public:
    explicit DemoItemStatements(StatementSink sink);
    // Writes the rows still waiting (unless an exception is on its way).
    ~DemoItemStatements() noexcept(false);
    DemoItemStatements(const DemoItemStatements&) = delete;
    DemoItemStatements& operator=(const DemoItemStatements&) = delete;

    // The kind of row: the INSERT head ("INSERT INTO T (A, B)"), the select
    // list over M (the master row) and V.<name> (the row's own values, by
    // `names`).
    struct Kind {
        QString head, select;
        QStringList names;
        QString also = {};  // a further condition on the master row ("M.StockType = N'K'"), if any
    };
    // One row over the master row of (co, branch, code, link), its own
    // values as T-SQL literals in the order of the kind's names.
    void row(const Kind& kind, const QString& co, const QString& branch, const QString& code, const QString& link,
             const QStringList& values);
    // Any other statement: the rows waiting for a table it writes or reads,
    // or while it writes the master, go first.
    void put(const QString& statement);
    void flush();

private:
    struct Batch {
        Kind kind;
        QString table;
        QStringList rows;
    };
    void write(Batch& b);

    StatementSink sink_;
    std::vector<Batch> waiting_;  // one per table written, in the order begun
};

}  // namespace brt::demo
