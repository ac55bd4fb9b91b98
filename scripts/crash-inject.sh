#!/usr/bin/env bash
# Kills processes while they save records, gem counters and settings (SIGKILL at random moments),
# then checks that the store opens, was never moved aside, and holds every value saved before.
#
#   scripts/crash-inject.sh BUILD_DIR [KILLS] [store|game]
#
# store (default): a small process saving counters, records and a setting in a tight loop; every
#   round it reports saved must read back.
# game: the game itself, playing a random level headless with autoplay; kills land anywhere from
#   start-up to the end of the run. Records and counters never go back, and a run that ended by
#   itself before its kill must have stored its record.
set -euo pipefail
build=${1:?build directory}
kills=${2:-1000}
mode=${3:-store}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

moved_aside() { ls "$1" | grep -q '\.corrupt-'; }

store_mode() {
  local child="$build/tests/storage/storage_test_child" store="$work/prefs.db" expected_gems=0
  [ -x "$child" ] || { echo "no $child (build the tests first)" >&2; exit 2; }
  for ((k = 1; k <= kills; k++)); do
    "$child" save-forever "$store" > "$work/out" 2> /dev/null &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 300)))"
    kill -KILL "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    rounds=$(grep -c '^saved ' "$work/out" || true)
    last=$(tail -n 1 "$work/out" | sed -n 's/^saved //p')
    expected_gems=$((expected_gems + rounds))
    if ! read -r gems progress round < <("$child" read-all "$store" 2> "$work/err"); then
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
    if moved_aside "$work"; then
      echo "kill $k: the store was moved aside" >&2
      failures=$((failures + 1))
    fi
  done
  echo "kills: $kills, diamonds stored: $expected_gems, failures: $failures"
}

# "key<TAB>kind<TAB>value" lines of the save tool, reduced to "key number" for records and counters.
stored_numbers() {
  "$save" --store "$work/data/prefs.db" list | python3 -c '
import json, sys
for line in sys.stdin:
    key, kind, value = line.rstrip("\n").split("\t", 2)
    if kind != "scrambled": continue
    obj = json.loads(json.loads(value))
    if "count" in obj: print(key, obj["count"])
    elif "progress" in obj: print(key, obj["progress"])
'
}

game_mode() {
  local game="$build/app/linegame"
  save="$build/app/tools/linegame-save/linegame-save"
  [ -x "$game" ] && [ -x "$save" ] || { echo "no $game or $save (build the game first)" >&2; exit 2; }
  mkdir -p "$work/data"
  export LINEGAME_DATA_DIR="$work/data" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
  # How long a whole run takes here, so that kills spread over all of it.
  local start end span
  start=$(date +%s%N)
  "$game" --headless --level Level3 --autoplay --seconds 200 > /dev/null 2>&1 || true
  end=$(date +%s%N)
  span=$(((end - start) / 1000000))
  stored_numbers > "$work/before"
  local finished=0
  for ((k = 1; k <= kills; k++)); do
    level=Level$((RANDOM % 3 + 1))
    "$game" --headless --level "$level" --autoplay --seconds 200 > /dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v ms=$((RANDOM * span / 32767)) 'BEGIN { printf "%.3f", ms / 1000 }')"
    ended=0
    kill -0 "$pid" 2> /dev/null || ended=1
    kill -KILL "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null && status=0 || status=$?
    if ! stored_numbers > "$work/after" 2> "$work/err"; then
      echo "kill $k ($level): the store did not open: $(cat "$work/err")" >&2
      failures=$((failures + 1))
      continue
    fi
    # No value may go back.
    while read -r key value; do
      now=$(awk -v k="$key" '$1 == k { print $2 }' "$work/after")
      if [ -z "$now" ] || ((now < value)); then
        echo "kill $k ($level): $key went from $value to ${now:-nothing}" >&2
        failures=$((failures + 1))
      fi
    done < "$work/before"
    # A run that won by itself before the kill reported its record as saved.
    if ((ended == 1 && status == 0)); then
      finished=$((finished + 1))
      progress=$(awk -v k="VELTOR:LEVELDATA_GAMEDATASTORAGE_STORED$level" '$1 == k { print $2 }' "$work/after")
      if [ "${progress:-0}" != 100 ]; then
        echo "kill $k ($level): the run ended but its record reads ${progress:-nothing}" >&2
        failures=$((failures + 1))
      fi
    fi
    if moved_aside "$work/data"; then
      echo "kill $k ($level): the store was moved aside" >&2
      failures=$((failures + 1))
    fi
    mv "$work/after" "$work/before"
  done
  echo "kills: $kills of the game (a whole run takes $span ms), runs that ended first: $finished, failures: $failures"
}

case $mode in
  store) store_mode ;;
  game) game_mode ;;
  *) echo "crash-inject: mode is store or game, not \"$mode\"" >&2; exit 2 ;;
esac
((failures == 0))
