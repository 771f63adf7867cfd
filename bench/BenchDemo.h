#pragma once
// A benchmark's demo: built at a scale into a folder of the benchmark's own.
#include "demo/DemoBuilder.h"

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

// The scale a benchmark builds its demo at: BRT_BENCH_SCALE, else its own.
inline int bench_Scale(int fallback) {
    return qEnvironmentVariableIsSet("BRT_BENCH_SCALE") ? qEnvironmentVariableIntValue("BRT_BENCH_SCALE") : fallback;
}

// Builds the demo; the seconds it took.
inline double bench_TimedBuild(const brt::demo::BuildOptions& o) {
    QElapsedTimer t;
    t.start();
    brt::demo::buildDemo(o);
    return t.nsecsElapsed() / 1e9;
}

// The demo's databases straight into `dir`, with the time it took on stdout;
// `skip` leaves out generators whose rows the benchmark does not read.
inline void bench_BuildDemo(const QString& dir, int scale, const char* benchmark, const QStringList& skip = {}) {
    brt::demo::BuildOptions o;
    o.outDir = dir;
    o.scale = scale;
    o.skipGenerators = skip;
    const double seconds = bench_TimedBuild(o);
    std::printf("%s: demo at scale %d%s built in %.1f s\n", benchmark, scale,
                skip.isEmpty() ? "" : qPrintable(QStringLiteral(" (without %1)").arg(skip.join(QStringLiteral(", ")))), seconds);
}

// Whether the demo writes the machine configuration beside its databases.
enum class MachineConfig { Skip, Write };

// A demo in a temporary folder of its own: the databases in "demo", the
// machine configuration (when written) in "config". Invalid `today`: the
// demo's dates run up to the current date.
struct BenchDemo {
    QTemporaryDir dir;
    int scale;
    double buildSeconds = 0;

    explicit BenchDemo(int scale, QDate today = QDate(), MachineConfig config = MachineConfig::Skip) : scale(scale) {
        brt::demo::BuildOptions o;
        o.outDir = folder();
        if (config == MachineConfig::Write) o.configDir = dir.filePath(QStringLiteral("config"));
        o.scale = scale;
        o.today = today;
        buildSeconds = bench_TimedBuild(o);
    }
    QString folder() const { return dir.filePath(QStringLiteral("demo")); }
    QString companyFile() const { return dir.filePath(QStringLiteral("demo/KestrelHW.db")); }
};
