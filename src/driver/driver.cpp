#include "driver/driver.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/convert_file.h"
#include "driver/options.h"
#include "driver/output_name.h"
#include "util/out_of_memory.h"

namespace {

char program_name[] = "quillo";

// Converts every input named by the count operands, each followed by its
// output name when it has one; 1 when any failed, 0 otherwise.
int convert_all(const run_settings &settings, char *const *operands, int count) {
  const output_format format = completed_format(settings);
  set_output_encoding((format.flags & FLAG_UTF8_ONLY) ? ENCODING_UTF8 : settings.encoding);
  int error = 0;
  for (int i = 0; i < count; ++i) {
    const char *input = operands[i];
    if (next_is_output(operands, count, i)) {
      if (!convert_file(settings, format, input, operands[++i])) error = 1;
      continue;
    }
    // The standard input stream has no name to derive one from.
    if (std::strcmp(input, "-") == 0) {
      if (!convert_file(settings, format, input, "-")) error = 1;
      continue;
    }
    char *output = derive_output_name(input, settings.extension);
    if (output == nullptr) {
      std::fprintf(stderr, "quillo: skipping %s due to allocation failure\n", input);
      continue;
    }
    if (!convert_file(settings, format, input, output)) error = 1;
    std::free(output);
  }
  return error;
}

}  // namespace

int quillo_main(int argc, char **argv) {
  // A reader that closes the pipe ends the run quietly, as it ends cat
  // (quillo big.doc - | head), also when the caller ignored the signal.
  std::signal(SIGPIPE, SIG_DFL);
  // Memory that runs out in a new ends the program as it does elsewhere.
  end_on_failed_new();
  // Standard output, unless it is a terminal (which keeps its line
  // buffering), is written in large blocks too.
  static char stdout_buffer[output_buffer_size];
  if (!isatty(fileno(stdout))) use_output_buffer(stdout, stdout_buffer);
  // getopt_long names argv[0] in its messages and reorders the vector, so
  // it works on a copy that carries this program's own name.
  std::vector<char *> args(argv, argv + argc);
  if (args.empty()) args.push_back(nullptr);
  args[0] = program_name;
  int arg_count = static_cast<int>(args.size());
  args.push_back(nullptr);
  run_settings settings;
  settings.encoding = locale_encoding();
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
