// The whole log-in (sli_LogIn with parameters, VAT rates, access rights and
// report access levels loaded) against the demo databases built at a large
// scale (BRT_BENCH_SCALE, default 50). Besides the time it reports the
// statements sent to the databases per log-in: the loaders send one query
// per table, so the count stays the same whatever the scale.
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"
#include "core/SysFuncGlobal.h"
#include "core/SysLogIn.h"
#include "core/SysParams.h"
#include "BenchDemo.h"
#include "ForwardingConnection.h"
#include "QtBenchmarkMain.h"

#include <QCoreApplication>
#include <atomic>
#include <benchmark/benchmark.h>

namespace {

// What reaches the database; everything else goes straight through.
std::atomic<long> gStatements{0};

struct Demo : BenchDemo {
    Demo() : BenchDemo(bench_Scale(50), QDate(), MachineConfig::Write) {
        qputenv("BRT_HOME", dir.filePath("home").toUtf8());
        qputenv("BRT_CONFIG_DIR", dir.filePath("config").toUtf8());
        bench_SeeStatements([](const QString&) { ++gStatements; });
        sg_CreateDataModules();
        sg_InitGlobals();
        gSuite = QStringLiteral("BRANTEL");
        gModCode = QStringLiteral("REP");
        sg_ReadMachineConfig();
        cData.ConnectDB_Common();
    }
};

void LogInDemoUser(benchmark::State& state) {
    static Demo demo;
    long statements = 0, logins = 0;
    for (auto _ : state) {
        const long before = gStatements;
        if (!sli_LogIn(QStringLiteral("DEMO"), QStringLiteral("DEMO1"), 1, QString(), QString())) {
            state.SkipWithError(gLastError.toStdString().c_str());
            return;
        }
        statements += gStatements - before;
        ++logins;
    }
    state.counters["statements_per_login"] = double(statements) / double(logins ? logins : 1);
    state.counters["parameters"] = double(gParameters.size());
    state.counters["access_rules"] = double(gAccessRules.size());
    state.counters["scale"] = demo.scale;
}
BENCHMARK(LogInDemoUser)->Unit(benchmark::kMillisecond);

}  // namespace

BRT_QT_BENCHMARK_MAIN()
