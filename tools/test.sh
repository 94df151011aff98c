#!/usr/bin/env bash
# Builds Inkstone and runs every test (CTest). Screen tests run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
# Screen tests (and the listing of tests, which starts each test program) need no display.
export QT_QPA_PLATFORM=offscreen
./tools/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
