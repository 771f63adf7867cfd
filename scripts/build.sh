#!/usr/bin/env bash
# Configures and builds into build/ (or $BRT_BUILD_DIR): the targets given,
# or every target (the tests and benchmarks too) when none is.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BRT_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BRT_BUILD_TYPE:-RelWithDebInfo} \
    -DBRT_DEBUG_INFO=${BRT_DEBUG_INFO:-ON}
fi
if [ "$#" -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target "$@"
else
  cmake --build "$BUILD_DIR" -j"$(nproc)"
fi
