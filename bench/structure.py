#!/usr/bin/env python3
"""Headings and list items of quillo's HTML against reference HTML pages.

For each NAME.doc of the corpus folder that has a reference page
reference/html/NAME.html, converts the document with
`quillo -e utf-8 -f html NAME.doc -` and compares the texts of the headings
(<h1> to <h6>) and of the list items (<li>, without the lists nested in it)
of both pages, counted as multisets. A text is compared by its words: runs
of letters, lowered, so that a label ("3.1", "a)", a bullet), spacing and
markup inside the element do not count.

  recall     share of the reference's headings (items) that quillo's page has
  precision  share of quillo's headings (items) that the reference has

Prints the figures of each document that has headings or items on either
side, then the pooled ones. With --show NAME, lists the texts of NAME that
only one side has.

Usage: structure.py [--quillo PATH] [--corpus DIR] [--show NAME]
"""
import argparse
import collections
import html.parser
import os
import re
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
LETTERS = re.compile(r"[^\W\d_]+")
HEADINGS = {"h1", "h2", "h3", "h4", "h5", "h6"}
LISTS = {"ul", "ol", "dl"}
# Elements that end a heading left open.
BLOCKS = HEADINGS | LISTS | {"p", "li", "table", "tr", "td", "th", "div", "br", "hr"}
TIMEOUT = 120


def key(text):
    """The words of text, lowered, as one string; empty when it has none."""
    text = unicodedata.normalize("NFC", text)
    return " ".join(word.lower() for word in LETTERS.findall(text))


class Structure(html.parser.HTMLParser):
    """Collects the texts of the headings and of the list items of a page."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.headings = collections.Counter()
        self.items = collections.Counter()
        self.open = None      # "heading" or "item" while one collects
        self.text = []

    def close_open(self):
        if self.open is not None:
            k = key("".join(self.text))
            if k:
                (self.headings if self.open == "heading" else self.items)[k] += 1
        self.open = None
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag in HEADINGS or tag == "li" or tag in LISTS:
            self.close_open()
        elif self.open == "heading" and tag in BLOCKS:
            self.close_open()
        if tag in HEADINGS:
            self.open = "heading"
        elif tag == "li":
            self.open = "item"

    def handle_endtag(self, tag):
        if tag in HEADINGS or tag in LISTS or tag == "li":
            self.close_open()

    def handle_data(self, data):
        if self.open is not None:
            self.text.append(data)

    def handle_comment(self, data):
        pass


def structure(page):
    parser = Structure()
    parser.feed(page)
    parser.close()
    parser.close_open()
    return parser.headings, parser.items


def convert(quillo, path):
    """quillo's HTML page of path, or None when it failed."""
    try:
        run = subprocess.run([quillo, "-e", "utf-8", "-f", "html", path, "-"],
                             capture_output=True, timeout=TIMEOUT, check=False)
    except subprocess.TimeoutExpired:
        return None
    if run.returncode != 0:
        return None
    return run.stdout.decode("utf-8", errors="replace")


def ratio(part, whole):
    return part / whole if whole else 1.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quillo", default=os.path.join(HERE, "..", "build", "quillo"))
    parser.add_argument("--corpus", default=os.path.join(HERE, "..", "..", "shared", "corpus"))
    parser.add_argument("--show", help="list the texts of this document that only one side has")
    args = parser.parse_args()
    reference_dir = os.path.join(args.corpus, "reference", "html")
    pooled = {"headings": [0, 0, 0], "items": [0, 0, 0]}  # common, reference, quillo
    print(f"{'document':44} {'headings ref/out/common':>24} {'items ref/out/common':>22}")
    for name in sorted(os.listdir(args.corpus)):
        base, ext = os.path.splitext(name)
        reference = os.path.join(reference_dir, base + ".html")
        if ext != ".doc" or not os.path.exists(reference):
            continue
        with open(reference, encoding="utf-8", errors="replace") as f:
            ref = structure(f.read())
        page = convert(args.quillo, os.path.join(args.corpus, name))
        out = structure(page) if page is not None else (collections.Counter(), collections.Counter())
        row = []
        for kind, r, o in (("headings", ref[0], out[0]), ("items", ref[1], out[1])):
            common = sum((r & o).values())
            counts = (common, sum(r.values()), sum(o.values()))
            for i in range(3):
                pooled[kind][i] += counts[i]
            row.append(f"{counts[1]:>8}/{counts[2]}/{counts[0]}")
            if args.show == base:
                for text in sorted((r - o).elements()):
                    print(f"  {kind} only in reference: {text[:90]}")
                for text in sorted((o - r).elements()):
                    print(f"  {kind} only in quillo:    {text[:90]}")
        if any(c != "       0/0/0" for c in row) or page is None:
            status = "" if page is not None else "  (conversion failed)"
            print(f"{name:44} {row[0]:>24} {row[1]:>22}{status}")
    for kind in ("headings", "items"):
        common, ref_total, out_total = pooled[kind]
        print(f"{kind}: recall {ratio(common, ref_total):.3f} ({common}/{ref_total}), "
              f"precision {ratio(common, out_total):.3f} ({common}/{out_total})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
