// The files of a document's pictures, written to the media folder that
// --extract-media names.
#pragma once

#include <string>

#include "input/base/media_source.h"

// Writes each picture of media to folder (created with its parents when
// missing) as imageN.EXT, N its number and EXT its extension: names of
// quillo's own, never taken from the document. A file is never written
// through a symbolic link, so that nothing outside the folder is
// overwritten. Reports each picture that could not be written, and the
// damaged ones left out, on the standard error stream, naming input; false
// when a picture could not be written.
bool write_media_files(const media_source &media, const std::string &folder, const char *input);

// The media folder as the output written to output ("-": the standard
// output stream) refers to it: relative to the output file's folder when
// folder is relative and output names a file, else folder as given.
std::string media_reference(const std::string &folder, const char *output);
