#!/usr/bin/env python3
"""The layering rule of src/, checked on every project include: main ->
driver -> api -> {input, tokens, format, back-ends, util} (the driver may
also include those below the api); each back-end -> {format,
tokens, util}, never the driver or another back-end; format -> {tokens,
util}; tokens -> util; input and util include nothing of the project's. A
folder not named here is a new back-end. Inside input, each folder is a layer
of the Word file that includes only the layers below it (INPUT_ALLOWED), and
the files at the top of input may include every layer. Prints every include
that breaks the rule.

Usage: check_layers.py --src DIR
"""
import argparse
import os
import re
import sys

BASE = {"driver", "api", "input", "tokens", "format", "util"}
ALLOWED = {
    "main": {"driver"},
    "format": {"tokens", "util"},
    "tokens": {"util"},
    "input": set(),
    "util": set(),
}
BACK_END = {"format", "tokens", "util"}
INPUT_ALLOWED = {
    "base": set(),
    "container": {"base"},
    "charsets": {"base"},
    "summary": {"base", "container", "charsets"},
    "decryption": {"base", "container", "summary"},
    "properties": {"base", "container"},
    "fonts": {"base", "container", "charsets", "properties"},
    "word": {"base", "container", "charsets", "properties", "fonts"},
    "filter": {"base", "charsets"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def input_layer(parts):
    """The input layer of a path's parts below input/, or None at its top."""
    return parts[0] if len(parts) > 1 else None


def check_input(rel_parts, target_parts):
    """Why an include inside input breaks the layers, or None."""
    layer = input_layer(rel_parts)
    target = input_layer(target_parts)
    if layer is None or target == layer:
        return None
    if target is None:
        return f"input/{layer}/ may not include the top of input"
    if layer not in INPUT_ALLOWED:
        return f"input/{layer}/ is not a known layer"
    if target not in INPUT_ALLOWED[layer]:
        below = ", ".join(sorted(INPUT_ALLOWED[layer])) or "nothing of input"
        return f"input/{layer}/ may include only {below}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", required=True)
    src = parser.parse_args().src
    folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    allowed = dict(ALLOWED)
    allowed["driver"] = folders - {"driver"}
    allowed["api"] = folders - {"driver", "api"}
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
            for path_included in INCLUDE.findall(text):
                if "/" not in path_included:
                    continue
                target = path_included.split("/")[0]
                if layer == "input" and target == "input":
                    why = check_input(rel.split(os.sep)[1:], path_included.split("/")[1:])
                    if why:
                        wrong += 1
                        print(f"{rel} includes {path_included}: {why}")
                    continue
                if target != layer and target not in allowed.get(layer, set()):
                    wrong += 1
                    print(f"{rel} includes {target}/: {layer} may include only "
                          f"{', '.join(sorted(allowed.get(layer, set()))) or 'nothing of ours'}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
