// The output formats, date spellings and output encodings that the options
// can choose, by name.
#pragma once

#include "format/output_format.h"
#include "util/byte_charset.h"
#include "util/date.h"
#include "util/output_encoding.h"

// One output format that -f can choose.
struct format_row {
  const char *name;              // matched without regard to ASCII case
  const char *extension;         // appended to derived output names
  const output_format *format;   // the static descriptor, never changed
  // Whether the format can be written in 8-bit output in a character set
  // (null: in any).
  bool (*reads_charset)(const byte_charset &charset);
};

// One output encoding that -e can choose by a name of its own; any other
// name is looked up as a character set of 8-bit output.
struct encoding_row {
  const char *name;  // matched without regard to ASCII case
  output_encoding encoding;
};

// One date spelling that -d can choose.
struct date_row {
  const char *name;     // matched without regard to ASCII case
  date_function date;
};

// The formats and date spellings, row 0 the default of each.
extern const format_row format_table[4];
extern const date_row date_format[3];
// The output encodings.
extern const encoding_row encoding_table[3];
