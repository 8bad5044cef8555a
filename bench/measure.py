#!/usr/bin/env python3
"""The measurements behind bench/run.sh, which builds the binaries, unpacks
the benchmark document and calls this from a scratch folder.

Wall times come from rounds: each round runs quillo, catdoc, cat (and the
quillo to compare with, when given) once each, the first of the round moving
on by one every round, so that machine load falls on all of them alike. A
ratio is the median over the rounds of the ratio within each round. Peak
resident memory is what /usr/bin/time -v reports; instruction counts come
from callgrind, which runs two at a time (a count does not depend on load).

Exit status: 0, or 1 with --check when a target is missed (each missed one
is named on standard error), or 2 when a command fails.
"""
import argparse
import concurrent.futures
import hashlib
import os
import re
import statistics
import subprocess
import sys
import time

FORMATS = ("text", "latex", "html", "markdown")
ENCODINGS = ("8bit", "utf-8")
CONFIGS = [(fmt, encoding) for fmt in FORMATS for encoding in ENCODINGS]

# Targets: wall time as a share of catdoc's, instruction counts, peak memory
# (KiB, as /usr/bin/time gives it) on the benchmark document and its growth
# over the small sample document.
WALL_SHARE = {"text": 0.35, "latex": 0.40, "html": 0.40, "markdown": 0.40}
INSTRUCTIONS = {"text": 420e6, "latex": 480e6, "html": 480e6, "markdown": 480e6}
PEAK_KIB = 6 * 1024
# What decrypting the benchmark document may add to the instructions of
# converting it unencrypted, in each scheme of tests/e2e/encrypt_word.py.
DECRYPTION_SHARE = 0.10
SCHEMES = ("rc4", "cryptoapi", "xor")
PASSWORD = "bench password"
GROWTH_KIB = 1e6 / 1024
# A change against the other checkout worse than this needs a written reason.
WORSE = 0.05


def fail(message):
    print(f"bench: {message}", file=sys.stderr)
    sys.exit(2)


def quillo_args(quillo, fmt, encoding, doc):
    return [quillo, "-e", encoding, "-f", fmt, doc, "-"]


class Run:
    """One run: wall seconds, user and system seconds, minor page faults."""

    def __init__(self, wall, usage):
        self.wall, self.user, self.sys = wall, usage.ru_utime, usage.ru_stime
        self.faults = usage.ru_minflt


def timed(args):
    """Runs args, standard output to /dev/null. A command that fails stops
    the benchmark: it would otherwise be timed as fast."""
    start = time.perf_counter()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        fail(f"status {child.returncode} from: {' '.join(args)}")
    return Run(wall, usage)


def rounds(commands, count):
    """Runs the commands (name -> arguments) in `count` rounds after one
    round of warm-up; round r starts with command r (modulo their number).
    Returns name -> the runs, one a round."""
    names = list(commands)
    for name in names:
        timed(commands[name])
    runs = {name: [] for name in names}
    for r in range(count):
        for k in range(len(names)):
            name = names[(r + k) % len(names)]
            runs[name].append(timed(commands[name]))
    return runs


def median_of(runs, field):
    return statistics.median(getattr(run, field) for run in runs)


def paired(runs, over):
    """The median of the ratios of runs to over, round by round."""
    return statistics.median(a.wall / b.wall for a, b in zip(runs, over))


def peak_kib(args):
    """Peak resident memory in KiB as /usr/bin/time -v reports it."""
    done = subprocess.run(["/usr/bin/time", "-v"] + args, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    if done.returncode != 0 or not found:
        fail(f"status {done.returncode} from: {' '.join(args)}")
    return int(found.group(1))


def instructions(args):
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + args,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = re.search(r"Collected : (\d+)", done.stderr)
    if done.returncode != 0 or not found:
        fail(f"status {done.returncode} under callgrind from: {' '.join(args)}")
    return int(found.group(1))


def mib(kib):
    return f"{kib / 1024:.1f}"


class Bench:
    """The figures, by (who, format, encoding), who being "quillo" or
    "against": wall (median seconds), share (of catdoc's wall time, round by
    round), ins (instructions); rss by (who, format, encoding, "doc" or
    "sample") in KiB. worse names the figures worse than the other
    checkout's by over 5%."""

    def __init__(self, options):
        self.options = options
        self.quillos = {"quillo": options.quillo}
        if options.against:
            self.quillos["against"] = options.against
        self.wall, self.share, self.rss, self.ins, self.worse = {}, {}, {}, {}, []
        self.decryption = {}  # scheme -> the share of instructions decryption adds

    def compared(self, what, new, old):
        """The change from old to new in percent; one worse by over 5% is
        marked and remembered as what."""
        ratio = new / old - 1
        if ratio <= WORSE:
            return f"{ratio * 100:+6.1f}%"
        self.worse.append(what)
        return f"{ratio * 100:+6.1f}% worse"

    def measure_wall(self):
        o = self.options
        print(f"\nwall time: medians of {o.runs} rounds of {', '.join(self.quillos)}, catdoc and cat "
              f"in turn; ratios are medians of the ratios in each round")
        load = os.getloadavg()[0]
        busy = ": the machine is busy, wall times are noisy" if load > os.cpu_count() else ""
        print(f"load average {load:.2f} before, on {os.cpu_count()} cores{busy}", flush=True)
        head = (f"{'format':8} {'output':6} {'ms':>7} {'user':>6} {'sys':>6} {'faults':>7} "
                f"{'/ catdoc':>8} {'/ cat':>7}")
        if o.against:
            head += f"  {'against':>7} {'/ catdoc':>8} {'change':>7}"
        print(head)
        catdoc_runs, cat_runs = [], []
        for fmt, encoding in CONFIGS:
            commands = {who: quillo_args(q, fmt, encoding, o.doc) for who, q in self.quillos.items()}
            commands.update(catdoc=["catdoc", o.doc], cat=["cat", o.doc])
            runs = rounds(commands, o.runs)
            catdoc_runs += runs["catdoc"]
            cat_runs += runs["cat"]
            q = runs["quillo"]
            for who in self.quillos:
                self.wall[who, fmt, encoding] = median_of(runs[who], "wall")
                self.share[who, fmt, encoding] = paired(runs[who], runs["catdoc"])
            line = (f"{fmt:8} {encoding:6} {median_of(q, 'wall') * 1e3:7.1f} "
                    f"{median_of(q, 'user') * 1e3:6.1f} {median_of(q, 'sys') * 1e3:6.1f} {median_of(q, 'faults'):7.0f} "
                    f"{self.share['quillo', fmt, encoding]:8.3f} {paired(q, runs['cat']):7.2f}")
            if o.against:
                a = runs["against"]
                line += (f"  {median_of(a, 'wall') * 1e3:7.1f} {self.share['against', fmt, encoding]:8.3f} "
                         f"{self.compared(f'wall {fmt} {encoding}', paired(q, a), 1)}")
            print(line, flush=True)
        for name, runs in (("catdoc", catdoc_runs), ("cat", cat_runs)):
            print(f"{name:15} {median_of(runs, 'wall') * 1e3:7.1f} {median_of(runs, 'user') * 1e3:6.1f} "
                  f"{median_of(runs, 'sys') * 1e3:6.1f} {median_of(runs, 'faults'):7.0f}")
        print(f"load average {os.getloadavg()[0]:.2f} after")

    def measure_rss(self):
        o = self.options
        print("\npeak RSS in MiB (/usr/bin/time -v); growth: bench document less sample, in MB")
        head = f"{'format':8} {'output':6} {'bench':>7} {'sample':>7} {'growth':>7}"
        if o.against:
            head += f"  {'against':>7} {'sample':>7} {'change':>7}"
        print(head)
        for fmt, encoding in CONFIGS:
            for who, q in self.quillos.items():
                for doc, path in (("doc", o.doc), ("sample", o.sample)):
                    self.rss[who, fmt, encoding, doc] = peak_kib(quillo_args(q, fmt, encoding, path))
            big, small = self.rss["quillo", fmt, encoding, "doc"], self.rss["quillo", fmt, encoding, "sample"]
            line = f"{fmt:8} {encoding:6} {mib(big):>7} {mib(small):>7} {(big - small) * 1024 / 1e6:7.2f}"
            if o.against:
                other = self.rss["against", fmt, encoding, "doc"]
                line += (f"  {mib(other):>7} {mib(self.rss['against', fmt, encoding, 'sample']):>7} "
                         f"{self.compared(f'peak RSS {fmt} {encoding}', big, other)}")
            print(line, flush=True)

    def measure_instructions(self):
        o = self.options
        jobs = {("catdoc",): ["catdoc", o.doc]}
        for fmt, encoding in CONFIGS:
            for who, q in self.quillos.items():
                jobs[who, fmt, encoding] = quillo_args(q, fmt, encoding, o.doc)
        with concurrent.futures.ThreadPoolExecutor(max_workers=o.jobs) as pool:
            counts = dict(zip(jobs, pool.map(instructions, jobs.values())))
        catdoc = counts.pop(("catdoc",))
        self.ins = counts
        characters = len(subprocess.run(quillo_args(o.quillo, "text", "utf-8", o.doc), capture_output=True,
                                        check=True).stdout.decode("utf-8"))
        print(f"\ninstructions (callgrind) in millions; catdoc {catdoc / 1e6:,.1f} M; "
              f"per character of the {characters:,} of the UTF-8 text output")
        head = f"{'format':8} {'output':6} {'M':>7} {'/ char':>7} {'/ catdoc':>8}"
        if o.against:
            head += f"  {'against':>7} {'change':>7}"
        print(head)
        for fmt, encoding in CONFIGS:
            count = counts["quillo", fmt, encoding]
            line = f"{fmt:8} {encoding:6} {count / 1e6:7.1f} {count / characters:7.1f} {count / catdoc:8.3f}"
            if o.against:
                other = counts["against", fmt, encoding]
                what = f"instructions {fmt} {encoding}"
                line += f"  {other / 1e6:7.1f} {self.compared(what, count, other)}"
            print(line)

    def targets(self):
        """(name, figure, limit, met) for each target."""
        found = []
        for fmt, encoding in CONFIGS:
            share = self.share["quillo", fmt, encoding]
            found.append((f"wall {fmt} {encoding}", f"{share:.3f} x catdoc", f"<= {WALL_SHARE[fmt]:.2f}",
                          share <= WALL_SHARE[fmt]))
        for fmt, encoding in CONFIGS:
            count = self.ins["quillo", fmt, encoding]
            found.append((f"instructions {fmt} {encoding}", f"{count / 1e6:.1f} M",
                          f"<= {INSTRUCTIONS[fmt] / 1e6:.0f} M", count <= INSTRUCTIONS[fmt]))
        for fmt, encoding in CONFIGS:
            big = self.rss["quillo", fmt, encoding, "doc"]
            growth = big - self.rss["quillo", fmt, encoding, "sample"]
            found.append((f"peak RSS {fmt} {encoding}", f"{mib(big)} MiB", f"<= {mib(PEAK_KIB)} MiB",
                          big <= PEAK_KIB))
            found.append((f"RSS growth {fmt} {encoding}", f"{growth * 1024 / 1e6:.2f} MB over sample",
                          "<= 1 MB", growth <= GROWTH_KIB))
        for scheme, added in self.decryption.items():
            found.append((f"decryption {scheme}", f"{added * 100:+.1f}% instructions",
                          f"<= +{DECRYPTION_SHARE * 100:.0f}%", added <= DECRYPTION_SHARE))
        return found


def encrypted_copies(doc, folder):
    """The document encrypted in each scheme, scheme -> path: made by
    tests/e2e/encrypt_word.py (pure Python, about a minute each for the
    benchmark document, two at a time) and kept in folder under the
    document's digest, so that later runs find them."""
    encrypt = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e",
                           "encrypt_word.py")
    with open(doc, "rb") as f:
        digest = hashlib.sha1(f.read()).hexdigest()[:16]
    os.makedirs(folder, exist_ok=True)
    paths = {scheme: os.path.join(folder, f"{digest}-{scheme}.doc") for scheme in SCHEMES}

    def make(scheme):
        path = paths[scheme]
        if os.path.exists(path):
            return
        done = subprocess.run([sys.executable, encrypt, scheme, PASSWORD, doc, path + ".part"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            fail(f"encrypt_word.py {scheme} failed: {done.stderr.strip()}")
        os.replace(path + ".part", path)

    missing = [scheme for scheme in SCHEMES if not os.path.exists(paths[scheme])]
    if missing:
        print(f"\nencrypting the document ({', '.join(missing)}; about a minute each)", flush=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        list(pool.map(make, SCHEMES))
    return paths


def measure_decryption(bench, folder):
    """Instructions of converting the document encrypted in each scheme
    (text, UTF-8, with its password) against converting it unencrypted.
    Returns scheme -> the share added."""
    o = bench.options
    paths = encrypted_copies(o.doc, folder)
    jobs = {scheme: [o.quillo, "-P", PASSWORD, "-e", "utf-8", "-f", "text", path, "-"]
            for scheme, path in paths.items()}
    with concurrent.futures.ThreadPoolExecutor(max_workers=o.jobs) as pool:
        counts = dict(zip(jobs, pool.map(instructions, jobs.values())))
    plain = bench.ins["quillo", "text", "utf-8"]
    print(f"\ndecryption: instructions (callgrind) of the document encrypted, text, UTF-8, "
          f"against {plain / 1e6:,.1f} M unencrypted\n{'scheme':10} {'M':>7} {'added':>7}")
    added = {}
    for scheme in SCHEMES:
        added[scheme] = counts[scheme] / plain - 1
        print(f"{scheme:10} {counts[scheme] / 1e6:7.1f} {added[scheme] * 100:+6.1f}%")
    return added


def cost_per_mb(quillo, mb):
    """Seconds per MB of a generated document (Word text with paragraph
    marks, table cells and fields, read in raw mode) at a quarter, half and
    the whole of its size, the fastest of three runs each: the same figure
    at every size shows linear growth."""
    unit = (b"Paragraph of ordinary running text with a few words in it. " * 4 + b"\r"
            + b"a\x071.5\x07\x07" + b"\x13eq \\f(1,2)\x15 and more text\r")
    whole = unit * (int(mb * 1e6) // len(unit))
    print(f"\ncost per MB of a generated document\n{'format':8} {'MB':>6} {'s/MB':>8}")
    for fmt in FORMATS:
        for part in (4, 2, 1):
            data = whole[: len(whole) // part]
            with open("gen.doc", "wb") as f:
                f.write(data)
            best = min(timed([quillo, "-r", "-f", fmt, "gen.doc", "-"]).wall for _ in range(3))
            print(f"{fmt:8} {len(data) / 1e6:6.1f} {best / (len(data) / 1e6):8.4f}", flush=True)
    os.remove("gen.doc")


def peers(bench):
    """The wall time of antiword (median of three runs after a warm-up) and
    of the wv tools (one run each, about half a minute apiece), and each
    quillo format's 8-bit median over theirs. wv has no Markdown writer;
    antiword writes text."""
    doc = bench.options.doc
    print("\npeers: antiword, median of three runs; the wv tools, one run each")
    times = {"antiword": median_of(rounds({"antiword": ["antiword", doc]}, 3)["antiword"], "wall")}
    for tool, out in (("wvText", "wv.txt"), ("wvLatex", "wv.tex"), ("wvHtml", "wv.html")):
        times[tool] = timed([tool, doc, out]).wall
        os.remove(out)
    print(f"{'peer':9} {'s':>7} {'quillo / peer':>14}")
    for peer, fmt in (("antiword", "text"), ("wvText", "text"), ("wvLatex", "latex"), ("wvHtml", "html")):
        print(f"{peer:9} {times[peer]:7.2f} {bench.wall['quillo', fmt, '8bit'] / times[peer]:14.4f}  ({fmt})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--against", help="another quillo binary, measured beside the first")
    parser.add_argument("--doc", required=True, help="the benchmark document")
    parser.add_argument("--sample", required=True, help="a small document, for the growth of memory")
    parser.add_argument("--runs", type=int, default=11, help="rounds of wall time")
    parser.add_argument("--jobs", type=int, default=2, help="callgrind runs at a time")
    parser.add_argument("--cost-mb", type=float, default=32.0, help="size of the generated document")
    parser.add_argument("--full", action="store_true", help="also antiword and the wv tools")
    parser.add_argument("--encrypted", help="folder that keeps the document encrypted in each "
                        "scheme, for the cost of decryption (none: not measured)")
    parser.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    options = parser.parse_args()

    start = time.perf_counter()
    bench = Bench(options)
    bench.measure_wall()
    bench.measure_rss()
    bench.measure_instructions()
    if options.encrypted:
        bench.decryption = measure_decryption(bench, options.encrypted)
    cost_per_mb(options.quillo, options.cost_mb)
    if options.full:
        peers(bench)

    targets = bench.targets()
    print(f"\nmeasured in {time.perf_counter() - start:.0f} s; load average {os.getloadavg()[0]:.2f}")
    print("\ntargets")
    for name, figure, limit, met in targets:
        print(f"{'met   ' if met else 'MISSED'} {name:28} {figure:22} {limit}")
    if bench.worse:
        print("\nworse than the other checkout by over 5% (a landing needs a written reason): "
              + ", ".join(bench.worse))
    missed = [f"{name} ({figure}, target {limit})" for name, figure, limit, met in targets if not met]
    if options.check and missed:
        print(f"\nbench/run.sh --check: {len(missed)} of {len(targets)} targets missed:", file=sys.stderr)
        for line in missed:
            print(f"  {line}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
