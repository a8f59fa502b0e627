#!/usr/bin/env bash
# Builds everything and runs every test, in the normal and the sanitizer configuration, runs the
# fuzz programs briefly, then builds the game the way a user's Release configure does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# One compile job per core, but no more than the free memory holds: a test file compiled under
# the sanitizers can take well over a gigabyte.
per_job_kb=$((1536 * 1024))
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
jobs=$(nproc)
if [ "${avail_kb:-0}" -gt 0 ]; then
  by_memory=$((avail_kb / per_job_kb))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
echo "== $jobs parallel jobs =="

for preset in default asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$(nproc)"
done

echo "== fuzz (each reader of outside data, its corpus and a fixed number of new inputs) =="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz

echo "== release (the game only) =="
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
