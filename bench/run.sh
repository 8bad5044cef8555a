#!/bin/sh
# Speed and memory of quillo on a large Word 97 document, against catdoc
# and cat, and against another checkout of quillo when asked.
#
# Usage: bench/run.sh [--check] [--against REV|DIR] [--full] [--runs N] [DOCUMENT]
#
#   --check          exit 1 when a target is missed, naming each on standard
#                    error (the targets are in bench/measure.py and the README)
#   --against X      also build and measure X, a git revision of this
#                    repository (extracted into build-against/) or another
#                    checkout's folder (built into build-against/, nothing is
#                    written in it), and print the change from it
#   --full           also time antiword and the wv tools (about 1.5 min more)
#   --runs N         rounds of wall time (default 11)
#
# DOCUMENT is a .doc file or a gzipped one. Without it the script takes
# $QUILLO_BENCH_DOC, else bench/bench.doc.gz of the shared folder beside the
# source tree (../shared) or beside its parent (../../shared, for a worktree).
#
# It builds a Release binary in build-release/ (with ccache when present),
# installs the peers and tools when missing (Debian packages; as root, else
# it names them), and prints: wall time medians of quillo in each format and
# output encoding, of catdoc and of cat, with the ratios quillo / catdoc and
# quillo / cat taken round by round (bench/measure.py); peak resident memory
# on the document and on samples/sample.doc; callgrind's instruction counts;
# the instructions that decryption adds, the document encrypted in each
# scheme of tests/e2e/encrypt_word.py (the encrypted copies are made once,
# in about two minutes, and kept in build-release/encrypted/); the cost per
# MB of a generated document at three sizes; the targets, met or missed. It
# takes about three minutes on a quiet machine of two cores, four with
# --against (and the first build of the other version).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)

check="" full="" against="" runs=11 doc=""
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=--check ;;
    --full) full=--full ;;
    --against) [ $# -ge 2 ] || { echo "bench/run.sh: --against needs a revision or folder" >&2; exit 2; }
               against=$2; shift ;;
    --runs) [ $# -ge 2 ] || { echo "bench/run.sh: --runs needs a number" >&2; exit 2; }
            runs=$2; shift ;;
    -h|--help) sed -n '5,18s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) sed -n '5,18s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    *) doc=$1 ;;
  esac
  shift
done

doc="${doc:-${QUILLO_BENCH_DOC:-}}"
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
  exit 2
fi
doc=$(cd "$(dirname "$doc")" && pwd)/$(basename "$doc")

# The tools it needs, by the Debian package that has each.
tools="cmake:cmake make:make c++:g++ python3:python3 gunzip:gzip catdoc:catdoc valgrind:valgrind"
[ -z "$against" ] || tools="$tools git:git tar:tar"
[ -z "$full" ] || tools="$tools antiword:antiword wvText:wv"
missing=""
for tool in $tools; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing="$missing ${tool#*:}"
done
[ -x /usr/bin/time ] || missing="$missing time"
if [ -n "$missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "bench/run.sh: install these Debian packages first:$missing" >&2
    exit 2
  fi
  echo "installing:$missing"
  # A fresh machine has no package lists yet.
  apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y $missing >/dev/null
fi

work=$(mktemp -d /tmp/quillo-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# build SOURCE BUILD: a Release quillo of the tree SOURCE, built in BUILD.
# The compiler's messages are shown only when the build fails.
build() {
  launcher=""
  command -v ccache >/dev/null 2>&1 && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  if ! { cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DQUILLO_TESTS=OFF $launcher &&
         cmake --build "$2" -j2 --target quillo; } >"$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    exit 2
  fi
}

# checkout FOLDER: whether FOLDER is a git checkout of its own (not a tree
# inside another one).
checkout() {
  [ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$1" && pwd -P)" ]
}

# describe FOLDER: its commit, and whether it has changes not committed.
describe() {
  if checkout "$1" && commit=$(git -C "$1" rev-parse --short HEAD 2>/dev/null); then
    git -C "$1" diff --quiet HEAD 2>/dev/null || commit="$commit with uncommitted changes"
    echo "$commit"
  else
    echo "not a git checkout"
  fi
}

# The version to compare with: its source tree, its build folder, its name.
if [ -n "$against" ]; then
  if [ -d "$against" ]; then
    source=$(cd "$against" && pwd)
    name="$source, $(describe "$source")"
    # One build folder for each checkout, named after its path.
    folder="$top/build-against/dir$(printf %s "$source" | tr -c 'A-Za-z0-9' _)"
  else
    if ! checkout "$top" || ! sha=$(git -C "$top" rev-parse --verify --quiet "$against^{commit}"); then
      echo "bench/run.sh: --against $against is neither a folder nor a revision of this checkout" >&2
      exit 2
    fi
    name="$against, $(git -C "$top" rev-parse --short "$sha")"
    source="$top/build-against/src-$sha"
    folder="$top/build-against/build-$sha"
    if [ ! -d "$source" ]; then
      mkdir -p "$source.part"
      git -C "$top" archive "$sha" | tar -x -C "$source.part"
      mv "$source.part" "$source"
    fi
  fi
fi

echo "building quillo ($top, $(describe "$top")) in build-release/"
build "$top" "$top/build-release"
set -- --quillo "$top/build-release/quillo"
if [ -n "$against" ]; then
  echo "building the quillo to compare with ($name) in ${folder#"$top/"}/"
  build "$source" "$folder"
  set -- "$@" --against "$folder/quillo"
fi

case "$doc" in
  *.gz) gunzip -c "$doc" > "$work/bench.doc" ;;
  *) cp "$doc" "$work/bench.doc" ;;
esac
echo "document: $(basename "$doc"), $(stat -c %s "$work/bench.doc") bytes; sample: samples/sample.doc"
[ -z "$against" ] || echo "against: $name"
cd "$work"
# Not exec: the trap removes the scratch folder afterwards.
python3 "$top/bench/measure.py" "$@" --doc "$work/bench.doc" --sample "$top/samples/sample.doc" \
  --runs "$runs" --encrypted "$top/build-release/encrypted" $check $full
