#include "driver/convert_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "api/settings.h"
#include "driver/input_check.h"
#include "driver/media_reference.h"
#include "quillo.h"
#include "util/date.h"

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
  if (out == nullptr) std::fprintf(stderr, "Could not open %s\n", name);
  return out;
}

// Reports on the standard error stream why the document input, opened with
// status, is not converted.
void report_refusal(quillo_status status, const quillo_document *document, const char *input) {
  switch (status) {
    case QUILLO_ENCRYPTED:
      std::fprintf(stderr, "quillo: %s is encrypted, skipped (give its password with --password)\n",
                   input);
      break;
    case QUILLO_WRONG_PASSWORD:
      std::fprintf(stderr, "quillo: %s: wrong password\n", input);
      break;
    case QUILLO_CIPHER_UNSUPPORTED:
      std::fprintf(stderr, "quillo: %s is encrypted in a way quillo cannot decrypt, skipped\n",
                   input);
      break;
    case QUILLO_CIPHER_DAMAGED:
      std::fprintf(stderr, "quillo: %s has a damaged encryption header, skipped\n", input);
      break;
    case QUILLO_NOT_WORD_DOCUMENT:
      std::fprintf(stderr, "quillo: %s is %s\n", input, quillo_message(document));
      break;
    case QUILLO_NO_TEXT:
      std::fprintf(stderr, "quillo: no text found in %s\n", input);
      break;
    default:
      std::fprintf(stderr, "Could not read %s\n", input);
      break;
  }
}

// Hands the output of a conversion, which arrives in large blocks, straight
// to the descriptor of the output file out (the context), past its buffer.
int write_to_file(void *out, const char *bytes, size_t length) {
  const int fd = fileno(static_cast<FILE *>(out));
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return -1;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return 0;
}

// Says how many characters (count) the conversion of input could not
// write in the 8-bit character set charset and wrote as "?", if any.
void report_unwritable(const char *input, long count, const char *charset) {
  if (count == 0) return;
  std::fprintf(stderr, "quillo: %s: %ld character%s not in %s written as \"?\"; -e utf-8 keeps %s\n",
               input, count, count == 1 ? "" : "s", charset, count == 1 ? "it" : "them");
}

// Reports each picture of input whose file media says could not be
// written to the media folder of settings; false when there is one.
bool report_media(const media_outcome &media, const run_settings &settings, const char *input) {
  if (media.folder_failed)
    std::fprintf(stderr, "quillo: cannot create the media folder %s\n", settings.media_folder->c_str());
  for (const unwritten_picture &picture : media.unwritten)
    std::fprintf(stderr, "quillo: %s: could not write picture %zu to %s\n", input, picture.number,
                 picture.path.c_str());
  return !media.folder_failed && media.unwritten.empty();
}

// Converts the document opened from input with status into output; reports
// every failure.
conversion_outcome convert_opened(const run_settings &settings, quillo_options *options,
                                  quillo_status status, quillo_document *document,
                                  const char *input, const char *output, const file_id &input_file) {
  if (status == QUILLO_OUT_OF_MEMORY) return CONVERSION_OUT_OF_MEMORY;
  if (status != QUILLO_OK) {
    report_refusal(status, document, input);
    return CONVERSION_FAILED;
  }
  const char *shown = nullptr;
  FILE *out = open_output(output, input_file, &shown);
  if (out == nullptr) return CONVERSION_FAILED;
  if (settings.verbose) std::fprintf(stderr, "Converting %s to %s\n", input, shown);
  // The headers date the output by its file.
  std::time_t modified = 0;
  output_file_time(out, &modified);
  quillo_options_set_output_time(options, modified);
  const long damaged = quillo_damaged_pictures(document);
  if (damaged > 0)
    std::fprintf(stderr, "quillo: %s: %ld damaged picture%s left out\n", input, damaged,
                 damaged == 1 ? "" : "s");
  // The output names the media folder from its own folder.
  if (settings.media_folder) options->media_reference = media_reference(*settings.media_folder, output);
  status = quillo_convert(document, options, write_to_file, out);
  if (status == QUILLO_OUT_OF_MEMORY) return CONVERSION_OUT_OF_MEMORY;
  const bool media_written = report_media(document->media, settings, input);
  // A document that could not be read to its end is not converted, even
  // though what was read has been written.
  conversion_outcome outcome = CONVERSION_DONE;
  if (status == QUILLO_UNREADABLE) {
    std::fprintf(stderr, "Could not read %s\n", input);
    outcome = CONVERSION_FAILED;
  }
  if (!finish_output(out, out == stdout) || status == QUILLO_WRITE_FAILED) {
    std::fprintf(stderr, "Could not write %s\n", shown);
    return CONVERSION_FAILED;
  }
  report_unwritable(input, quillo_unwritable(document), settings.charset.name());
  return media_written ? outcome : CONVERSION_FAILED;
}

}  // namespace

int finish_output(FILE *out, int is_stdout) {
  int ok = !std::ferror(out);
  if (is_stdout) return std::fflush(out) == 0 && ok;
  return std::fclose(out) == 0 && ok;
}

conversion_outcome convert_file(const run_settings &settings, quillo_options *options,
                                const char *input, const char *output) {
  // "-" reads the standard input stream.
  const bool from_stdin = std::strcmp(input, "-") == 0;
  const int fd = from_stdin ? STDIN_FILENO : open_input(input);
  if (from_stdin) input = "standard input";
  if (fd < 0) {
    std::fprintf(stderr, "Could not open %s\n", input);
    return CONVERSION_FAILED;
  }
  const file_id input_file = identify(fd);
  // The document is opened first, so that one without readable text gets no
  // output file.
  quillo_document *document = nullptr;
  const quillo_status status = quillo_open_fd(fd, options, &document);
  if (!from_stdin) close(fd);
  const conversion_outcome outcome = convert_opened(settings, options, status, document, input,
                                                    output, input_file);
  quillo_close(document);
  return outcome;
}
