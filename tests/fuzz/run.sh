#!/usr/bin/env bash
# Runs libFuzzer targets from the fuzz tree (build-fuzz/ by default).
#   tests/fuzz/run.sh                 every target once over its seed corpus (CI), the
#                                     library's time limit off: a seed that hangs fails
#                                     at libFuzzer's -timeout (TIMEOUT, 60 by default)
#   tests/fuzz/run.sh NAME [SECONDS]  one target for SECONDS (default 60), new inputs
#                                     going to build-fuzz/fuzz/corpus-NAME/, findings
#                                     to build-fuzz/fuzz/found-NAME/ (TIMEOUT seconds an
#                                     input, RSS_LIMIT_MB; 10 and 2048 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
dir="${BUILD_DIR:-build-fuzz}/fuzz"
# Absolute: a target may change its folder (the formatting targets work in their package).
case "$dir" in /*) ;; *) dir="$PWD/$dir" ;; esac
corpus=tests/fuzz/corpus
if [ $# -eq 0 ]; then
  shopt -s nullglob
  for f in "$dir"/fuzz_*; do
    n="${f##*/fuzz_}"
    seeds=()
    [ -d "$corpus/$n" ] && seeds=("$corpus/$n")
    echo "== $n"
    MORVIK_FUZZ_TIME_LIMIT=0 "$f" -runs=0 -timeout="${TIMEOUT:-60}" -rss_limit_mb="${RSS_LIMIT_MB:-2048}" \
      "${seeds[@]}" 2>&1 | tail -1
  done
  exit 0
fi
n="$1"; secs="${2:-60}"
work="$dir/corpus-$n"
found="$dir/found-$n"  # crashes, time-outs and memory blow-ups
mkdir -p "$work" "$found"
seeds=()
[ -d "$corpus/$n" ] && seeds=("$corpus/$n")
exec "$dir/fuzz_$n" -max_total_time="$secs" -timeout="${TIMEOUT:-10}" -rss_limit_mb="${RSS_LIMIT_MB:-2048}" \
  -artifact_prefix="$found/" \
  "$work" "${seeds[@]}"
