#!/usr/bin/env bash
# Checks the include rules of the tree: every tests/layers/rules/*.rule file
# names the folders it covers and the includes they may not have. A rule is a
# few shell assignments:
#   dirs="engine"                      folders (from the top of the tree) it covers
#   forbid='#include[[:space:]]*<SDL'  an extended regular expression no line may match
#   allow='...'                        optional: lines matching this are let through
#   exclude='...'                      optional: file paths matching this are skipped
#   why="..."                          what the rule keeps, printed when it is broken
# Exits 1 and prints each offending line when any rule is broken.
set -u
top=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$top" || exit 2
status=0
for rule in tests/layers/rules/*.rule; do
  [ -e "$rule" ] || continue
  dirs="" forbid="" allow="" exclude="" why=""
  # shellcheck disable=SC1090
  . "$rule"
  if [ -z "$dirs" ] || [ -z "$forbid" ]; then
    echo "$rule: a rule needs dirs and forbid"
    status=1
    continue
  fi
  # shellcheck disable=SC2086
  while IFS= read -r file; do
    if [ -n "$exclude" ] && printf '%s\n' "$file" | grep -qE -- "$exclude"; then continue; fi
    hits=$(grep -nE -- "$forbid" "$file" || true)
    [ -n "$allow" ] && [ -n "$hits" ] && hits=$(printf '%s\n' "$hits" | grep -vE -- "$allow" || true)
    if [ -n "$hits" ]; then
      printf '%s: %s\n' "$rule" "$why"
      printf '%s\n' "$hits" | sed "s|^|  $file:|"
      status=1
    fi
  done < <(find $dirs -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done
[ $status -eq 0 ] && echo "include rules: every rule holds"
exit $status
