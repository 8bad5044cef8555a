#!/bin/sh
# Builds quillo twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
for variant in build build-asan; do
  if [ "$variant" = build-asan ]; then sanitize=ON; else sanitize=OFF; fi
  cmake -S . -B "$variant" -DQUILLO_SANITIZE=$sanitize -DQUILLO_TESTS=ON >/dev/null
  cmake --build "$variant" -j "$jobs"
  ctest --test-dir "$variant" --output-on-failure -j "$jobs"
done
