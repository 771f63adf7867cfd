#pragma once
// The main of a benchmark whose code needs a Qt application object (the
// demo builder and the till schema pass use Qt's core services), and the
// pieces of the mains that make their own.
#include <QByteArray>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

// Widgets (report forms) without a display, unless the caller names a platform.
inline void bench_OffscreenUnlessSet() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

// The benchmarks the command line selects, after what the set-up printed.
inline int bench_RunSpecified(int& argc, char** argv) {
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#define BRT_QT_BENCHMARK_MAIN()                      \
    int main(int argc, char** argv) {                \
        QCoreApplication app(argc, argv);            \
        return bench_RunSpecified(argc, argv);       \
    }
