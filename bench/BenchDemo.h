#pragma once
// A benchmark's demo: built at a scale into a folder of the benchmark's own.
#include "demo/DemoBuilder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

// The scale a benchmark builds its demo at: BRT_BENCH_SCALE, else its own.
inline int bench_Scale(int fallback) {
    return qEnvironmentVariableIsSet("BRT_BENCH_SCALE") ? qEnvironmentVariableIntValue("BRT_BENCH_SCALE") : fallback;
}

// A demo folder built beforehand to measure on, from BRT_BENCH_DEMO
// (`brantel-demo build --out DIR --scale N`, with the generators the
// benchmark leaves out given to --skip): a large scale takes half an hour
// to build, and one build then serves several runs. Empty: none.
inline QString bench_ExistingDemo() { return qEnvironmentVariable("BRT_BENCH_DEMO"); }

// Builds the demo; the seconds it took.
inline double bench_TimedBuild(const brt::demo::BuildOptions& o) {
    QElapsedTimer t;
    t.start();
    brt::demo::buildDemo(o);
    return t.nsecsElapsed() / 1e9;
}

// The demo's databases straight into `dir`, with the time it took on stdout;
// `skip` leaves out generators whose rows the benchmark does not read. The
// folder that holds them: `dir`, or the one BRT_BENCH_DEMO names.
inline QString bench_BuildDemo(const QString& dir, int scale, const char* benchmark, const QStringList& skip = {}) {
    if (const QString existing = bench_ExistingDemo(); !existing.isEmpty()) {
        std::printf("%s: the demo in %s\n", benchmark, qPrintable(existing));
        return existing;
    }
    brt::demo::BuildOptions o;
    o.outDir = dir;
    o.scale = scale;
    o.skipGenerators = skip;
    const double seconds = bench_TimedBuild(o);
    std::printf("%s: demo at scale %d%s built in %.1f s\n", benchmark, scale,
                skip.isEmpty() ? "" : qPrintable(QStringLiteral(" (without %1)").arg(skip.join(QStringLiteral(", ")))), seconds);
    return dir;
}

// Whether the demo writes the machine configuration beside its databases.
enum class MachineConfig { Skip, Write };

// A demo in a temporary folder of its own: the databases in "demo" (or the
// folder BRT_BENCH_DEMO names), the machine configuration (when written) in
// "config". Invalid `today`: the demo's dates run up to the current date.
struct BenchDemo {
    QTemporaryDir dir;
    int scale;
    double buildSeconds = 0;
    QString existing = bench_ExistingDemo();

    explicit BenchDemo(int scale, QDate today = QDate(), MachineConfig config = MachineConfig::Skip) : scale(scale) {
        brt::demo::BuildOptions o;
        o.outDir = folder();
        if (config == MachineConfig::Write) o.configDir = dir.filePath(QStringLiteral("config"));
        o.scale = scale;
        o.today = today;
        if (!existing.isEmpty()) {
            std::printf("the demo in %s\n", qPrintable(existing));
            if (config == MachineConfig::Write) writeConfig(o);
            return;
        }
        buildSeconds = bench_TimedBuild(o);
    }
    QString folder() const { return existing.isEmpty() ? dir.filePath(QStringLiteral("demo")) : existing; }
    QString companyFile() const { return folder() + QStringLiteral("/KestrelHW.db"); }

private:
    static void writeConfig(const brt::demo::BuildOptions& o) {
        QDir().mkpath(o.configDir);
        QFile f(o.configDir + QStringLiteral("/MSHelp16.cnf"));
        if (!f.open(QIODevice::WriteOnly) || f.write(brt::demo::machineConfigText(o).toUtf8()) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
    }
};
