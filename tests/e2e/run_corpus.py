#!/usr/bin/env python3
"""Real documents: converts every file in the top level of a folder of Word
documents (damaged ones included) in the four formats, and fails when a
conversion ends with a status other than 0, reports a sanitizer or other
runtime error, or has not finished after a generous timeout (which only
catches hangs).

The outputs go to a temporary folder; the documents are only read.

Usage: run_corpus.py --quillo PATH --corpus DIR
Exits with 77 (a skipped test for CTest) when DIR does not exist.
"""
import argparse
import os
import subprocess
import sys
import tempfile

FORMATS = ["text", "latex", "html", "markdown"]
SKIPPED = 77
TIMEOUT = 300
# What the sanitizers and the C++ runtime write when something went wrong.
ALARMS = [b"Sanitizer", b"runtime error:", b"terminate called"]


def documents(corpus):
    return sorted(os.path.join(corpus, name) for name in os.listdir(corpus)
                  if os.path.isfile(os.path.join(corpus, name)))


def convert(quillo, document, fmt, folder):
    """A description of what went wrong, or None."""
    output = os.path.join(folder, f"{os.path.basename(document)}.{fmt}")
    try:
        run = subprocess.run([quillo, "-f", fmt, document, output], capture_output=True,
                             timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return f"no result after {TIMEOUT} s"
    alarms = [a.decode() for a in ALARMS if a in run.stderr]
    if run.returncode != 0 or alarms:
        return f"status {run.returncode}\n{run.stderr.decode(errors='replace')}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--corpus", required=True)
    options = parser.parse_args()
    if not os.path.isdir(options.corpus):
        print(f"no corpus at {options.corpus}, skipped")
        return SKIPPED
    quillo = os.path.abspath(options.quillo)
    failures = 0
    total = 0
    with tempfile.TemporaryDirectory(prefix="quillo-corpus-") as folder:
        for document in documents(options.corpus):
            for fmt in FORMATS:
                total += 1
                fault = convert(quillo, document, fmt, folder)
                if fault is not None:
                    failures += 1
                    print(f"FAIL {os.path.basename(document)} -f {fmt}: {fault}")
    print(f"{total - failures} of {total} conversions of real documents passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
