#!/usr/bin/env bash
# Lets the autopilot drive each level headless and says which ones it finished.
#
#   scripts/validate_levels.sh [-j JOBS] [FIRST LAST] [JEEP]
#   scripts/validate_levels.sh --finish
#
# Builds the release game, runs levels FIRST to LAST (default 1 to 50) with
# jeep JEEP (default 0), JOBS at once (default 6: the machine is shared), each
# with a save folder of its own, and prints one line per level: its time as a
# share of the level's 3-star limit and the game's finish line, or
# "NOT FINISHED" with the first place the autopilot left the track.
#
# A clean run of jeep 0 must take 65% to 90% of the 3-star limit: faster and
# three stars come without trying, slower and a player's slips cost them. With
# jeep 0 a level outside that band fails ("TOO FAST" or "TOO SLOW"); the other
# jeeps differ in pace by design, so with them only finishing counts. Ends with
# a count; the exit code is 0 only when every level passed.
#
# --finish checks the other end of every level instead: the garage's fastest
# jeep, launched at its top speed over the finish line of each of the 50
# levels, comes to rest on the run-off before the results show (the debug
# build's finish_tests, all levels; the test command runs a table of them).
set -euo pipefail

if [[ ${1:-} == --finish ]]; then
  if [[ $# -gt 1 ]]; then
    echo "usage: $0 --finish" >&2
    exit 2
  fi
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cd "$root"
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target finish_tests >/dev/null
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
  exec build/debug/tests/content/scenes/finish_tests --gtest_filter='EveryLevel/*' --gtest_brief=1
fi

first=1 last=50 jeep=0 jobs=6
if [[ ${1:-} == -j ]]; then
  jobs=${2:-}
  shift 2 || true
fi
if [[ $# -ge 2 ]]; then
  first=$1 last=$2
  shift 2
fi
if [[ $# -ge 1 ]]; then
  jeep=$1
  shift
fi
if [[ $# -gt 0 ]]; then
  echo "usage: $0 [-j JOBS] [FIRST LAST] [JEEP]" >&2
  exit 2
fi
for n in "$jobs" "$first" "$last" "$jeep"; do
  if ! [[ $n =~ ^[0-9]+$ ]]; then
    echo "$0: not a number: $n" >&2
    exit 2
  fi
done
if ((first < 1 || last > 50 || first > last)); then
  echo "$0: levels run from 1 to 50, first no later than last (got $first to $last)" >&2
  exit 2
fi
if ((jobs < 1)); then
  echo "$0: -j needs at least 1 job (got $jobs)" >&2
  exit 2
fi
# The band a clean run of jeep 0 must land in, in percent of the 3-star limit.
band_low=65 band_high=90

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target skyjeep >/dev/null
game="$root/build/release/app/skyjeep"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One level: its save folder (with the game's log, skyjeep.log), its output and
# its errors, kept apart from the others'.
run_level() {
  local level=$1 dir="$work/$1"
  mkdir -p "$dir/save"
  "$game" --headless --level "$level" --jeep "$jeep" --autopilot --data-dir "$dir/save" --seconds 1500 \
    >"$dir/out" 2>"$dir/err" && echo 0 >"$dir/rc" || echo $? >"$dir/rc"
}
export -f run_level
export game jeep work

seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run_level {}'

finished=0 passed=0 total=0
for level in $(seq "$first" "$last"); do
  dir="$work/$level"
  total=$((total + 1))
  line=$(grep -m1 "^level $level finished:" "$dir/out" || true)
  if [[ -n $line && $(cat "$dir/rc") == 0 ]]; then
    finished=$((finished + 1))
    # "(40.25 s)" and "(3 stars within 80 s": the run's time and the limit.
    seconds=$(sed -E 's/.*\(([0-9.]+) s\).*/\1/' <<<"$line")
    limit=$(sed -E 's/.*\(3 stars within ([0-9.]+) s.*/\1/' <<<"$line")
    share=$(awk -v t="$seconds" -v l="$limit" 'BEGIN { printf "%.0f", 100 * t / l }')
    verdict=finished
    if ((jeep == 0 && share < band_low)); then
      verdict="TOO FAST"
    elif ((jeep == 0 && share > band_high)); then
      verdict="TOO SLOW"
    else
      passed=$((passed + 1))
    fi
    printf '%2d  %3d%%  %-8s  %s\n' "$level" "$share" "$verdict" "$line"
  else
    why=$(grep -h -m1 "autopilot: left the track" "$dir/save/skyjeep.log" 2>/dev/null || true)
    [[ -n $why ]] || why=$(head -n 1 "$dir/err")
    printf '%2d     -  NOT FINISHED  %s\n' "$level" "${why:-(still on the track when the time ran out)}"
  fi
done
echo "finished $finished of $total levels with jeep $jeep"
if ((jeep == 0)); then
  echo "$passed of $total within ${band_low}% to ${band_high}% of the 3-star limit"
fi
((passed == total))
