#!/usr/bin/env bash
# Times `.ci/run` on a clean clone of this checkout's last commit, the
# packages installed and ccache empty (a cache of the clone's own), and
# prints the run's wall time, the wall and CPU time of each phase, the
# machine's load and the disk the build took. The clone and its cache are
# removed afterwards.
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
# The machine's one-minute load, every 15 s of the run.
( while sleep 15; do cut -d' ' -f1 /proc/loadavg; done ) > "$clone.load" &
sampler=$!
trap 'kill "$sampler" 2>/dev/null || true' EXIT
start=$(date +%s.%N)
rc=0
if [ -n "$cpus" ]; then
  taskset -c "$cpus" "$clone/.ci/run" > "$clone.log" 2>&1 || rc=$?
else
  "$clone/.ci/run" > "$clone.log" 2>&1 || rc=$?
fi
end=$(date +%s.%N)
kill "$sampler" 2>/dev/null || true
cat "$BRT_PHASE_TIMES"
awk -v s="$start" -v e="$end" 'BEGIN { printf ".ci/run wall %.0f s (%.1f min)\n", e - s, (e - s) / 60 }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg); exit code $rc; log $clone.log"
awk '{ t += $1; if ($1 > m) m = $1 } END { if (NR) printf "load during the run: mean %.1f, max %.1f (%d samples)\n", t / NR, m, NR }' "$clone.load"
grep -E "tests passed|tests failed" "$clone.log" || true
echo "disk: build folder $(du -sh "$clone/${BRT_BUILD_DIR:-build}" | cut -f1), clone with it $(du -sh "$clone" | cut -f1), cache $(du -sh "$CCACHE_DIR" 2>/dev/null | cut -f1)"
rm -rf "$clone" "$BRT_PHASE_TIMES" "$clone.load"
if [ -z "${BRT_TIME_CACHE:-}" ]; then
  rm -rf "$CCACHE_DIR"
fi
exit $rc
