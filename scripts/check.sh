#!/bin/sh
# Builds quillo twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds. Uses ninja
# and ccache when they are installed; a build folder made before keeps its
# generator.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
launcher=
if command -v ccache >/dev/null 2>&1; then launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache; fi
for variant in build build-asan; do
  if [ "$variant" = build-asan ]; then sanitize=ON; else sanitize=OFF; fi
  generator=
  if [ ! -f "$variant/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator="-G Ninja"
  fi
  # shellcheck disable=SC2086 # the empty options must vanish
  cmake -S . -B "$variant" $generator $launcher -DQUILLO_SANITIZE=$sanitize -DQUILLO_TESTS=ON >/dev/null
  cmake --build "$variant" -j "$jobs"
  ctest --test-dir "$variant" --output-on-failure -j "$jobs"
done
