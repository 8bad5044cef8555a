"""Word documents built from their parts, for hostile inputs that need a
piece table or other structures: a compound file of 4096-byte sectors (so
that its allocation table never needs extension sectors and no stream lives
in the mini stream) holding the WordDocument stream, whose header (the FIB)
is followed by the text and the structures asked for, and for Word 97 the
table stream and a Data stream.
"""
import struct

SECTOR = 4096
FREE, END_OF_CHAIN, FAT_SECTOR = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
TEXT_AT = 0x200  # where the text starts in a Word 6 main stream, after the FIB
TEXT_AT_97 = 0x400  # the same in Word 97, whose FIB is longer
PAGE = 512  # a formatted disk page
# Where the FIBs keep the places of the structures these documents hold.
WORD6_SECTIONS, WORD6_HEADERS, WORD6_CHARACTERS, WORD6_PARAGRAPHS = 0x088, 0x0B0, 0x0B8, 0x0C0
WORD97_HEADERS, WORD97_PARAGRAPHS = 0x0F2, 0x102


def compound_file(streams):
    """A compound file holding the streams, (name, bytes) pairs, in order
    (each padded to 4096 bytes)."""
    streams = [(name, data.ljust(SECTOR, b"\0")) for name, data in streams]
    data_sectors = sum(-(-len(data) // SECTOR) for _, data in streams)
    fat_sectors = 1
    while fat_sectors * (SECTOR // 4) < fat_sectors + 1 + data_sectors:
        fat_sectors += 1
    if fat_sectors > 109:
        raise ValueError("streams too large for a table without extension sectors")
    directory = fat_sectors
    fat = [FAT_SECTOR] * fat_sectors + [END_OF_CHAIN]
    starts = []
    for _, data in streams:
        first, count = len(fat), -(-len(data) // SECTOR)
        starts.append(first)
        fat += [first + i + 1 for i in range(count - 1)] + [END_OF_CHAIN]
    fat += [FREE] * (fat_sectors * (SECTOR // 4) - len(fat))

    header = bytearray(512)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 4, 0xFFFE, 12, 6)
    struct.pack_into("<IIIIIIII", header, 0x2C, fat_sectors, directory, 0, 4096, END_OF_CHAIN, 0,
                     END_OF_CHAIN, 0)
    slots = list(range(fat_sectors)) + [FREE] * (109 - fat_sectors)
    struct.pack_into("<109I", header, 0x4C, *slots)

    def entry(entry_name, kind, right, child, start, size):
        e = bytearray(128)
        encoded = entry_name.encode("utf-16-le") + b"\0\0"
        e[0:len(encoded)] = encoded
        struct.pack_into("<HBB", e, 0x40, len(encoded), kind, 1)
        struct.pack_into("<III", e, 0x44, FREE, right, child)
        struct.pack_into("<II", e, 0x74, start, size)
        return bytes(e)

    entries = entry("Root Entry", 5, FREE, 1, END_OF_CHAIN, 0)
    for k, ((name, data), start) in enumerate(zip(streams, starts)):
        right = k + 2 if k + 1 < len(streams) else FREE
        entries += entry(name, 2, right, FREE, start, len(data))
    if len(entries) > SECTOR:
        raise ValueError("too many streams for one directory sector")
    out = bytes(header).ljust(SECTOR, b"\0")
    out += struct.pack(f"<{len(fat)}I", *fat)
    out += entries.ljust(SECTOR, b"\0")
    return out + b"".join(data.ljust(-(-len(data) // SECTOR) * SECTOR, b"\0") for _, data in streams)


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


def place_structures(fib, stream, structures):
    """Appends the structures, (FIB offset, bytes, length) triples, to
    stream and points the place (fc, lcb) at each offset of fib at them,
    with length as its lcb (None: their own length). fib may be the head
    of stream itself."""
    for at, data, length in structures:
        struct.pack_into("<II", fib, at, len(stream), len(data) if length is None else length)
        stream += data


def word6_document(text, pieces, structures=(), ccp=None, run_bounds=None):
    """A fast-saved Word 6 document whose main stream holds text at TEXT_AT
    and a piece table of the given pieces, in character order: (first
    character, character after the last, byte offset in text) each, every
    piece starting where the one before it ends. ccp are the FIB's eight
    character counts (None: the main text is every character of the
    pieces). With run_bounds (ascending offsets in text, from 0 to its
    length) the text has a character run between each two, every other one
    in capitals. The structures follow the piece table and those pages (see
    place_structures)."""
    clx_at = TEXT_AT + len(text)
    positions = [p[0] for p in pieces] + [pieces[-1][1]]
    plc = struct.pack(f"<{len(positions)}I", *positions)
    plc += b"".join(struct.pack("<HIH", 0, TEXT_AT + offset, 0) for _, _, offset in pieces)
    clx = b"\x02" + struct.pack("<I", len(plc)) + plc
    fib = bytearray(TEXT_AT)
    struct.pack_into("<HH", fib, 0, 0xA5DC, 104)
    struct.pack_into("<H", fib, 0x0A, 0x0004)  # complex: the text is pieced
    struct.pack_into("<II", fib, 0x18, TEXT_AT, clx_at)
    struct.pack_into("<8I", fib, 0x34, *(ccp or [positions[-1]] + [0] * 7))
    struct.pack_into("<II", fib, 0x160, clx_at, len(clx))
    main = fib + text + clx
    if run_bounds:
        main += bytes(-len(main) % PAGE)
        pages, table = character_pages([TEXT_AT + b for b in run_bounds], len(main) // PAGE)
        main += pages
        structures = [(WORD6_CHARACTERS, table, None), *structures]
    place_structures(main, main, structures)
    return compound_file([("WordDocument", bytes(main))])


def word97_document(text, ccp=None, pages=b"", structures=(), data=None):
    """A Word 97 document, not fast-saved, whose one-byte text lies at
    TEXT_AT_97 of the main stream, followed by pages (formatted disk pages,
    from the page boundary pages_at(text) on). ccp are the FIB's eight
    character counts (None: the text is all main text). The structures lie
    in the table stream (see place_structures); data, when given, is the
    Data stream."""
    fib = bytearray(TEXT_AT_97)
    struct.pack_into("<HH", fib, 0, 0xA5EC, 193)
    struct.pack_into("<II", fib, 0x18, TEXT_AT_97, TEXT_AT_97 + len(text))
    struct.pack_into("<8I", fib, 0x4C, *(ccp or [len(text)] + [0] * 7))
    table = bytearray()
    place_structures(fib, table, structures)
    main = bytes(fib) + text
    if pages:
        main = main.ljust(pages_at(text), b"\0") + pages
    streams = [("WordDocument", main), ("0Table", bytes(table))]
    if data is not None:
        streams.append(("Data", data))
    return compound_file(streams)


def pages_at(text):
    """Where the pages after a Word 97 document's text begin."""
    return -(-(TEXT_AT_97 + len(text)) // PAGE) * PAGE


def shuffled_pieces(text, pieces, runs):
    """A Word 6 document of the text cut into pieces that list its stretches
    back to front, and of runs character runs in the order of the stream."""
    step = len(text) // pieces
    text = text[:pieces * step]
    listed = [(k * step, (k + 1) * step, (pieces - 1 - k) * step) for k in range(pieces)]
    bounds = [len(text) * i // runs for i in range(runs + 1)]
    return word6_document(text, listed, run_bounds=bounds)


def repeated_pieces(text, count):
    """A Word 6 document of count pieces, each of them the whole text again."""
    n = len(text)
    return word6_document(text, [(k * n, (k + 1) * n, 0) for k in range(count)])


def bin_table(fc_start, fc_end, page_numbers, word97):
    """A bin table whose entries each cover [fc_start, fc_end) and name the
    pages in turn."""
    n = len(page_numbers)
    fcs = [fc_start] + [fc_end] * n
    return struct.pack(f"<{n + 1}I{n}{'I' if word97 else 'H'}", *fcs, *page_numbers)


def word6_page(fcs, record):
    """A Word 6 formatted disk page of runs between the positions fcs, each
    with record (with its leading size byte) as its character properties;
    an empty record gives none (and then the page may hold paragraph runs
    as well)."""
    runs = len(fcs) - 1
    page = bytearray(PAGE)
    struct.pack_into(f"<{runs + 1}I", page, 0, *fcs)
    if record:
        at = (PAGE - 1 - len(record)) // 2 * 2
        page[at:at + len(record)] = record
        for k in range(runs):
            page[4 * (runs + 1) + k] = at // 2
    page[PAGE - 1] = runs
    return bytes(page)


def header_bounds_beyond(text, word97):
    """A document whose text ends with a header and footer, and whose list
    of header story boundaries claims 4 GB where 32 bytes lie."""
    header = b"A header\rA footer\r\r"
    bounds = struct.pack("<8I", 0, 9, 9, 18, 18, 18, 19, 19)
    counts = [len(text), 0, len(header)] + [0] * 5
    if word97:
        return word97_document(text + header, counts,
                               structures=[(WORD97_HEADERS, bounds, 0xFFFFFFF0)])
    return word6_document(text + header, [(0, len(text + header), 0)],
                          [(WORD6_HEADERS, bounds, 0xFFFFFFF0)], counts)


def many_sections(text, count):
    """A Word 6 document of one paragraph of text in count sections that
    all have the same properties: the largest SEPX, one sprm of 64 KB."""
    padded = text.ljust(-(-(TEXT_AT + len(text)) // PAGE) * PAGE - TEXT_AT, b"\0")
    page = word6_page([TEXT_AT, TEXT_AT + len(text)], b"")
    bins = bin_table(TEXT_AT, TEXT_AT + len(text), [(TEXT_AT + len(padded)) // PAGE], False)
    sepx_at = TEXT_AT + len(padded) + PAGE
    sepx = struct.pack("<HBH", 0xFFFF, 190, 0xFFFD).ljust(2 + 0xFFFF, b"\0")
    cps = struct.pack(f"<{count + 1}I", *[len(text) * k // count for k in range(count)], len(text))
    seds = struct.pack("<HIHI", 0, sepx_at, 0, 0xFFFFFFFF) * count
    return word6_document(padded + page + sepx, [(0, len(text), 0)],
                          [(WORD6_PARAGRAPHS, bins, None), (WORD6_SECTIONS, cps + seds, None)])


def one_page_many_times(text, count):
    """A Word 6 document whose bin table of paragraph properties names one
    page without runs count times."""
    padded = text.ljust(-(-(TEXT_AT + len(text)) // PAGE) * PAGE - TEXT_AT, b"\0")
    pn = (TEXT_AT + len(padded)) // PAGE
    bins = bin_table(TEXT_AT, TEXT_AT + len(text), [pn] * count, False)
    return word6_document(padded + bytes(PAGE), [(0, len(text), 0)],
                          [(WORD6_PARAGRAPHS, bins, None)])


def huge_paragraph_properties(text, page_count):
    """A Word 97 document of page_count pages of paragraph runs, 29 to a
    page, whose properties all stand for the same 64 KB of sprms in the
    Data stream (sprmPHugePapx)."""
    runs = 29
    page = bytearray(PAGE)
    # The record: a size byte of 0, then the size in words of the style
    # (istd 0) and the sprm with its place in the Data stream.
    record = b"\x00\x04\x00\x00\x46\x66" + struct.pack("<I", 0)
    record_at = 500
    page[record_at:record_at + len(record)] = record
    pages = b""
    for p in range(page_count):
        struct.pack_into(f"<{runs + 1}I", page, 0, *[TEXT_AT_97 + runs * p + k for k in range(runs + 1)])
        for k in range(runs):
            page[4 * (runs + 1) + 13 * k] = record_at // 2
        page[PAGE - 1] = runs
        pages += bytes(page)
    first = pages_at(text) // PAGE
    end = TEXT_AT_97 + runs * page_count
    bins = bin_table(TEXT_AT_97, end, list(range(first, first + page_count)), True)
    data = struct.pack("<H", 0xFFFF) + b"\x00" * 0xFFFF
    return word97_document(text, pages=pages, structures=[(WORD97_PARAGRAPHS, bins, None)],
                           data=data)


def symbols_over_pieces(text):
    """A Word 6 document whose character run, an inserted symbol, stretches
    over a second piece of two billion characters that repeats the text
    (outside the main text, as the FIB counts it)."""
    padded = text.ljust(-(-(TEXT_AT + len(text)) // PAGE) * PAGE - TEXT_AT, b"\0")
    page = word6_page([TEXT_AT, 0xFFFFFFF0], b"\x05\x4a\x03\x00\x00\x41")
    bins = bin_table(TEXT_AT, 0xFFFFFFF0, [(TEXT_AT + len(padded)) // PAGE], False)
    pieces = [(0, len(text), 0), (len(text), 0x7FFFFFFF, 0)]
    return word6_document(padded + page, pieces, [(WORD6_CHARACTERS, bins, None)],
                          [len(text)] + [0] * 7)


def hidden_over_pieces(text, piece_count, page_count):
    """A Word 6 document whose main text is followed by piece_count - 1
    pieces that repeat it, and whose character runs, 100 to a page, hide
    the characters of its second half one by one: each run meets every
    piece."""
    padded = text.ljust(-(-(TEXT_AT + len(text)) // PAGE) * PAGE - TEXT_AT, b"\0")
    first = (TEXT_AT + len(padded)) // PAGE
    runs = 100
    n = len(text)
    hidden_at = TEXT_AT + n // 2
    pages = b"".join(word6_page([hidden_at + runs * p + k for k in range(runs + 1)], b"\x02\x5c\x01")
                     for p in range(page_count))
    bins = bin_table(hidden_at, hidden_at + runs * page_count, list(range(first, first + page_count)), False)
    pieces = [(k * n, (k + 1) * n, 0) for k in range(piece_count)]
    return word6_document(padded + pages, pieces, [(WORD6_CHARACTERS, bins, None)], [n] + [0] * 7)
