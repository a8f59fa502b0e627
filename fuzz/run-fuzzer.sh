#!/usr/bin/env bash
# Runs one fuzz program over every input of its seed corpus, then over a number of new inputs.
#   run-fuzzer.sh PROGRAM CORPUS_DIR NEW_RUNS ARTIFACT_DIR [extra libFuzzer flags]
# NEW_RUNS -1 searches until stopped (give -max_total_time=SECONDS for a timed run).
# New inputs go to a scratch folder, so the committed corpus never changes under a test run; an
# input that fails is kept in ARTIFACT_DIR.
set -euo pipefail
program=$1 corpus=$2 runs=$3 artifacts=$4
shift 4
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
common=(-timeout=10 -rss_limit_mb=3072 -artifact_prefix="$artifacts/")

# Every seed whole, the large reproducers included.
find "$corpus" -type f -print0 | xargs -0 "$program" "${common[@]}" -runs=1

# The search mutates short inputs: a mutation of a 100 kB seed costs as much as a hundred small
# ones, and the faults seen so far showed up within a few kilobytes.
"$program" "${common[@]}" -seed=1 -runs="$runs" -max_len=8192 -print_final_stats=1 "$@" "$scratch" "$corpus"
