#!/bin/sh
# Speed and memory of quillo against its peers on a large Word 97 document.
#
# Builds a Release binary, unpacks the benchmark document into a temporary
# folder, installs the peers and tools when missing (Debian packages; as
# root, else it names them), and prints: the median wall time
# of each command (hyperfine), the ratio of each quillo format to catdoc and
# to the wv tool of the same format in 8-bit output, and of its UTF-8 output
# to catdoc and to its 8-bit output; quillo's peak resident memory
# (/usr/bin/time -v) and its instruction count (callgrind, stable on a noisy
# machine: compare commits by it) in both. Then the cost of decryption: the
# document encrypted in each scheme (tests/e2e/encrypt_word.py, a minute or
# so each), its time and instructions against the unencrypted one's. Last,
# the cost per MB of a generated document at a quarter, half and the whole of
# its size.
#
# Usage: bench/run.sh [DOCUMENT]
#
# DOCUMENT is a .doc file or a gzipped one. Without it the script takes
# $QUILLO_BENCH_DOC, else bench/bench.doc.gz of the shared folder beside the
# source tree (../shared) or beside its parent (../../shared, for a worktree).
#
# The wv tools take about 20 s a run, so they run once each; the other
# commands run ten times after two warm-up runs, antiword three times.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)

doc="${1:-${QUILLO_BENCH_DOC:-}}"
if [ -z "$doc" ]; then
  for shared in "$top/../shared" "$top/../../shared"; do
    if [ -f "$shared/bench/bench.doc.gz" ]; then
      doc="$shared/bench/bench.doc.gz"
      break
    fi
  done
fi
if [ -z "$doc" ] || [ ! -f "$doc" ]; then
  echo "bench/run.sh: no benchmark document found; give its path (.doc or .doc.gz)" >&2
  exit 1
fi
doc=$(cd "$(dirname "$doc")" && pwd)/$(basename "$doc")

# The tools it needs, by the Debian package that has each.
missing=""
for tool in cmake:cmake make:make c++:g++ python3:python3 gunzip:gzip \
            catdoc:catdoc antiword:antiword wvText:wv hyperfine:hyperfine valgrind:valgrind; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing="$missing ${tool#*:}"
done
[ -x /usr/bin/time ] || missing="$missing time"
if [ -n "$missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "bench/run.sh: install these Debian packages first:$missing" >&2
    exit 1
  fi
  echo "installing:$missing"
  # A fresh machine has no package lists yet.
  apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y $missing >/dev/null
fi

echo "building the Release binary in build-release/"
cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DQUILLO_TESTS=OFF >/dev/null
cmake --build "$top/build-release" -j2 --target quillo >/dev/null
quillo="$top/build-release/quillo"

work=$(mktemp -d /tmp/quillo-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
case "$doc" in
  *.gz) gunzip -c "$doc" > "$work/bench.doc" ;;
  *) cp "$doc" "$work/bench.doc" ;;
esac
doc="$work/bench.doc"
cd "$work"
echo "document: $(basename "$doc"), $(stat -c %s "$doc") bytes"

# Every command must succeed: a peer that fails would otherwise be timed as
# fast. hyperfine's own output goes to the terminal only when it fails.
bench() {
  json=$1
  shift
  if ! hyperfine --style none --export-json "$json" "$@" >"$json.log" 2>&1; then
    cat "$json.log" >&2
    exit 1
  fi
}
# Each format in 8-bit output and in UTF-8 output.
bench fast.json --warmup 2 --runs 10 \
  -n cat "cat $doc" \
  -n "quillo text" "$quillo -e 8bit -f text $doc -" \
  -n "quillo latex" "$quillo -e 8bit -f latex $doc -" \
  -n "quillo html" "$quillo -e 8bit -f html $doc -" \
  -n "quillo markdown" "$quillo -e 8bit -f markdown $doc -" \
  -n "utf-8 text" "$quillo -e utf-8 -f text $doc -" \
  -n "utf-8 latex" "$quillo -e utf-8 -f latex $doc -" \
  -n "utf-8 html" "$quillo -e utf-8 -f html $doc -" \
  -n "utf-8 markdown" "$quillo -e utf-8 -f markdown $doc -" \
  -n catdoc "catdoc $doc"
bench antiword.json --warmup 0 --runs 3 -n antiword "antiword $doc"
bench wv.json --warmup 0 --runs 1 \
  -n wvText "wvText $doc wv.txt" \
  -n wvLatex "wvLatex $doc wv.tex" \
  -n wvHtml "wvHtml $doc wv.html"

python3 - fast.json antiword.json wv.json <<'PY'
import json, sys
runs = {}
for name in sys.argv[1:]:
    runs.update({r["command"]: r["median"] for r in json.load(open(name))["results"]})
print(f"\n{'command':16} {'median s':>9}")
for name, median in runs.items():
    print(f"{name:16} {median:9.3f}")
# wv has no Markdown writer: that row has no peer of its own.
peer = {"text": "wvText", "latex": "wvLatex", "html": "wvHtml", "markdown": None}
print(f"\n{'format':8} {'/ catdoc':>9} {'/ wv':>9} {'utf-8 / catdoc':>15} {'utf-8 / 8-bit':>14}")
for fmt, wv in peer.items():
    q = runs[f"quillo {fmt}"]
    u = runs[f"utf-8 {fmt}"]
    to_wv = f"{q / runs[wv]:9.4f}" if wv else f"{'-':>9}"
    print(f"{fmt:8} {q / runs['catdoc']:9.3f} {to_wv} {u / runs['catdoc']:15.3f} {u / q:14.3f}")
PY

# Instructions, stable where wall times are not: each run's count, with
# its ratio to catdoc's and, for UTF-8, to the same format's 8-bit count.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}
catdoc_ins=$(instructions catdoc "$doc")
echo
echo "catdoc: $catdoc_ins instructions"
printf '%-8s %-6s %14s %16s %9s %14s\n' format output "peak RSS KiB" "instructions" "/ catdoc" "utf-8 / 8-bit"
for fmt in text latex html markdown; do
  for encoding in 8bit utf-8; do
    rss=$( { /usr/bin/time -v "$quillo" -e $encoding -f "$fmt" "$doc" - >/dev/null; } 2>&1 | sed -n 's/.*Maximum resident set size (kbytes): //p')
    ins=$(instructions "$quillo" -e $encoding -f "$fmt" "$doc" -)
    [ "$encoding" = 8bit ] && eight_bit_ins=$ins
    to_8bit=$(awk -v u="$ins" -v e="$eight_bit_ins" -v enc="$encoding" \
              'BEGIN { if (enc == "8bit") print "-"; else printf "%.3f", u / e }')
    to_catdoc=$(awk -v q="$ins" -v c="$catdoc_ins" 'BEGIN { printf "%.3f", q / c }')
    printf '%-8s %-6s %14s %16s %9s %14s\n' "$fmt" "$encoding" "$rss" "$ins" "$to_catdoc" "$to_8bit"
  done
done

# Decryption: the same document encrypted in each scheme, converted with its
# password, against the unencrypted document.
echo
printf '%-10s %12s %16s %14s\n' scheme "median s" instructions "/ unencrypted"
plain_ins=$(instructions "$quillo" -f text "$doc" -)
for scheme in rc4 cryptoapi xor; do
  python3 "$top/tests/e2e/encrypt_word.py" $scheme bench "$doc" "$scheme.doc"
  bench "$scheme.json" --warmup 1 --runs 5 -n "$scheme" "$quillo -P bench -f text $scheme.doc -"
  median=$(python3 -c "import json,sys; print(f\"{json.load(open(sys.argv[1]))['results'][0]['median']:.3f}\")" "$scheme.json")
  ins=$(instructions "$quillo" -P bench -f text "$scheme.doc" -)
  ratio=$(awk -v e="$ins" -v p="$plain_ins" 'BEGIN { printf "%.3f", e / p }')
  printf '%-10s %12s %16s %14s\n' "$scheme" "$median" "$ins" "$ratio"
done
rm -f rc4.doc cryptoapi.doc xor.doc

# Linear growth: a generated document (Word text with paragraph marks, table
# cells and fields, read in raw mode) at a quarter, half and whole size.
QUILLO="$quillo" python3 - <<'PY'
import os, subprocess, sys, time
unit = (b"Paragraph of ordinary running text with a few words in it. " * 4 + b"\r"
        + b"a\x071.5\x07\x07" + b"\x13eq \\f(1,2)\x15 and more text\r")
whole = unit * (60_000_000 // len(unit))
print(f"\n{'format':8} {'MB':>6} {'s/MB':>8}")
for fmt in ("text", "latex", "html", "markdown"):
    for part in (4, 2, 1):
        data = whole[: len(whole) // part]
        with open("gen.doc", "wb") as f:
            f.write(data)
        times = []
        for _ in range(3):
            start = time.perf_counter()
            subprocess.run([os.environ["QUILLO"], "-r", "-f", fmt, "gen.doc", "-"], stdout=subprocess.DEVNULL, check=True)
            times.append(time.perf_counter() - start)
        print(f"{fmt:8} {len(data) / 1e6:6.1f} {min(times) / (len(data) / 1e6):8.4f}", flush=True)
PY
