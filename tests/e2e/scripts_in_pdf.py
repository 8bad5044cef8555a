#!/usr/bin/env python3
"""Every script in a PDF: converts documents in Cyrillic, Greek and Chinese
to LaTeX, compiles each with a TeX engine and checks that the PDF shows at
least 95% of the words of quillo's text of the same document in the same
encoding (pdf_words.py says how words are compared), and that the engine
ends with status 0.

The Cyrillic documents go through pdflatex and lualatex, the Chinese one
through lualatex and xelatex, the Greek one through pdflatex, in UTF-8 and
in the 8-bit encodings that LaTeX reads for those scripts. A case whose
engine, or whose document (the shared corpus), is missing is skipped; exits
77 (skipped) when no case could run.

Usage: scripts_in_pdf.py --quillo PATH [--corpus DIR] [--keep DIR] [-j N]
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

import pdf_words

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
TIMEOUT = 900
LEAST_SHARE = 0.95
ENVIRONMENT = dict(os.environ, LC_ALL="C")

# (document, where it is, engine, output encoding)
CASES = [
    ("Bug50955.doc", "corpus", "pdflatex", "utf-8"),
    ("Bug50955.doc", "corpus", "lualatex", "utf-8"),
    ("Bug49933.doc", "corpus", "pdflatex", "utf-8"),
    ("Bug49933.doc", "corpus", "lualatex", "utf-8"),
    ("Bug49933.doc", "corpus", "pdflatex", "koi8-r"),
    ("TestChineseProperties.doc", "corpus", "lualatex", "utf-8"),
    ("TestChineseProperties.doc", "corpus", "xelatex", "utf-8"),
    ("greek_text.doc", "fixtures", "pdflatex", "utf-8"),
    ("greek_text.doc", "fixtures", "pdflatex", "iso-8859-7"),
]


def quillo_output(quillo, args):
    run = subprocess.run([quillo] + args, capture_output=True, env=ENVIRONMENT, timeout=TIMEOUT)
    if run.returncode != 0:
        raise RuntimeError(f"quillo {' '.join(args)} ended with {run.returncode}: "
                           f"{run.stderr.decode(errors='replace')}")
    return run.stdout


def run_case(quillo, source, engine, encoding, folder):
    """None when the case passes, else what went wrong."""
    name = f"{os.path.splitext(os.path.basename(source))[0]}-{engine}-{encoding}"
    work = os.path.join(folder, name)
    os.makedirs(work, exist_ok=True)
    # The text in the same encoding: what that encoding lacks is "?" in both.
    text = quillo_output(quillo, ["-e", encoding, source, "-"]).decode(encoding)
    with open(os.path.join(work, name + ".tex"), "wb") as f:
        f.write(quillo_output(quillo, ["-e", encoding, "-f", "latex", source, "-"]))
    try:
        run = subprocess.run([engine, "-interaction=nonstopmode", "-halt-on-error", name + ".tex"],
                             cwd=work, capture_output=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return f"{name}: {engine} did not finish"
    if run.returncode != 0:
        log = run.stdout.decode("utf-8", errors="replace").splitlines()
        errors = [i for i, line in enumerate(log) if line.startswith("!")]
        return f"{name}: {engine} failed\n" + "\n".join(log[errors[0]:errors[0] + 6] if errors else log[-10:])
    share, missing = pdf_words.shown_share(text, pdf_words.pdf_text(os.path.join(work, name + ".pdf")))
    print(f"{name}: {share * 100:.1f}% of the words shown", flush=True)
    if share < LEAST_SHARE:
        return f"{name}: only {share * 100:.1f}% of the words shown; not shown: {' '.join(missing[:30])}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--corpus", default=os.path.join(HERE, "..", "..", "..", "shared", "corpus"))
    parser.add_argument("--keep", help="write the LaTeX and PDF files here and keep them")
    parser.add_argument("-j", "--jobs", type=int, default=2, help="documents compiled at once")
    options = parser.parse_args()
    if shutil.which("pdftotext") is None:
        print("pdftotext is not installed: skipped")
        return 77
    quillo = os.path.abspath(options.quillo)
    places = {"corpus": options.corpus, "fixtures": FIXTURES}
    runnable = []
    for document, place, engine, encoding in CASES:
        source = os.path.join(places[place], document)
        if shutil.which(engine) is None or not os.path.exists(source):
            print(f"skipped: {document} under {engine} ({engine} or the document is missing)")
            continue
        runnable.append((source, engine, encoding))
    if not runnable:
        return 77
    folder = options.keep or tempfile.mkdtemp(prefix="quillo-scripts-")
    os.makedirs(folder, exist_ok=True)
    try:
        with concurrent.futures.ThreadPoolExecutor(max(1, options.jobs)) as pool:
            results = list(pool.map(lambda case: run_case(quillo, *case, folder), runnable))
    finally:
        if not options.keep:
            shutil.rmtree(folder, ignore_errors=True)
    failures = [r for r in results if r is not None]
    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(runnable) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
