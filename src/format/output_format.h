// The output format descriptor: a few settings and a table of functions,
// one pair per token type, that write one output format.
#pragma once

#include <cstdio>
#include <ctime>

#include "format/document_properties.h"
#include "format/picture_store.h"
#include "tokens/token.h"
#include "util/date.h"

struct output_format;

// Writes (part of) one token. Handlers read the token only during the call
// and copy whatever they keep.
using token_handler = void (*)(const token *t, const output_format *format, FILE *out,
                               void *state);

struct handler_pair {
  token_handler on_start;  // called for a token whose end is 0
  token_handler on_end;    // called for a token whose end is 1
};

// Bit of output_format::flags: page breaks wanted.
const unsigned FLAG_PAGE_BREAKS = 1;
// Bit of output_format::flags: the format is written in UTF-8 whatever
// output encoding the run chose.
const unsigned FLAG_UTF8_ONLY = 2;
// Bit of output_format::flags: the document's properties are shown before
// its text, not only where the format keeps them out of sight.
const unsigned FLAG_METADATA = 4;
// Bit of output_format::flags: the format can write a picture into its
// output in place of referring to its file.
const unsigned FLAG_CAN_EMBED = 8;
// Bit of output_format::flags: pictures that the format can write into its
// output are written there.
const unsigned FLAG_EMBED_MEDIA = 16;

struct output_format {
  unsigned flags;                        // FLAG_PAGE_BREAKS, FLAG_UTF8_ONLY, ...
  int width;                             // line width for filled text
  void *(*begin)();                      // creates the per-conversion state
  void (*finish)(void *state);           // releases it after the last token
  handler_pair handlers[TOK_TYPES];      // indexed by token type
  date_function date;                    // filled in by the driver
  // The document's properties, filled in by the driver for each document;
  // null when it has none.
  const document_properties *properties = nullptr;
  // When the output was last changed, as its header dates it: the
  // modification time of the output file, or the time of the conversion;
  // filled in by the driver for each document.
  std::time_t modified = 0;
  // The document's pictures, set for each conversion that extracts or
  // embeds them; null: no picture's place is marked.
  const picture_store *pictures = nullptr;
};

// Does nothing; fills every slot a format leaves empty.
void nop_handler(const token *t, const output_format *format, FILE *out, void *state);
