"""quillo: converts Word binary documents (Word 6/95 and 97-2003) to text,
LaTeX, HTML or Markdown.

A thin layer over the C library libquillo (through ctypes): the library is
looked for in $QUILLO_LIBRARY, then beside this module, then where the
system's loader finds libquillo.so.0. The interpreter's lock is released
while a document is read and converted, so threads convert in parallel.

    >>> import quillo
    >>> text = quillo.convert("letter.doc", format="markdown")
    >>> quillo.properties("letter.doc")["title"]
"""
from __future__ import annotations

import contextlib
import ctypes
import ctypes.util
import os
from typing import IO, Dict, Iterator, Optional, Union

__all__ = [
    "convert", "properties", "QuilloError", "NotWordDocument", "EncryptedDocument",
    "WrongPassword", "NoText", "UnreadableDocument",
]

Source = Union[str, "os.PathLike[str]", bytes, bytearray, memoryview, IO[bytes]]

# Statuses of include/quillo.h.
_OK, _NOT_WORD, _ENCRYPTED, _WRONG_PASSWORD, _CIPHER_UNSUPPORTED, _CIPHER_DAMAGED, \
    _UNREADABLE, _NO_TEXT, _OUT_OF_MEMORY, _WRITE_FAILED, _BAD_ARGUMENT, _MEDIA_FAILED = range(12)
_KINDS = {1: "RTF", 2: "ZIP", 3: "PDF"}
_PROPERTY_COUNT = 15


class QuilloError(Exception):
    """A document that quillo could not convert; the message says why."""


class NotWordDocument(QuilloError):
    """The document is of another kind; its kind ("RTF", "ZIP" or "PDF") is in .kind."""

    def __init__(self, message: str, kind: str) -> None:
        super().__init__(message)
        self.kind = kind


class EncryptedDocument(QuilloError):
    """The document is encrypted, and no password (or a cipher quillo cannot read) was given."""


class WrongPassword(EncryptedDocument):
    """The password given does not open the encrypted document."""


class NoText(QuilloError):
    """The document has no text to convert."""


class UnreadableDocument(QuilloError):
    """Reading the document failed."""


def _load() -> ctypes.CDLL:
    here = os.path.dirname(os.path.abspath(__file__))
    candidates = [os.environ.get("QUILLO_LIBRARY"), os.path.join(here, "libquillo.so"),
                  ctypes.util.find_library("quillo"), "libquillo.so.0"]
    errors = []
    for name in candidates:
        if not name or (os.sep in name and not os.path.exists(name)):
            continue
        try:
            return ctypes.CDLL(name)
        except OSError as error:
            errors.append(str(error))
    raise ImportError("libquillo not found (set QUILLO_LIBRARY to its path): " + "; ".join(errors))


_lib = _load()
_p = ctypes.c_void_p
for _name, _restype, _argtypes in [
    ("quillo_options_new", _p, []),
    ("quillo_options_free", None, [_p]),
    ("quillo_options_set_format", ctypes.c_int, [_p, ctypes.c_char_p]),
    ("quillo_options_set_encoding", ctypes.c_int, [_p, ctypes.c_char_p]),
    ("quillo_options_set_width", ctypes.c_int, [_p, ctypes.c_int]),
    ("quillo_options_set_all_stories", None, [_p, ctypes.c_int]),
    ("quillo_options_set_show_deleted", None, [_p, ctypes.c_int]),
    ("quillo_options_set_password", ctypes.c_int, [_p, ctypes.c_char_p]),
    ("quillo_options_set_media_folder", ctypes.c_int, [_p, ctypes.c_char_p]),
    ("quillo_options_set_embed_media", None, [_p, ctypes.c_int]),
    ("quillo_options_writes_utf8", ctypes.c_int, [_p]),
    ("quillo_open_memory_in_place", ctypes.c_int, [ctypes.c_char_p, ctypes.c_size_t, _p, ctypes.POINTER(_p)]),
    ("quillo_open_fd", ctypes.c_int, [ctypes.c_int, _p, ctypes.POINTER(_p)]),
    ("quillo_convert_to_memory", ctypes.c_int, [_p, _p, ctypes.POINTER(_p), ctypes.POINTER(ctypes.c_size_t)]),
    ("quillo_free", None, [_p]),
    ("quillo_message", ctypes.c_char_p, [_p]),
    ("quillo_document_kind", ctypes.c_int, [_p]),
    ("quillo_property_value", ctypes.c_char_p, [_p, ctypes.c_int]),
    ("quillo_property_key", ctypes.c_char_p, [ctypes.c_int]),
    ("quillo_status_message", ctypes.c_char_p, [ctypes.c_int]),
    ("quillo_close", None, [_p]),
]:
    _function = getattr(_lib, _name)
    _function.restype = _restype
    _function.argtypes = _argtypes


# Decodes bytes where they lie into a str (the interpreter's own call, made
# holding its lock).
_decode = ctypes.pythonapi.PyUnicode_Decode
_decode.restype = ctypes.py_object
_decode.argtypes = [_p, ctypes.c_ssize_t, ctypes.c_char_p, ctypes.c_char_p]


def _raise(status: int, document: Optional[int]) -> None:
    """Raises the exception of a status other than success."""
    message = (_lib.quillo_message(document) if document else _lib.quillo_status_message(status)).decode()
    if status == _NOT_WORD:
        raise NotWordDocument(message, _KINDS.get(_lib.quillo_document_kind(document), ""))
    if status == _WRONG_PASSWORD:
        raise WrongPassword(message)
    if status in (_ENCRYPTED, _CIPHER_UNSUPPORTED, _CIPHER_DAMAGED):
        raise EncryptedDocument(message)
    if status == _NO_TEXT:
        raise NoText(message)
    if status == _OUT_OF_MEMORY:
        raise MemoryError(message)
    if status == _BAD_ARGUMENT:
        raise ValueError(message)
    if status == _MEDIA_FAILED:
        raise OSError(message)
    raise UnreadableDocument(message)


class _Options:
    """The C options object, released with the Python object."""

    def __init__(self) -> None:
        self.handle = _lib.quillo_options_new()
        if not self.handle:
            raise MemoryError("out of memory")

    def __del__(self) -> None:
        _lib.quillo_options_free(self.handle)

    def check(self, status: int, what: str) -> None:
        if status == _BAD_ARGUMENT:
            raise ValueError(what)
        if status != _OK:
            _raise(status, None)


@contextlib.contextmanager
def _opened(source: Source, options: _Options) -> Iterator[int]:
    """The C document read from source, closed on leaving. Bytes in memory
    are read where they lie, and kept alive until then."""
    document = _p()
    data = None
    if isinstance(source, (str, os.PathLike)):
        fd = os.open(source, os.O_RDONLY)
        try:
            status = _lib.quillo_open_fd(fd, options.handle, ctypes.byref(document))
        finally:
            os.close(fd)
    else:
        data = bytes(source) if isinstance(source, (bytes, bytearray, memoryview)) else source.read()
        status = _lib.quillo_open_memory_in_place(data, len(data), options.handle, ctypes.byref(document))
    try:
        if status != _OK:
            _raise(status, document.value)
        yield document.value
    finally:
        _lib.quillo_close(document)


def _python_codec(options: "_Options", encoding: str) -> str:
    """The codec that decodes the output that options ask for, given in
    encoding: UTF-8 wherever the library writes it in place of the 8-bit
    set asked for."""
    if _lib.quillo_options_writes_utf8(options.handle):
        return "utf-8"
    name = encoding.lower()
    return "cp1252" if name == "8bit" else name


def convert(source: Source, format: str = "text", encoding: str = "utf-8", width: int = 76,
            all: bool = False, show_deleted: bool = False, password: Optional[str] = None,
            extract_media: Optional[str] = None, embed_media: bool = False) -> str:
    """Converts the Word document source (a path, bytes, or a binary file
    object) to format ("text", "html", "latex" or "markdown") and returns it.

    encoding is that of the output ("utf-8", "8bit" for Windows-1252, or a
    character set of one byte a character such as "cp1251"), which the
    returned string is decoded from; width is the line width of filled text
    (0: no wrapping); all adds the headers and footers, text boxes and
    comments; show_deleted keeps the text of deleted revisions; password
    decrypts an encrypted Word 97 document; extract_media names a folder
    that the document's pictures are written to (as imageN.EXT, N going on
    from the highest imageN already there, so that nothing is overwritten),
    the output referring to them; embed_media puts PNG, JPEG and BMP
    pictures into HTML output as data: URIs.

    Raises NotWordDocument, EncryptedDocument, WrongPassword, NoText,
    UnreadableDocument, ValueError for an unknown option value, MemoryError,
    OSError when a picture's file could not be written.
    """
    options = _Options()
    options.check(_lib.quillo_options_set_format(options.handle, format.encode()), f"unknown format {format!r}")
    options.check(_lib.quillo_options_set_encoding(options.handle, encoding.encode()),
                  f"unknown encoding {encoding!r}")
    options.check(_lib.quillo_options_set_width(options.handle, width), f"bad width {width}")
    _lib.quillo_options_set_all_stories(options.handle, int(bool(all)))
    _lib.quillo_options_set_show_deleted(options.handle, int(bool(show_deleted)))
    if password is not None:
        options.check(_lib.quillo_options_set_password(options.handle, password.encode()), "password")
    if extract_media is not None:
        options.check(_lib.quillo_options_set_media_folder(options.handle, os.fsencode(extract_media)),
                      "media folder")
    _lib.quillo_options_set_embed_media(options.handle, int(bool(embed_media)))
    with _opened(source, options) as document:
        return _converted(document, options, _python_codec(options, encoding))


def _converted(document: int, options: _Options, codec: str) -> str:
    """The output of the opened document, decoded with codec: the library
    converts into one block of memory (the lock released, no callback into
    Python), which is decoded where it lies and released."""
    output, length = _p(), ctypes.c_size_t()
    status = _lib.quillo_convert_to_memory(document, options.handle, ctypes.byref(output), ctypes.byref(length))
    if status != _OK:
        _raise(status, document)
    try:
        return _decode(output, length.value, codec.encode(), None)
    finally:
        _lib.quillo_free(output)


def properties(source: Source) -> Dict[str, str]:
    """The properties that the Word document source (a path, bytes, or a
    binary file object) keeps, by key ("title", "author", "created", ...);
    those it does not have are left out. Raises as convert does."""
    options = _Options()
    with _opened(source, options) as document:
        result = {}
        for id in range(_PROPERTY_COUNT):
            value = _lib.quillo_property_value(document, id).decode()
            if value:
                result[_lib.quillo_property_key(id).decode()] = value
        return result
