#!/usr/bin/env bash
# Installs the packages, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export BRT_DEBUG_INFO=${BRT_DEBUG_INFO:-OFF}
scripts/build.sh
BUILD_DIR=${BRT_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" "$@"
