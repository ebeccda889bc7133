#!/usr/bin/env bash
# Builds every test in the debug preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all; the tests whose code runs on
# more than one thread also run under ThreadSanitizer.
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

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --preset debug -j "$jobs"
