// A report line that adds many columns: one SELECT of N money columns (and
// as many whole numbers) added in one expression, translated and run on the
// embedded engine, for N from 250 to 8,000. The time a term stays level as
// N grows (benchmark's fitted complexity: O(N)); a chain nested a call per
// operator grew with the square of its length and failed at 32 terms.
//
//   long_expression_bench --instructions N   runs the line of N terms once
//   (translated and run), for callgrind: --toggle-collect=longExpressionOnce
#include "core/db/Connection.h"
#include "core/sql/TsqlTranslator.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brt::db;

namespace {

constexpr int kColumns = 40;

std::unique_ptr<Connection> open(QTemporaryDir& dir) {
    ConnectParams p;
    p.database = dir.filePath(QStringLiteral("long.db"));
    auto c = makeConnection(p);
    c->open();
    QString create = QStringLiteral("CREATE TABLE M ("), insert = QStringLiteral("INSERT INTO M VALUES (");
    for (int k = 1; k <= kColumns; ++k) {
        create += QStringLiteral("%1[C%2] money NULL").arg(k > 1 ? QStringLiteral(", ") : QString()).arg(k);
        insert += QStringLiteral("%1%2.25").arg(k > 1 ? QStringLiteral(", ") : QString()).arg(k);
    }
    c->execute(create + QStringLiteral(") ; ") + insert + QLatin1Char(')'));
    return c;
}

QString line(int terms) {
    QString s = QStringLiteral("SELECT C1");
    for (int k = 1; k < terms; ++k) s += k % 2 ? QStringLiteral(" + %1").arg(k) : QStringLiteral(" - C%1").arg(k % kColumns + 1);
    return s + QStringLiteral(" AS Total FROM M");
}

}  // namespace

extern "C" __attribute__((noinline)) void longExpressionOnce(Connection& c, const QString& text) {
    brt::sql::clearTranslationCache();
    benchmark::DoNotOptimize(c.execute(text));
}

namespace {

void BM_LongExpression(benchmark::State& state) {
    QTemporaryDir dir;
    auto c = open(dir);
    const QString text = line(int(state.range(0)));
    for (auto _ : state) {
        brt::sql::clearTranslationCache();
        benchmark::DoNotOptimize(c->execute(text));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LongExpression)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--instructions") {
        QTemporaryDir dir;
        auto c = open(dir);
        const QString text = line(std::atoi(argv[2]));
        c->execute(text);  // the engine's first statement costs what no later one does
        longExpressionOnce(*c, text);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
