#!/usr/bin/env python3
"""Word recall and precision of quillo's plain text against reference texts.

For each NAME.doc of the corpus folder that has a reference text
reference/NAME.txt (UTF-8), converts the document with
`quillo -e utf-8 -f text NAME.doc -` and compares the words of both, counted
as multisets (a word found twice in the reference must come out twice):
runs of Unicode letters (after NFC normalisation), where each Chinese,
Japanese or Korean character counts as a word of its own.

  recall     share of the reference's words that quillo's text holds
  precision  share of quillo's words that the reference holds

The ASCII figures follow: the same for runs of two or more ASCII letters in
quillo's 8-bit output (`-e 8bit`), as this script measured before it read
Unicode.

Documents whose reference holds no word are listed but left out of the means.

Usage: recall.py [--quillo PATH] [--corpus DIR] [--all]
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ASCII_WORD = re.compile(rb"[A-Za-z]{2,}")
LETTERS = re.compile(r"[^\W\d_]+")
# Scripts written without spaces between words: each character is a word.
CJK = re.compile("([\u3040-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uac00-\ud7af\uf900-\ufaff"
                 "\U00020000-\U0003ffff])")
TIMEOUT = 120


def unicode_words(data):
    """The words of UTF-8 data: runs of letters, each CJK character alone."""
    text = unicodedata.normalize("NFC", data.decode("utf-8", errors="replace"))
    found = collections.Counter()
    for run in LETTERS.findall(text):
        found.update(part for part in CJK.split(run) if part)
    return found


def ascii_words(data):
    return collections.Counter(ASCII_WORD.findall(data))


def convert(quillo, path, options, encoding):
    """quillo's plain text of path in encoding, or None when it failed."""
    try:
        run = subprocess.run([quillo, "-e", encoding, "-f", "text"] + options + [path, "-"],
                             capture_output=True, timeout=TIMEOUT, check=False)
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
    print(f"{'document':<{width}} {'words':>7} {'recall':>7} {'precision':>9} "
          f"{'ASCII recall':>12} {'precision':>9}")
    figures = []  # per document: recall, precision, ASCII recall, ASCII precision
    for name in names:
        stem, ext = os.path.splitext(name)
        document = os.path.join(args.corpus, stem + ".doc")
        if ext != ".txt" or not os.path.exists(document):
            continue
        with open(os.path.join(reference_dir, name), "rb") as f:
            data = f.read()
        reference = unicode_words(data)
        if not reference:
            print(f"{stem:<{width}} {0:>7} {'-':>7} {'-':>9}")
            continue
        text = convert(args.quillo, document, options, "utf-8")
        eight_bit = convert(args.quillo, document, options, "8bit")
        if text is None or eight_bit is None:
            print(f"{stem:<{width}} {sum(reference.values()):>7} {'failed':>7}")
            figures.append((0.0, 0.0, 0.0, 0.0))
            continue
        reference_ascii = ascii_words(data)
        ascii_figures = score(reference_ascii, ascii_words(eight_bit)) if reference_ascii else (1.0, 1.0)
        row = score(reference, unicode_words(text)) + ascii_figures
        figures.append(row)
        print(f"{stem:<{width}} {sum(reference.values()):>7} {row[0]:>7.3f} {row[1]:>9.3f} "
              f"{row[2]:>12.3f} {row[3]:>9.3f}")
    if figures:
        means = [sum(column) / len(figures) for column in zip(*figures)]
        print(f"{'mean over ' + str(len(figures)) + ' documents':<{width}} {'':>7} "
              f"{means[0]:>7.3f} {means[1]:>9.3f} {means[2]:>12.3f} {means[3]:>9.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
