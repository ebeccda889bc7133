#!/usr/bin/env bash
# Builds the game (release) and starts it: on the first-launch scene, which
# opens the menu, unless the arguments (they go to the game) say otherwise:
#   scripts/play.sh --data-dir /tmp/skyjeep-save
#   scripts/play.sh --level 12 --jeep 3
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skyjeep
exec build/release/app/skyjeep "$@"
