// The conversion of one input document into one output.
#pragma once

#include <cstddef>
#include <cstdio>

#include "driver/options.h"

// Converts the document input (found with open_input; "-": the standard
// input stream) into output ("-": the standard output stream) with the given completed format, following
// settings for raw mode and chatter. Reports every failure on the standard
// error stream; 1 when the document was read and the output written in
// full, 0 otherwise. Never overwrites the input itself.
int convert_file(const run_settings &settings, const output_format &format, const char *input,
                 const char *output);

// Gives out, which nothing has been written to yet, the large buffer
// buffer of output_buffer_size bytes (static storage: it must outlive out),
// so that a large document goes out in a few hundred writes rather than
// thousands.
constexpr size_t output_buffer_size = size_t{1} << 18;
void use_output_buffer(FILE *out, char *buffer);

// Ends writing to out: an output file is closed, the standard output stream
// (is_stdout set) is only flushed. 1 when everything written reached its
// destination, 0 when a write, the flush or the close failed.
int finish_output(FILE *out, int is_stdout);
