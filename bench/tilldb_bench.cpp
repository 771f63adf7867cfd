// The till schema pass on the embedded engine (and through the SQLite ODBC
// driver where it is installed): the first pass over an empty database and
// a pass over a database that is already current. Besides the time, each
// run reports the statements it sent and the catalogue questions it asked;
// the pass over a current database should send almost nothing.
#include "core/db/Connection.h"
#include "tilldb/SysTillDBMods.h"
#include "QtBenchmarkMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brt::db;
using namespace brt::tilldb;

namespace {

const QString kSqliteOdbcDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");

// Engine 0: SQLite's C API; 1: the SQLite ODBC driver. Both translate.
std::unique_ptr<Connection> open(int engine, const QString& file, QString& why) {
    ConnectParams p;
    p.dialect = DialectKind::Translation;
    p.database = file;
    if (engine == 1) {
        const QString ext = QStringLiteral(BRT_BINARY_DIR "/core/brtsqlext.so");
        if (!QFile::exists(kSqliteOdbcDriver) || !QFile::exists(ext)) {
            why = QStringLiteral("the SQLite ODBC driver or the function module is missing");
            return nullptr;
        }
        p.transport = TransportKind::Odbc;
        p.odbcDriver = kSqliteOdbcDriver;
        p.odbcAttributes.insert(QStringLiteral("LoadExt"), ext);
    }
    try {
        auto c = makeConnection(p);
        c->open();
        return c;
    } catch (const DbError& e) {
        why = e.message();
        return nullptr;
    }
}

void report(benchmark::State& state, const TillUpgradeResult& r) {
    state.counters["statements"] = double(r.statements.size());
    state.counters["questions"] = double(r.catalogueQuestions);
    state.counters["failures"] = double(r.failures.size());
}

void BM_FirstPassOnAnEmptyDatabase(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QString why;
        auto conn = open(int(state.range(0)), dir.filePath(QStringLiteral("till%1.db").arg(n++)), why);
        if (!conn) {
            state.SkipWithError(why.toStdString().c_str());
            return;
        }
        ConnectionTarget target(*conn);
        state.ResumeTiming();
        const auto r = UpgradeTillDatabase(target);
        state.PauseTiming();
        report(state, r);
        conn.reset();
        state.ResumeTiming();
    }
}

void BM_PassOnACurrentDatabase(benchmark::State& state) {
    QTemporaryDir dir;
    QString why;
    auto conn = open(int(state.range(0)), dir.filePath(QStringLiteral("till.db")), why);
    if (!conn) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    ConnectionTarget target(*conn);
    UpgradeTillDatabase(target);
    for (auto _ : state) {
        const auto r = UpgradeTillDatabase(target);
        state.PauseTiming();
        report(state, r);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_FirstPassOnAnEmptyDatabase)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassOnACurrentDatabase)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

BRT_QT_BENCHMARK_MAIN()
