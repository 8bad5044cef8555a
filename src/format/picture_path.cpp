/*
 * Reads a TOK_BREAK token's picture reference and answers per-format questions about it: its file
 * path, pdflatex inclusion, data: URI media type.
 */
#include "format/picture_path.h"

bool token_picture(const token *t, const output_format *format, picture_reference *ref) {
  return t->picture > 0 && t->text != nullptr && format->pictures != nullptr &&
         parse_picture_reference(t->text, ref);
}

// Dereferences format->pictures, so call only after token_picture has returned true.
std::string picture_path(const output_format *format, const picture_reference &ref) {
  return format->pictures->path(ref.number);
}

bool latex_includes(const picture_reference &ref) {
  return !ref.doubtful && (ref.extension == "png" || ref.extension == "jpg");
}

const char *embedded_type(const picture_reference &ref) {
  if (ref.extension == "png") return "image/png";
  if (ref.extension == "jpg") return "image/jpeg";
  if (ref.extension == "bmp") return "image/bmp";
  return nullptr;
}
