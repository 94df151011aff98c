#!/usr/bin/env bash
# Builds Inkstone and runs every test (CTest). Screen tests run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
