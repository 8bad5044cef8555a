// libFuzzer target: converts arbitrary bytes into one of the four formats
// through the public interface.
//
// The first byte chooses the format (bits 0-1: text, LaTeX, HTML,
// Markdown), the reader (bits 2-3: raw bytes; or the document reader, which
// takes a compound file when it is one and the text filter otherwise, 1 with
// every story, 2 in 8-bit output, 3 in UTF-8 keeping deleted text), page
// breaks (bit 4) and the width (bits 5-7: 0, 1, 7, 20, 40, 76, 120, 200).
// The rest is the document, read from memory; the output is dropped.
#include <cstddef>
#include <cstdint>

#include "quillo.h"

namespace {

const char *const formats[] = {"text", "latex", "html", "markdown"};
const int widths[] = {0, 1, 7, 20, 40, 76, 120, 200};

int drop(void *, const char *, size_t) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  quillo_options *options = quillo_options_new();
  if (options == nullptr) return 0;
  quillo_options_set_format(options, formats[choice & 3]);
  quillo_options_set_width(options, widths[choice >> 5]);
  quillo_options_set_page_breaks(options, (choice >> 4) & 1);
  // A fixed date: the output does not depend on the day.
  quillo_options_set_output_time(options, 946684800);
  const int reader = (choice >> 2) & 3;
  quillo_options_set_encoding(options, reader == 3 ? "utf-8" : "8bit");
  quillo_options_set_raw(options, reader == 0);
  quillo_options_set_all_stories(options, reader == 1);
  quillo_options_set_show_deleted(options, reader == 3);
  quillo_convert_memory(data + 1, size - 1, options, drop, nullptr);
  quillo_options_free(options);
  return 0;
}
