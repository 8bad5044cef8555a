// The conversion of one input document into one output.
#pragma once

#include <cstddef>
#include <cstdio>

#include "driver/options.h"
#include "quillo.h"

// How the conversion of one document ended.
enum conversion_outcome {
  CONVERSION_DONE,           // the document was read and the output written in full
  CONVERSION_FAILED,         // it was not, after a message
  CONVERSION_OUT_OF_MEMORY,  // memory ran out: the run ends, without a message yet
};

// Converts the document input (found with open_input; "-": the standard
// input stream) into output ("-": the standard output stream) with options,
// following settings for chatter and messages. Reports every failure but
// memory running out on the standard error stream. Never overwrites the
// input itself. Sets the output time of options to the output file's.
conversion_outcome convert_file(const run_settings &settings, quillo_options *options,
                                const char *input, const char *output);

// Ends writing to out: an output file is closed, the standard output stream
// (is_stdout set) is only flushed. 1 when everything written reached its
// destination, 0 when a write, the flush or the close failed.
int finish_output(FILE *out, int is_stdout);
