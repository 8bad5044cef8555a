#include "driver/driver.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/convert_file.h"
#include "driver/options.h"
#include "driver/output_name.h"
#include "quillo.h"
#include "util/out_of_memory.h"

namespace {

char program_name[] = "quillo";

// Says so when the format chosen cannot be read in the 8-bit character set
// chosen, which the conversions then leave for UTF-8.
void report_encoding(const run_settings &settings) {
  if (settings.format.flags & FLAG_UTF8_ONLY) return;
  if (settings.encoding == ENCODING_8BIT && settings.reads_charset != nullptr &&
      !settings.reads_charset(settings.charset))
    std::fprintf(stderr, "quillo: LaTeX reads no %s input; writing utf-8\n", settings.charset.name());
}

// The options of the conversions that settings ask for; null when memory
// runs out. The names come from the option parser, which knows them.
quillo_options *conversion_options(const run_settings &settings) {
  quillo_options *options = quillo_options_new();
  if (options == nullptr) return nullptr;
  const char *encoding = settings.encoding_name.c_str();
  if (settings.encoding_name.empty()) encoding = settings.encoding == ENCODING_UTF8 ? "utf-8" : "8bit";
  quillo_options_set_format(options, settings.format_name);
  quillo_options_set_date_style(options, settings.date_name);
  quillo_options_set_encoding(options, encoding);
  quillo_options_set_width(options, settings.width);
  quillo_options_set_page_breaks(options, settings.page_breaks);
  quillo_options_set_all_stories(options, settings.all);
  quillo_options_set_show_deleted(options, settings.show_deleted);
  quillo_options_set_metadata(options, settings.metadata);
  quillo_options_set_raw(options, settings.raw);
  if (settings.media_folder) quillo_options_set_media_folder(options, settings.media_folder->c_str());
  quillo_options_set_embed_media(options, settings.embed_media);
  if (settings.password &&
      quillo_options_set_password(options, settings.password->c_str()) != QUILLO_OK) {
    quillo_options_free(options);
    return nullptr;
  }
  return options;
}

// Converts every input named by the count operands, each followed by its
// output name when it has one, with options; 1 when any failed, 2 when
// memory ran out (which ends the run), 0 otherwise.
int convert_each(const run_settings &settings, quillo_options *options, char *const *operands,
                 int count) {
  int error = 0;
  for (int i = 0; i < count; ++i) {
    const char *input = operands[i];
    conversion_outcome outcome;
    if (next_is_output(operands, count, i)) {
      outcome = convert_file(settings, options, input, operands[++i]);
    } else if (std::strcmp(input, "-") == 0) {
      // The standard input stream has no name to derive one from.
      outcome = convert_file(settings, options, input, "-");
    } else {
      char *output = derive_output_name(input, settings.extension);
      if (output == nullptr) {
        std::fprintf(stderr, "quillo: skipping %s due to allocation failure\n", input);
        continue;
      }
      outcome = convert_file(settings, options, input, output);
      std::free(output);
    }
    if (outcome == CONVERSION_OUT_OF_MEMORY) return 2;
    if (outcome == CONVERSION_FAILED) error = 1;
  }
  return error;
}

// Converts every input of the count operands; the exit status.
int convert_all(const run_settings &settings, char *const *operands, int count) {
  report_encoding(settings);
  quillo_options *options = conversion_options(settings);
  const int status = options != nullptr ? convert_each(settings, options, operands, count) : 2;
  quillo_options_free(options);
  // Memory that ran out ends the run with its own status and message.
  if (status == 2) std::fputs(out_of_memory_message, stderr);
  return status;
}

}  // namespace

namespace {

// The run of quillo_main.
int run(int argc, char **argv) {
  // A reader that closes the pipe ends the run quietly, as it ends cat
  // (quillo big.doc - | head), also when the caller ignored the signal.
  std::signal(SIGPIPE, SIG_DFL);
  // getopt_long names argv[0] in its messages and reorders the vector, so
  // it works on a copy that carries this program's own name.
  std::vector<char *> args(argv, argv + argc);
  if (args.empty()) args.push_back(nullptr);
  args[0] = program_name;
  int arg_count = static_cast<int>(args.size());
  args.push_back(nullptr);
  run_settings settings;
  settings.encoding = locale_encoding();
  // The password from the environment, which the process list does not
  // show; a password option overrides it.
  if (const char *password = std::getenv("QUILLO_PASSWORD")) settings.password = password;
  if (parse_options(arg_count, args.data(), &settings) == PARSE_DONE) return 0;
  int count = arg_count - settings.first_operand;
  if (count <= 0) {
    std::fputs("quillo: no input file; give a file name, or - to read standard input\n"
               "Type quillo -h for help\n",
               stderr);
    return 1;
  }
  if (settings.error) return 1;
  return convert_all(settings, args.data() + settings.first_operand, count);
}

}  // namespace

int quillo_main(int argc, char **argv) {
  // Memory that runs out outside a conversion ends the run as it does
  // inside one.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc &) {
    std::fputs(out_of_memory_message, stderr);
    return 2;
  }
}
