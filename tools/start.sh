#!/usr/bin/env bash
# Builds Inkstone and starts it on the default shop folder (or the one given with --home DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/build.sh
if [ -x build/inkstone ]; then
  exec build/inkstone "$@"
fi
# Until the desktop program is built, the shop folder is set up with the administration tool.
echo "start: the desktop window is not part of this build yet; setting up the shop folder with inkstone-cli init"
exec build/cli/inkstone-cli init "$@"
