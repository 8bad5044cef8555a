#!/usr/bin/env python3
"""End-to-end tests: run the built quillo on small inputs and compare its
standard output, standard error, exit status and every file it writes,
byte for byte, with the expected files.

Cases are rows of the tables in cases/*.cases:

    name | status | fixtures | arguments

  name       the case's name; expected results are expected/NAME.out (standard
             output), expected/NAME.err (standard error) and expected/NAME/FILE
             for every file the run creates (a missing .out or .err means empty;
             no expected/NAME folder means no file may be created); a created
             file that must be empty is named on a line of expected/NAME.empty
             instead
  status     the expected exit status
  fixtures   space-separated fixture names copied from fixtures/ into the
             empty working folder first; "src:dst" copies under another name.
             A fixture named X.esc is stored as escaped text: its line ends
             are ignored and the rest is decoded like a Python byte string
             ("\\r", "\\x07", "\\\\"); it is copied as X.
  arguments  the command line after "quillo", split like a shell would

quillo runs in the C locale. Copied fixtures must still be unchanged after the run. Today's date in each of
the three spellings is replaced by "@DATE@" in the output before comparing.

Usage: run_e2e.py --quillo PATH [-k SUBSTRING] [--update]
"""
import argparse
import datetime
import difflib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
EXPECTED = os.path.join(HERE, "expected")
TIMEOUT = 60
# The C locale, so that the default output encoding (8-bit) is the same on
# every machine; rows that want UTF-8 say so with -e.
ENVIRONMENT = dict(os.environ, LC_ALL="C")

MONTHS_EN = ["January", "February", "March", "April", "May", "June", "July",
             "August", "September", "October", "November", "December"]
MONTHS_DE = ["Januar", "Februar", "Maerz", "April", "Mai", "Juni", "Juli",
             "August", "September", "Oktober", "November", "Dezember"]


def today_spellings():
    d = datetime.date.today()
    day = d.day
    suffix = "th" if day in (11, 12, 13) else {1: "st", 2: "nd", 3: "rd"}.get(day % 10, "th")
    month = MONTHS_EN[d.month - 1]
    return [f"{day}{suffix} {month}, {d.year}", f"{month} {day}{suffix}, {d.year}",
            f"{day}. {MONTHS_DE[d.month - 1]} {d.year}"]


def mask(data):
    for spelling in today_spellings():
        data = data.replace(spelling.encode(), b"@DATE@")
    return data


def read_cases():
    cases = []
    folder = os.path.join(HERE, "cases")
    for table in sorted(os.listdir(folder)):
        if not table.endswith(".cases"):
            continue
        with open(os.path.join(folder, table), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                fields = [x.strip() for x in line.split("|", 3)]
                if len(fields) != 4:
                    sys.exit(f"{table}:{number}: expected 4 fields separated by |")
                name, status, fixtures, args = fields
                cases.append((f"{table}:{number}", name, int(status), fixtures.split(), shlex.split(args)))
    return cases


def fixture_bytes(name):
    path = os.path.join(FIXTURES, name)
    with open(path, "rb") as f:
        data = f.read()
    if name.endswith(".esc"):
        text = data.decode("latin-1").replace("\r", "").replace("\n", "")
        data = text.encode("latin-1").decode("unicode_escape").encode("latin-1")
    return data


def install_fixtures(workdir, fixtures):
    installed = {}
    for entry in fixtures:
        src, _, dst = entry.partition(":")
        if not dst:
            dst = src[:-4] if src.endswith(".esc") else src
        data = fixture_bytes(src)
        with open(os.path.join(workdir, dst), "wb") as f:
            f.write(data)
        installed[dst] = data
    return installed


def read_optional(path):
    if not os.path.exists(path):
        return b""
    with open(path, "rb") as f:
        return f.read()


def show_diff(label, expected, actual):
    lines = difflib.unified_diff(
        expected.decode("latin-1").splitlines(True), actual.decode("latin-1").splitlines(True),
        f"expected {label}", f"actual {label}")
    sys.stdout.writelines(repr(line)[1:-1] + "\n" for line in lines)


def write_expected(path, data):
    """Writes data to path; empty data removes the file instead."""
    if not data:
        if os.path.exists(path):
            os.remove(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def run_case(quillo, case, update):
    where, name, status, fixtures, args = case
    with tempfile.TemporaryDirectory(prefix="quillo-e2e-") as workdir:
        installed = install_fixtures(workdir, fixtures)
        try:
            run = subprocess.run([quillo] + args, cwd=workdir, capture_output=True, timeout=TIMEOUT,
                                 env=ENVIRONMENT)
        except subprocess.TimeoutExpired:
            print(f"FAIL {name} ({where}): timed out after {TIMEOUT} s")
            return False
        created = {}
        for root, _, files in os.walk(workdir):
            for file in files:
                path = os.path.join(root, file)
                rel = os.path.relpath(path, workdir)
                with open(path, "rb") as f:
                    data = f.read()
                if rel in installed:
                    if data != installed[rel]:
                        print(f"FAIL {name} ({where}): input {rel} was changed")
                        return False
                    continue
                created[rel] = mask(data)
        out, err = mask(run.stdout), mask(run.stderr)
        base = os.path.join(EXPECTED, name)
        if update:
            write_expected(base + ".out", out)
            write_expected(base + ".err", err)
            shutil.rmtree(base, ignore_errors=True)
            empty = sorted(rel for rel, data in created.items() if not data)
            write_expected(base + ".empty", "".join(rel + "\n" for rel in empty).encode())
            for rel, data in created.items():
                write_expected(os.path.join(base, rel), data)
            if run.returncode != status:
                print(f"NOTE {name} ({where}): exit status {run.returncode}, table says {status}")
            return True
        ok = True
        if run.returncode != status:
            print(f"FAIL {name} ({where}): exit status {run.returncode}, expected {status}")
            ok = False
        for label, actual, path in (("stdout", out, base + ".out"), ("stderr", err, base + ".err")):
            expected = read_optional(path)
            if actual != expected:
                print(f"FAIL {name} ({where}): {label} differs")
                show_diff(label, expected, actual)
                ok = False
        expected_files = {rel: b"" for rel in read_optional(base + ".empty").decode().splitlines()}
        if os.path.isdir(base):
            for root, _, files in os.walk(base):
                for file in files:
                    path = os.path.join(root, file)
                    expected_files[os.path.relpath(path, base)] = read_optional(path)
        for rel in sorted(set(expected_files) | set(created)):
            if rel not in created:
                print(f"FAIL {name} ({where}): file {rel} was not written")
                ok = False
            elif rel not in expected_files:
                print(f"FAIL {name} ({where}): unexpected file {rel} was written")
                ok = False
            elif created[rel] != expected_files[rel]:
                print(f"FAIL {name} ({where}): file {rel} differs")
                show_diff(rel, expected_files[rel], created[rel])
                ok = False
        return ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("-k", default="", help="run only cases whose name contains this")
    parser.add_argument("--update", action="store_true",
                        help="write the actual results as the expected ones (review them!)")
    options = parser.parse_args()
    quillo = os.path.abspath(options.quillo)
    cases = [c for c in read_cases() if options.k in c[1]]
    names = [c[1] for c in cases]
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        sys.exit(f"duplicate case names: {sorted(duplicates)}")
    failed = [c[1] for c in cases if not run_case(quillo, c, options.update)]
    print(f"{len(cases) - len(failed)} of {len(cases)} end-to-end cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
