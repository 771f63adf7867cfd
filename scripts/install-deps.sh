#!/usr/bin/env bash
# Installs what the program needs to build, run and test on Debian 12.
# Idempotent: quick when everything is there already.
set -euo pipefail
PKGS=(g++ cmake ninja-build ccache pkg-config
      qt6-base-dev qt6-pdf-dev
      libsqlite3-dev sqlite3 unixodbc-dev tdsodbc libsqliteodbc
      libxlsxwriter-dev libcurl4-openssl-dev libpcre2-dev libjpeg-dev libssl-dev
      libcups2-dev cups libzint-dev libqrencode-dev fonts-dejavu-core
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      python3 python3-aiosmtpd python3-openpyxl libcpp-httplib-dev poppler-utils
      xvfb xauth)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
