/* quillo: converts Microsoft Word binary documents (Word 6/95 and 97-2003)
 * to plain text, LaTeX, HTML or Markdown.
 *
 * A conversion reads a document from memory or from a file descriptor and
 * hands its output, in pieces, to a writer callback. Every setting belongs
 * to the options object given to the call, and the library keeps no state
 * between calls: conversions may run on several threads at once (each with
 * its own document; an options object may be shared once it is no longer
 * changed), and give the same bytes as one at a time. The library never
 * prints, never ends the process and changes no signal or locale setting;
 * memory that runs out is reported as QUILLO_OUT_OF_MEMORY.
 *
 * Two ways to convert:
 *   - in one call, quillo_convert_memory or quillo_convert_fd;
 *   - in steps, quillo_open_memory or quillo_open_fd, which read the
 *     document and tell whether it can be converted (and give its
 *     properties), then quillo_convert (or quillo_convert_to_memory,
 *     which returns the output in one block), then quillo_close.
 *
 * Strings going in and out are UTF-8 and NUL-terminated, unless said
 * otherwise. */
#ifndef QUILLO_H
#define QUILLO_H

#include <stddef.h>
#include <time.h>

#if defined(__GNUC__) && defined(QUILLO_BUILDING)
#define QUILLO_API __attribute__((visibility("default")))
#else
#define QUILLO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What a call made of its work. */
typedef enum quillo_status {
  QUILLO_OK = 0,
  QUILLO_NOT_WORD_DOCUMENT,   /* another kind of document: see quillo_kind */
  QUILLO_ENCRYPTED,           /* an encrypted Word document, and no password given */
  QUILLO_WRONG_PASSWORD,      /* an encrypted Word document the password does not open */
  QUILLO_CIPHER_UNSUPPORTED,  /* encrypted in a way quillo cannot decrypt */
  QUILLO_CIPHER_DAMAGED,      /* a damaged encryption header */
  QUILLO_UNREADABLE,          /* reading the document failed */
  QUILLO_NO_TEXT,             /* the document has no text to convert */
  QUILLO_OUT_OF_MEMORY,
  QUILLO_WRITE_FAILED,        /* the writer callback reported a failure */
  QUILLO_BAD_ARGUMENT,        /* an unknown option value, a null argument, or a
                                 document converted already */
  QUILLO_MEDIA_FAILED         /* the output is whole, but the file of a picture
                                 could not be written to the media folder */
} quillo_status;

/* The kind of a document refused as no Word document. */
typedef enum quillo_kind {
  QUILLO_KIND_NONE = 0, /* not refused for its kind */
  QUILLO_KIND_RTF,
  QUILLO_KIND_ZIP,      /* a ZIP container (.docx, .odt, ...) */
  QUILLO_KIND_PDF
} quillo_kind;

/* The properties a document may keep (in its summary information). */
typedef enum quillo_property {
  QUILLO_PROPERTY_TITLE,
  QUILLO_PROPERTY_SUBJECT,
  QUILLO_PROPERTY_AUTHOR,
  QUILLO_PROPERTY_KEYWORDS,
  QUILLO_PROPERTY_COMMENTS,
  QUILLO_PROPERTY_CATEGORY,
  QUILLO_PROPERTY_MANAGER,
  QUILLO_PROPERTY_COMPANY,
  QUILLO_PROPERTY_LAST_AUTHOR,
  QUILLO_PROPERTY_REVISION,
  QUILLO_PROPERTY_CREATED,    /* ISO 8601 */
  QUILLO_PROPERTY_LAST_SAVED, /* ISO 8601 */
  QUILLO_PROPERTY_PAGES,      /* counts in decimal digits */
  QUILLO_PROPERTY_WORDS,
  QUILLO_PROPERTY_CHARACTERS,
  QUILLO_PROPERTY_COUNT
} quillo_property;

/* Receives length bytes of output at bytes (not NUL-terminated) for the
 * context given with the conversion; returns 0 when they were taken, any
 * other value to stop the conversion with QUILLO_WRITE_FAILED. */
typedef int (*quillo_writer)(void *context, const char *bytes, size_t length);

/* The settings of conversions. */
typedef struct quillo_options quillo_options;

/* A document that was read and is ready to be converted. */
typedef struct quillo_document quillo_document;

/* The library's version, as "MAJOR.MINOR". */
QUILLO_API const char *quillo_version(void);

/* A short English description of status, one line without a line end. */
QUILLO_API const char *quillo_status_message(quillo_status status);

/* ---- Options ---- */

/* New options with the defaults: format "text", encoding "utf-8", width
 * 76, date style "uk", no page breaks, the body and notes only, deleted
 * text left out, no properties block, no password, no media folder, the
 * document's structure read (not raw bytes), and headers dated with the
 * time of the conversion. Null when memory runs out. */
QUILLO_API quillo_options *quillo_options_new(void);

/* Releases options (null is allowed). */
QUILLO_API void quillo_options_free(quillo_options *options);

/* The output format, in any letter case: "text", "html", "latex" or
 * "markdown". QUILLO_BAD_ARGUMENT, and the format unchanged, for any other. */
QUILLO_API quillo_status quillo_options_set_format(quillo_options *options, const char *name);

/* The file name extension of the format chosen, such as ".txt". */
QUILLO_API const char *quillo_options_extension(const quillo_options *options);

/* The output encoding, in any letter case: "utf-8" (or "utf8"), "8bit"
 * (Windows-1252), or the name of any character set of one byte a character
 * keeping ASCII that the C library's iconv knows ("cp1251", "koi8-r", ...).
 * Characters an 8-bit set lacks are character references in HTML and "?"
 * elsewhere (see quillo_unwritable). Markdown is always UTF-8, and LaTeX in
 * a set its input encodings lack is written in UTF-8. QUILLO_BAD_ARGUMENT,
 * and the encoding unchanged, for an unknown name or a set of more bytes a
 * character. */
QUILLO_API quillo_status quillo_options_set_encoding(quillo_options *options, const char *name);

/* 1 when the output will be UTF-8 whatever encoding was asked for
 * (Markdown, or LaTeX in an 8-bit set its input encodings lack), and when
 * UTF-8 was asked for; 0 when it will be in the 8-bit set chosen. */
QUILLO_API int quillo_options_writes_utf8(const quillo_options *options);

/* The line width of filled text (0: no word wrap in text and Markdown);
 * QUILLO_BAD_ARGUMENT for a negative width. */
QUILLO_API quillo_status quillo_options_set_width(quillo_options *options, int width);

/* The spelling of the dates in LaTeX and HTML headers, in any letter case:
 * "uk" ("3rd March, 1998"), "us" ("March 3rd, 1998") or "de" ("3. Maerz
 * 1998"); QUILLO_BAD_ARGUMENT for another. */
QUILLO_API quillo_status quillo_options_set_date_style(quillo_options *options, const char *name);

/* The time that LaTeX and HTML headers give as the output's date (the
 * command line gives the output file's modification time); 0 goes back to
 * the time of each conversion. */
QUILLO_API void quillo_options_set_output_time(quillo_options *options, time_t when);

/* Switches, each off (0) by default, on for any other value: the
 * document's page breaks written; the headers and footers, text boxes and
 * comments converted after the body; the text of deleted revisions kept;
 * the document's properties shown before its text; the file's bytes read
 * unfiltered as 8-bit text (for debugging). */
QUILLO_API void quillo_options_set_page_breaks(quillo_options *options, int on);
QUILLO_API void quillo_options_set_all_stories(quillo_options *options, int on);
QUILLO_API void quillo_options_set_show_deleted(quillo_options *options, int on);
QUILLO_API void quillo_options_set_metadata(quillo_options *options, int on);
QUILLO_API void quillo_options_set_raw(quillo_options *options, int on);

/* The password that decrypts encrypted Word 97 documents (null: none), copied. */
QUILLO_API quillo_status quillo_options_set_password(quillo_options *options,
                                                     const char *password);

/* The folder that a document's pictures are extracted to (null: none, the
 * default; an empty name is QUILLO_BAD_ARGUMENT), copied. quillo_convert
 * writes each picture there (creating the folder when missing) as
 * imageN.EXT, EXT from its kind ("png", "jpg", "emf", ...) and N counting
 * on from the highest N of the imageN files already in the folder, so that
 * documents extracted to one folder never overwrite each other's pictures
 * or any other file; the output refers to each file where its picture
 * stood, through the folder as given. Takes effect for documents opened
 * with these options. */
QUILLO_API quillo_status quillo_options_set_media_folder(quillo_options *options,
                                                         const char *folder);

/* Off (0) by default; on: HTML output carries its PNG, JPEG and BMP
 * pictures in the page itself, as data: URIs (a self-contained page); other
 * kinds, and other formats, are as without it. Takes effect for documents
 * opened with these options. */
QUILLO_API void quillo_options_set_embed_media(quillo_options *options, int on);

/* ---- Documents in steps ---- */

/* Reads the document of the size bytes at data (copied; data may be freed
 * on return), following the reading options of options (password, raw,
 * all stories, show deleted), and sets *document to a new document that
 * the caller releases with quillo_close, whatever the status, unless the
 * status is QUILLO_OUT_OF_MEMORY or QUILLO_BAD_ARGUMENT (then null).
 * QUILLO_OK when it can be converted; otherwise the status says why not,
 * and the document still gives its kind, message and properties. */
QUILLO_API quillo_status quillo_open_memory(const void *data, size_t size,
                                            const quillo_options *options,
                                            quillo_document **document);

/* The same without a copy: the document is read where it lies, so the
 * size bytes at data must stay unchanged until document is converted or
 * closed. For a large document held in memory this saves copying it (and
 * the fresh memory that the copy takes). */
QUILLO_API quillo_status quillo_open_memory_in_place(const void *data, size_t size,
                                                     const quillo_options *options,
                                                     quillo_document **document);

/* The same for the document read from fd from its current offset on; fd
 * stays open and is the caller's. */
QUILLO_API quillo_status quillo_open_fd(int fd, const quillo_options *options,
                                        quillo_document **document);

/* Converts document, once, with the output settings of options (format,
 * encoding, width, date style, page breaks, metadata, media folder, embedded
 * media), handing the output to write with context; the pictures' files are
 * written first. QUILLO_UNREADABLE when the document could not be
 * read to its end (what was read has been written); QUILLO_MEDIA_FAILED
 * when a picture's file could not be written (quillo_message says which);
 * QUILLO_BAD_ARGUMENT
 * for a document that was not opened with QUILLO_OK or was converted
 * already. */
QUILLO_API quillo_status quillo_convert(quillo_document *document, const quillo_options *options,
                                        quillo_writer write, void *context);

/* Converts document, once, as quillo_convert does, into memory: on
 * QUILLO_OK sets *output to a new block of the *length bytes of the output
 * followed by a NUL byte (not counted), which the caller releases with
 * quillo_free; on any other status, *output is null and *length 0. One
 * call and no callback: the way for a program that keeps the whole output,
 * or for a language whose callbacks cost. */
QUILLO_API quillo_status quillo_convert_to_memory(quillo_document *document,
                                                  const quillo_options *options, char **output,
                                                  size_t *length);

/* Releases a block of output that quillo_convert_to_memory made (null is
 * allowed). */
QUILLO_API void quillo_free(char *output);

/* Why the last call on document failed, as one line naming no input file
 * ("" after success). Valid until the next call on document. */
QUILLO_API const char *quillo_message(const quillo_document *document);

/* The kind of a document refused with QUILLO_NOT_WORD_DOCUMENT. */
QUILLO_API quillo_kind quillo_document_kind(const quillo_document *document);

/* The value of property id ("" when the document does not have it), valid
 * while document lives. */
QUILLO_API const char *quillo_property_value(const quillo_document *document, quillo_property id);

/* The name of property id as a key ("title", "last_saved_by", ...) and as
 * a label ("Title", "Last saved by", ...); null for an id out of range. */
QUILLO_API const char *quillo_property_key(quillo_property id);
QUILLO_API const char *quillo_property_label(quillo_property id);

/* How many characters the conversion of document wrote as "?", because
 * the 8-bit character set chosen lacks them. */
QUILLO_API long quillo_unwritable(const quillo_document *document);

/* How many of document's pictures were left out because their records are
 * damaged, when it was opened with a media folder or embedded media. */
QUILLO_API long quillo_damaged_pictures(const quillo_document *document);

/* Releases document (null is allowed). */
QUILLO_API void quillo_close(quillo_document *document);

/* ---- Conversion in one call ---- */

/* Opens, converts and closes: the status of the first step that failed,
 * else QUILLO_OK. The bytes at data are read in place. */
QUILLO_API quillo_status quillo_convert_memory(const void *data, size_t size,
                                               const quillo_options *options,
                                               quillo_writer write, void *context);
QUILLO_API quillo_status quillo_convert_fd(int fd, const quillo_options *options,
                                           quillo_writer write, void *context);

#ifdef __cplusplus
}
#endif

#endif /* QUILLO_H */
