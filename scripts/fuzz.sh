#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, the address and undefined-behaviour sanitizers
# on the whole tree, and runs one target or all of them (at once) for SECONDS each.
#
#   scripts/fuzz.sh TARGET|all [SECONDS]      TARGET: scene template obj picture ogg score
#                                               catalogue records import taps beatmap dictionary lyrics
#
# FUZZ_FORK=N runs N worker processes per target and goes on past crashes (each one is kept), for
# a target whose known fault would otherwise end every run at once.
#
# Seeds come from assets/, tests/fixtures/ and fuzz/corpus/TARGET/; what a run learns is kept in
# build/fuzz/corpus/TARGET/, crashing inputs go to build/fuzz/crashes/, logs to build/fuzz/logs/.
# A crash found is worth committing, small, under fuzz/crashes/TARGET-NAME as its reproducer;
# replay one with build/fuzz/fuzz/fuzz_TARGET FILE. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
all=(scene template obj picture ogg score catalogue records import taps beatmap dictionary lyrics)
which=${1:-all}
seconds=${2:-60}
if [ "$which" = all ]; then targets=("${all[@]}"); else targets=("$which"); fi
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz: unknown target \"$t\" (${all[*]}, or all)" >&2; exit 2; }
done
command -v clang++ > /dev/null || { echo "fuzz: clang++ is missing: bash scripts/install-deps.sh" >&2; exit 1; }

build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DLINEGAME_FUZZ=ON -DLINEGAME_TESTS=OFF -DLINEGAME_BENCH=OFF > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; exit 1; }
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-6}" --target "${targets[@]/#/fuzz_}"

# Seed files for a target: small enough for the fuzzer to mutate quickly.
seeds() {
  case $1 in
    scene) find assets/Scenes tests/fixtures -name '*.scene.json' -size -64k ;;
    template) find assets/Prefabs tests/fixtures -name '*.prefab.json' -size -64k ;;
    obj) find assets tests/fixtures -name '*.obj' -size -64k ;;
    picture) find assets tests/fixtures -name '*.png' -size -16k ;;
    ogg) find assets tests/fixtures -name '*.ogg' -size -64k ;;
    score) find assets/Scores tests/fixtures -name '*.score.json' -size -64k ;;
    catalogue) find assets tests/fixtures -name 'LevelData*.json' -size -64k ;;
    beatmap) find assets/Music tests/fixtures -name '*.beats.json' -size -64k ;;
    dictionary) find assets/Dictionary -name '*.txt' && find assets -maxdepth 1 -name '*.dictionary.json' ;;
    lyrics) find assets/Lyrics tests/fixtures/ttml -type f -size -64k -not -name '*.md' ;;
    records | import | taps) ;;
  esac
  [ -d "fuzz/corpus/$1" ] && find "fuzz/corpus/$1" -type f
  return 0
}

mkdir -p "$build/logs" "$build/crashes"
# Set-up singletons live for the whole run; leak checks would only report those.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export LINEGAME_DATA_DIR=$root/$build/data
mkdir -p "$LINEGAME_DATA_DIR"

pids=()
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  seedDir=$build/seeds/$t
  mkdir -p "$corpus"
  rm -f "$build/crashes/$t-"*
  rm -rf "$seedDir" && mkdir -p "$seedDir"
  seeds "$t" | while read -r f; do cp "$f" "$seedDir/$(echo "$f" | tr / _)"; done
  extra=()
  [ -f "fuzz/$t.dict" ] && extra+=(-dict="fuzz/$t.dict")
  [ -n "${FUZZ_FORK:-}" ] && extra+=(-fork="$FUZZ_FORK" -ignore_crashes=1)
  "$build/fuzz/fuzz_$t" "$corpus" "$seedDir" "${extra[@]}" -max_total_time="$seconds" -max_len=65536 \
    -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/crashes/$t-" \
    > "$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  wait "${pids[$i]}" && exited=0 || exited=$?
  crashes=$(find "$build/crashes" -name "$t-*" | wc -l)
  result=clean
  if [ "$exited" -ne 0 ] || [ "$crashes" -gt 0 ]; then
    result="FAILED, $crashes crashing input(s) (see $build/logs/$t.log)"
    status=1
  fi
  # Forked runs report their total on their last progress line instead.
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$' ||
    grep -o '^#[0-9]*: cov' "$build/logs/$t.log" | tail -1 | tr -dc '0-9' || echo '?')
  echo "fuzz_$t: ${runs:-?} executions (at most ${seconds} s): $result"
done
ls "$build/crashes" 2> /dev/null | sed 's/^/  crash: /'
exit $status
