#!/usr/bin/env bash
# Builds every test in the debug preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all; the tests whose code runs on
# more than one thread also run under ThreadSanitizer; the fuzz targets of
# the readers of outside input run once over their corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

# ThreadSanitizer first: only the tests whose code runs on more than one thread.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target ads_tests rewards_tests ad_standin_tests audio_tests
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
build/tsan/tests/game/ads/ads_tests --gtest_brief=1
build/tsan/tests/game/rewards/rewards_tests --gtest_brief=1
build/tsan/tests/platform/ad_standin_tests --gtest_brief=1
# The mixer on SDL's audio thread (the dummy driver) and the clips it shares with the game.
SDL_AUDIODRIVER=dummy build/tsan/tests/engine/audio/audio_tests --gtest_brief=1

# The fuzz targets (clang's libFuzzer) over their committed corpus, each input once:
# seconds in all. scripts/fuzz.sh SECONDS fuzzes them for a while.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
for t in settings script command_line; do
  if ! out=$(build/fuzz/tests/fuzz/"${t}"_fuzz -artifact_prefix="${TMPDIR:-/tmp}/skyjeep-${t}-" \
      tests/fuzz/corpus/"$t"/* 2>&1); then
    printf '%s\n' "$out" >&2
    echo "test: ${t}_fuzz failed on its corpus" >&2
    exit 1
  fi
  printf '%s\n' "$out" | grep -E 'Running [0-9]+ inputs'
done

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --preset debug -j "$jobs"
