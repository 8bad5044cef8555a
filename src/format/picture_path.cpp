#include "format/picture_path.h"

bool token_picture(const token *t, const output_format *format, picture_reference *ref) {
  return t->picture > 0 && t->text != nullptr && format->media_folder != nullptr &&
         parse_picture_reference(t->text, ref);
}

std::string picture_path(const output_format *format, const picture_reference &ref) {
  std::string path = format->media_folder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + "image" + std::to_string(ref.number) + "." + ref.extension;
}

bool latex_includes(const picture_reference &ref) {
  return !ref.doubtful && (ref.extension == "png" || ref.extension == "jpg");
}
