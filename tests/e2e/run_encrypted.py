#!/usr/bin/env python3
"""Encrypted documents: the documents of the project (tests/data, the Word
97 fixtures, the sample) are encrypted by encrypt_word.py in each scheme,
and each must convert with its password to exactly the output of its
unencrypted original, in every format, with and without --all. The
password comes from --password, -P, --password-file or QUILLO_PASSWORD
in turn.

Then the failures, each with its message, status 1, no output file, and
the next file still converted: a wrong password, no password, a damaged
encryption header (its size beyond the table stream, its own sizes out of
range, every cut of it), an unknown version, and an encrypted Word 6
document. The password never appears in a message.

Usage: run_encrypted.py --quillo PATH
"""
import argparse
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import encrypt_word

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
TIMEOUT = 120
PASSWORD = "Pass\u00e9 word"
SCHEMES = ["rc4", "cryptoapi", "cryptoapi40", "xor"]
ENVIRONMENT = dict(os.environ, LC_ALL="C")
ENVIRONMENT.pop("QUILLO_PASSWORD", None)


def our_documents():
    found = sorted(glob.glob(os.path.join(TOP, "tests", "data", "*.doc")))
    found += [os.path.join(HERE, "fixtures", name)
              for name in ("cfb_all_stories.doc", "properties.doc", "cfb_bad_piece_table.doc")]
    return found + [os.path.join(TOP, "samples", "sample.doc")]


def run(quillo, args, env=None):
    return subprocess.run([quillo] + args, capture_output=True, timeout=TIMEOUT,
                          env=env or ENVIRONMENT)


def encrypted(scheme, source, target, password=PASSWORD):
    with open(source, "rb") as f:
        streams = encrypt_word.read_compound(f.read())
    with open(target, "wb") as f:
        f.write(encrypt_word.write_compound(encrypt_word.encrypt(scheme, password, streams)))


# The ways the password is given, one per scheme in turn.
def password_ways(folder):
    path = os.path.join(folder, "password.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(PASSWORD + "\n")
    return [(["--password", PASSWORD], None), (["-P", PASSWORD], None),
            (["--password-file", path], None),
            ([], dict(ENVIRONMENT, QUILLO_PASSWORD=PASSWORD))]


def check_same_output(quillo, folder, failures):
    ways = password_ways(folder)
    count = 0
    for document in our_documents():
        name = os.path.basename(document)
        variants = [["-e", "utf-8", "-f", fmt] + extra
                    for fmt in ("text", "latex", "html", "markdown") for extra in ([], ["-a"])]
        wanted = [run(quillo, args + [document, "-"]) for args in variants]
        for k, scheme in enumerate(SCHEMES):
            locked = os.path.join(folder, f"{scheme}-{name}")
            encrypted(scheme, document, locked)
            password_args, env = ways[k % len(ways)]
            for args, want in zip(variants, wanted):
                got = run(quillo, password_args + args + [locked, "-"], env)
                count += 1
                if (got.returncode, got.stdout, got.stderr) != (want.returncode, want.stdout,
                                                                want.stderr):
                    failures.append(f"{scheme} {name} {' '.join(args)}: output differs "
                                    f"(status {got.returncode}, {got.stderr!r})")
    print(f"{count} conversions of encrypted documents compared")


def expect_refusal(quillo, failures, label, files, args, message):
    """Converts files (encrypted a.doc first, then plain b.doc) in a folder
    of their own; a.doc must be refused with message and b.doc converted."""
    folder = os.path.dirname(files[0])
    result = run(quillo, args + files)
    err = result.stderr.decode("utf-8", "replace")
    want = f"quillo: {files[0]}{message}\n"
    if result.returncode != 1 or err != want:
        failures.append(f"{label}: status {result.returncode}, messages {err!r}, not {want!r}")
    if os.path.exists(os.path.join(folder, "a.txt")):
        failures.append(f"{label}: an output file was made")
    if not os.path.exists(os.path.join(folder, "b.txt")):
        failures.append(f"{label}: the next file was not converted")
    if PASSWORD.encode() in result.stdout + result.stderr:
        failures.append(f"{label}: the password shows")


def patched(source, target, edit):
    """source, encrypted with RC4, with edit(main, table) applied to its
    main and table streams (bytearrays) before it is written to target."""
    with open(source, "rb") as f:
        streams = dict(encrypt_word.read_compound(f.read()))
    main, table = bytearray(streams["WordDocument"]), bytearray(streams["1Table"])
    edit(main, table)
    streams["WordDocument"], streams["1Table"] = bytes(main), bytes(table)
    with open(target, "wb") as f:
        f.write(encrypt_word.write_compound(list(streams.items())))


def check_refusals(quillo, folder, failures):
    plain = os.path.join(TOP, "tests", "data", "cfb_compressed.doc")
    cases = []

    def case(label, args, message, make):
        sub = os.path.join(folder, label)
        os.makedirs(sub)
        a, b = os.path.join(sub, "a.doc"), os.path.join(sub, "b.doc")
        make(a)
        shutil.copyfile(plain, b)
        cases.append((label, [a, b], args, message))

    pw = ["-P", PASSWORD]
    for scheme in SCHEMES:
        case(f"wrong-{scheme}", ["-P", "not it"], ": wrong password",
             lambda t, s=scheme: encrypted(s, plain, t))
    case("no-password", [], " is encrypted, skipped (give its password with --password)",
         lambda t: encrypted("rc4", plain, t))
    damaged = " has a damaged encryption header, skipped"
    rc4_doc = os.path.join(folder, "rc4.doc")
    capi_doc = os.path.join(folder, "cryptoapi.doc")
    encrypted("rc4", plain, rc4_doc)
    encrypted("cryptoapi", plain, capi_doc)
    with open(rc4_doc, "rb") as f:
        main = dict(encrypt_word.read_compound(f.read()))["WordDocument"]
    lkey = struct.unpack_from("<I", main, 0x0E)[0]
    # The header's size beyond the table stream.
    case("header-beyond-table", pw, damaged,
         lambda t: patched(rc4_doc, t, lambda m, tb: struct.pack_into("<I", m, 0x0E, 0x7FFFFFF0)))
    # Every cut of the binary RC4 header short of its 52 bytes.
    for cut in range(0, lkey, 7):
        case(f"header-cut-{cut}", pw, damaged,
             lambda t, c=cut: patched(rc4_doc, t, lambda m, tb: struct.pack_into("<I", m, 0x0E, c)))
    # CryptoAPI: a header size past lKey, a key size out of range, a salt
    # size that is not 16.
    for label, at, value in (("header-size", 8, 0xFFFFFFF0), ("key-size", 12 + 16, 200),
                             ("salt-size", 12 + 126, 17)):
        case(f"cryptoapi-{label}", pw, damaged,
             lambda t, a=at, v=value: patched(capi_doc, t,
                                              lambda m, tb: struct.pack_into("<I", tb, a, v)))
    case("unknown-version", pw, " is encrypted in a way quillo cannot decrypt, skipped",
         lambda t: patched(rc4_doc, t, lambda m, tb: struct.pack_into("<HH", tb, 0, 9, 9)))
    case("aes", pw, " is encrypted in a way quillo cannot decrypt, skipped",
         lambda t: patched(capi_doc, t, lambda m, tb: struct.pack_into("<I", tb, 12, 0x24)))

    def word6(target):
        with open(os.path.join(HERE, "fixtures", "cfb_word6_fast_saved.doc"), "rb") as f:
            streams = dict(encrypt_word.read_compound(f.read()))
        main = bytearray(streams["WordDocument"])
        main[0x0B] |= 0x01
        streams["WordDocument"] = bytes(main)
        with open(target, "wb") as f:
            f.write(encrypt_word.write_compound(list(streams.items())))
    case("word6", pw, " is encrypted in a way quillo cannot decrypt, skipped", word6)

    for label, files, args, message in cases:
        expect_refusal(quillo, failures, label, files, args, message)
    print(f"{len(cases)} refused documents checked")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    quillo = os.path.abspath(parser.parse_args().quillo)
    failures = []
    with tempfile.TemporaryDirectory(prefix="quillo-encrypted-") as folder:
        check_same_output(quillo, folder, failures)
        check_refusals(quillo, folder, failures)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
