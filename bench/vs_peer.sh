#!/usr/bin/env bash
# Skyjeep's simulation speed next to a peer's, measured in one sitting: the
# peer is SuperTuxKart (the Debian package `supertuxkart`, another C++ racer
# on Bullet; it is no part of our build and nothing installs it for you).
#
#   bench/vs_peer.sh [-n RUNS] [--rendered]
#
# Headless, both as simulated seconds per second of CPU with one vehicle:
# - the peer's one-kart race without graphics (--no-graphics --profile-time=T
#   --track=lighthouse --numkarts=1) steps at 120 Hz and runs 120 T + 606
#   frames, so T seconds of profile time are T + 5.05 s simulated. Its fixed
#   start-up (loading the track) is taken out by running two lengths and
#   dividing the difference in simulated time by the difference in CPU time;
# - ours is the 50-level campaign driven by the autopilot
#   (gameplay_bench's BM_Campaign/1/50, scene builds included).
# RUNS (default 3) rounds, peer then ours each round, so a drift of the
# machine's speed lands on both; prints every round, the medians and their
# ratio. The goal is twice the peer or better.
#
# --rendered also runs the peer in its window (under xvfb-run with Mesa's
# software renderer on two threads, 854x480) RUNS times, at least five: its
# frame rate swings widely from run to run, so the median and the best are
# printed. Each run loads the track's textures through the software
# renderer first, which takes minutes on a busy machine; a run is given up
# after 15 minutes (the peer killed: it does not always stop on a plain TERM).
#
# Without the peer installed it says so and measures ours alone.
set -euo pipefail

runs=3 rendered=0
while [[ $# -gt 0 ]]; do
  case $1 in
    -n)
      runs=${2:-}
      shift 2 || true
      ;;
    --rendered)
      rendered=1
      shift
      ;;
    *)
      echo "usage: $0 [-n RUNS] [--rendered]" >&2
      exit 2
      ;;
  esac
done
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 1 || runs > 50)); then
  echo "$0: -n takes 1 to 50 runs (got '$runs')" >&2
  exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target gameplay_bench >/dev/null
bench="$root/build/release/bench/gameplay_bench"

peer=$(command -v supertuxkart || true)
[[ -n $peer || ! -x /usr/games/supertuxkart ]] || peer=/usr/games/supertuxkart
if [[ -z $peer ]]; then
  echo "the peer (Debian package supertuxkart) is not installed: measuring Skyjeep alone"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The peer keeps its settings under HOME and wants a runtime folder: both
# temporary, so nothing of it stays behind.
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"

# The peer's profile lengths, seconds: the short one is mostly start-up.
short=30 long=1500

# CPU seconds (user + system) of one command, its output dropped.
cpu_of() {
  local TIMEFORMAT='%3U %3S' line
  line=$({ time "$@" >/dev/null 2>&1; } 2>&1 | tail -n 1)
  awk '{ printf "%.3f", $1 + $2 }' <<<"$line"
}

peer_headless() {
  local t=$1
  HOME="$work/home" XDG_RUNTIME_DIR="$work/run" cpu_of "$peer" --no-graphics --profile-time="$t" \
    --track=lighthouse --numkarts=1 --log=0
}

ours() {
  "$bench" --benchmark_filter='^BM_Campaign/1/50' --benchmark_format=json 2>/dev/null |
    sed -nE 's/.*"simulated_per_cpu_second": ([0-9.eE+-]+).*/\1/p' | head -n 1
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print 0; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/peer" >"$work/ours"
for ((r = 1; r <= runs; r++)); do
  line="round $r:"
  if [[ -n $peer ]]; then
    a=$(peer_headless "$short")
    b=$(peer_headless "$long")
    rate=$(awk -v a="$a" -v b="$b" -v s="$short" -v l="$long" 'BEGIN {
      if (b - a <= 0) { print "nan"; exit }
      printf "%.0f", ((l + 5.05) - (s + 5.05)) / (b - a) }')
    echo "$rate" >>"$work/peer"
    line+=" peer ${rate}x (${short} s profile: ${a} s CPU, ${long} s: ${b} s CPU);"
  fi
  o=$(ours)
  [[ -n $o ]] || { echo "$0: the campaign benchmark printed no figure (an unfinished level?)" >&2; exit 1; }
  o=$(awk -v v="$o" 'BEGIN { printf "%.0f", v }')
  echo "$o" >>"$work/ours"
  echo "$line Skyjeep ${o}x"
done

ours_median=$(median <"$work/ours")
echo "Skyjeep, the 50-level campaign: median ${ours_median}x simulated seconds per CPU second"
if [[ -n $peer ]]; then
  peer_median=$(median <"$work/peer")
  echo "peer, one kart on lighthouse: median ${peer_median}x"
  awk -v o="$ours_median" -v p="$peer_median" 'BEGIN { printf "Skyjeep / peer: %.2f (goal 2.00 or more)\n", o / p }'
fi

if ((rendered)); then
  if [[ -z $peer ]]; then
    echo "no peer to run in its window"
  elif ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run (Debian package xvfb) is missing: no rendered runs"
  else
    n=$((runs < 5 ? 5 : runs))
    : >"$work/fps"
    for ((r = 1; r <= n; r++)); do
      HOME="$work/home" XDG_RUNTIME_DIR="$work/run" LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 \
        xvfb-run -a -s "-screen 0 1920x1080x24" timeout -k 10 900 "$peer" --profile-time=5 --track=lighthouse --numkarts=1 \
        --screensize=854x480 --log=0 >"$work/rendered.log" 2>&1 || true
      fps=$(sed -nE 's/.*Average FPS: ([0-9.]+).*/\1/p' "$work/rendered.log" | tail -n 1)
      echo "${fps:-0}" >>"$work/fps"
      echo "peer rendered, run $r: ${fps:-no figure} fps"
    done
    best=$(sort -g "$work/fps" | tail -n 1)
    echo "peer rendered at 854x480: median $(median <"$work/fps") fps, best $best fps over $n runs"
  fi
fi
