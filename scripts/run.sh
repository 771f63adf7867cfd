#!/usr/bin/env bash
# Installs the packages, builds what the program needs (the program, the
# demo tool and the SQLite extension; scripts/test.sh builds the rest),
# builds the demo databases when they are not there yet (--rebuild-demo
# builds them afresh) and starts the program on them. Further arguments go
# to the program (user, password, company record id for a silent log-in).
set -euo pipefail
cd "$(dirname "$0")/.."
rebuild=0
if [ "${1:-}" = "--rebuild-demo" ]; then
  rebuild=1
  shift
fi
scripts/install-deps.sh
scripts/build.sh brantel-reports brantel-demo brtsqlext
BUILD_DIR=${BRT_BUILD_DIR:-build}
export BRT_HOME=${BRT_HOME:-$HOME/.local/share/brantel}
export BRT_CONFIG_DIR=${BRT_CONFIG_DIR:-$BRT_HOME/config}
if [ "$rebuild" = 1 ] || [ ! -f "$BRT_HOME/demo/common.db" ] || [ ! -f "$BRT_CONFIG_DIR/MSHelp16.cnf" ]; then
  "$BUILD_DIR/demo/brantel-demo" build --out "$BRT_HOME/demo" --config "$BRT_CONFIG_DIR"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display: brantel-reports is a desktop program and needs one (set DISPLAY, or run under xvfb-run)." >&2
  exit 1
fi
exec "$BUILD_DIR/app/brantel-reports" "$@"
