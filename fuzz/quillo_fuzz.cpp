// libFuzzer target: converts arbitrary bytes into one of the three formats.
//
// The first byte chooses the format (bits 0-1), the reader (bits 2-3: raw
// bytes, or the document reader, which takes a compound file when it is one
// and the text filter otherwise), page breaks (bit 4) and the width (bits
// 5-7: 0, 1, 7, 20, 40, 76, 120, 200). The rest is the document, read
// from memory; the output goes to /dev/null.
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
#include "text/text_format.h"

namespace {

const output_format *const formats[] = {&text_format, &latex_format, &html_format, &text_format};
const int widths[] = {0, 1, 7, 20, 40, 76, 120, 200};

char *fixed_date(std::time_t) { return strdup("1st January, 2000"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  static FILE *sink = std::fopen("/dev/null", "w");
  const uint8_t choice = data[0];

  output_format format = *formats[choice & 3];
  format.width = widths[choice >> 5];
  format.flags = (choice >> 4) & 1;
  format.date = fixed_date;
  // Reader choice 0: raw bytes; 1: a Word document's text with every story.
  const int reader = (choice >> 2) & 3;
  std::unique_ptr<document_buffer> document;
  std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
  if (open_document(std::move(bytes), reader == 0, reader == 1, &document) == DOCUMENT_OPENED) {
    std::istream in(document.get());
    convert_stream(in, sink, format, document->marks_groups());
  }
  return 0;
}
