#!/usr/bin/env bash
# Start-up times under Xvfb, from starting the process to its first dialog on screen (the login
# window; on a shop without a company name, the question for it that comes before the login): a
# first start (the shop folder made anew), and starts on a shop holding the generated million
# sales lines; the anchor is a plain Qt program that shows a window and then a dialog.
# Usage: bench/start_up.sh BUILD_DIR [RUNS]   (the benchmarks' database must exist: run
# inkstone_bench once)
set -euo pipefail
build=$(realpath "$1")
runs=${2:-5}
big=${TMPDIR:-/tmp}/inkstone-bench/million-v4.db
work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb

# Seconds from the start of the command until the login window (or the company name question)
# is viewable.
dialog_shown() {
  xwininfo -name "密码验证" 2>/dev/null | grep -q IsViewable ||
    xwininfo -name "请输入本软件使用单位的名称" 2>/dev/null | grep -q IsViewable
}
time_to_login() {
  local start end pid
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  local polls=0
  until dialog_shown; do
    sleep 0.005
    polls=$((polls + 1))
    if ! kill -0 "$pid" 2>/dev/null || [ $polls -gt 3000 ]; then
      kill "$pid" 2>/dev/null || true
      echo "failed"
      return
    fi
  done
  end=$(date +%s.%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$end - $start" | bc
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "load: $(uptime)"
for i in $(seq "$runs"); do
  time_to_login "$build/bench/inkstone_start_anchor"
done | median | sed 's/^/anchor (plain Qt window and dialog), median s: /'

for i in $(seq "$runs"); do
  rm -rf "$work/first"
  time_to_login "$build/inkstone" --home "$work/first"
done | median | sed 's/^/first start (new shop folder), median s: /'

if [ -f "$big" ]; then
  # The first start's journal files go with its database: left beside the copy, SQLite would
  # read them as the copy's own.
  rm -f "$work/first/data/data.db-wal" "$work/first/data/data.db-shm"
  cp "$big" "$work/first/data/data.db"
  time_to_login "$build/inkstone" --home "$work/first" >/dev/null  # upgrades the copy once
  for i in $(seq "$runs"); do
    time_to_login "$build/inkstone" --home "$work/first"
  done | median | sed 's/^/start on the shop of a million sales lines, median s: /'
fi
