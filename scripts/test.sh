#!/usr/bin/env bash
# Installs the packages, builds, and runs every test headless.
# BRT_PHASE_TIMES=FILE appends each phase's wall and CPU seconds to FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

# The CPU seconds (user + system) of the children waited for so far (the
# builtin runs in this shell, not in a subshell of its own).
children_cpu() {
  times > "$BRT_PHASE_TIMES.times"
  awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, /m|s/); t += p[1] * 60 + p[2] } print t }' \
    "$BRT_PHASE_TIMES.times"
}
phase() {
  local name=$1 start end cpu0 cpu1
  shift
  if [ -z "${BRT_PHASE_TIMES:-}" ]; then
    "$@"
    return
  fi
  start=$(date +%s.%N)
  children_cpu > "$BRT_PHASE_TIMES.cpu"
  cpu0=$(cat "$BRT_PHASE_TIMES.cpu")
  "$@"
  end=$(date +%s.%N)
  children_cpu > "$BRT_PHASE_TIMES.cpu"
  cpu1=$(cat "$BRT_PHASE_TIMES.cpu")
  rm -f "$BRT_PHASE_TIMES.times" "$BRT_PHASE_TIMES.cpu"
  awk -v n="$name" -v s="$start" -v e="$end" -v c0="$cpu0" -v c1="$cpu1" \
    'BEGIN { printf "%s wall %.0f s cpu %.0f s\n", n, e - s, c1 - c0 }' >> "$BRT_PHASE_TIMES"
}

phase packages scripts/install-deps.sh
export BRT_DEBUG_INFO=${BRT_DEBUG_INFO:-OFF}
phase build scripts/build.sh
BUILD_DIR=${BRT_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
phase tests ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" "$@"
