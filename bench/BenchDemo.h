#pragma once
// A benchmark's demo: built at a scale into a folder of the benchmark's
// own, with the time it took on stdout.
#include "demo/DemoBuilder.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

inline void bench_BuildDemo(const QString& dir, int scale, const char* benchmark) {
    QElapsedTimer t;
    t.start();
    brt::demo::BuildOptions o;
    o.outDir = dir;
    o.scale = scale;
    brt::demo::buildDemo(o);
    std::printf("%s: demo at scale %d built in %.1f s\n", benchmark, scale, t.elapsed() / 1000.0);
}
