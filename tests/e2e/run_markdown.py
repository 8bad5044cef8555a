#!/usr/bin/env python3
"""Markdown as a renderer reads it. Converts documents to Markdown with
quillo, renders the Markdown with cmark-gfm and its table and footnote
extensions (with raw HTML let through, so that any that came from document
text would show), and checks two things:

1. The syntax document (fixtures/markdown_syntax.esc, raw Word text full of
   characters that Markdown reads as syntax, in paragraphs, headings, list
   items and table cells) renders to exactly its own text: the text of each
   rendered block, in order, is the line of fixtures/markdown_syntax.text
   with the same number, and no element appears but paragraphs, headings,
   lists, tables and line breaks (no emphasis, link, code, image, quote,
   rule or raw HTML).
2. Every document of the corpus folder (when it exists) and of samples/
   is written in UTF-8 (also when 8-bit output is asked for) and keeps its
   words: the words of the rendered HTML and those of quillo's
   plain text overlap by at least 0.99 both ways (counted with repetition;
   a word is a run of letters and digits; the numbers and back links that
   the renderer gives footnotes are no words of the document), and the
   rendering has a <table> for every table of quillo's HTML output (but
   those nested in a cell) and an <h1>-<h6> for every heading of it, and
   every note reference found its note (none is left as the text "[^").
3. With -m, each of those documents' Markdown is a YAML front matter block
   (read with PyYAML when it is installed) holding exactly the properties
   that quillo's plain text shows with -m, followed by the Markdown written
   without -m, whose rendering it keeps.

Prints the figures of every document. Exits with 77 (a skipped test for
CTest) when cmark-gfm is not installed.

Usage: run_markdown.py --quillo PATH [--corpus DIR]
"""
import argparse
import collections
import glob
import html
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "..", "samples")
SKIPPED = 77
MIN_OVERLAP = 0.99
TIMEOUT = 300
# Elements that structure a document; any other means text became markup.
STRUCTURE = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "ul", "li", "table", "thead",
             "tbody", "tr", "th", "td", "br"}
# Elements inside running text: they separate no words.
INLINE = {"a"}
# Elements whose text is one block of the syntax document.
BLOCKS = re.compile(r"<(p|h[1-6]|th|td)(?: [^>]*)?>(.*?)</\1>", re.S)


def run(command, data=None):
    return subprocess.run(command, input=data, capture_output=True, check=True,
                          timeout=TIMEOUT).stdout


def render(markdown):
    return run(["cmark-gfm", "--unsafe", "-e", "table", "-e", "footnotes"],
               markdown).decode("utf-8")


def is_utf8(data):
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return True


def text_of(fragment):
    return html.unescape(re.sub(r"<[^>]*>", " ", fragment))


class ShownText(html.parser.HTMLParser):
    """The text that a reader sees in rendered HTML: the text of the
    elements, and the number of every item of an ordered list, but not the
    links between a footnote and its reference."""

    def __init__(self):
        super().__init__()
        self.parts = []
        self.lists = []  # per open list: the next item's number, None when bulleted
        self.in_note_link = False
        self.in_notes = False

    def handle_starttag(self, tag, attrs):
        names = dict(attrs)
        if tag == "a" and ("data-footnote-ref" in names or "data-footnote-backref" in names):
            self.in_note_link = True
        if tag == "section" and "data-footnotes" in names:
            self.in_notes = True
        if tag in ("ol", "ul"):
            # The footnotes' numbers come from the renderer.
            numbered = tag == "ol" and not self.in_notes
            self.lists.append(int(names.get("start", 1)) if numbered else None)
        elif tag == "li" and self.lists and self.lists[-1] is not None:
            self.parts.append(str(self.lists[-1]))
            self.lists[-1] += 1
        if tag not in INLINE:
            self.parts.append(" ")

    def handle_endtag(self, tag):
        if tag == "a":
            self.in_note_link = False
        if tag == "section":
            self.in_notes = False
        if tag in ("ol", "ul") and self.lists:
            self.lists.pop()
        if tag not in INLINE:
            self.parts.append(" ")

    def handle_data(self, data):
        if not self.in_note_link:
            self.parts.append(data)


def shown_text(rendered):
    parser = ShownText()
    parser.feed(rendered)
    parser.close()
    return "".join(parser.parts)


def words(text):
    return collections.Counter(re.findall(r"[^\W_]+", text))


def decoded_fixture(path):
    with open(path, encoding="latin-1") as f:
        escaped = "".join(line.rstrip("\n") for line in f)
    return escaped.encode("latin-1").decode("unicode_escape").encode("latin-1")


def check_syntax_document(quillo, folder):
    """Failure messages for the syntax document."""
    source = os.path.join(folder, "syntax")
    with open(source, "wb") as f:
        f.write(decoded_fixture(os.path.join(HERE, "fixtures", "markdown_syntax.esc")))
    markdown = run([quillo, "-r", "-f", "markdown", source, "-"])
    if not is_utf8(markdown):
        return ["the syntax document's Markdown is not UTF-8"]
    rendered = render(markdown)
    faults = [f"markup <{name}> in the rendering"
              for name in sorted(set(re.findall(r"<(\w+)", rendered)) - STRUCTURE)]
    faults += ["raw HTML in the rendering"] if "<!--" in rendered else []
    with open(os.path.join(HERE, "fixtures", "markdown_syntax.text"), encoding="latin-1") as f:
        expected = [line.rstrip("\n") for line in f]
    got = [" ".join(text_of(m.group(2)).split()) for m in BLOCKS.finditer(rendered)]
    for i in range(max(len(got), len(expected))):
        want = expected[i] if i < len(expected) else "(nothing)"
        have = got[i] if i < len(got) else "(nothing)"
        if want != have:
            faults.append(f"block {i + 1}: expected {want!r}, rendered {have!r}")
    return faults


def overlap(a, b):
    """The share of a's words that b has too (1.0 when a has none)."""
    total = sum(a.values())
    return sum((a & b).values()) / total if total else 1.0


def has_text(quillo, document):
    """False when quillo finds no text in document (and says so)."""
    result = subprocess.run([quillo, "-f", "text", document, "-"], capture_output=True,
                            timeout=TIMEOUT)
    return not (result.returncode == 1 and b"no text found" in result.stderr)


def outer_tables(page):
    """The tables of quillo's HTML page that no other table holds: a
    pipe table holds no table, so Markdown keeps a nested one as text of its
    cell."""
    count, depth = 0, 0
    for tag in re.findall(r"</?TABLE\b", page):
        if tag.startswith("</"):
            depth -= 1
        else:
            count += depth == 0
            depth += 1
    return count


def check_document(quillo, document):
    """Failure messages for one document, after printing its figures."""
    name = os.path.basename(document)
    if not has_text(quillo, document):
        print(f"{name:60} no text")
        return []
    text = run([quillo, "-e", "utf-8", "-f", "text", document, "-"]).decode("utf-8")
    page = run([quillo, "-e", "utf-8", "-f", "html", document, "-"]).decode("utf-8")
    # Markdown is UTF-8 whatever the output encoding asked for.
    markdown = run([quillo, "-e", "8bit", "-f", "markdown", document, "-"])
    if not is_utf8(markdown):
        return [f"{name}: the Markdown is not UTF-8"]
    rendered = render(markdown)
    plain, shown = words(text), words(shown_text(rendered))
    kept, found = overlap(plain, shown), overlap(shown, plain)
    tables = (outer_tables(page), rendered.count("<table>"))
    headings = (len(re.findall(r"<H[1-6]>", page)), len(re.findall(r"<h[1-6]>", rendered)))
    print(f"{name:60} words {kept:.4f} {found:.4f}  tables {tables[1]}/{tables[0]}"
          f"  headings {headings[1]}/{headings[0]}")
    faults = []
    if kept < MIN_OVERLAP or found < MIN_OVERLAP:
        faults.append(f"{name}: word overlap {kept:.4f} / {found:.4f}")
    if tables[0] != tables[1]:
        faults.append(f"{name}: {tables[1]} tables rendered of {tables[0]}")
    if headings[0] != headings[1]:
        faults.append(f"{name}: {headings[1]} headings rendered of {headings[0]}")
    if "[^" in shown_text(rendered):
        faults.append(f"{name}: a note reference without its note")
    return faults + check_front_matter(quillo, document, text, markdown, rendered)


def properties_shown(quillo, document, text):
    """The properties that quillo's plain text shows with -m, as a dict from
    YAML key ("last_saved_by") to the value's text."""
    shown = run([quillo, "-m", "-e", "utf-8", "-f", "text", document, "-"]).decode("utf-8")
    assert shown.endswith(text)
    head = shown[:len(shown) - len(text)]
    properties = {}
    for line in head.splitlines():
        if line:
            label, value = line.split(": ", 1)
            properties[label.lower().replace(" ", "_")] = value
    return properties


def check_front_matter(quillo, document, text, markdown, rendered):
    """Failure messages for the Markdown of document written with -m."""
    name = os.path.basename(document)
    properties = properties_shown(quillo, document, text)
    shown = run([quillo, "-m", "-f", "markdown", document, "-"])
    if not properties:
        return [] if shown == markdown else [f"{name}: -m changes Markdown without properties"]
    block, _, rest = shown.partition(b"\n---\n\n")
    if not block.startswith(b"---\n") or rest != markdown:
        return [f"{name}: -m does not put a front matter block before the Markdown"]
    if not render(shown).endswith(rendered):
        return [f"{name}: the front matter changes the rendering of the rest"]
    try:
        import yaml
    except ImportError:
        return []
    read = {key: str(value) for key, value in yaml.safe_load(block[4:].decode("utf-8")).items()}
    if read != properties:
        return [f"{name}: the front matter reads {read}, not {properties}"]
    return []


def documents(corpus):
    found = sorted(glob.glob(os.path.join(SAMPLES, "*.doc")))
    if corpus and os.path.isdir(corpus):
        found += sorted(os.path.join(corpus, name) for name in os.listdir(corpus)
                        if os.path.isfile(os.path.join(corpus, name)) and not name.endswith(".md"))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--corpus")
    options = parser.parse_args()
    if shutil.which("cmark-gfm") is None:
        print("cmark-gfm is not installed, skipped")
        return SKIPPED
    quillo = os.path.abspath(options.quillo)
    with tempfile.TemporaryDirectory(prefix="quillo-markdown-") as folder:
        faults = check_syntax_document(quillo, folder)
    for document in documents(options.corpus):
        faults += check_document(quillo, document)
    for fault in faults:
        print("FAIL", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
