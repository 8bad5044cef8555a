#!/bin/sh
# Speed and memory of quillo against its peers on a large Word 97 document.
#
# Builds a Release binary, unpacks ../shared/bench/bench.doc.gz into a
# temporary folder, installs the peers when missing, and prints: the median
# wall time of each command (hyperfine), the ratio of each quillo format to
# catdoc and to the wv tool of the same format, quillo's peak resident memory
# (/usr/bin/time -v) and its instruction count (callgrind, stable on a noisy
# machine: compare commits by it). Last, the cost per MB of a generated
# document at a quarter, half and the whole of its size.
#
# Usage: bench/run.sh [document.doc]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/quillo-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

missing=""
for tool in catdoc:catdoc antiword:antiword wvText:wv hyperfine:hyperfine valgrind:valgrind; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing="$missing ${tool#*:}"
done
[ -x /usr/bin/time ] || missing="$missing time"
if [ -n "$missing" ]; then
  echo "installing:$missing"
  apt-get install -y $missing >/dev/null
fi

cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DQUILLO_TESTS=OFF >/dev/null
cmake --build "$top/build-release" -j "$(nproc)" --target quillo >/dev/null
quillo="$top/build-release/quillo"

doc="${1:-}"
if [ -z "$doc" ]; then
  doc="$work/bench.doc"
  gunzip -c "$top/../shared/bench/bench.doc.gz" > "$doc"
fi
cd "$work"
echo "document: $(basename "$doc"), $(stat -c %s "$doc") bytes"

hyperfine --style none --warmup 1 --runs 5 --export-json times.json \
  -n cat "cat $doc" \
  -n "quillo text" "$quillo -f text $doc -" \
  -n "quillo latex" "$quillo -f latex $doc -" \
  -n "quillo html" "$quillo -f html $doc -" \
  -n catdoc "catdoc $doc" \
  -n antiword "antiword $doc" \
  -n wvText "wvText $doc wv.txt" \
  -n wvLatex "wvLatex $doc" \
  -n wvHtml "wvHtml $doc wv.html" >/dev/null 2>&1

python3 - times.json <<'PY'
import json, sys
runs = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
print(f"\n{'command':14} {'median s':>9}")
for name, median in runs.items():
    print(f"{name:14} {median:9.3f}")
peer = {"text": "wvText", "latex": "wvLatex", "html": "wvHtml"}
print(f"\n{'format':7} {'/ catdoc':>9} {'/ wv':>9}")
for fmt, wv in peer.items():
    q = runs[f"quillo {fmt}"]
    print(f"{fmt:7} {q / runs['catdoc']:9.3f} {q / runs[wv]:9.4f}")
PY

echo
printf '%-7s %14s %16s\n' format "peak RSS KiB" "instructions"
for fmt in text latex html; do
  rss=$( { /usr/bin/time -v "$quillo" -f "$fmt" "$doc" - >/dev/null; } 2>&1 | sed -n 's/.*Maximum resident set size (kbytes): //p')
  ins=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$quillo" -f "$fmt" "$doc" - 2>&1 >/dev/null |
        sed -n 's/.*Collected : //p')
  printf '%-7s %14s %16s\n' "$fmt" "$rss" "$ins"
done

# Linear growth: a generated document (Word text with paragraph marks, table
# cells and fields, read in raw mode) at a quarter, half and whole size.
QUILLO="$quillo" python3 - <<'PY'
import os, subprocess, sys, time
unit = (b"Paragraph of ordinary running text with a few words in it. " * 4 + b"\r"
        + b"a\x071.5\x07\x07" + b"\x13eq \\f(1,2)\x15 and more text\r")
whole = unit * (60_000_000 // len(unit))
print(f"\n{'format':7} {'MB':>6} {'s/MB':>8}")
for fmt in ("text", "latex", "html"):
    for part in (4, 2, 1):
        data = whole[: len(whole) // part]
        with open("gen.doc", "wb") as f:
            f.write(data)
        times = []
        for _ in range(3):
            start = time.perf_counter()
            subprocess.run([os.environ["QUILLO"], "-r", "-f", fmt, "gen.doc", "-"], stdout=subprocess.DEVNULL, check=True)
            times.append(time.perf_counter() - start)
        print(f"{fmt:7} {len(data) / 1e6:6.1f} {min(times) / (len(data) / 1e6):8.4f}", flush=True)
PY
