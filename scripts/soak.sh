#!/usr/bin/env bash
# Plays levels back to back for a given time (headless, autoplay), one process per run, and reports
# each run's peak memory so that growth shows.
#   scripts/soak.sh BUILD_DIR [SECONDS] [LEVEL...]    e.g. scripts/soak.sh build/release 600 Level1 Level2
set -euo pipefail
build=${1:?build directory}
seconds=${2:-600}
shift $(($# > 1 ? 2 : 1))
game="$build/app/linegame"
[ -x "$game" ] || { echo "no $game (build the game first)" >&2; exit 2; }
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  mapfile -t levels < <("$game" --list-levels | cut -f2)
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export LINEGAME_DATA_DIR="$data" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
end=$((SECONDS + seconds))
run=0
failed=0
printf 'run\tlevel\tstatus\tpeak_kb\twall_s\n'
while ((SECONDS < end)); do
  level=${levels[$((run % ${#levels[@]}))]}
  run=$((run + 1))
  status=0
  /usr/bin/time -f '%M %e' -o "$data/time" "$game" --headless --level "$level" --autoplay --seconds 40 \
    >/dev/null 2>"$data/err" || status=$?
  read -r peak wall <"$data/time" || true
  [ "$status" -eq 0 ] || failed=$((failed + 1))
  printf '%d\t%s\t%d\t%s\t%s\n' "$run" "$level" "$status" "${peak:-?}" "${wall:-?}"
done
echo "runs: $run, failed: $failed"
((failed == 0))
