#!/usr/bin/env python3
"""Every type that src/ defines with external linkage has a name of its own.
Two definitions of one name with two layouts in two files break the
one-definition rule: the linker may merge code compiled for one layout (a
std::vector<T>'s, say) into callers of the other, and nothing warns. Types
inside an unnamed namespace have internal linkage and may repeat; a named
namespace is part of the name.

Prints every name defined in more than one file and exits 1 when there is
one.

Usage: check_unique_types.py --src DIR
"""
import argparse
import collections
import os
import re
import sys

# A comment, a string or character literal, or one of the tokens that
# change scope or define a type.
TOKEN = re.compile(r"""
    //[^\n]*
  | /\*.*?\*/
  | "(?:\\.|[^"\\\n])*"
  | '(?:\\.|[^'\\\n])*'
  | \bnamespace\b\s*(?P<ns>[A-Za-z_][\w:]*)?\s*(?P<ns_open>\{)?
  | \b(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:alignas\([^)]*\)\s*)?
      (?P<type>[A-Za-z_]\w*)\s*(?:final\s*)?(?P<type_open>[{:])
  | (?P<open>\{)
  | (?P<close>\})
""", re.S | re.X)


def defined_types(text):
    """The names of the types defined in text outside unnamed namespaces,
    each with the named namespaces around it."""
    scopes = []  # per open brace: a namespace name, "" for unnamed, None otherwise
    for m in TOKEN.finditer(text):
        if m.group("type"):
            inside_unnamed = "" in scopes
            inside_block = any(s is None for s in scopes)
            if not inside_unnamed and not inside_block:
                spaces = [s for s in scopes if s]
                yield "::".join(spaces + [m.group("type")])
            # A base list's "{" opens the type's scope below.
            if m.group("type_open") == "{":
                scopes.append(None)
        elif m.group("ns_open"):
            scopes.append(m.group("ns") or "")
        elif m.group("open"):
            scopes.append(None)
        elif m.group("close"):
            if scopes:
                scopes.pop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", required=True)
    src = parser.parse_args().src
    places = collections.defaultdict(set)
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for type_name in defined_types(f.read()):
                    places[type_name].add(os.path.relpath(path, src))
    clashes = {n: p for n, p in places.items() if len(p) > 1}
    for type_name, files in sorted(clashes.items()):
        print(f"{type_name} is defined in {', '.join(sorted(files))}")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
