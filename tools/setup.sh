#!/usr/bin/env bash
# Installs every Debian package Inkstone needs to build, test and run.
# mdbtools reads the old Access files for the import.
# Idempotent: asks apt only for what is missing, and updates the package lists only then.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev libcups2-dev libsodium-dev zlib1g-dev libzstd-dev libxlsxwriter-dev
  cups-daemon cups-client cups-bsd
  fonts-wqy-microhei unicode-data
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils libreoffice-calc-nogui
  xvfb xauth x11-apps libxtst6
  clang clang-format libclang-rt-14-dev
  mdbtools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
