// libFuzzer target: converts arbitrary bytes into one of the four formats.
//
// The first byte chooses the format (bits 0-1: text, LaTeX, HTML,
// Markdown), the reader (bits 2-3: raw bytes; or the document reader, which
// takes a compound file when it is one and the text filter otherwise, 1 with
// every story, 2 in 8-bit output, 3 in UTF-8 keeping deleted text), page
// breaks (bit 4) and the width (bits 5-7: 0, 1, 7, 20, 40, 76, 120, 200).
// The rest is the document, read from memory; the output goes to /dev/null.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <string>
#include <utility>

#include "driver/convert.h"
#include "html/html_format.h"
#include "input/open_document.h"
#include "latex/latex_format.h"
#include "markdown/markdown_format.h"
#include "text/text_format.h"
#include "util/output_encoding.h"

namespace {

const output_format *const formats[] = {&text_format, &latex_format, &html_format,
                                        &markdown_format};
const int widths[] = {0, 1, 7, 20, 40, 76, 120, 200};

char *fixed_date(std::time_t) { return strdup("1st January, 2000"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  static FILE *sink = std::fopen("/dev/null", "w");
  const uint8_t choice = data[0];

  output_format format = *formats[choice & 3];
  format.width = widths[choice >> 5];
  format.flags = (format.flags & ~FLAG_PAGE_BREAKS) | ((choice >> 4) & FLAG_PAGE_BREAKS);
  format.date = fixed_date;
  const int reader = (choice >> 2) & 3;
  set_output_encoding(reader == 3 ? ENCODING_UTF8 : ENCODING_8BIT);
  std::unique_ptr<document_buffer> document;
  std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
  if (open_document(std::move(bytes), reader == 0, reader == 1, &document, reader == 3) ==
      DOCUMENT_OPENED) {
    std::istream in(document.get());
    convert_stream(in, sink, format, document->marks_groups(), document->has_paragraph_marks());
  }
  return 0;
}
