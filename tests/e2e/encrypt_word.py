#!/usr/bin/env python3
"""Encrypts a Word 97 document with a password, the way Word does, for the
decryption tests: written from the file-format documentation on its own
(MD5 and SHA-1 from Python's hashlib, RC4 here), so that it checks quillo's
reading rather than repeating it.

Schemes:
  rc4            RC4 with MD5 keys (EncryptionHeader version 1.1)
  cryptoapi      CryptoAPI RC4 with SHA-1 keys, 128-bit (version 4.2)
  cryptoapi40    the same with 40-bit keys (padded to 16 bytes)
  xor            XOR obfuscation

The RC4 schemes put their EncryptionHeader at the start of the table
stream, so every FIB offset into the table stream moves by its size. Every
stream is enciphered from its byte 0 in blocks of 512 bytes (the FIB's
first 68 bytes and the header stay in clear); XOR obfuscates the main
stream after those 68 bytes and the table and Data streams whole. The salt
and verifier are fixed, so the same input gives the same file.

The document must be a compound file whose root holds only streams (as
Word and LibreOffice write them); the file written holds the same streams.
Pure Python: a document of tens of megabytes takes a minute.

Usage: encrypt_word.py SCHEME PASSWORD IN.doc OUT.doc
"""
import hashlib
import struct
import sys

FREE, END, FAT_MARK = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
SALT = bytes(range(0x10, 0x20))
VERIFIER = bytes(range(0xA0, 0xB0))
CLEAR_PREFIX = 68
F_ENCRYPTED, F_WHICH_TABLE, F_OBFUSCATED = 0x0100, 0x0200, 0x8000


# -- The compound file ---------------------------------------------------------

def read_compound(data):
    """The root's streams of a compound file, as a list of (name, bytes)."""
    shift, mini_shift = struct.unpack_from("<HH", data, 0x1E)
    ss, mss = 1 << shift, 1 << mini_shift
    fat_count, first_dir = struct.unpack_from("<II", data, 0x2C)
    mini_cutoff, first_mini_fat = struct.unpack_from("<II", data, 0x38)
    difat = list(struct.unpack_from("<109I", data, 0x4C))
    next_difat = struct.unpack_from("<I", data, 0x44)[0]
    while len(difat) < fat_count:
        words = struct.unpack_from(f"<{ss // 4}I", data, (next_difat + 1) * ss)
        difat += words[:-1]
        next_difat = words[-1]
    fat = []
    for sector in difat[:fat_count]:
        fat += struct.unpack_from(f"<{ss // 4}I", data, (sector + 1) * ss)

    def chain(table, start):
        while start < 0xFFFFFFFA:
            yield start
            start = table[start]

    def big(start):
        return b"".join(data[(s + 1) * ss:(s + 2) * ss] for s in chain(fat, start))

    directory = big(first_dir)
    entries = []
    for at in range(0, len(directory), 128):
        e = directory[at:at + 128]
        length = struct.unpack_from("<H", e, 0x40)[0]
        name = e[:max(length - 2, 0)].decode("utf-16le")
        entries.append((name, e[0x42], struct.unpack_from("<I", e, 0x74)[0],
                        struct.unpack_from("<I", e, 0x78)[0]))
    root = big(entries[0][2])
    mini_raw = big(first_mini_fat) if first_mini_fat < 0xFFFFFFFA else b""
    mini_fat = struct.unpack(f"<{len(mini_raw) // 4}I", mini_raw)
    streams = []
    for name, kind, start, size in entries[1:]:
        if kind == 1:
            raise SystemExit(f"encrypt_word: storages are not copied ({name})")
        if kind != 2:
            continue
        if size >= mini_cutoff:
            body = big(start)
        else:
            body = b"".join(root[m * mss:(m + 1) * mss] for m in chain(mini_fat, start))
        streams.append((name, body[:size]))
    return streams


def sectors(n, size):
    return (n + size - 1) // size


def write_compound(streams):
    """A compound file holding streams in its root: 512-byte sectors, or
    4096-byte ones (version 4) when the allocation table would not fit the
    header's 109 places otherwise."""
    for shift in (9, 12):
        written = write_compound_in(streams, shift)
        if written is not None:
            return written
    raise SystemExit("encrypt_word: the document is too large")


def write_compound_in(streams, shift):
    """streams in a compound file of sectors of 1 << shift bytes; None when
    its allocation table needs more than 109 sectors."""
    ss = 1 << shift
    mini, mini_fat, big, placed = bytearray(), [], [], []
    for name, body in streams:
        if len(body) < 4096:
            start = len(mini) // 64 if body else END
            count = sectors(len(body), 64)
            mini_fat += [len(mini_fat) + i + 1 for i in range(count - 1)] + [END] * (count > 0)
            mini += body + bytes(-len(body) % 64)
            placed.append((name, start, len(body), None))
        else:
            big.append(body)
            placed.append((name, None, len(body), len(big) - 1))
    dir_count = sectors(128 * (len(streams) + 1), ss)
    mini_fat_count = sectors(4 * len(mini_fat), ss)
    mini_count = sectors(len(mini), ss)
    data_count = dir_count + mini_fat_count + mini_count + sum(sectors(len(b), ss) for b in big)
    fat_count = 1
    while sectors(4 * (fat_count + data_count), ss) > fat_count:
        fat_count += 1
    if fat_count > 109:
        return None
    fat, body = [FAT_MARK] * fat_count, bytearray()

    def put(blob):
        start, count = len(fat), sectors(len(blob), ss)
        fat.extend(range(start + 1, start + count))
        fat.append(END)
        body.extend(blob + bytes(-len(blob) % ss))
        return start

    directory = bytearray(ss * dir_count)
    dir_start = put(bytes(directory))
    mini_fat_start = put(struct.pack(f"<{len(mini_fat)}I", *mini_fat)) if mini_fat else END
    mini_start = put(bytes(mini)) if mini else END
    big_starts = [put(b) for b in big]
    # The root's children, ordered as compound files compare names (length
    # first, then letters in upper case), form a chain of right siblings.
    order = sorted(range(len(placed)), key=lambda k: (len(placed[k][0]), placed[k][0].upper()))

    def entry(k, name, kind, start, size, child=FREE, right=FREE):
        raw = name.encode("utf-16le")
        directory[128 * k:128 * k + len(raw)] = raw
        struct.pack_into("<HBB", directory, 128 * k + 0x40, len(raw) + 2, kind, 1)
        struct.pack_into("<III", directory, 128 * k + 0x44, FREE, right, child)
        struct.pack_into("<II", directory, 128 * k + 0x74, start, size)

    entry(0, "Root Entry", 5, mini_start, len(mini), child=order[0] + 1 if order else FREE)
    for rank, k in enumerate(order):
        name, start, size, big_index = placed[k]
        if big_index is not None:
            start = big_starts[big_index]
        entry(k + 1, name, 2, start, size,
              right=order[rank + 1] + 1 if rank + 1 < len(order) else FREE)
    at = ss * (dir_start - fat_count)
    body[at:at + len(directory)] = directory
    fat += [FREE] * (fat_count * ss // 4 - len(fat))
    header = bytearray(ss)
    header[:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 3 if shift == 9 else 4, 0xFFFE, shift, 6)
    struct.pack_into("<IIIIIIIII", header, 0x28, dir_count if shift == 12 else 0, fat_count,
                     dir_start, 0, 4096, mini_fat_start, mini_fat_count, END, 0)
    struct.pack_into("<109I", header, 0x4C, *(list(range(fat_count)) + [FREE] * (109 - fat_count)))
    return bytes(header) + struct.pack(f"<{len(fat)}I", *fat) + bytes(body)


# -- The schemes ---------------------------------------------------------------

def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out, i, j = bytearray(data), 0, 0
    for k in range(len(out)):
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out[k] ^= s[(s[i] + s[j]) % 256]
    return bytes(out)


def in_blocks(block_key, data):
    """data enciphered from its byte 0, a fresh key stream every 512 bytes."""
    return b"".join(rc4(block_key(b), data[at:at + 512])
                    for b, at in enumerate(range(0, len(data), 512)))


def binary_rc4(password):
    """The header and the block keys of RC4 with MD5 keys."""
    h0 = hashlib.md5(password.encode("utf-16le")).digest()
    base = hashlib.md5((h0[:5] + SALT) * 16).digest()[:5]

    def block_key(b):
        return hashlib.md5(base + struct.pack("<I", b)).digest()

    sealed = rc4(block_key(0), VERIFIER + hashlib.md5(VERIFIER).digest())
    return struct.pack("<HH", 1, 1) + SALT + sealed, block_key


def cryptoapi_rc4(password, key_bits):
    """The header and the block keys of CryptoAPI RC4 with SHA-1 keys."""
    h = hashlib.sha1(SALT + password.encode("utf-16le")).digest()

    def block_key(b):
        key = hashlib.sha1(h + struct.pack("<I", b)).digest()[:key_bits // 8]
        return key + bytes(11) if key_bits == 40 else key

    sealed = rc4(block_key(0), VERIFIER + hashlib.sha1(VERIFIER).digest())
    provider = "Microsoft Enhanced Cryptographic Provider v1.0\0".encode("utf-16le")
    header = struct.pack("<IIIIIIII", 0x0C, 0, 0x6801, 0x8004, key_bits, 1, 0, 0) + provider
    verifier = struct.pack("<I", 16) + SALT + sealed[:16] + struct.pack("<I", 20) + sealed[16:]
    return struct.pack("<HHII", 4, 2, 0x0C, len(header)) + header + verifier, block_key


INITIAL_CODE = [0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E, 0x1872, 0xE139,
                0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3]
MATRIX = [int(w, 16) for w in """
    AEFC 4DD9 9BB2 2745 4E8A 9D14 2A09 7B61 F6C2 FDA5 EB6B C6F7 9DCF 2BBF
    4563 8AC6 05AD 0B5A 16B4 2D68 5AD0 0375 06EA 0DD4 1BA8 3750 6EA0 DD40
    D849 A0B3 5147 A28E 553D AA7A 44D5 6F45 DE8A AD35 4A4B 9496 390D 721A
    EB23 C667 9CEF 29FF 53FE A7FC 5FD9 47D3 8FA6 0F6D 1EDA 3DB4 7B68 F6D0
    B861 60E3 C1C6 93AD 377B 6EF6 DDEC 45A0 8B40 06A1 0D42 1A84 3508 6A10
    AA51 4483 8906 022D 045A 08B4 1168 76B4 ED68 CAF1 85C3 1BA7 374E 6E9C
    3730 6E60 DCC0 A9A1 4363 86C6 1DAD 3331 6662 CCC4 89A9 0373 06E6 0DCC
    1021 2042 4084 8108 1231 2462 48C4""".split()]
PAD = bytes.fromhex("BBFFFFBAFFFFB98000BE0F00BF0F00")


def xor_password(password):
    """lKey (verifier low, key high) and the 16 bytes of XOR obfuscation."""
    units = password.encode("utf-16le")
    chars = bytes(lo or hi for lo, hi in zip(units[0::2], units[1::2]))[:15]
    verifier = 0
    for byte in list(reversed(chars)) + [len(chars)]:
        verifier = (((verifier << 1) & 0x7FFF) | ((verifier >> 14) & 1)) ^ byte
    verifier ^= 0xCE4B
    key = INITIAL_CODE[len(chars) - 1]
    for i, byte in enumerate(chars):
        row = 15 - len(chars) + i
        for bit in range(7):
            if byte & (1 << bit):
                key ^= MATRIX[7 * row + bit]
    array = bytearray((chars + PAD)[:16])
    for i in range(16):
        b = array[i] ^ (key & 0xFF if i % 2 == 0 else key >> 8)
        array[i] = ((b >> 1) | (b << 7)) & 0xFF
    return (key << 16) | verifier, bytes(array)


def xor_obfuscate(array, data, start):
    out = bytearray(data)
    for at in range(start, len(out)):
        x = array[at % 16]
        if out[at] not in (0, x):
            out[at] ^= x
    return bytes(out)


# -- The document --------------------------------------------------------------

def shift_table_offsets(fib, by):
    """Moves every FIB offset into the table stream (the fc of each fc/lcb
    pair that has a length) by by bytes. A FIB without the counts of its
    parts (as the tests' document builder writes it) has Word 97's: 93
    pairs from 0x9A."""
    csw = struct.unpack_from("<H", fib, 0x20)[0]
    cslw_at = 0x22 + 2 * csw
    cslw = struct.unpack_from("<H", fib, cslw_at)[0]
    count_at = cslw_at + 2 + 4 * cslw
    pairs = struct.unpack_from("<H", fib, count_at)[0]
    if csw == 0:
        count_at, pairs = 0x98, 93
    for k in range(pairs):
        at = count_at + 2 + 8 * k
        fc, lcb = struct.unpack_from("<II", fib, at)
        if lcb:
            struct.pack_into("<I", fib, at, fc + by)


def mark_encrypted(fib, flags, lkey):
    struct.pack_into("<H", fib, 0x0A, flags)
    struct.pack_into("<I", fib, 0x0E, lkey)


def encrypt(scheme, password, streams):
    named = dict(streams)
    main = bytearray(named["WordDocument"])
    flags = struct.unpack_from("<H", main, 0x0A)[0]
    assert struct.unpack_from("<H", main, 0x02)[0] >= 193, "a Word 97 document"
    table_name = "1Table" if flags & F_WHICH_TABLE else "0Table"
    table = named[table_name]
    if scheme == "xor":
        lkey, array = xor_password(password)
        mark_encrypted(main, flags | F_ENCRYPTED | F_OBFUSCATED, lkey)
        named["WordDocument"] = xor_obfuscate(array, bytes(main), CLEAR_PREFIX)
        named[table_name] = xor_obfuscate(array, table, 0)
        if "Data" in named:
            named["Data"] = xor_obfuscate(array, named["Data"], 0)
    else:
        if scheme == "rc4":
            header, block_key = binary_rc4(password)
        else:
            header, block_key = cryptoapi_rc4(password, 40 if scheme == "cryptoapi40" else 128)
        shift_table_offsets(main, len(header))
        mark_encrypted(main, flags | F_ENCRYPTED, len(header))
        sealed = in_blocks(block_key, bytes(main))
        named["WordDocument"] = bytes(main[:CLEAR_PREFIX]) + sealed[CLEAR_PREFIX:]
        named[table_name] = header + in_blocks(block_key, header + table)[len(header):]
        if "Data" in named:
            named["Data"] = in_blocks(block_key, named["Data"])
    return [(name, named[name]) for name, _ in streams]


def main(scheme, password, source, target):
    if scheme not in ("rc4", "cryptoapi", "cryptoapi40", "xor"):
        raise SystemExit(f"encrypt_word: unknown scheme {scheme}")
    with open(source, "rb") as f:
        streams = read_compound(f.read())
    with open(target, "wb") as f:
        f.write(write_compound(encrypt(scheme, password, streams)))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
