#!/usr/bin/env python3
"""Table cells in place: how many cells of the tables in a folder of
reference HTML pages (one NAME.html for each NAME.doc) quillo's HTML has with
the same text at the same row and column.

Each reference table is paired with the quillo table of the same document
that shares most cell texts with it; a cell counts when the paired table has
the same text (spaces folded) at the same row and grid column, where merged
cells take the grid places they cover. A nested table is a table of its own;
its text is no part of the cell around it.

Usage: table_cells.py --quillo PATH --corpus DIR [--verbose]
The reference pages are DIR/reference/html/NAME.html.
"""
import argparse
import html.parser
import os
import re
import subprocess
import sys


class TableParser(html.parser.HTMLParser):
    """Collects every table of a page as a list of rows of (text, colspan,
    rowspan)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = []
        self.stack = []  # open tables: [rows, open cell text list or None]

    def handle_starttag(self, tag, attrs):
        tag = tag.lower()
        if tag == "table":
            self.stack.append({"rows": [], "cell": None})
        elif not self.stack:
            return
        elif tag == "tr":
            self.stack[-1]["rows"].append([])
        elif tag in ("td", "th"):
            a = {k.lower(): v for k, v in attrs}
            top = self.stack[-1]
            if not top["rows"]:
                top["rows"].append([])
            top["cell"] = {"text": [], "colspan": int(a.get("colspan") or 1),
                           "rowspan": int(a.get("rowspan") or 1)}
            top["rows"][-1].append(top["cell"])
        elif tag in ("br", "p", "li", "div"):
            self.add(" ")

    def handle_endtag(self, tag):
        tag = tag.lower()
        if tag == "table" and self.stack:
            self.tables.append(self.stack.pop()["rows"])
        elif tag in ("td", "th") and self.stack:
            self.stack[-1]["cell"] = None

    def add(self, text):
        if self.stack and self.stack[-1]["cell"] is not None:
            self.stack[-1]["cell"]["text"].append(text)

    def handle_data(self, data):
        self.add(data)


def fold(text):
    return re.sub(r"\s+", " ", text.replace("\u00a0", " ")).strip()


def grid(rows):
    """The table's cells by (row, column) of the grid, texts folded."""
    places = {}
    taken = set()
    for r, row in enumerate(rows):
        c = 0
        for cell in row:
            while (r, c) in taken:
                c += 1
            text = fold("".join(cell["text"]))
            places[(r, c)] = text
            for dr in range(max(cell["rowspan"], 1)):
                for dc in range(max(cell["colspan"], 1)):
                    taken.add((r + dr, c + dc))
            c += max(cell["colspan"], 1)
    return places


def tables_of(page):
    p = TableParser()
    p.feed(page)
    return [grid(t) for t in p.tables]


def score(reference, ours):
    """(cells in place, cells) of the reference tables against ours."""
    placed = total = 0
    for ref in reference:
        total += len(ref)
        texts = set(v for v in ref.values() if v)
        best = max(ours, key=lambda t: len(texts & set(t.values())), default=None)
        if best is None:
            continue
        placed += sum(1 for k, v in ref.items() if best.get(k) == v)
    return placed, total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--quillo", required=True)
    ap.add_argument("--corpus", required=True)
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()
    refdir = os.path.join(args.corpus, "reference", "html")
    placed = total = 0
    for name in sorted(os.listdir(refdir)):
        if not name.endswith(".html"):
            continue
        stem = name[:-5]
        doc = os.path.join(args.corpus, stem + ".doc")
        if not os.path.exists(doc):
            continue
        with open(os.path.join(refdir, name), encoding="utf-8", errors="replace") as f:
            reference = tables_of(f.read())
        if not reference:
            continue
        run = subprocess.run([args.quillo, "-f", "html", doc, "-"], capture_output=True)
        ours = tables_of(run.stdout.decode("utf-8", "replace"))
        p, t = score(reference, ours)
        placed += p
        total += t
        if args.verbose:
            print(f"{stem}: {p} of {t}")
    share = placed / total if total else 0
    print(f"cells in place: {placed} of {total} ({share:.0%})")


if __name__ == "__main__":
    sys.exit(main())
