#!/usr/bin/env python3
"""What the Python module costs over the C interface, and how two Python
threads share a document's conversion.

Usage: bench/python_overhead.py [--library LIB] [--corpus DIR] [--document DOC] [--rounds N] [--check]

1. The corpus: every .doc of DIR (default ../shared/corpus) converted, as
   bytes in memory, in the four formats to UTF-8: through the C interface
   (bench/api_time.c, built here with cc against LIB, into a growing buffer)
   and through quillo.convert (bytes in, str out). Processor seconds of each
   per round, and the ratio Python / C of each round; the target is 1.1 at
   most.
2. The benchmark document (default /tmp/bench.doc, unpacked from
   ../shared/bench/bench.doc.gz when missing) converted to text twice: by
   one thread, and by two threads at once (one conversion each). Wall
   seconds and the ratio two threads / one thread of each round, from
   Python and, for reference, through the C interface; the target for
   Python is 0.6 at most.

Rounds take turns between the C program and Python, so that a busy machine
weighs on both alike. A measure within a round is the least of three passes
(a pass that a burst of load slowed is dropped); the figures printed are
medians over the rounds.
With --check the exit status is 1 when a target is missed.
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
FORMATS = ("text", "html", "latex", "markdown")
PASSES = 3  # a measure within a round is the least of this many passes
PYTHON_OVER_C = 1.1
TWO_THREADS_OVER_ONE = 0.6


def build_api_time(library, folder):
    """bench/api_time.c compiled against library into folder."""
    program = os.path.join(folder, "api_time")
    library_dir = os.path.dirname(os.path.abspath(library))
    subprocess.run(["cc", "-std=c11", "-O2", "-pthread", "-I", os.path.join(TOP, "include"),
                    os.path.join(HERE, "api_time.c"), "-o", program, "-L", library_dir, "-lquillo",
                    "-Wl,-rpath," + library_dir], check=True)
    return program


def api_time(program, threads, formats, paths):
    """The least wall and the least processor seconds of PASSES passes of
    the C program's timed conversions."""
    out = subprocess.run([program, str(PASSES), str(threads), ",".join(formats)] + paths, check=True,
                         capture_output=True, text=True).stdout.split("\n")
    passes = [line.split() for line in out if line]
    return min(float(words[1]) for words in passes), min(float(words[3]) for words in passes)


def least(measure, *args):
    """The least of PASSES measures."""
    return min(measure(*args) for _ in range(PASSES))


def python_cpu(quillo, documents, formats):
    """Processor seconds of converting every document in every format."""
    start = time.process_time()
    for data in documents:
        for name in formats:
            try:
                quillo.convert(data, format=name)
            except (quillo.NotWordDocument, quillo.NoText):
                pass
    return time.process_time() - start


def python_wall(quillo, data, threads):
    """Wall seconds of threads threads converting data at once, one each."""
    workers = [threading.Thread(target=quillo.convert, args=(data,)) for _ in range(threads)]
    start = time.perf_counter()
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    return time.perf_counter() - start


def python_twice(quillo, data):
    """Wall seconds of one thread converting data twice."""
    start = time.perf_counter()
    quillo.convert(data)
    quillo.convert(data)
    return time.perf_counter() - start


def benchmark_document(path):
    if not os.path.exists(path):
        packed = os.path.join(TOP, "..", "shared", "bench", "bench.doc.gz")
        with gzip.open(packed) as source, open(path, "wb") as target:
            shutil.copyfileobj(source, target)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--library", default=os.path.join(TOP, "build", "libquillo.so"))
    parser.add_argument("--corpus", default=os.path.join(TOP, "..", "shared", "corpus"))
    parser.add_argument("--document", default="/tmp/bench.doc")
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    os.environ["QUILLO_LIBRARY"] = os.path.abspath(args.library)
    sys.path.insert(0, os.path.join(TOP, "python"))
    import quillo

    paths = sorted(os.path.join(args.corpus, name) for name in os.listdir(args.corpus) if name.endswith(".doc"))
    documents = [open(path, "rb").read() for path in paths]
    bench_doc = benchmark_document(args.document)
    with open(bench_doc, "rb") as source:
        bench_bytes = source.read()
    corpus = {"c": [], "python": [], "ratio": []}
    threads = {key: [] for key in ("c one", "c two", "c ratio", "python one", "python two", "python ratio")}
    with tempfile.TemporaryDirectory() as scratch:
        program = build_api_time(args.library, scratch)
        python_cpu(quillo, documents, FORMATS)
        python_twice(quillo, bench_bytes)
        for _ in range(args.rounds):
            c = api_time(program, 1, FORMATS, paths)[1]
            py = least(python_cpu, quillo, documents, FORMATS)
            corpus["c"].append(c)
            corpus["python"].append(py)
            corpus["ratio"].append(py / c)
            one = api_time(program, 1, ["text"], [bench_doc, bench_doc])[0]
            two = api_time(program, 2, ["text"], [bench_doc])[0]
            threads["c one"].append(one)
            threads["c two"].append(two)
            threads["c ratio"].append(two / one)
            one = least(python_twice, quillo, bench_bytes)
            two = least(python_wall, quillo, bench_bytes, 2)
            threads["python one"].append(one)
            threads["python two"].append(two)
            threads["python ratio"].append(two / one)

    median = statistics.median
    print(f"corpus ({len(paths)} documents x {len(FORMATS)} formats), processor seconds, "
          f"medians of {args.rounds} rounds:")
    print(f"  C interface {median(corpus['c']):.3f}  Python {median(corpus['python']):.3f}  "
          f"Python / C {median(corpus['ratio']):.2f} (target <= {PYTHON_OVER_C})")
    print(f"{os.path.basename(bench_doc)} to text twice, wall seconds, medians of {args.rounds} rounds:")
    for side in ("c", "python"):
        label = "C interface" if side == "c" else "Python"
        print(f"  {label:11} one thread {median(threads[side + ' one']):.3f}  "
              f"two threads {median(threads[side + ' two']):.3f}  "
              f"two / one {median(threads[side + ' ratio']):.2f}")
    print(f"  target for Python: two / one <= {TWO_THREADS_OVER_ONE}")
    missed = median(corpus["ratio"]) > PYTHON_OVER_C or median(threads["python ratio"]) > TWO_THREADS_OVER_ONE
    return 1 if args.check and missed else 0


if __name__ == "__main__":
    sys.exit(main())
