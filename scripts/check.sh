#!/bin/sh
# Builds quillo twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds; then
# builds the library with ThreadSanitizer and runs the tests of its
# interface there, among them four threads converting at once. Uses ninja
# and ccache when they are installed; a build folder made before keeps its
# generator.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
launcher=
if command -v ccache >/dev/null 2>&1; then launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache; fi

# configure FOLDER SANITIZE: a build folder with the tests and the sanitizers asked for.
configure() {
  generator=
  if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator="-G Ninja"
  fi
  # shellcheck disable=SC2086 # the empty options must vanish
  cmake -S . -B "$1" $generator $launcher -DQUILLO_SANITIZE="$2" -DQUILLO_TESTS=ON >/dev/null
}

for variant in build build-asan; do
  if [ "$variant" = build-asan ]; then sanitize=ON; else sanitize=OFF; fi
  configure "$variant" "$sanitize"
  cmake --build "$variant" -j "$jobs"
  ctest --test-dir "$variant" --output-on-failure -j "$jobs"
done

configure build-tsan thread
cmake --build build-tsan -j "$jobs" --target quillo_api_tests
TSAN_OPTIONS="suppressions=$(pwd)/tests/tsan.supp" build-tsan/tests/quillo_api_tests
