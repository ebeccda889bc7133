#!/usr/bin/env bash
# Puts one record store write next to the sqlite3 shell running the same
# upsert on the same kind of file with the same pragmas, per write, so any
# cost the store adds on top of SQLite itself shows. It builds nothing:
#
#   bench/store_vs_sqlite3.sh build/release/bench/store_bench
#
# Both saves go in a fresh folder under TMPDIR (or /tmp); point TMPDIR at the
# disk to measure. WRITES sets how many shell statements are timed.
# Exits 1 when a store write costs more than 1.5 times a shell statement.
set -euo pipefail

bench=${1:?usage: $0 path/to/store_bench}
writes=${WRITES:-20000}
command -v sqlite3 >/dev/null || { echo "sqlite3 shell not found (Debian package sqlite3)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/skyjeep-vs-sqlite3.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- the store, through its own benchmark -------------------------------------
TMPDIR=$work "$bench" --benchmark_filter='^BM_StoreWrite' --benchmark_format=csv >"$work/store.csv" 2>/dev/null
read -r mean p50 p99 unit < <(awk -F, '
  /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); col[$i] = i }; next }
  col["name"] && $1 ~ /BM_StoreWrite/ {
    print $col["real_time"], $col["p50_us"], $col["p99_us"], $col["time_unit"]; exit
  }' "$work/store.csv")
[ -n "${mean:-}" ] || { echo "store_bench printed no write figures:" >&2; cat "$work/store.csv" >&2; exit 2; }
case $unit in
  ns) mean_us=$(awk -v t="$mean" 'BEGIN { print t / 1000 }') ;;
  us) mean_us=$mean ;;
  ms) mean_us=$(awk -v t="$mean" 'BEGIN { print t * 1000 }') ;;
  *) echo "unexpected time unit $unit" >&2; exit 2 ;;
esac

# --- the shell: same table, same pragmas, same statement ----------------------
db=$work/shell.db
{
  echo "PRAGMA journal_mode=WAL;"
  echo "CREATE TABLE record (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
  echo "BEGIN;"
  awk 'BEGIN { for (i = 0; i < 200; i++) printf "INSERT INTO record VALUES (\047stage-%d-best\047, %d);\n", i, i }'
  echo "COMMIT;"
} | sqlite3 "$db" >/dev/null

pragmas="PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
echo "$pragmas" >"$work/empty.sql"
{
  echo "$pragmas"
  awk -v n="$writes" 'BEGIN { for (i = 1; i <= n; i++)
    printf "INSERT INTO record (key, value) VALUES (\047stage-17-best\047, %d) ON CONFLICT (key) DO UPDATE SET value = excluded.value;\n", i }'
} >"$work/writes.sql"

# Best of three, in nanoseconds; the run with no writes takes out the shell's
# start-up and the opening of the file.
best_ns() {
  local best="" start end t
  for _ in 1 2 3; do
    start=$(date +%s%N)
    sqlite3 "$db" <"$1" >/dev/null
    end=$(date +%s%N)
    t=$((end - start))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
base=$(best_ns "$work/empty.sql")
full=$(best_ns "$work/writes.sql")
shell_us=$(awk -v f="$full" -v b="$base" -v n="$writes" 'BEGIN { printf "%.2f", (f - b) / n / 1000 }')
[ "$(sqlite3 "$db" "SELECT value FROM record WHERE key = 'stage-17-best'")" = "$writes" ] ||
  { echo "the shell's writes did not land" >&2; exit 2; }

ratio=$(awk -v s="$mean_us" -v q="$shell_us" 'BEGIN { printf "%.2f", s / q }')
printf 'store write:   mean %.2f us, p50 %.2f us, p99 %.2f us (store_bench)\n' "$mean_us" "$p50" "$p99"
printf 'sqlite3 shell: %s us per statement (%d upserts, best of 3)\n' "$shell_us" "$writes"
printf 'store / shell: %s (limit 1.5)\n' "$ratio"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.5) }'
