#!/usr/bin/env python3
"""Hostile inputs: generated documents that stress the places where a
converter can turn quadratic or recurse without bound (merged equation
fields, field-split paragraphs, huge tables, deep lists, long paragraphs,
files without text).

Each input is converted in the three formats at two sizes, a quarter and
the whole; the script prints the time per MB of each next to a plain
document of the same size, and the growth factor (time per MB at the whole
size divided by time per MB at a quarter): about 1 for linear behaviour,
about 4 for quadratic.

Usage:
  pathological.py --quillo PATH [--mb 10] [-k NAME]   benchmark table
  pathological.py --quillo PATH --check               small sizes, every case must
                                                      finish (exit 0) within the timeout
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

FORMATS = ["text", "latex", "html"]
FIELD_BEGIN, FIELD_END, CELL, PARA = b"\x13", b"\x15", b"\x07", b"\r"


def repeat_to(unit, size):
    return unit * max(1, size // len(unit))


# name -> (raw mode?, generator of about `size` bytes)
CASES = {
    "plain": (True, lambda n: repeat_to(b"The quick brown fox jumps over the lazy dog again. " * 8 + PARA, n)),
    "nested_fields": (True, lambda n: b"x" + FIELD_BEGIN + b"eq " + (FIELD_BEGIN + b"eq a") * (n // 5)
                      + FIELD_END * (n // 5) + PARA),
    "nested_eq_commands": (True, lambda n: FIELD_BEGIN + b"eq " + b"\\b(" * (n // 8) + b"x"
                           + b")" * (n // 8) + FIELD_END + PARA),
    "fields_in_paragraph": (True, lambda n: repeat_to(b"ab" + FIELD_BEGIN + b"PAGE" + FIELD_END, n) + PARA),
    "adjacent_eq_fields": (True, lambda n: repeat_to(FIELD_BEGIN + b"eq x" + FIELD_END, n) + PARA),
    "eq_arithmetic_runs": (True, lambda n: repeat_to(b" + 1 " + FIELD_BEGIN + b"eq x" + FIELD_END, n) + PARA),
    "long_paragraph": (True, lambda n: repeat_to(b"word ", 10 * n) + PARA),
    "wide_row": (True, lambda n: repeat_to(b"cell" + CELL, n) + CELL + PARA),
    "long_table": (True, lambda n: repeat_to(b"a" + CELL + b"1.5" + CELL + CELL, n) + PARA),
    "list_items": (True, lambda n: b"".join(b"%d. item text\r" % i for i in range(1, n // 16 + 1))),
    "nested_lists": (True, lambda n: repeat_to(b"1. a" + PARA, n)),
    "only_zero": (False, lambda n: b"\0" * n),
    "only_ff": (False, lambda n: b"\xff" * n),
    "only_text": (False, lambda n: repeat_to(b"Only text, no binary structure at all. ", n)),
}


def convert(quillo, path, raw, fmt, timeout):
    args = [quillo, "-f", fmt] + (["-r"] if raw else []) + [path, "-"]
    start = time.perf_counter()
    run = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout)
    return time.perf_counter() - start, run.returncode


def write_input(folder, name, size):
    raw, generate = CASES[name]
    path = os.path.join(folder, f"{name}-{size}.doc")
    data = generate(size)
    with open(path, "wb") as f:
        f.write(data)
    return path, raw, len(data) / 1e6


def check(quillo, size, timeout):
    failures = 0
    with tempfile.TemporaryDirectory(prefix="quillo-hostile-") as folder:
        for name in CASES:
            path, raw, _ = write_input(folder, name, size)
            for fmt in FORMATS:
                try:
                    _, status = convert(quillo, path, raw, fmt, timeout)
                except subprocess.TimeoutExpired:
                    status = "timeout"
                if status != 0:
                    print(f"FAIL {name} -f {fmt}: {status}")
                    failures += 1
    print(f"{len(CASES) * len(FORMATS) - failures} of {len(CASES) * len(FORMATS)} hostile conversions finished")
    return 1 if failures else 0


def best_of(quillo, path, raw, fmt, runs=3):
    return min(convert(quillo, path, raw, fmt, 600)[0] for _ in range(runs))


def benchmark(quillo, mb, only):
    size = int(mb * 1e6)
    print(f"{'input':22} {'format':6} {'MB':>7} {'s/MB':>8} {'vs plain':>9} {'growth':>7}")
    with tempfile.TemporaryDirectory(prefix="quillo-hostile-") as folder:
        plain = {}
        for name in [n for n in CASES if only in n or n == "plain"]:
            small, raw, small_mb = write_input(folder, name, size // 4)
            whole, _, whole_mb = write_input(folder, name, size)
            for fmt in FORMATS:
                per_mb_small = best_of(quillo, small, raw, fmt) / small_mb
                per_mb = best_of(quillo, whole, raw, fmt) / whole_mb
                if name == "plain":
                    plain[fmt] = per_mb
                print(f"{name:22} {fmt:6} {whole_mb:7.1f} {per_mb:8.4f} {per_mb / plain[fmt]:9.2f} "
                      f"{per_mb / per_mb_small:7.2f}", flush=True)
            os.remove(small)
            os.remove(whole)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--mb", type=float, default=10.0, help="size of each whole input in MB")
    parser.add_argument("-k", default="", help="only inputs whose name contains this")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--timeout", type=float, default=120.0)
    options = parser.parse_args()
    quillo = os.path.abspath(options.quillo)
    if options.check:
        return check(quillo, 200_000, options.timeout)
    benchmark(quillo, options.mb, options.k)
    return 0


if __name__ == "__main__":
    sys.exit(main())
