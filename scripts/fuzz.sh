#!/bin/sh
# Builds the libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) and runs it.
#
# Usage: scripts/fuzz.sh [seconds] [jobs]
# Seeds: the project's own sample and test documents and end-to-end fixtures,
# the hostile shapes of fuzz/hostile_seeds.py (wide and open tables, pieces
# that overlap or repeat), plus the documents of ../shared/corpus and
# ../shared/repro when those folders exist (copied into the working corpus at run time, never into the
# project). Findings are written to fuzz-out/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-1}
if ! command -v clang++ >/dev/null || [ ! -d /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux ]; then
  apt-get install -y clang libclang-rt-14-dev >/dev/null
fi
CXX=clang++ cmake -S . -B build-fuzz -DQUILLO_FUZZ=ON -DQUILLO_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j 2 --target quillo_fuzz
mkdir -p fuzz-out/corpus fuzz-out/seeds
python3 fuzz/hostile_seeds.py fuzz-out/shapes
# Each seed is prefixed with the choice byte: every format over every reader.
for f in samples/*.doc tests/data/*.doc tests/e2e/fixtures/* fuzz-out/shapes/* \
         ../shared/corpus/*.doc ../shared/repro/*.doc; do
  [ -f "$f" ] || continue
  for choice in 00 01 02 03 a4 a5 a6 a7 ab ae; do
    # sh's printf knows octal escapes only.
    { printf "$(printf '\\%03o' "0x$choice")"; cat "$f"; } > "fuzz-out/seeds/$choice-$(basename "$f")"
  done
done
build-fuzz/quillo_fuzz -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" \
  -dict=fuzz/quillo.dict -max_len=200000 -rss_limit_mb=2048 -timeout=120 \
  -artifact_prefix=fuzz-out/ fuzz-out/corpus fuzz-out/seeds
