#!/usr/bin/env python3
"""The layering rule of src/, checked on every project include: main ->
driver -> {input, tokens, format, back-ends, util}; each back-end -> {format,
tokens, util}, never the driver or another back-end; format -> {tokens,
util}; tokens -> util; input and util include nothing of the project's. A
folder not named here is a new back-end. Prints every include that breaks
the rule.

Usage: check_layers.py --src DIR
"""
import argparse
import os
import re
import sys

BASE = {"driver", "input", "tokens", "format", "util"}
ALLOWED = {
    "main": {"driver"},
    "format": {"tokens", "util"},
    "tokens": {"util"},
    "input": set(),
    "util": set(),
}
BACK_END = {"format", "tokens", "util"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/', re.M)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", required=True)
    src = parser.parse_args().src
    folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    allowed = dict(ALLOWED)
    allowed["driver"] = folders - {"driver"}
    for back_end in folders - BASE:
        allowed[back_end] = BACK_END
    wrong = 0
    for root, _, files in os.walk(src):
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            layer = rel.split(os.sep)[0] if os.sep in rel else "main"
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                if target != layer and target not in allowed.get(layer, set()):
                    wrong += 1
                    print(f"{rel} includes {target}/: {layer} may include only "
                          f"{', '.join(sorted(allowed.get(layer, set()))) or 'nothing of ours'}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
