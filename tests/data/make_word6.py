#!/usr/bin/env python3
"""Writes a small Word 6/95 document whose paragraphs are in fonts of
different character sets, to test that each run of text is read in its
font's code page, and that text in capitals is capitalised by its
characters, not by its bytes: the last paragraph is in capitals and holds a
Greek final sigma and Japanese characters whose second bytes are ASCII
small letters. LibreOffice cannot save Word 6/95 files, so the document is
built here: one WordDocument stream with its FIB, the text, the font table,
the head of the style sheet and one page of character runs, in a compound
file made by the benchmarks' Word file writer.

Usage: make_word6.py OUT.doc
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from word_file import compound_file  # noqa: E402

# (text, font index, in capitals) per run; the text is stored in the font's
# code page.
FONTS = [("Times New Roman", 0, "cp1252"), ("Times New Roman Cyr", 204, "cp1251"),
         ("Arial Greek", 161, "cp1253"), ("MS Mincho", 128, "cp932")]
RUNS = [
    ("Мир и дружба: привет!\r", 1, False),
    ("Café au lait, “bon” — 5 €.\r", 0, False),
    ("Ελλάδα ", 2, False),
    ("and ", 0, False),
    ("Россия\r", 1, False),
    ("œuvre à ", 0, True),
    ("οδος Αθηνας, ", 2, True),
    ("Tokyo 都市の電話, ", 3, True),
    ("щи", 1, True),
    ("\r", 0, False),
]
TEXT_AT = 0x300
LANGUAGE = 0x0409
SPRM_FONT = 93
SPRM_CAPS = 91


def put(buf, at, fmt, *values):
    struct.pack_into(fmt, buf, at, *values)


def place(stream, field, block):
    """Appends block to stream and points the FIB's (fc, lcb) pair at field to it."""
    put(stream, field, "<II", len(stream), len(block))
    stream += block


def font_table():
    table = bytearray(2)
    for name, charset, code_page in FONTS:
        record = bytes([0, 0x00, 0x90, 0x01, charset, 0]) + name.encode(code_page) + b"\0"
        table += bytes([len(record) - 1]) + record[1:]
    put(table, 0, "<H", len(table))
    return table


def run_page(runs):
    """One formatted disk page: the runs' positions, an offset byte each, and
    their property records from the page's end."""
    page = bytearray(512)
    fc = TEXT_AT
    put(page, 0, "<I", fc)
    end = 511
    for i, (data, font, caps) in enumerate(runs):
        fc += len(data)
        put(page, 4 * (i + 1), "<I", fc)
        grpprl = struct.pack("<BH", SPRM_FONT, font) + (bytes([SPRM_CAPS, 1]) if caps else b"")
        end = (end - len(grpprl) - 1) & ~1
        page[end] = len(grpprl)
        page[end + 1:end + 1 + len(grpprl)] = grpprl
        page[4 * (len(runs) + 1) + i] = end // 2
    page[511] = len(runs)
    return page


def word_stream():
    runs = [(text.encode(FONTS[font][2]), font, caps) for text, font, caps in RUNS]
    text = b"".join(data for data, _, _ in runs)
    stream = bytearray(TEXT_AT)
    put(stream, 0x00, "<HH", 0xA5DC, 104)          # Word 6/95
    put(stream, 0x06, "<H", LANGUAGE)
    put(stream, 0x18, "<II", TEXT_AT, TEXT_AT + len(text))
    put(stream, 0x34, "<I", len(text))              # all of it main text
    stream += text
    place(stream, 0x0D0, font_table())
    place(stream, 0x060, struct.pack("<H12xH", 14, 0))  # default font 0
    stream += bytes(-len(stream) % 512)
    page_number = len(stream) // 512
    stream += run_page(runs)
    place(stream, 0x0B8, struct.pack("<IIH", TEXT_AT, TEXT_AT + len(text), page_number))
    return bytes(stream)


def main(target):
    with open(target, "wb") as out:
        out.write(compound_file([("WordDocument", word_stream())]))


if __name__ == "__main__":
    main(sys.argv[1])
