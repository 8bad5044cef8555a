// libFuzzer target: converts arbitrary bytes into one of the three formats.
//
// The first byte chooses the format (bits 0-1), the reader (bits 2-3: raw
// bytes, or the document reader, which takes a compound file when it is one
// and the text filter otherwise), page breaks (bit 4) and the width (bits
// 5-7: 0, 1, 7, 20, 40, 76, 120, 200). The rest is the document, written
// to a file because the readers open documents by name; the output goes to
// /dev/null.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <string>

#include "driver/convert.h"
#include "driver/document_stream.h"
#include "html/html_format.h"
#include "latex/latex_format.h"
#include "text/text_format.h"

namespace {

const output_format *const formats[] = {&text_format, &latex_format, &html_format, &text_format};
const int widths[] = {0, 1, 7, 20, 40, 76, 120, 200};

std::string document_path() {
  const char *dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/quillo-fuzz-" + std::to_string(getpid()) + ".doc";
}

bool write_document(const std::string &path, const uint8_t *data, size_t size) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

char *fixed_date(std::time_t) { return strdup("1st January, 2000"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  static const std::string path = document_path();
  static FILE *sink = std::fopen("/dev/null", "w");
  const uint8_t choice = data[0];
  if (!write_document(path, data + 1, size - 1)) return 0;

  output_format format = *formats[choice & 3];
  format.width = widths[choice >> 5];
  format.flags = (choice >> 4) & 1;
  format.date = fixed_date;
  int raw = ((choice >> 2) & 3) == 0;
  int encrypted = 0;
  std::unique_ptr<std::streambuf> document = open_document_stream(path.c_str(), raw, 0, &encrypted);
  if (document != nullptr) {
    std::istream in(document.get());
    convert_stream(in, sink, format);
  }
  return 0;
}
