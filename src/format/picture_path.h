// Where the output refers to a picture's file: the file that the
// conversion writes to the media folder for the picture whose place a
// TOK_BREAK token marks.
#pragma once

#include <string>

#include "format/output_format.h"
#include "tokens/paragraph_mark.h"

// Reads the reference of t, a TOK_BREAK token, into *ref; false when t
// stands for no picture or the conversion neither extracts nor embeds
// pictures.
bool token_picture(const token *t, const output_format *format, picture_reference *ref);

// The path of ref's file as the output names it (the media folder, then
// "imageN.EXT"); empty when the pictures' files are not extracted.
std::string picture_path(const output_format *format, const picture_reference &ref);

// Whether LaTeX's graphics driver for pdflatex can include ref's file: a
// PNG or JPEG file that does not look damaged.
bool latex_includes(const picture_reference &ref);

// The media type of ref's file as a data: URI gives it when the format
// writes the picture into its output (PNG, JPEG and BMP); null for a kind
// that browsers do not show.
const char *embedded_type(const picture_reference &ref);
