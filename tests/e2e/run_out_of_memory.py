#!/usr/bin/env python3
"""Memory that runs out ends the program the documented way: under a small
address-space limit, a raw document of ten million table-cell marks and one of
a single 10 MB paragraph each end with exit status 2 and an out-of-memory
message as the last line of the standard error stream, in every format; no
abort, no signal. Skipped (status 77) when even a tiny document cannot be
converted under the limit, as in a sanitizer build, whose shadow memory
needs a large address space.

Usage: run_out_of_memory.py --quillo PATH
"""
import argparse
import os
import re
import resource
import subprocess
import sys
import tempfile

LIMIT_BYTES = 16 << 20
TIMEOUT = 300
SKIP = 77
# The last line of every out-of-memory message names the failure and says fatal.
MESSAGE = re.compile(rb"^[^\n]*(memory|malloc|alloca)[^\n]*fatal[^\n]*\n\Z|"
                     rb"^[^\n]*fatal[^\n]*(memory|malloc|alloca)[^\n]*\n\Z", re.M)


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (LIMIT_BYTES, LIMIT_BYTES))


def convert(quillo, options, path):
    return subprocess.run([quillo, "-r"] + options + [path, "-"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, preexec_fn=limited, timeout=TIMEOUT)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    quillo = os.path.abspath(parser.parse_args().quillo)
    documents = {
        "tiny": b"A short paragraph.\r",
        "cell_marks": b"\x07" * 10000000,
        "long_paragraph": b"word " * (2 << 20),
    }
    failures = 0
    with tempfile.TemporaryDirectory(prefix="quillo-oom-") as folder:
        for name, data in documents.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        tiny = convert(quillo, [], os.path.join(folder, "tiny"))
        if tiny.returncode != 0:
            print(f"skip: a tiny document does not convert under the limit (status {tiny.returncode})")
            return SKIP
        for name in ("cell_marks", "long_paragraph"):
            for fmt in ("text", "latex", "html"):
                run = convert(quillo, ["-f", fmt], os.path.join(folder, name))
                label = f"{name} -f {fmt}"
                if run.returncode == 2 and MESSAGE.search(run.stderr):
                    print(f"ok   {label}")
                    continue
                failures += 1
                print(f"FAIL {label}: status {run.returncode}, standard error {run.stderr[-200:]!r}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
