/*
 * Holds back rows and writes them in batches, one batch for each target table. A call to row()
 * queues, and put() sends another statement at once, after the batches it could affect. What
 * remains goes out by flush() or on destruction. Batches are written early wherever waiting would
 * change what a statement reads or the order of a table's rows.
 */
#include "demo/DemoItemRows.h"

#include "demo/DemoSql.h"
#include "demo/DemoStatement.h"

#include <QRegularExpression>
#include <exception>

namespace brt::demo {

namespace {

constexpr int kRowsPerStatement = 100;
const QLatin1String kMaster("STKMaster");

// SQL table names may differ in case between statements and still mean one table.
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Takes the name with or without brackets. The head must not put a schema before it, as the match
// stops at the first dot.
QString tableOf(const QString& head) {
    static const QRegularExpression re(QStringLiteral("^\\s*INSERT\\s+INTO\\s+\\[?([\\w#]+)\\]?"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(head);
    if (!m.hasMatch()) throw ScriptError(QStringLiteral("not an INSERT head: %1").arg(head.left(80)));
    return m.captured(1);
}

}  // namespace

DemoItemStatements::DemoItemStatements(StatementSink sink) : sink_(std::move(sink)) {}

// Writing can throw, hence noexcept(false). During unwinding a second exception would end the
// program, so the waiting rows are dropped instead.
DemoItemStatements::~DemoItemStatements() noexcept(false) {
    if (std::uncaught_exceptions() == 0) flush();
}

void DemoItemStatements::write(Batch& b) {
    if (b.rows.isEmpty()) return;
    QStringList columns{QStringLiteral("Seq"), QStringLiteral("MCO"), QStringLiteral("MBranch"), QStringLiteral("MCode"),
                        QStringLiteral("MLink")};
    columns += b.kind.names;
    // One arg call fills every marker, so a percent sign in a row's text is not read as one.
    sink_(QStringLiteral("%1 SELECT %2 FROM (VALUES %3) V (%4) INNER JOIN STKMaster M ON M.CO = V.MCO AND M.Branch = V.MBranch "
                         "AND M.StockCode = V.MCode AND M.LinkCode = V.MLink%5 ORDER BY V.Seq")
              .arg(b.kind.head, b.kind.select, b.rows.join(QStringLiteral(", ")), columns.join(QStringLiteral(", ")),
                   b.kind.also.isEmpty() ? QString() : QStringLiteral(" AND ") + b.kind.also));
    // Reached only if the sink did not throw. The empty batch stays in the list for later rows of
    // its table.
    b.rows.clear();
}

void DemoItemStatements::row(const Kind& kind, const QString& co, const QString& branch, const QString& code,
                             const QString& link, const QStringList& values) {
    if (values.size() != kind.names.size())
        throw ScriptError(QStringLiteral("%1: %2 values for %3 names").arg(kind.head.left(60)).arg(values.size()).arg(kind.names.size()));
    const QString table = tableOf(kind.head);
    const bool writesMaster = same(table, kMaster);
    Batch* mine = nullptr;
    for (Batch& b : waiting_) {
        if (same(b.table, table)) {
            // One kind of row waits for a table at a time, so that its rows
            // keep their order.
            if (b.kind.head != kind.head || b.kind.select != kind.select || b.kind.also != kind.also) write(b);
            // The pointer holds because the vector does not grow until the loop is over.
            mine = &b;
        } else if (writesMaster || same(b.table, kMaster)) {
            // Rows read the master as the rows before them left it.
            write(b);
        }
    }
    if (!mine) {
        waiting_.push_back({kind, table, {}});
        mine = &waiting_.back();
    } else if (mine->rows.isEmpty()) {
        mine->kind = kind;
    }
    // The key's texts are never NULL: a blank link code is the item's own.
    const auto key = [](const QString& v) { return sqlText(v.isNull() ? QStringLiteral("") : v); };
    // Seq restarts at 1 in each statement and gives ORDER BY the order of the calls.
    QStringList all{QString::number(mine->rows.size() + 1), key(co), key(branch), key(code), key(link)};
    all += values;
    mine->rows << QLatin1Char('(') + all.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (mine->rows.size() >= kRowsPerStatement) write(*mine);
}

void DemoItemStatements::put(const QString& statement) {
    if (!waiting_.empty()) {
        const StatementTables st = scanStatement(statement);
        const bool writesMaster = st.writes() && same(st.target, kMaster);
        // Each batch reads the master, so a statement that writes it sends them all; one that
        // merely reads it sends just a batch writing to it.
        for (Batch& b : waiting_) {
            bool touches = writesMaster || (st.writes() && same(st.target, b.table));
            for (const QString& r : st.reads) touches = touches || same(r, b.table);
            if (touches) write(b);
        }
    }
    sink_(statement);
}

void DemoItemStatements::flush() {
    for (Batch& b : waiting_) write(b);
}

}  // namespace brt::demo
