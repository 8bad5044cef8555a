#include "api/media_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The N of a file named "imageN.EXT", or 0 for any other name (and for an N
// of more than 18 digits, which no count reaches).
unsigned long image_number(const std::string &name) {
  const size_t digits = name.find_first_not_of("0123456789", 5);
  if (name.compare(0, 5, "image") != 0 || digits == 5 || digits == std::string::npos ||
      digits > 5 + 18 || name[digits] != '.')
    return 0;
  return std::stoul(name.substr(5, digits - 5));
}

// The highest N of the imageN files in folder (0: none).
unsigned long highest_image(const std::string &folder) {
  unsigned long highest = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    highest = std::max(highest, image_number(it->path().filename().string()));
  return highest;
}

// Writes picture number of media to a new file at path, never through a
// link; -1 when path is taken, 0 when the file could not be written (and
// is removed), 1 when it was.
int write_new(const media_source &media, size_t number, const std::string &path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? -1 : 0;
  std::FILE *out = fdopen(fd, "wb");
  if (out == nullptr) {
    close(fd);
    unlink(path.c_str());
    return 0;
  }
  bool ok = media.write(number, out);
  ok = std::fclose(out) == 0 && ok;
  if (!ok) unlink(path.c_str());
  return ok ? 1 : 0;
}

// The name of the file imageN.EXT, N file and EXT extension, in folder
// (which ends in '/' or is empty).
std::string file_name(const std::string &folder, unsigned long file, const char *extension) {
  return folder + "image" + std::to_string(file) + "." + extension;
}

// folder with a '/' at its end, unless it is empty.
std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace

media_outcome document_pictures::write_files(const std::string &folder) {
  media_outcome outcome;
  std::error_code error;
  if (media_.count() > 0) std::filesystem::create_directories(folder, error);
  outcome.folder_failed = static_cast<bool>(error);
  const std::string prefix = with_slash(folder);
  unsigned long file = outcome.folder_failed ? 0 : highest_image(folder);
  files_.clear();
  for (size_t n = 1; n <= media_.count(); ++n) {
    std::string path;
    int written;
    do {
      path = file_name(prefix, ++file, media_.extension(n));
      written = outcome.folder_failed ? 0 : write_new(media_, n, path);
    } while (written < 0);
    files_.push_back(file);
    if (written == 0 && !outcome.folder_failed) outcome.unwritten.push_back({n, path});
  }
  return outcome;
}

std::string document_pictures::path(int number) const {
  const size_t n = static_cast<size_t>(number);
  if (reference_.empty() || n < 1 || n > files_.size()) return std::string();
  return file_name(with_slash(reference_), files_[n - 1], media_.extension(n));
}

bool document_pictures::write(int number, std::FILE *out) const {
  return media_.write(static_cast<size_t>(number), out);
}
