#!/usr/bin/env python3
"""Real documents: converts every file in the top level of a folder of Word
documents (damaged ones included) in the four formats, and fails when a
conversion reports a sanitizer or other runtime error, has not finished after
a generous timeout (which only catches hangs), or ends in neither of these:
status 0 with output, or status 1 with a message that the file holds no text
(or is not a Word document). Empty output, and the message, are accepted
only where the reference text (reference/NAME.txt, when there is one) holds
no word either. An HTML page, also of every story (-a), fails when the text
that a browser shows of it holds a field instruction (a word of Word's field
codes, or a line that starts like a LaTeX comment).

The outputs go to a temporary folder; the documents are only read.

Usage: run_corpus.py --quillo PATH --corpus DIR
Exits with 77 (a skipped test for CTest) when DIR does not exist.
"""
import argparse
import html
import os
import re
import subprocess
import sys
import tempfile

FORMATS = ["text", "latex", "html", "markdown"]
SKIPPED = 77
TIMEOUT = 300
# What the sanitizers and the C++ runtime write when something went wrong.
ALARMS = [b"Sanitizer", b"runtime error:", b"terminate called"]
# What quillo says of a file without text to convert.
NO_TEXT = [b"quillo: no text found in ", b"is not a Word document"]
WORD = re.compile(rb"[A-Za-z]{2,}")
# What shows a field instruction in the text of a page: the words of Word's
# field codes (English and French), their switches, and a line that starts
# with the "%" of a LaTeX comment.
INSTRUCTION = re.compile(r"MERGEFORMAT|\\\*|\bHYPERLINK\b|\bLIENHYPERTEXTE\b|\bFORM(TEXT|CHECKBOX|DROPDOWN)\b"
                         r"|\bEMBED\b|\bINCLU(DEPICTURE|DETEXT|REIMAGE)\b|\bTOC \\|\bSEQ \S+ \\|^[ \t]*%",
                         re.MULTILINE)


def documents(corpus):
    return sorted(os.path.join(corpus, name) for name in os.listdir(corpus)
                  if os.path.isfile(os.path.join(corpus, name)))


def reference_has_words(document):
    name = os.path.splitext(os.path.basename(document))[0] + ".txt"
    path = os.path.join(os.path.dirname(document), "reference", name)
    if not os.path.isfile(path):
        return False
    with open(path, "rb") as f:
        return WORD.search(f.read()) is not None


def shown_text(page):
    """The text that a browser shows of an HTML page: comments and tags
    left out, entities read."""
    page = re.sub(r"<!--.*?-->", "", page, flags=re.DOTALL)
    return html.unescape(re.sub(r"<[^>]*>", "", page))


def shown_instruction(output):
    """A description of a field instruction that the HTML page in output
    shows as text, or None."""
    with open(output, encoding="utf-8", errors="replace") as f:
        found = INSTRUCTION.search(shown_text(f.read()))
    return None if found is None else f"the page shows an instruction: {found.group(0)!r}"


def convert(quillo, document, fmt, folder, options=()):
    """A description of what went wrong, or None."""
    output = os.path.join(folder, f"{os.path.basename(document)}.{fmt}")
    try:
        run = subprocess.run([quillo, *options, "-f", fmt, document, output], capture_output=True,
                             timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return f"no result after {TIMEOUT} s"
    stderr = run.stderr.decode(errors="replace")
    if any(a in run.stderr for a in ALARMS):
        return f"status {run.returncode}\n{stderr}"
    no_text = run.returncode == 1 and any(m in run.stderr for m in NO_TEXT)
    if run.returncode != 0 and not no_text:
        return f"status {run.returncode}\n{stderr}"
    empty = no_text or os.path.getsize(output) == 0
    if empty and reference_has_words(document):
        return f"no text, though the reference has words\n{stderr}"
    if fmt == "html" and not empty:
        return shown_instruction(output)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--corpus", required=True)
    options = parser.parse_args()
    if not os.path.isdir(options.corpus):
        print(f"no corpus at {options.corpus}, skipped")
        return SKIPPED
    quillo = os.path.abspath(options.quillo)
    failures = 0
    total = 0
    with tempfile.TemporaryDirectory(prefix="quillo-corpus-") as folder:
        for document in documents(options.corpus):
            for fmt, more in [(fmt, ()) for fmt in FORMATS] + [("html", ("-a",))]:
                total += 1
                fault = convert(quillo, document, fmt, folder, more)
                if fault is not None:
                    failures += 1
                    print(f"FAIL {os.path.basename(document)} {' '.join(more + ('-f', fmt))}: {fault}")
    print(f"{total - failures} of {total} conversions of real documents passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
