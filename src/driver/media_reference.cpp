/*
 * Gives the folder as seen from the output file's directory: output "dir/out.html" with folder
 * "dir/pics" gives "pics", while "-" or an absolute folder is returned unchanged.
 */
#include "driver/media_reference.h"

#include <cstring>
#include <filesystem>
#include <system_error>

std::string media_reference(const std::string &folder, const char *output) {
  namespace fs = std::filesystem;
  fs::path path(folder);
  if (std::strcmp(output, "-") == 0 || path.is_absolute()) return folder;
  std::error_code error;
  fs::path from = fs::absolute(fs::path(output), error).parent_path();
  fs::path to = fs::absolute(path, error);
  if (error) return folder;
  fs::path relative = to.lexically_normal().lexically_relative(from.lexically_normal());
  return relative.empty() ? folder : relative.generic_string();
}
