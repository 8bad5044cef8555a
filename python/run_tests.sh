#!/bin/sh
# Runs the Python module's tests with the first Python 3 that has pytest
# (Debian's python3-pytest is for /usr/bin/python3); status 77 when none has.
# Usage: python/run_tests.sh [LIBRARY [PROGRAM]], by default the ones of build/.
here=$(cd "$(dirname "$0")" && pwd)
export QUILLO_LIBRARY="${1:-$here/../build/libquillo.so}"
export QUILLO_PROGRAM="${2:-$here/../build/quillo}"
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"
for python in python3 /usr/bin/python3; do
  if "$python" -c "import pytest" 2>/dev/null; then
    exec "$python" -m pytest -q -p no:cacheprovider "$here/tests"
  fi
done
echo "skip: no Python 3 with pytest (Debian: python3-pytest)"
exit 77
