#!/usr/bin/env python3
"""Word recall and precision of quillo's plain text against reference texts.

For each NAME.doc of the corpus folder that has a reference text
reference/NAME.txt (UTF-8), converts the document with `quillo -f text NAME.doc -`
and compares the words of both: runs of two or more ASCII letters, counted
as multisets (a word found twice in the reference must come out twice).

  recall     share of the reference's words that quillo's text holds
  precision  share of quillo's words that the reference holds

Documents whose reference holds no word are listed but left out of the means.
quillo's output is read as Windows-1252, the character set it writes.

With --all, quillo also converts headers and footers, text boxes and
comments (its option --all).

Usage: recall.py [--quillo PATH] [--corpus DIR] [--all]
"""
import argparse
import collections
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORD = re.compile(rb"[A-Za-z]{2,}")
TIMEOUT = 120


def words(data):
    return collections.Counter(WORD.findall(data))


def convert(quillo, path, options):
    """quillo's plain text of path, or None when it failed."""
    try:
        run = subprocess.run([quillo, "-f", "text", *options, path, "-"], capture_output=True,
                             timeout=TIMEOUT, check=False)
    except subprocess.TimeoutExpired:
        return None
    return run.stdout if run.returncode == 0 else None


def score(reference, output):
    """(recall, precision) of output's words against reference's words;
    reference holds at least one word."""
    common = sum((reference & output).values())
    total_ref = sum(reference.values())
    total_out = sum(output.values())
    recall = common / total_ref
    precision = common / total_out if total_out else 1.0
    return recall, precision


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quillo", default=os.path.join(HERE, "..", "build", "quillo"))
    parser.add_argument("--corpus", default=os.path.join(HERE, "..", "..", "shared", "corpus"))
    parser.add_argument("--all", action="store_true",
                        help="also headers and footers, text boxes and comments")
    args = parser.parse_args()
    options = ["--all"] if args.all else []
    reference_dir = os.path.join(args.corpus, "reference")
    if not os.path.isdir(reference_dir):
        print(f"no reference texts in {reference_dir}", file=sys.stderr)
        return 1
    names = sorted(os.listdir(reference_dir))
    width = max([len("mean over 99 documents")] + [len(n) - 4 for n in names])
    print(f"{'document':<{width}} {'words':>7} {'recall':>7} {'precision':>9}")
    recalls, precisions = [], []
    for name in names:
        stem, ext = os.path.splitext(name)
        document = os.path.join(args.corpus, stem + ".doc")
        if ext != ".txt" or not os.path.exists(document):
            continue
        with open(os.path.join(reference_dir, name), "rb") as f:
            reference = words(f.read())
        if not reference:
            print(f"{stem:<{width}} {0:>7} {'-':>7} {'-':>9}")
            continue
        text = convert(args.quillo, document, options)
        if text is None:
            print(f"{stem:<{width}} {sum(reference.values()):>7} {'failed':>7}")
            recalls.append(0.0)
            precisions.append(0.0)
            continue
        recall, precision = score(reference, words(text))
        recalls.append(recall)
        precisions.append(precision)
        print(f"{stem:<{width}} {sum(reference.values()):>7} {recall:>7.3f} {precision:>9.3f}")
    if recalls:
        print(f"{'mean over ' + str(len(recalls)) + ' documents':<{width}} {'':>7} "
              f"{sum(recalls) / len(recalls):>7.3f} {sum(precisions) / len(precisions):>9.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
