#!/usr/bin/env bash
# Fuzzes the readers of outside input (the settings file, QA scripts, the
# command line) for SECONDS each, the three at once, in the fuzz preset
# (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer).
# Each runs on a scratch copy of its committed corpus, so the tree's corpus
# does not grow. Fails on any finding; the input that found it is kept and
# its path printed.
#   scripts/fuzz.sh 300
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS}
case $seconds in
  '' | *[!0-9]*) echo "fuzz: SECONDS is a whole number of seconds, not '$seconds'" >&2; exit 2 ;;
esac
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyjeep-fuzz.XXXXXX")
targets=(settings script command_line)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t/corpus" "$scratch/$t/findings"
  cp tests/fuzz/corpus/"$t"/* "$scratch/$t/corpus/"
  # A leak is a finding too; a slow input (over 10 s) or one past 2 GB of memory as well.
  build/fuzz/tests/fuzz/"${t}"_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/"$t".dict -artifact_prefix="$scratch/$t/findings/" -print_final_stats=1 \
    "$scratch/$t/corpus" >"$scratch/$t/log.txt" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}" && [ -z "$(ls -A "$scratch/$t/findings")" ]; then
    echo "fuzz: ${t}_fuzz clean: $(grep -E '^Done [0-9]+ runs' "$scratch/$t/log.txt" | tail -n 1)"
  else
    failed=1
    echo "fuzz: ${t}_fuzz FOUND something; its log: $scratch/$t/log.txt" >&2
    ls "$scratch/$t/findings" >&2 || true
    grep -E -A 12 'ERROR|broken promise|SUMMARY' "$scratch/$t/log.txt" | head -n 40 >&2 || true
  fi
done
if [ "$failed" -eq 0 ]; then rm -rf "$scratch"; fi
exit "$failed"
