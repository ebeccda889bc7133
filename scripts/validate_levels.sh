#!/usr/bin/env bash
# Lets the autopilot drive each level headless and says which ones it finished.
#
#   scripts/validate_levels.sh [FIRST LAST] [JEEP]
#   scripts/validate_levels.sh --finish
#
# Builds the release game, runs levels FIRST to LAST (default 1 to 50) with
# jeep JEEP (default 0), as many at once as there are cores, each with a save
# folder of its own, and prints one line per level: the game's finish line, or
# "NOT FINISHED" with the first place the autopilot left the track. Ends with
# a count; the exit code is 0 only when every level was finished.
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

first=1 last=50 jeep=0
if [[ $# -ge 2 ]]; then
  first=$1 last=$2
  shift 2
fi
if [[ $# -ge 1 ]]; then
  jeep=$1
  shift
fi
if [[ $# -gt 0 ]]; then
  echo "usage: $0 [FIRST LAST] [JEEP]" >&2
  exit 2
fi
for n in "$first" "$last" "$jeep"; do
  if ! [[ $n =~ ^[0-9]+$ ]]; then
    echo "$0: not a number: $n" >&2
    exit 2
  fi
done
if ((first < 1 || last > 50 || first > last)); then
  echo "$0: levels run from 1 to 50, first no later than last (got $first to $last)" >&2
  exit 2
fi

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

seq "$first" "$last" | xargs -P "$(nproc)" -I{} bash -c 'run_level {}'

finished=0 total=0
for level in $(seq "$first" "$last"); do
  dir="$work/$level"
  total=$((total + 1))
  line=$(grep -m1 "^level $level finished:" "$dir/out" || true)
  if [[ -n $line && $(cat "$dir/rc") == 0 ]]; then
    finished=$((finished + 1))
    printf '%2d  finished  %s\n' "$level" "$line"
  else
    why=$(grep -h -m1 "autopilot: left the track" "$dir/save/skyjeep.log" 2>/dev/null || true)
    [[ -n $why ]] || why=$(head -n 1 "$dir/err")
    printf '%2d  NOT FINISHED  %s\n' "$level" "${why:-(still on the track when the time ran out)}"
  fi
done
echo "finished $finished of $total levels with jeep $jeep"
((finished == total))
