#!/usr/bin/env bash
# Builds the game (release) and starts it. Arguments go to the game:
#   scripts/play.sh --data-dir /tmp/skyjeep-save
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skyjeep
exec build/release/app/skyjeep "$@"
