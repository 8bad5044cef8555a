"""The Python module: the outputs of the command line from paths, bytes and
file objects, properties, the exceptions of the statuses, and threads."""
import io
import os
import subprocess
import threading

import pytest

import quillo

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SAMPLE = os.path.join(ROOT, "samples", "sample.doc")
DATA = os.path.join(ROOT, "tests", "data")
QUILLO = os.environ.get("QUILLO_PROGRAM", os.path.join(ROOT, "build", "quillo"))


def command_line(path, *options):
    return subprocess.run([QUILLO, *options, path, "-"], check=True, capture_output=True,
                          env=dict(os.environ, LC_ALL="C")).stdout


@pytest.mark.parametrize("format", ["text", "html", "latex", "markdown"])
@pytest.mark.parametrize("encoding", ["utf-8", "8bit"])
def test_outputs_are_the_command_lines(format, encoding):
    for name in ["cfb_unicode.doc", "structure_lists.doc", "cfb_notes.doc"]:
        path = os.path.join(DATA, name)
        expected = command_line(path, "-f", format, "-e", encoding)
        got = quillo.convert(path, format=format, encoding=encoding)
        codec = "utf-8" if encoding == "utf-8" or format == "markdown" else "cp1252"
        # Headers carry the date of the output: today for both.
        assert got.encode(codec) == expected, name


def test_latex_in_a_set_it_cannot_read_is_utf8():
    # LaTeX's input encodings lack Windows-1255, so the output is UTF-8.
    path = os.path.join(DATA, "cfb_unicode.doc")
    expected = command_line(path, "-f", "latex", "-e", "cp1255")
    got = quillo.convert(path, format="latex", encoding="cp1255")
    assert any(ord(c) > 0x7F for c in got)
    assert got.encode("utf-8") == expected


def test_sources_and_options():
    with open(SAMPLE, "rb") as f:
        data = f.read()
    from_path = quillo.convert(SAMPLE, width=40, all=True)
    assert from_path == quillo.convert(data, width=40, all=True)
    assert from_path == quillo.convert(io.BytesIO(data), width=40, all=True)
    assert from_path.encode() == command_line(SAMPLE, "-w", "40", "-a", "-e", "utf-8")
    with pytest.raises(ValueError):
        quillo.convert(data, format="pdf")


def test_properties():
    props = quillo.properties(SAMPLE)
    assert props["title"] == "Walking the Old Canal"
    assert all(value for value in props.values())


@pytest.mark.parametrize("data, exception", [
    (b"{\\rtf1 text}", quillo.NotWordDocument),
    (b"%PDF-1.4", quillo.NotWordDocument),
    (b"", quillo.NoText),
])
def test_refusals(data, exception):
    with pytest.raises(exception) as raised:
        quillo.convert(data)
    assert str(raised.value)


def test_not_word_document_names_its_kind():
    with pytest.raises(quillo.NotWordDocument) as raised:
        quillo.convert(b"{\\rtf1 text}")
    assert raised.value.kind == "RTF"
    assert str(raised.value) == "not a Word document (it is RTF)"


def test_threads_give_the_bytes_of_one():
    paths = [os.path.join(DATA, n) for n in sorted(os.listdir(DATA)) if n.endswith(".doc")]
    alone = {(p, f): quillo.convert(p, format=f) for p in paths for f in ("text", "markdown")}
    results = [dict() for _ in range(4)]

    def work(result):
        for key in alone:
            result[key] = quillo.convert(key[0], format=key[1])

    threads = [threading.Thread(target=work, args=(r,)) for r in results]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(result == alone for result in results)


def test_pictures_written_embedded_and_never_overwritten(tmp_path):
    path = os.path.join(ROOT, "tests", "e2e", "fixtures", "pictures.doc")
    media = tmp_path / "media"
    first = quillo.convert(path, format="markdown", width=0, extract_media=str(media))
    second = quillo.convert(path, format="markdown", extract_media=str(media))
    assert first.startswith("a![Alt \\<text\\>](%s/image1.png)b" % media)
    assert "](%s/image6.png)" % media in second
    # The files are the command line's, which writes them the same way.
    subprocess.run([QUILLO, "-q", "-f", "markdown", "--extract-media", str(tmp_path / "cli"), path, "-"],
                   check=True, capture_output=True)
    assert sorted(os.listdir(tmp_path / "cli")) == ["image%d.%s" % pair for pair in
                                                    [(1, "png"), (2, "jpg"), (3, "emf"), (4, "wmf"), (5, "emf")]]
    for name in os.listdir(tmp_path / "cli"):
        assert (media / name).read_bytes() == (tmp_path / "cli" / name).read_bytes()
    assert len(os.listdir(media)) == 10
    page = quillo.convert(path, format="html", embed_media=True)
    assert page.count('<IMG SRC="data:image/') == 2 and "emf" not in page
    with pytest.raises(OSError):
        quillo.convert(path, extract_media=str(tmp_path / "cli" / "image1.png"))
