#!/usr/bin/env python3
"""Odd inputs that a row of cases/*.cases cannot set up: a file that may
not be read, a file that opens but fails when read, a large sparse file,
and documents arriving through a pipe. Each is converted in a fresh folder;
the test checks the exit status, the standard error stream, that no file
other than the expected output was created, and (for the large file) that
the conversion streams instead of reading the whole file into memory. A
document read from a pipe must give exactly what the same file gives; an
output pipe whose reader goes away ends quillo quietly, as it ends cat. The
timeout only catches hangs.

Usage: run_odd_files.py --quillo PATH
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading

TIMEOUT = 900
SPARSE_MB = 64
HERE = os.path.dirname(os.path.abspath(__file__))
NOBODY = 65534


class Result:
    def __init__(self, status, stderr, peak_mb):
        self.status, self.stderr, self.peak_mb = status, stderr, peak_mb


def run(args, folder, as_nobody=False):
    """Runs the command in folder; its exit status (None when it was killed,
    after the timeout), standard error and peak resident memory in MB."""
    if as_nobody:
        args = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + args
    child = subprocess.Popen(args, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    timer = threading.Timer(TIMEOUT, child.kill)
    timer.start()
    stderr = child.stderr.read()
    _, status, usage = os.wait4(child.pid, 0)
    timer.cancel()
    child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    return Result(None if child.returncode < 0 else child.returncode, stderr, usage.ru_maxrss / 1024)


class Checker:
    def __init__(self, quillo):
        self.quillo = quillo
        self.failures = 0

    def expect(self, name, result, status, stderr, files, folder):
        created = sorted(os.listdir(folder))
        problems = []
        if result.status != status:
            problems.append(f"status {result.status}, expected {status}")
        if result.stderr != stderr:
            problems.append(f"standard error {result.stderr!r}, expected {stderr!r}")
        if created != sorted(files):
            problems.append(f"files {created}, expected {sorted(files)}")
        if problems:
            self.failures += 1
            print(f"FAIL {name}: " + "; ".join(problems))
        else:
            print(f"ok   {name}")
        return not problems

    def skip(self, name, why):
        print(f"skip {name}: {why}")


def unreadable(check, folder):
    """A file without read permission is not an input that opens. Root reads
    it anyway, so as root quillo runs as the user nobody."""
    root = os.geteuid() == 0
    if root and shutil.which("setpriv") is None:
        check.skip("unreadable", "running as root without setpriv")
        return
    os.chmod(folder, 0o777)
    path = os.path.join(folder, "a.doc")
    with open(path, "wb") as f:
        f.write(b"some text\r")
    os.chmod(path, 0)
    result = run([check.quillo, "-r", "a.doc"], folder, as_nobody=root)
    check.expect("unreadable", result, 1, b"Could not open a.doc\n", ["a.doc"], folder)


def read_error(check, folder):
    """A file that opens but cannot be read (reading the process's own memory
    at address 0 fails) is reported, not converted as an empty document."""
    for mode in ([], ["-r"]):
        result = run([check.quillo] + mode + ["/proc/self/mem", "-"], folder)
        check.expect(f"read_error {' '.join(mode)}", result, 1,
                     b"Could not read /proc/self/mem\n", [], folder)


def sparse_file(check, folder):
    """A large file of zero bytes (sparse, so it takes no disk space) has no
    text; it is read as a stream, in both modes, in less memory than half its
    size. The filter finds no text in it, so no output is made; raw mode
    passes it on as an empty text."""
    path = os.path.join(folder, "big.doc")
    with open(path, "wb") as f:
        f.truncate(SPARSE_MB << 20)
    outcomes = [([], 1, b"quillo: no text found in big.doc\n", ["big.doc"]),
                (["-r"], 0, b"", ["big.doc", "big.txt"])]
    for mode, status, stderr, files in outcomes:
        result = run([check.quillo] + mode + ["big.doc"], folder)
        name = f"sparse_file {' '.join(mode)}"
        output = os.path.join(folder, "big.txt")
        if check.expect(name, result, status, stderr, files, folder):
            if result.peak_mb > SPARSE_MB / 2:
                check.failures += 1
                print(f"FAIL {name}: peak memory {result.peak_mb:.0f} MB")
            elif os.path.exists(output) and os.path.getsize(output) != 0:
                check.failures += 1
                print(f"FAIL {name}: output not empty")
        if os.path.exists(output):
            os.remove(output)


def piped(check, folder):
    """A document on a standard input that cannot be sought in (a pipe)
    converts exactly as the same file does: a Word document, read whole into
    memory first, in every format; a damaged compound file, which goes to
    the filter; and raw mode."""
    root = os.path.dirname(os.path.dirname(HERE))
    sample = os.path.join(root, "samples", "sample.doc")
    damaged = os.path.join(HERE, "fixtures", "cfb_damaged.doc")
    cases = [(["-f", fmt], sample) for fmt in ("text", "latex", "html")]
    cases += [([], damaged), (["-r"], sample)]
    for options, path in cases:
        with open(path, "rb") as f:
            data = f.read()
        by_name = subprocess.run([check.quillo] + options + [path, "-"], cwd=folder,
                                 capture_output=True, timeout=TIMEOUT)
        by_pipe = subprocess.run([check.quillo] + options + ["-", "-"], cwd=folder, input=data,
                                 capture_output=True, timeout=TIMEOUT)
        name = f"piped {' '.join(options)} {os.path.basename(path)}"
        result = Result(by_pipe.returncode, by_pipe.stderr, 0)
        if check.expect(name, result, by_name.returncode, by_name.stderr, [], folder):
            if by_pipe.stdout != by_name.stdout or not by_name.stdout:
                check.failures += 1
                print(f"FAIL {name}: output differs from the file's")


def closed_pipe(check, folder):
    """The reader of the output pipe stops after a few bytes of a long
    output: quillo is ended by SIGPIPE with nothing on standard error."""
    path = os.path.join(folder, "long.txt")
    with open(path, "wb") as f:
        f.write(b"Some words of a long paragraph.\r" * 100000)
    child = subprocess.Popen([check.quillo, "-r", path, "-"], cwd=folder,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    child.stdout.read(10)
    child.stdout.close()
    try:
        _, stderr = child.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
        child.communicate()
        stderr = b""
    os.remove(path)
    if child.returncode != -13 or stderr:
        check.failures += 1
        print(f"FAIL closed pipe: status {child.returncode}, standard error {stderr!r}")
    else:
        print("ok   closed pipe")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    options = parser.parse_args()
    check = Checker(os.path.abspath(options.quillo))
    for case in (unreadable, read_error, sparse_file, piped, closed_pipe):
        with tempfile.TemporaryDirectory(prefix="quillo-odd-") as folder:
            case(check, folder)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
