#!/usr/bin/env bash
# Times `.ci/run` on a clean clone of this checkout's last commit, the
# packages installed and ccache empty (a cache of the clone's own), and
# prints the run's wall time, the wall and CPU time of each phase and the
# machine's load. The clone and its cache are removed afterwards.
#
#   scripts/time-ci.sh CLONE_DIR [CPU_LIST]
#
# CPU_LIST runs it on those cores only (taskset), e.g. 0,1 for two cores.
# BRT_TIME_CACHE=DIR keeps the cache in DIR instead (a second run on it
# shows the build from a warm cache).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
clone=${1:?usage: scripts/time-ci.sh CLONE_DIR [CPU_LIST]}
cpus=${2:-}
if [ -e "$clone" ]; then
  echo "$clone is there already" >&2
  exit 2
fi
git clone -q "$src" "$clone"
export CCACHE_DIR=${BRT_TIME_CACHE:-$clone.ccache}
export BRT_PHASE_TIMES=$clone.times
: > "$BRT_PHASE_TIMES"
echo "commit $(git -C "$clone" rev-parse --short HEAD), ${cpus:-all} cores, load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s.%N)
rc=0
if [ -n "$cpus" ]; then
  taskset -c "$cpus" "$clone/.ci/run" > "$clone.log" 2>&1 || rc=$?
else
  "$clone/.ci/run" > "$clone.log" 2>&1 || rc=$?
fi
end=$(date +%s.%N)
cat "$BRT_PHASE_TIMES"
awk -v s="$start" -v e="$end" 'BEGIN { printf ".ci/run wall %.0f s (%.1f min)\n", e - s, (e - s) / 60 }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg); exit code $rc; log $clone.log"
grep -E "tests passed|tests failed" "$clone.log" || true
rm -rf "$clone" "$BRT_PHASE_TIMES"
if [ -z "${BRT_TIME_CACHE:-}" ]; then
  rm -rf "$CCACHE_DIR"
fi
exit $rc
