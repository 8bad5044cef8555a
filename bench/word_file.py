"""Word 6 documents built from their parts, for hostile inputs that need a
piece table: a compound file of 4096-byte sectors (so that its allocation
table never needs extension sectors) holding one WordDocument stream, whose
header (the FIB) is followed by the text and the piece table.
"""
import struct

SECTOR = 4096
FREE, END_OF_CHAIN, FAT_SECTOR = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
TEXT_AT = 0x200  # where the text starts in the main stream, after the FIB


def compound_file(name, stream):
    """A compound file holding the one stream (padded to 4096 bytes, so that
    it never lives in the mini stream)."""
    stream = stream.ljust(SECTOR, b"\0")
    data_sectors = -(-len(stream) // SECTOR)
    fat_sectors = 1
    while fat_sectors * (SECTOR // 4) < fat_sectors + 1 + data_sectors:
        fat_sectors += 1
    if fat_sectors > 109:
        raise ValueError("stream too large for a table without extension sectors")
    directory = fat_sectors
    first_data = directory + 1
    fat = [FAT_SECTOR] * fat_sectors + [END_OF_CHAIN]
    fat += [first_data + i + 1 for i in range(data_sectors - 1)] + [END_OF_CHAIN]
    fat += [FREE] * (fat_sectors * (SECTOR // 4) - len(fat))

    header = bytearray(512)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 4, 0xFFFE, 12, 6)
    struct.pack_into("<IIIIIIII", header, 0x2C, fat_sectors, directory, 0, 4096, END_OF_CHAIN, 0,
                     END_OF_CHAIN, 0)
    slots = list(range(fat_sectors)) + [FREE] * (109 - fat_sectors)
    struct.pack_into("<109I", header, 0x4C, *slots)

    def entry(entry_name, kind, child, start, size):
        e = bytearray(128)
        encoded = entry_name.encode("utf-16-le") + b"\0\0"
        e[0:len(encoded)] = encoded
        struct.pack_into("<HBB", e, 0x40, len(encoded), kind, 1)
        struct.pack_into("<III", e, 0x44, FREE, FREE, child)
        struct.pack_into("<II", e, 0x74, start, size)
        return bytes(e)

    entries = entry("Root Entry", 5, 1, END_OF_CHAIN, 0) + entry(name, 2, FREE, first_data, len(stream))
    out = bytes(header).ljust(SECTOR, b"\0")
    out += struct.pack(f"<{len(fat)}I", *fat)
    out += entries.ljust(SECTOR, b"\0")
    return out + stream.ljust(data_sectors * SECTOR, b"\0")


PAGE = 512
RUNS_PER_PAGE = 100  # 404 bytes of positions and 100 offsets leave room for one record
CAPS_RECORD = b"\x02\x5B\x01"  # a CHPX of two bytes: sprm 91 (capitals) on


def character_pages(bounds, first_page):
    """The character property pages (FKPs) of the runs between the main-stream
    positions bounds (ascending), every other run in capitals, and their bin
    table; the pages are numbered from first_page on."""
    pages, table_positions, table_pages = [], [bounds[0]], []
    for start in range(0, len(bounds) - 1, RUNS_PER_PAGE):
        page_bounds = bounds[start:start + RUNS_PER_PAGE + 1]
        runs = len(page_bounds) - 1
        page = bytearray(PAGE)
        struct.pack_into(f"<{runs + 1}I", page, 0, *page_bounds)
        record_at = 4 * (runs + 1) + runs
        record_at += record_at % 2
        page[record_at:record_at + len(CAPS_RECORD)] = CAPS_RECORD
        for i in range(runs):
            page[4 * (runs + 1) + i] = record_at // 2 if (start + i) % 2 == 0 else 0
        page[PAGE - 1] = runs
        pages.append(bytes(page))
        table_positions.append(page_bounds[-1])
        table_pages.append(first_page + len(table_pages))
    table = struct.pack(f"<{len(table_positions)}I", *table_positions)
    table += struct.pack(f"<{len(table_pages)}H", *table_pages)
    return b"".join(pages), table


def word6_document(text, pieces, run_bounds=None):
    """A fast-saved Word 6 document whose main stream holds text at TEXT_AT
    and a piece table of the given pieces, in character order: (first
    character, character after the last, byte offset in text) each, every
    piece starting where the one before it ends. The main text is every
    character of the pieces. With run_bounds (ascending offsets in text,
    from 0 to its length) the text has a character run between each two,
    every other one in capitals."""
    clx_at = TEXT_AT + len(text)
    positions = [p[0] for p in pieces] + [pieces[-1][1]]
    plc = struct.pack(f"<{len(positions)}I", *positions)
    plc += b"".join(struct.pack("<HIH", 0, TEXT_AT + offset, 0) for _, _, offset in pieces)
    clx = b"\x02" + struct.pack("<I", len(plc)) + plc
    fib = bytearray(TEXT_AT)
    struct.pack_into("<HH", fib, 0, 0xA5DC, 104)
    struct.pack_into("<H", fib, 0x0A, 0x0004)  # complex: the text is pieced
    struct.pack_into("<II", fib, 0x18, TEXT_AT, clx_at)
    struct.pack_into("<I", fib, 0x34, positions[-1])  # the main text: every character
    struct.pack_into("<II", fib, 0x160, clx_at, len(clx))
    stream = bytes(fib) + text + clx
    if run_bounds:
        stream += b"\0" * (-len(stream) % PAGE)
        pages, table = character_pages([TEXT_AT + b for b in run_bounds], len(stream) // PAGE)
        struct.pack_into("<II", fib, 0xB8, len(stream) + len(pages), len(table))
        stream = bytes(fib) + stream[len(fib):] + pages + table
    return compound_file("WordDocument", stream)


def shuffled_pieces(text, pieces, runs):
    """A Word 6 document of the text cut into pieces that list its stretches
    back to front, and of runs character runs in the order of the stream."""
    step = len(text) // pieces
    text = text[:pieces * step]
    listed = [(k * step, (k + 1) * step, (pieces - 1 - k) * step) for k in range(pieces)]
    bounds = [len(text) * i // runs for i in range(runs + 1)]
    return word6_document(text, listed, bounds)


def repeated_pieces(text, count):
    """A Word 6 document of count pieces, each of them the whole text again."""
    n = len(text)
    return word6_document(text, [(k * n, (k + 1) * n, 0) for k in range(count)])
