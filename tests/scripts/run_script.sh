#!/usr/bin/env bash
# Runs one QA script against the headless game on a fresh save.
# The script's first lines may say "# level N", "# scene N" and "# jeep J".
# Without a scene the game starts in the level (default 1); with one it starts
# in that scene (0 the first launch, 1 the menu, 2 to 6 on the scene's first
# level, or on the level the script names, which must be played there).
set -euo pipefail
skyjeep=$1
script=$2
level=$(sed -n 's/^# level \([0-9]*\)$/\1/p' "$script" | head -n 1)
scene=$(sed -n 's/^# scene \([0-9]*\)$/\1/p' "$script" | head -n 1)
jeep=$(sed -n 's/^# jeep \([0-9]*\)$/\1/p' "$script" | head -n 1)
start=()
if [ -n "$scene" ]; then
  start=(--scene "$scene")
  if [ -n "$level" ]; then start+=(--level "$level"); fi
else
  start=(--level "${level:-1}")
fi
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
"$skyjeep" --headless "${start[@]}" --jeep "${jeep:-0}" --data-dir "$save" --script "$script"
