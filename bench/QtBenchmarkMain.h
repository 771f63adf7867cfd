#pragma once
// The main of a benchmark whose code needs a Qt application object (the
// demo builder and the till schema pass use Qt's core services).
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#define BRT_QT_BENCHMARK_MAIN()                   \
    int main(int argc, char** argv) {             \
        QCoreApplication app(argc, argv);         \
        benchmark::Initialize(&argc, argv);       \
        benchmark::RunSpecifiedBenchmarks();      \
        benchmark::Shutdown();                    \
        return 0;                                 \
    }
