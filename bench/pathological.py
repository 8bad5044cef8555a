#!/usr/bin/env python3
"""Hostile inputs: generated documents that stress the places where a
converter can turn quadratic or recurse without bound (merged equation
fields, field-split paragraphs, huge tables, deep lists, long paragraphs,
files without text, Word files of many sections, a fast-saved Word file
of many pieces and many character runs), make output far larger than the
input (pieces of a Word file that repeat the same text) or take memory far
beyond the input (Word structures whose lengths claim more than the file
holds, or that name the same bytes over and over).

Each input is converted in the four formats at two sizes, a quarter and
the whole; the script prints the time per MB of each next to a plain
document of the same size, and the growth factor (time per MB at the whole
size divided by time per MB at a quarter): about 1 for linear behaviour,
about 4 for quadratic. Beside them stand the peak resident memory and the
output size of the whole-size run, and what the input holds at 10 MB (the
counts scale with the size). A conversion whose output passes --max-out-mb
is stopped and marked STOPPED: the text format indents every line of a list
by four columns a level, so deeply nested lists give output that grows with
the square of the depth, however fast it is written.

Usage:
  pathological.py --quillo PATH [--mb 10] [-k NAME]   benchmark table
  pathological.py --quillo PATH --check               small sizes, every case must
                                                      finish within the timeout: exit 0,
                                                      or 1 for the files without text,
                                                      in less than --max-peak-mb of memory
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import threading
import time

from word_file import (header_bounds_beyond, hidden_over_pieces, huge_paragraph_properties,
                       many_sections, one_page_many_times, repeated_pieces, shuffled_pieces,
                       symbols_over_pieces)

FORMATS = ["text", "latex", "html", "markdown"]
FIELD_BEGIN, FIELD_END, CELL, PARA = b"\x13", b"\x15", b"\x07", b"\r"
WORDS = b"some words of running text to fill the unit up to its size "


def repeat_to(unit, size):
    return unit * max(1, size // len(unit))


def padded(head, size, tail=b""):
    """head, then filler words, then tail: exactly size bytes (at least head + tail)."""
    room = max(0, size - len(head) - len(tail))
    return head + (WORDS * (room // len(WORDS) + 1))[:room] + tail


def nested_fields(n):
    depth = n // 100
    return b"x" + padded(FIELD_BEGIN + b"eq ", 99) * depth + FIELD_END * depth + PARA


def nested_eq_commands(n):
    depth = n // 100
    return (FIELD_BEGIN + b"eq " + (b"\\b(" + b"x+" * 48) * depth + b"x" + b")" * depth
            + FIELD_END + PARA)


def long_table(n):
    row = padded(b"", 94, CELL) + b"1.5" + CELL + CELL
    return row * (n // 100) + PARA


RAW, WORD, ALL_STORIES = ["-r"], [], ["-a"]
# Not an option: the case's file reaches quillo as its standard input, a pipe.
PIPE = ["<pipe>"]


def document_then_zeros(n):
    """A Word 6 document of 100 kB of text, then zero bytes up to n bytes."""
    document = repeated_pieces(padded(b"", 100_000, PARA), 1)
    return document + b"\0" * max(0, n - len(document))


# name -> (options, what the input holds at 10 MB, generator of about `n` bytes).
# Counts scale with the size, so the quarter-size input holds a quarter of them.
CASES = {
    "plain": (RAW, "paragraphs of 400 bytes",
              lambda n: repeat_to(b"The quick brown fox jumps over the lazy dog again. " * 8 + PARA, n)),
    "nested_fields": (RAW, "equation fields nested 10^5 deep", nested_fields),
    "nested_eq_commands": (RAW, "10^5 nested \\b( in one equation", nested_eq_commands),
    "fields_in_paragraph": (RAW, "10^6 fields in one paragraph",
                            lambda n: repeat_to(b"text" + FIELD_BEGIN + b"PAGE" + FIELD_END, n) + PARA),
    "adjacent_eq_fields": (RAW, "10^6 adjacent equation fields",
                           lambda n: repeat_to(FIELD_BEGIN + b"eq x + y" + FIELD_END, n) + PARA),
    "eq_arithmetic_runs": (RAW, "10^6 equation fields with arithmetic between",
                           lambda n: repeat_to(b" +1 " + FIELD_BEGIN + b"eq x" + FIELD_END, n) + PARA),
    "long_paragraph": (RAW, "one 100 MB paragraph", lambda n: repeat_to(b"word ", 10 * n) + PARA),
    "wide_row": (RAW, "a row of 10^5 cells",
                 lambda n: padded(b"", 99, CELL) * (n // 100) + CELL + PARA),
    "long_table": (RAW, "a table of 10^5 rows", long_table),
    # Peak memory in text, LaTeX, HTML and Markdown before tables waited
    # packed and a pipe was read only as far as the compound file goes, and
    # after (plain paragraphs: 11.5 MB):
    #   one_letter_rows at 2 MB     280, 280, 280, 285 MB -> 11.8, 11.8, 11.6, 11.8 MB
    #   one_letter_rows at 10 MB    1385, 1385, 1385, 1435 MB -> 38, 38, 24, 38 MB
    #   word_letter_rows at 2 MB    280, 280, 280, 285 MB -> 12.0, 12.1, 11.6, 11.9 MB
    #   long_table at 10 MB         79, 79, 79, 96 MB -> 26, 27, 15, 27 MB
    #   wide_then_long at 10 MB     1525, 1526, 1527, 1848 MB -> 43, 45, 29, 50 MB
    #   pipe_then_zeros at 100 MB   132 MB in every format -> 11.9 MB
    "one_letter_rows": (RAW, "a table of 3.3*10^6 one-letter rows",
                        lambda n: repeat_to(b"c" + CELL + CELL, n) + PARA),
    "word_letter_rows": (WORD, "a Word 6 file of one table of 3.3*10^6 one-letter rows",
                         lambda n: repeated_pieces(repeat_to(b"c" + CELL + CELL, n) + PARA, 1)),
    "pipe_then_zeros": (PIPE, "a Word 6 file of 0.1 MB, then zero bytes, through a pipe",
                        document_then_zeros),
    "open_cells": (RAW, "5*10^6 one-letter cells, no paragraph mark",
                   lambda n: repeat_to(b"c" + CELL, n)),
    "wide_then_long": (RAW, "a row of 1.7*10^6 cells, then 1.7*10^6 one-cell rows",
                       lambda n: repeat_to(b"c" + CELL, n // 2) + CELL + repeat_to(b"c" + CELL + CELL, n // 2)
                       + PARA),
    "list_items": (RAW, "10^4 list items",
                   lambda n: b"".join(padded(b"%d. " % i, 1000, PARA) for i in range(1, n // 1000 + 1))),
    "nested_lists": (RAW, "10^5 nested list starts", lambda n: padded(b"1. ", 100, PARA) * (n // 100)),
    "repeated_pieces": (WORD, "a Word 6 file of 400 pieces, each the same 8 MB of text",
                        lambda n: repeated_pieces(padded(b"", n * 8 // 10, PARA), 400)),
    "repeated_cell_pieces": (WORD, "a Word 6 file of 100 pieces, each the same 10 MB of cells",
                             lambda n: repeated_pieces(repeat_to(b"c" + CELL, n), 100)),
    "header_bounds_6": (ALL_STORIES, "a Word 6 text whose header boundaries claim 4 GB",
                        lambda n: header_bounds_beyond(padded(b"", n - 8192, PARA), False)),
    "header_bounds_97": (ALL_STORIES, "a Word 97 text whose header boundaries claim 4 GB",
                         lambda n: header_bounds_beyond(padded(b"", n - 8192, PARA), True)),
    "sections": (WORD, "5.5*10^5 sections of the same 64 KB of properties",
                 lambda n: many_sections(padded(b"", 1000, PARA), n // 18)),
    "one_page_repeated": (WORD, "a bin table naming one page 1.6*10^6 times",
                          lambda n: one_page_many_times(padded(b"", 1000, PARA), n // 6)),
    "huge_papx": (WORD, "5.6*10^5 paragraph runs of the same 64 KB of properties",
                  lambda n: huge_paragraph_properties(padded(b"", 1000, PARA), n // 512)),
    "symbol_pieces": (WORD, "an inserted symbol over two billion characters of pieces",
                      lambda n: symbols_over_pieces(padded(b"", n - 8192, PARA))),
    "hidden_pieces": (WORD, "10^4 runs of hidden text, each over 4*10^5 pieces",
                      lambda n: hidden_over_pieces(padded(b"", 1000, PARA), n // 24, n // 1024)),
    "pieces_and_runs": (WORD, "a Word 6 file of 10^4 pieces listed back to front and 2*10^5 runs",
                        lambda n: shuffled_pieces(repeat_to(WORDS * 7 + PARA, n), n // 1000, n // 50)),
    "only_zero": (WORD, "10 MB of 0x00", lambda n: b"\0" * n),
    "only_ff": (WORD, "10 MB of 0xFF", lambda n: b"\xff" * n),
    "only_text": (WORD, "10 MB of text without structure",
                  lambda n: repeat_to(b"Only text, no binary structure at all. ", n)),
}


class Run:
    """One conversion: wall time, exit status (None when it was stopped:
    timeout or output limit), peak resident memory and output size in MB."""

    def __init__(self, seconds, status, peak_mb, out_mb):
        self.seconds, self.status, self.peak_mb, self.out_mb = seconds, status, peak_mb, out_mb


def convert(quillo, path, options, fmt, timeout, max_out_mb):
    """Converts into a file beside the input (removed again). A run that
    passes the timeout is killed; one whose output would pass max_out_mb is
    stopped by the file size limit; both have the status None. With PIPE
    the file reaches quillo through a pipe on its standard input."""
    piped = options == PIPE
    args = [quillo, "-f", fmt] + ([] if piped else options) + ["-" if piped else path, path + ".out"]
    limit = int(max_out_mb * 1e6)

    def limit_output():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    start = time.perf_counter()
    feeder = subprocess.Popen(["cat", path], stdout=subprocess.PIPE) if piped else None
    child = subprocess.Popen(args, stdin=feeder.stdout if feeder else None,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=limit_output)
    if feeder:
        feeder.stdout.close()  # quillo holds the pipe's only reading end
    timer = threading.Timer(timeout, child.kill)
    timer.start()
    _, wait_status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    timer.cancel()
    if feeder:
        feeder.kill()  # bytes that quillo left unread
        feeder.wait()
    child.returncode = os.waitstatus_to_exitcode(wait_status)
    status = None if child.returncode < 0 else child.returncode
    out = path + ".out"
    out_mb = os.path.getsize(out) / 1e6 if os.path.exists(out) else 0.0
    if os.path.exists(out):
        os.remove(out)
    return Run(seconds, status, usage.ru_maxrss / 1024, out_mb)


def write_input(folder, name, size):
    options, _, generate = CASES[name]
    path = os.path.join(folder, f"{name}-{size}.doc")
    data = generate(size)
    with open(path, "wb") as f:
        f.write(data)
    return path, options, len(data) / 1e6


# Files in which the text filter finds no text: quillo says so and ends with 1.
NO_TEXT = {"only_zero", "only_ff", "only_text"}

# The peak memory that a conversion of a check-size input (200 KB) stays
# under: the widest table, held whole for the text layout, takes about
# 40 MB; a structure whose length claims more than the file holds must not
# take what it claims.
MAX_PEAK_MB = 100.0


def check(quillo, size, only, timeout, max_out_mb, max_peak_mb):
    failures = 0
    names = [n for n in CASES if only in n]
    with tempfile.TemporaryDirectory(prefix="quillo-hostile-") as folder:
        for name in names:
            path, options, _ = write_input(folder, name, size)
            for fmt in FORMATS:
                run = convert(quillo, path, options, fmt, timeout, max_out_mb)
                why = None
                if run.status != (1 if name in NO_TEXT else 0):
                    why = "stopped (timeout or output limit)" if run.status is None else f"status {run.status}"
                elif run.peak_mb > max_peak_mb:
                    why = f"peak memory {run.peak_mb:.0f} MB"
                if why:
                    print(f"FAIL {name} -f {fmt}: {why}")
                    failures += 1
            os.remove(path)
    print(f"{len(names) * len(FORMATS) - failures} of {len(names) * len(FORMATS)} hostile conversions passed")
    return 1 if failures else 0


def best_of(quillo, path, options, fmt, max_out_mb, runs=3):
    """The fastest of runs conversions (the first alone when it was stopped)."""
    best = convert(quillo, path, options, fmt, 600, max_out_mb)
    for _ in range(runs - 1):
        if best.status is None:
            break
        run = convert(quillo, path, options, fmt, 600, max_out_mb)
        if run.seconds < best.seconds:
            best = run
    return best


def benchmark(quillo, mb, only, max_out_mb):
    size = int(mb * 1e6)
    print(f"{'input':20} {'format':6} {'MB':>6} {'s/MB':>7} {'vs plain':>8} {'growth':>6} "
          f"{'peak MB':>7} {'out MB':>8}  holds at 10 MB")
    with tempfile.TemporaryDirectory(prefix="quillo-hostile-") as folder:
        plain = {}
        for name in [n for n in CASES if only in n or n == "plain"]:
            small, options, small_mb = write_input(folder, name, size // 4)
            whole, _, whole_mb = write_input(folder, name, size)
            for fmt in FORMATS:
                quarter = best_of(quillo, small, options, fmt, max_out_mb / 4)
                run = best_of(quillo, whole, options, fmt, max_out_mb)
                per_mb = run.seconds / whole_mb
                if name == "plain":
                    plain[fmt] = per_mb
                growth = per_mb / (quarter.seconds / small_mb)
                stopped = "  STOPPED" if run.status is None or quarter.status is None else ""
                print(f"{name:20} {fmt:6} {whole_mb:6.1f} {per_mb:7.4f} {per_mb / plain[fmt]:8.2f} "
                      f"{growth:6.2f} {run.peak_mb:7.1f} {run.out_mb:8.1f}  {CASES[name][1]}{stopped}",
                      flush=True)
            os.remove(small)
            os.remove(whole)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--mb", type=float, default=10.0, help="size of each whole input in MB")
    parser.add_argument("-k", default="", help="only inputs whose name contains this")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--timeout", type=float, default=120.0)
    parser.add_argument("--max-out-mb", type=float, default=2000.0,
                        help="stop a conversion whose output grows beyond this")
    parser.add_argument("--max-peak-mb", type=float, default=MAX_PEAK_MB,
                        help="--check: fail a conversion whose peak memory passes this")
    options = parser.parse_args()
    quillo = os.path.abspath(options.quillo)
    if options.check:
        return check(quillo, 200_000, options.k, options.timeout, options.max_out_mb,
                     options.max_peak_mb)
    benchmark(quillo, options.mb, options.k, options.max_out_mb)
    return 0


if __name__ == "__main__":
    sys.exit(main())
