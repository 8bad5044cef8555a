// The objects behind the handles of the public interface: the settings of
// conversions and a document read for converting.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "api/choices.h"
#include "api/media_files.h"
#include "format/document_properties.h"
#include "input/base/document_buffer.h"
#include "quillo.h"
#include "util/byte_charset.h"
#include "util/output_encoding.h"

struct quillo_options {
  const format_row *format = &format_table[0];
  int width = 76;
  date_function date = date_format[0].date;
  std::time_t output_time = 0;             // 0: the time of each conversion
  output_encoding encoding = ENCODING_UTF8;
  byte_charset charset;                    // of 8-bit output
  bool page_breaks = false;
  bool all_stories = false;
  bool show_deleted = false;
  bool metadata = false;
  bool raw = false;
  std::optional<std::string> password;
  std::optional<std::string> media_folder;  // where pictures go, once they are read
  std::optional<std::string> media_reference;  // how the output names that folder;
                                               // none: as media_folder
  bool embed_media = false;  // pictures written into the output where the format can
};

struct quillo_document {
  std::unique_ptr<document_buffer> buffer;  // null unless it opened with QUILLO_OK
  document_properties properties;
  quillo_kind kind = QUILLO_KIND_NONE;
  std::string message;
  long unwritable = 0;
  size_t damaged_pictures = 0;  // pictures left out because their records are damaged
  media_outcome media;          // how writing the pictures' files went
};

// The working format that a conversion with options uses: the chosen
// descriptor with the width, the page-break and metadata bits, the date
// function and the output time filled in.
output_format working_format(const quillo_options &options);

// The encoding a conversion with options writes: UTF-8 for a format that
// is always UTF-8, and for a format that cannot be read in the 8-bit
// character set chosen; else the one chosen.
output_encoding working_encoding(const quillo_options &options);
