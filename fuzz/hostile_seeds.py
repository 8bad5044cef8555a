#!/usr/bin/env python3
"""Writes the hostile shapes that the fuzzer starts from besides the
project's documents: wide and open tables (raw bytes), Word 6 files whose
pieces overlap or repeat the same text, and Word files whose structures
claim more than the file holds or name the same bytes over and over.

Usage: hostile_seeds.py FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
from word_file import (header_bounds_beyond, hidden_over_pieces,  # noqa: E402
                       huge_paragraph_properties, many_sections, one_page_many_times,
                       repeated_pieces, symbols_over_pieces, word6_document)

CELL, ROW, PARA = b"\x07", b"\x07\x07", b"\r"


def overlapping_pieces():
    """Pieces of 100 characters, each starting 50 bytes after the one before."""
    text = b"".join(b"line %02d" % i + PARA for i in range(50))
    return word6_document(text, [(100 * k, 100 * k + 100, 50 * k) for k in range(7)])


SHAPES = {
    "wide_table.doc": (b"c" + CELL) * 100 + ROW + (b"c" + ROW) * 100 + PARA,
    "open_cells.doc": (b"c" + CELL) * 500,
    "repeated_pieces.doc": repeated_pieces(b"some words " * 40 + PARA, 200),
    "repeated_cell_pieces.doc": repeated_pieces((b"c" + CELL) * 200, 20),
    "overlapping_pieces.doc": overlapping_pieces(),
    "header_bounds_6.doc": header_bounds_beyond(b"some words" + PARA, False),
    "header_bounds_97.doc": header_bounds_beyond(b"some words" + PARA, True),
    "sections.doc": many_sections(b"some words" + PARA, 300),
    "one_page_repeated.doc": one_page_many_times(b"some words" + PARA, 300),
    "huge_papx.doc": huge_paragraph_properties(b"some words" + PARA, 2),
    "symbol_pieces.doc": symbols_over_pieces(b"some words" + PARA),
    "hidden_pieces.doc": hidden_over_pieces(b"some words" + PARA, 50, 2),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in SHAPES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
