#!/usr/bin/env bash
# A longer hunt for layout faults: tests/layout/hunt.sh SEEDS [FIRST] [--all | --kinds MASK]
# formats SEEDS made documents from seed FIRST on (default 1) with the built layouthunt,
# three at a time, and keeps each failing one under build/layout-hunt/seed-N/ (its
# document, style sheet and faults). --all asks for every kind, as CI does;
# --kinds gives the kinds as layouthunt's bit mask (tests/layout/documentmaker.h).
# build/tests/layouthunt --reduce --keep DIR N shrinks the document of seed N as well.
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:?usage: tests/layout/hunt.sh SEEDS [FIRST] [--all | --kinds MASK]}
first=${2:-1}
extra=()
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --all) extra+=(--all) ;;
    --kinds) extra+=(--kinds "${args[i + 1]:?--kinds needs a mask}") ;;
  esac
done
[[ "$first" =~ ^[0-9]+$ ]] || first=1
build=${BUILD_DIR:-build}
keep=${KEEP_DIR:-$build/layout-hunt}
jobs=${JOBS:-3}
mkdir -p "$keep"
chunk=$(( (count + jobs - 1) / jobs ))
pids=() logs=()
for ((j = 0; j < jobs; j++)); do
  from=$((first + j * chunk))
  to=$((from + chunk - 1))
  last=$((first + count - 1))
  [ "$to" -gt "$last" ] && to=$last
  [ "$from" -gt "$to" ] && continue
  "$build/tests/layouthunt" "${extra[@]}" --keep "$keep" "$from" "$to" > "$keep/run-$j.log" 2>&1 &
  pids+=($!)
  logs+=("$keep/run-$j.log")
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
passed=0 failed=0
for f in "${logs[@]}"; do
  line=$(tail -1 "$f")
  passed=$((passed + $(echo "$line" | sed -n 's/^\([0-9]*\) passed.*/\1/p' | grep . || echo 0)))
  failed=$((failed + $(echo "$line" | sed -n 's/.* \([0-9]*\) failed$/\1/p' | grep . || echo 0)))
done
echo "failing documents are kept in $keep"
echo "$passed passed, $failed failed"
exit $status
