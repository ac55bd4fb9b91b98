#!/usr/bin/env bash
# Kills a process that saves records, gem counters and settings (SIGKILL at random moments), then
# checks that the store opens and holds at least every value reported saved before the kill.
#   scripts/crash-inject.sh BUILD_DIR [KILLS]      e.g. scripts/crash-inject.sh build/test 1000
set -euo pipefail
build=${1:?build directory}
kills=${2:-1000}
child="$build/tests/storage/storage_test_child"
[ -x "$child" ] || { echo "no $child (build the tests first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/prefs.db"
expected_gems=0
failures=0
for ((k = 1; k <= kills; k++)); do
  "$child" save-forever "$store" >"$work/out" 2>/dev/null &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 300)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rounds=$(grep -c '^saved ' "$work/out" || true)
  last=$(tail -n 1 "$work/out" | sed -n 's/^saved //p')
  expected_gems=$((expected_gems + rounds))
  if ! read -r gems progress round < <("$child" read-all "$store" 2>"$work/err"); then
    echo "kill $k: the store did not open: $(cat "$work/err")" >&2
    failures=$((failures + 1))
    continue
  fi
  # Each round saved after the last report may or may not have landed; none reported may be missing.
  if ((gems < expected_gems)); then
    echo "kill $k: $gems diamonds stored, at least $expected_gems were reported saved" >&2
    failures=$((failures + 1))
  fi
  expected_gems=$gems
  if [ -n "$last" ] && ((round < last)); then
    echo "kill $k: setting round is $round, $last was reported saved" >&2
    failures=$((failures + 1))
  fi
  if ls "$work" | grep -q '\.corrupt-'; then
    echo "kill $k: the store was moved aside" >&2
    failures=$((failures + 1))
  fi
done
echo "kills: $kills, diamonds stored: $expected_gems, failures: $failures"
((failures == 0))
