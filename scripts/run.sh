#!/usr/bin/env bash
# Installs the packages, builds, builds the demo databases and starts the
# program on them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR=${BRT_BUILD_DIR:-build}
export BRT_HOME=${BRT_HOME:-$HOME/.local/share/brantel}
export BRT_CONFIG_DIR=${BRT_CONFIG_DIR:-$BRT_HOME/config}
"$BUILD_DIR/demo/brantel-demo" build --out "$BRT_HOME/demo" --config "$BRT_CONFIG_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display: brantel-reports is a desktop program and needs one (set DISPLAY, or run under xvfb-run)." >&2
  exit 1
fi
exec "$BUILD_DIR/app/brantel-reports" "$@"
