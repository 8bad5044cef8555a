#!/usr/bin/env python3
"""Runs dask_convert.py over a folder of documents with two workers and
checks that every output equals the command line's Markdown of its input,
and that the documents the command line refuses have no output. Status 77
(skipped) without dask.distributed or without the folder.

Usage: check_dask_convert.py --quillo PATH --library PATH --corpus DIR
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--library", required=True)
    parser.add_argument("--corpus", required=True)
    args = parser.parse_args()
    if not os.path.isdir(args.corpus):
        print("skip: no corpus")
        return 77
    python = next((p for p in (sys.executable, "/usr/bin/python3")
                   if subprocess.run([p, "-c", "import dask.distributed"], capture_output=True).returncode == 0),
                  None)
    if python is None:
        print("skip: no dask.distributed (Debian: python3-distributed)")
        return 77
    env = dict(os.environ, QUILLO_LIBRARY=os.path.abspath(args.library),
               PYTHONPATH=os.path.join(HERE, "..", "python"))
    failures = 0
    with tempfile.TemporaryDirectory(prefix="quillo-dask-") as out:
        run = subprocess.run([python, os.path.join(HERE, "dask_convert.py"), args.corpus, out, "--workers", "2"],
                             capture_output=True, env=env, timeout=1500)
        print(run.stdout.decode(), end="")
        for name in sorted(os.listdir(args.corpus)):
            if not name.lower().endswith(".doc"):
                continue
            expected = subprocess.run([args.quillo, "-f", "markdown", os.path.join(args.corpus, name), "-"],
                                      capture_output=True, env=dict(os.environ, LC_ALL="C"))
            output = os.path.join(out, name[:-4] + ".md")
            if expected.returncode != 0:
                ok = not os.path.exists(output)
            else:
                ok = os.path.exists(output) and open(output, "rb").read() == expected.stdout
            if not ok:
                failures += 1
                print(f"FAIL {name}")
        if run.returncode != 0:
            failures += 1
            print(f"FAIL dask_convert.py ended with {run.returncode}: {run.stderr.decode()[-500:]}")
    print(f"{'ok' if failures == 0 else 'FAIL'}: outputs of the cluster against the command line's")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
