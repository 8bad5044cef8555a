// How the output of the command line names the media folder that
// --extract-media gives.
#pragma once

#include <string>

// The media folder as the output written to output ("-": the standard
// output stream) refers to it: relative to the output file's folder when
// folder is relative and output names a file, else folder as given.
std::string media_reference(const std::string &folder, const char *output);
