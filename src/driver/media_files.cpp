/*
 * Writes a document's pictures as numbered files in a media folder. write_media_files first
 * reports damaged pictures and returns early when none remain, without creating the folder.
 * Otherwise it creates the folder and writes pictures 1 through count with write_one. It keeps
 * going past a failed picture, so every picture is tried.
 */
#include "driver/media_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Writes picture number of media to path, never through a link.
bool write_one(const media_source &media, size_t number, const std::string &path) {
  // O_NOFOLLOW makes open fail when the last component of path is a symbolic link; O_TRUNC empties
  // an existing regular file of that name.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::FILE *out = fdopen(fd, "wb");
  if (out == nullptr) {
    close(fd);
    return false;
  }
  bool ok = media.write(number, out);
  // fclose flushes the buffer, so a write error may only show up here; both fclose and media.write
  // must succeed.
  return std::fclose(out) == 0 && ok;
}

}  // namespace

bool write_media_files(const media_source &media, const std::string &folder, const char *input) {
  if (media.damaged() > 0)
    std::fprintf(stderr, "quillo: %s: %zu damaged picture%s left out\n", input, media.damaged(),
                 media.damaged() == 1 ? "" : "s");
  if (media.count() == 0) return true;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "quillo: cannot create the media folder %s\n", folder.c_str());
    return false;
  }
  bool ok = true;
  for (size_t n = 1; n <= media.count(); ++n) {
    std::string path = folder;
    // Folder "pics/" gets no second slash, so picture 2 with extension png becomes
    // "pics/image2.png".
    if (path.back() != '/') path.push_back('/');
    path += "image" + std::to_string(n) + "." + media.extension(n);
    if (write_one(media, n, path)) continue;
    std::fprintf(stderr, "quillo: %s: could not write picture %zu to %s\n", input, n, path.c_str());
    ok = false;
  }
  return ok;
}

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
