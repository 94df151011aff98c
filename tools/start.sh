#!/usr/bin/env bash
# Builds Inkstone and starts it on the default shop folder (or the one given with --home DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/build.sh
exec build/inkstone "$@"
