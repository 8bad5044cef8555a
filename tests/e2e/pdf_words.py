#!/usr/bin/env python3
"""The share of a text's words that a PDF file shows.

Both texts are read in NFKC form (a ligature is its letters), each word
stripped of the punctuation around it (the PDF has typographic quotes and
dashes where the text may have plain ones). A word of the text counts as
shown when the PDF's text has it as a word, or has it anywhere once its
line breaks and the hyphens that break words at them are taken out (a
word broken over two lines, a run of Chinese characters that wraps).

Usage: pdf_words.py TEXT PDF     prints the share in percent and the
                                 first words not shown
"""
import re
import subprocess
import sys
import unicodedata


def words(text):
    """The words of text, without the punctuation and symbols around them."""
    found = []
    for word in unicodedata.normalize("NFKC", text).split():
        start, end = 0, len(word)
        while start < end and unicodedata.category(word[start])[0] in "PS":
            start += 1
        while end > start and unicodedata.category(word[end - 1])[0] in "PS":
            end -= 1
        if start < end:
            found.append(word[start:end])
    return found


def pdf_text(path):
    return subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], capture_output=True,
                          check=True).stdout.decode("utf-8")


def shown_share(text, pdf):
    """The share (0 to 1) of the words of text that the text of a PDF shows,
    and the words it does not show."""
    expected = words(text)
    shown = set(words(pdf))
    joined = re.sub(r"\s+", "", re.sub(r"-\s*\n", "", unicodedata.normalize("NFKC", pdf)))
    missing = [w for w in expected if w not in shown and w not in joined]
    return (1 - len(missing) / len(expected) if expected else 1.0), missing


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    share, missing = shown_share(text, pdf_text(sys.argv[2]))
    print(f"{share * 100:.1f}% of the words shown; not shown: {' '.join(missing[:20])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
