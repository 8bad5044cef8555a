#include "driver/convert_file.h"

#include <unistd.h>

#include <cstring>
#include <istream>

#include "driver/convert.h"
#include "driver/input_check.h"
#include "driver/media_files.h"
#include "driver/properties.h"
#include "input/open_document.h"
#include "util/output_encoding.h"

namespace {

// Opens the output named name for writing, or takes the standard output
// stream for "-". Sets *shown to the name that messages use. None after a
// message when the file cannot be opened, is the input document (standard
// output too: "quillo doc - >> doc" would feed the document its own output)
// or is another document (a template named where an output stands).
FILE *open_output(const char *name, const file_id &input, const char **shown) {
  const bool to_stdout = std::strcmp(name, "-") == 0;
  *shown = to_stdout ? "standard output" : name;
  if (to_stdout ? writes_to(fileno(stdout), input) : names_file(name, input)) {
    std::fprintf(stderr, "quillo: %s is the input file, not overwritten\n", *shown);
    return nullptr;
  }
  if (to_stdout) return stdout;
  if (names_document(name)) {
    std::fprintf(stderr, "quillo: %s is a document, not overwritten\n", name);
    return nullptr;
  }
  FILE *out = std::fopen(name, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "Could not open %s\n", name);
    return nullptr;
  }
  // Output files are written one at a time: one buffer serves them all.
  static char buffer[output_buffer_size];
  use_output_buffer(out, buffer);
  return out;
}

// What a file refused as being of another kind is, as messages name it.
const char *foreign_kind(document_status status) {
  switch (status) {
    case DOCUMENT_RTF: return "RTF";
    case DOCUMENT_ZIP: return "a ZIP container";
    default: return "PDF";
  }
}

// The reader of the document open at fd, which it takes over, and the
// document's properties in *summary; none after a message when the document
// has no readable text.
std::unique_ptr<document_buffer> read_document(const run_settings &settings, const char *input,
                                               int fd, document_summary *summary) {
  std::unique_ptr<document_buffer> document;
  open_options options;
  options.raw = settings.raw;
  options.story_groups = settings.all;
  options.keep_deleted = settings.show_deleted;
  options.password = settings.password;
  options.pictures = settings.media_folder.has_value();
  document_status status = open_document(fd, options, &document, summary);
  switch (status) {
    case DOCUMENT_OPENED:
      break;
    case DOCUMENT_ENCRYPTED:
      std::fprintf(stderr, "quillo: %s is encrypted, skipped (give its password with --password)\n",
                   input);
      break;
    case DOCUMENT_WRONG_PASSWORD:
      std::fprintf(stderr, "quillo: %s: wrong password\n", input);
      break;
    case DOCUMENT_CIPHER_UNSUPPORTED:
      std::fprintf(stderr, "quillo: %s is encrypted in a way quillo cannot decrypt, skipped\n",
                   input);
      break;
    case DOCUMENT_CIPHER_DAMAGED:
      std::fprintf(stderr, "quillo: %s has a damaged encryption header, skipped\n", input);
      break;
    case DOCUMENT_UNREADABLE:
      std::fprintf(stderr, "Could not read %s\n", input);
      break;
    case DOCUMENT_RTF:
    case DOCUMENT_ZIP:
    case DOCUMENT_PDF:
      std::fprintf(stderr, "quillo: %s is not a Word document (it is %s)\n", input,
                   foreign_kind(status));
      break;
  }
  return document;
}

// Whether the document delivers any character at all; false after a message
// when it delivers none, as a document whose text could not be found or
// read has nothing to convert.
bool has_text(document_buffer *document, const char *input) {
  if (document->sgetc() != std::char_traits<char>::eof()) return true;
  if (document->read_failed())
    std::fprintf(stderr, "Could not read %s\n", input);
  else
    std::fprintf(stderr, "quillo: no text found in %s\n", input);
  return false;
}

// Says how many characters (count) the conversion of input could not
// write in the 8-bit character set and wrote as "?", if any.
void report_unwritable(const char *input, long count) {
  if (count == 0) return;
  std::fprintf(stderr, "quillo: %s: %ld character%s not in %s written as \"?\"; -e utf-8 keeps %s\n",
               input, count, count == 1 ? "" : "s", current_charset().name(),
               count == 1 ? "it" : "them");
}

}  // namespace

void use_output_buffer(FILE *out, char *buffer) {
  std::setvbuf(out, buffer, _IOFBF, output_buffer_size);
}

int finish_output(FILE *out, int is_stdout) {
  int ok = !std::ferror(out);
  if (is_stdout) return std::fflush(out) == 0 && ok;
  return std::fclose(out) == 0 && ok;
}

int convert_file(const run_settings &settings, const output_format &format, const char *input,
                 const char *output) {
  // "-" reads the standard input stream, through a descriptor of its own
  // that the document may close.
  const bool from_stdin = std::strcmp(input, "-") == 0;
  const int fd = from_stdin ? dup(STDIN_FILENO) : open_input(input);
  if (from_stdin) input = "standard input";
  if (fd < 0) {
    std::fprintf(stderr, "Could not open %s\n", input);
    return 0;
  }
  const file_id input_file = identify(fd);
  // The document is opened first, so that one without readable text gets no
  // output file. A raw file is passed on as it is, even when empty.
  document_summary summary;
  std::unique_ptr<document_buffer> document = read_document(settings, input, fd, &summary);
  if (document != nullptr && !settings.raw && !has_text(document.get(), input)) document.reset();
  const char *shown = nullptr;
  FILE *out = document != nullptr ? open_output(output, input_file, &shown) : nullptr;
  if (out == nullptr) return 0;
  std::istream in(document.get());
  if (settings.verbose) std::fprintf(stderr, "Converting %s to %s\n", input, shown);
  const document_properties properties = properties_of(summary);
  output_format with_properties = format;
  with_properties.properties = &properties;
  const media_source *media = document->media();
  const std::string media_folder =
      settings.media_folder ? media_reference(*settings.media_folder, output) : std::string();
  if (media != nullptr) with_properties.media_folder = media_folder.c_str();
  convert_stream(in, out, with_properties, document->marks_groups(),
                 document->has_paragraph_marks());
  const long unwritable = take_unwritable();
  // A document that could not be read to its end is not converted, even
  // though what was read has been written.
  int ok = 1;
  if (document->read_failed()) {
    std::fprintf(stderr, "Could not read %s\n", input);
    ok = 0;
  }
  if (!finish_output(out, out == stdout)) {
    std::fprintf(stderr, "Could not write %s\n", shown);
    return 0;
  }
  report_unwritable(input, unwritable);
  if (media != nullptr && !write_media_files(*media, *settings.media_folder, input)) ok = 0;
  return ok;
}
