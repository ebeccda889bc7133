#!/usr/bin/env bash
# Runs one QA script against the headless game on a fresh save.
# The script's first lines may say "# level N" and "# jeep J" (default 1 and 0).
set -euo pipefail
skyjeep=$1
script=$2
level=$(sed -n 's/^# level \([0-9]*\)$/\1/p' "$script" | head -n 1)
jeep=$(sed -n 's/^# jeep \([0-9]*\)$/\1/p' "$script" | head -n 1)
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
exec "$skyjeep" --headless --level "${level:-1}" --jeep "${jeep:-0}" --data-dir "$save" --script "$script"
