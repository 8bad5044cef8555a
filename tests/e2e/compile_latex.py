#!/usr/bin/env python3
"""LaTeX that compiles: converts documents to LaTeX and runs pdflatex on
each result; any error fails the test. The text of one generated document
is read back from its PDF with pdftotext and must be the document's own:
characters that the fonts could join into another glyph (a dash, a quote,
a guillemet, an inverted mark) stay as the document has them, in running
text, cells, headings, list items and where fields part the text into runs.

The documents are generated: every byte value from 32 to 255 (the ones
below are Word's control codes) in running text, table cells, headings, list
items and equations, alone, doubled, at the start and the end of its unit,
and before "[" and "*" after an item or a line break, one document per
context. Given --corpus (once or more), every document of those folders is
compiled too. Each document is converted in both output encodings, with its
properties shown (-m: its title and author in \maketitle). Given
--written, the LaTeX files that quillo wrote in that folder (the end-to-end
tests' expected outputs) are compiled as they are. -j documents are compiled
at once.

Exits 77 (skipped) when pdflatex is not installed; without pdftotext the
text of the PDFs is not checked.

Usage: compile_latex.py --quillo PATH [--corpus DIR]... [--written DIR]... [--keep DIR] [-j N]
"""
import argparse
import concurrent.futures
import glob
import os
import shutil
import subprocess
import sys
import tempfile

TIMEOUT = 120
BYTES = [bytes([b]) for b in range(32, 256)]
FIELD_BEGIN, FIELD_END, CELL, ROW, PARA, LINE_BREAK = b"\x13", b"\x15", b"\x07", b"\x07\x07", b"\r", b"\x0b"


def text_document():
    units = [b"x" + c + b"y " + c + c + b" " + c + PARA for c in BYTES]
    units += [c + b"x" + PARA for c in BYTES]
    units += [b"a" + LINE_BREAK + c + b"b" + LINE_BREAK + LINE_BREAK + c + c + PARA for c in BYTES]
    return b"".join(units)


def cell_document():
    rows = [c + b"x" + CELL + b"y" + c + c + CELL + c + ROW for c in BYTES]
    return b"".join(rows) + b"a" + CELL + b"b" + LINE_BREAK + b"[2cm]" + ROW + PARA


def heading_document():
    """Headings marked by table-of-contents entries, the entry and the heading
    text holding the byte (a quote would end the entry, so not there)."""
    def heading(c):
        entry = b"Head" + c + b"ing" + c + c if c != b'"' else b"Heading"
        return FIELD_BEGIN + b'tc "' + entry + b'"' + FIELD_END + entry + PARA
    return b"".join(heading(c) for c in BYTES)


def list_document():
    bullets = [b"\x95 " + c + b" item" + c + c + PARA for c in BYTES]
    numbered = [b"%d. " % (n + 1) + c + c + b"x" + PARA for n, c in enumerate(BYTES)]
    lettered = [b"%c. " % (ord("a") + n) + c + b"x" + PARA for n, c in enumerate(BYTES[:26])]
    return (b"".join(bullets) + b"Between" + PARA + b"".join(numbered) + b"Between" + PARA
            + b"".join(lettered))


def equation_document():
    fields = [FIELD_BEGIN + b"eq x" + c + b"y" + c + c + b"z " + c + FIELD_END + PARA for c in BYTES]
    fields += [b"In text " + FIELD_BEGIN + b"eq " + c + FIELD_END + b" here" + PARA for c in BYTES]
    fields += [FIELD_BEGIN + b"eq \\f(" + c + b"," + c + c + b")" + FIELD_END + PARA for c in BYTES]
    return b"".join(fields)


# Texts whose neighbouring characters the T1 fonts join into another glyph
# unless they are parted: typed, and with Word's en dash, em dash and double
# quotes (Windows-1252 0x96, 0x97, 0x93, 0x94) next to them.
LIGATURE_SAMPLES = [b"a---b", b"a--b", b"``q''", b"<<x>>", b",,y", b"!`x", b"?`x", b"'''",
                    b"```", b"<<<", b">>>", b",,,", b"a\x96-b", b"a-\x96b", b"\x96\x96",
                    b"\x97\x96", b"\x96\x97", b"!\x93", b"?\x93", b"`\x93", b"'\x94",
                    b"\x94'"]


def ligature_contexts():
    """Each sample, after a word naming it, in running text, a table cell,
    a heading, a list item, and cut into runs by a field between every two
    characters; with the text each should show."""
    contexts = []
    for n, sample in enumerate(LIGATURE_SAMPLES):
        def tag(kind):
            return b"%s%d " % (kind, n)
        field = FIELD_BEGIN + b"PAGE" + FIELD_END
        split = field.join(bytes([c]) for c in sample)
        contexts += [
            (tag(b"t") + sample + PARA, tag(b"t") + sample),
            (tag(b"c") + sample + ROW, tag(b"c") + sample),
            (FIELD_BEGIN + b'tc "' + tag(b"h") + sample + b'"' + FIELD_END + tag(b"h") + sample
             + PARA, tag(b"h") + sample),
            (b"\x95 " + tag(b"l") + sample + PARA, tag(b"l") + sample),
            (tag(b"r") + split + PARA, tag(b"r") + sample),
        ]
    return contexts


def ligature_document():
    return b"".join(source for source, _ in ligature_contexts())


def ligature_texts():
    """The texts the PDF of ligature_document shows: T1 sets ` and ' as
    curly single quotes."""
    return [shown.decode("cp1252").replace("`", "\u2018").replace("'", "\u2019")
            for _, shown in ligature_contexts()]


GENERATED = {
    "bytes_in_text": text_document,
    "bytes_in_cells": cell_document,
    "bytes_in_headings": heading_document,
    "bytes_in_list_items": list_document,
    "bytes_in_equations": equation_document,
    "ligatures": ligature_document,
}

# The texts that the PDFs of generated documents must show.
SHOWN = {"ligatures": ligature_texts}


def encodings(quillo):
    """The output encodings quillo offers (None: it has no choice)."""
    help_text = subprocess.run([quillo, "-h"], capture_output=True).stderr.decode("latin-1")
    return ["8bit", "utf-8"] if "--encoding" in help_text else [None]


def compile_tex(tex_path):
    """Runs pdflatex on tex_path in its folder; None on success, else the
    first error of the log with its context."""
    folder = os.path.dirname(tex_path)
    try:
        run = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                              os.path.basename(tex_path)], cwd=folder, capture_output=True,
                             timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return "pdflatex did not finish"
    if run.returncode == 0:
        return None
    log = run.stdout.decode("latin-1").splitlines()
    for i, line in enumerate(log):
        if line.startswith("!"):
            return "\n".join(log[i:i + 6])
    return "pdflatex failed:\n" + "\n".join(log[-10:])


def convert(quillo, source, tex_path, raw, encoding):
    args = [quillo, "-f", "latex", "-m"] + (["-r"] if raw else []) + (["-e", encoding] if encoding else [])
    run = subprocess.run(args + [source, tex_path], capture_output=True, timeout=TIMEOUT)
    return run.returncode == 0 and os.path.exists(tex_path)


def missing_texts(pdf_path, texts):
    """The texts that the PDF's text lacks (its words, each run of white
    space read as one space)."""
    run = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf_path, "-"], capture_output=True,
                         timeout=TIMEOUT)
    words = " " + " ".join(run.stdout.decode("utf-8", "replace").split()) + " "
    return [text for text in texts if " " + text + " " not in words]


def check(quillo, name, source, raw, folder, failures):
    for encoding in encodings(quillo):
        label = f"{name} ({encoding or 'default'})"
        tex = os.path.join(folder, f"{name}-{encoding or 'default'}.tex")
        if not convert(quillo, source, tex, raw, encoding):
            # A document that quillo refuses or cannot read has no LaTeX.
            continue
        error = compile_tex(tex)
        if error is None and name in SHOWN and shutil.which("pdftotext") is not None:
            missing = missing_texts(os.path.splitext(tex)[0] + ".pdf", SHOWN[name]())
            if missing:
                error = "the PDF lacks these texts: " + " | ".join(missing)
        if error is not None:
            failures.append(label)
            print(f"FAIL {label}: {tex}\n{error}\n", flush=True)


def check_written(path, folder, failures):
    """Compiles a LaTeX file that quillo wrote before (an expected output)."""
    tex = os.path.join(folder, "written-" + os.path.basename(os.path.dirname(path)) + "-"
                       + os.path.splitext(os.path.basename(path))[0] + ".tex")
    shutil.copyfile(path, tex)
    error = compile_tex(tex)
    if error is not None:
        failures.append(path)
        print(f"FAIL {path}\n{error}\n", flush=True)


def written_latex(folder):
    """The files under folder that quillo wrote as LaTeX."""
    found = []
    for root, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                if f.read(25) == b"% Generated by quillo on ":
                    found.append(path)
    return sorted(found)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--corpus", action="append", default=[],
                        help="a folder of .doc files to compile as well (repeatable; "
                             "a folder that does not exist is skipped)")
    parser.add_argument("--keep", help="write the documents and their LaTeX here and keep them")
    parser.add_argument("--written", action="append", default=[],
                        help="a folder whose LaTeX files written by quillo (such as expected "
                             "outputs) are compiled as they are (repeatable)")
    parser.add_argument("-j", "--jobs", type=int, default=2, help="documents compiled at once")
    options = parser.parse_args()
    if shutil.which("pdflatex") is None:
        print("pdflatex is not installed: skipped")
        return 77
    if shutil.which("pdftotext") is None:
        print("pdftotext is not installed: the text of the PDFs is not checked")
    quillo = os.path.abspath(options.quillo)
    folder = options.keep or tempfile.mkdtemp(prefix="quillo-latex-")
    os.makedirs(folder, exist_ok=True)
    failures, jobs = [], []
    try:
        for name, generate in GENERATED.items():
            source = os.path.join(folder, name + ".doc")
            with open(source, "wb") as f:
                f.write(generate())
            jobs.append((name, source, True))
        for corpus in options.corpus:
            for source in sorted(glob.glob(os.path.join(corpus, "*.doc"))):
                jobs.append((os.path.splitext(os.path.basename(source))[0], source, False))
        written = [path for f in options.written for path in written_latex(f)]
        with concurrent.futures.ThreadPoolExecutor(max(1, options.jobs)) as pool:
            for job in [pool.submit(check, quillo, name, source, raw, folder, failures)
                        for name, source, raw in jobs] + \
                       [pool.submit(check_written, path, folder, failures) for path in written]:
                job.result()
    finally:
        if not options.keep:
            shutil.rmtree(folder, ignore_errors=True)
    print(f"{len(jobs)} documents and {len(written)} written LaTeX files, "
          f"{len(failures)} LaTeX outputs that do not compile or lack their text")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
