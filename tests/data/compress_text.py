#!/usr/bin/env python3
"""Rewrites a Word 97 document whose text is one UTF-16 piece so that the
piece is stored compressed (one Windows-1252 byte a character), the way Word
itself stores text that needs no more. Used to make cfb_compressed.doc from a
document saved by LibreOffice, which always writes UTF-16 text.

Usage: compress_text.py IN.doc OUT.doc
"""
import struct
import sys


def main(source, target):
    data = bytearray(open(source, "rb").read())
    shift, mini_shift = struct.unpack_from("<HH", data, 0x1E)
    ss, mss = 1 << shift, 1 << mini_shift
    fat = []
    for i in range(struct.unpack_from("<I", data, 0x2C)[0]):
        sector = struct.unpack_from("<I", data, 0x4C + 4 * i)[0]
        fat += struct.unpack_from(f"<{ss // 4}I", data, (sector + 1) * ss)

    def chain(table, start):
        while start < 0xFFFFFFF0:
            yield start
            start = table[start]

    def sector_offsets(start):
        return [(s + 1) * ss + k for s in chain(fat, start) for k in range(ss)]

    directory = bytes(data[o] for o in sector_offsets(struct.unpack_from("<I", data, 0x30)[0]))
    entries = {}
    for at in range(0, len(directory), 128):
        e = directory[at:at + 128]
        length = struct.unpack_from("<H", e, 0x40)[0]
        entries[e[:max(length - 2, 0)].decode("utf-16le")] = struct.unpack_from("<II", e, 0x74)
    root = sector_offsets(entries["Root Entry"][0])
    mini_fat_raw = bytes(data[o] for o in sector_offsets(struct.unpack_from("<I", data, 0x3C)[0]))
    mini_fat = struct.unpack(f"<{len(mini_fat_raw) // 4}I", mini_fat_raw)

    def stream_offsets(name):
        start, size = entries[name]
        if size >= 4096:
            return sector_offsets(start)[:size]
        return [root[m * mss + k] for m in chain(mini_fat, start) for k in range(mss)][:size]

    doc = stream_offsets("WordDocument")
    word = lambda at, n: bytes(data[o] for o in doc[at:at + n])
    flags = struct.unpack_from("<H", word(0x0A, 2))[0]
    table = stream_offsets("1Table" if flags & 0x0200 else "0Table")
    fc_clx, lcb_clx = struct.unpack("<II", word(0x1A2, 8))
    clx = bytes(data[o] for o in table[fc_clx:fc_clx + lcb_clx])
    assert clx[0] == 2 and struct.unpack_from("<I", clx, 1)[0] == 16, "expected one piece"
    cp_end = struct.unpack_from("<I", clx, 9)[0]
    fc = struct.unpack_from("<I", clx, 15)[0]
    assert not fc & 0x40000000, "already compressed"
    text = word(fc, 2 * cp_end).decode("utf-16le").encode("cp1252")
    for i, byte in enumerate(text):
        data[doc[fc + i]] = byte
    descriptor = struct.pack("<I", (2 * fc) | 0x40000000)
    for i, byte in enumerate(descriptor):
        data[table[fc_clx + 15 + i]] = byte
    # fcMac: where the text now ends.
    for i, byte in enumerate(struct.pack("<I", fc + len(text))):
        data[doc[0x1C + i]] = byte
    open(target, "wb").write(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
