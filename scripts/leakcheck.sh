#!/bin/sh
# Converts every document of the shared corpus in the three formats under
# valgrind's memory checker, and fails on the first leak or memory error.
# Slow (a minute or more), so it is not part of the default test run.
#
# Usage: scripts/leakcheck.sh [QUILLO [CORPUS]]
#   QUILLO  the program to check (default build/quillo, built when missing)
#   CORPUS  the folder of documents (default ../shared/corpus)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
quillo=${1:-$top/build/quillo}
corpus=${2:-$top/../shared/corpus}
if [ ! -x "$quillo" ]; then
  cmake -S "$top" -B "$top/build" >/dev/null
  cmake --build "$top/build" -j2 --target quillo
fi
work=$(mktemp -d /tmp/quillo-leakcheck.XXXXXX)
trap 'rm -rf "$work"' EXIT

count=0
for doc in "$corpus"/*; do
  [ -f "$doc" ] || continue
  for fmt in text latex html; do
    if ! valgrind -q --leak-check=full --error-exitcode=1 \
         "$quillo" -f "$fmt" "$doc" "$work/out" 2>"$work/log"; then
      echo "FAIL $(basename "$doc") -f $fmt"
      cat "$work/log"
      exit 1
    fi
    count=$((count + 1))
  done
done
echo "$count conversions without a leak or memory error"
