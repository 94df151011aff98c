#!/usr/bin/env bash
# Fails when a C++ file under version control is not formatted by the project's .clang-format.
# Runs in seconds, so CI calls it before the (long) build. Fix with:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "check_format: all files formatted"
