/*
 * Opens an input document, trying added suffixes, and compares files by device and inode. The
 * driver uses this to tell whether an output name or descriptor is the input itself, and whether a
 * name already holds a document. identify and names_file build file_id values from fstat and stat.
 * same_file requires both ids to be known, so an id that could not be read never matches.
 */
#include "driver/input_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "driver/output_name.h"
#include "input/container/compound_file.h"
#include "input/filter/foreign_format.h"

namespace {

// The descriptor of name opened for reading when it is no directory; -1
// otherwise.
int open_readable(const char *name) {
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  // On POSIX a directory can be opened read-only, so it is rejected only after fstat, and its
  // descriptor is closed.
  if (fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode)) return fd;
  close(fd);
  return -1;
}

file_id identity(const struct stat &info) {
  return {true, S_ISREG(info.st_mode), info.st_dev, info.st_ino};
}

int same_file(const file_id &a, const file_id &b) {
  return a.known && b.known && a.device == b.device && a.inode == b.inode;
}

}  // namespace

int open_input(const char *name) {
  // The empty suffix comes first, so the name as given wins over the same name with ".doc"
  // appended.
  const char *const suffixes[] = {"", ".doc", ".DOC"};
  for (const char *suffix : suffixes) {
    char *candidate = joined_name(name, std::strlen(name), suffix);
    if (candidate == nullptr) {
      std::fprintf(stderr, "quillo: skipping %s due to malloc failure\n", name);
      return -1;
    }
    int fd = open_readable(candidate);
    std::free(candidate);
    if (fd >= 0) return fd;
  }
  return -1;
}

file_id identify(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return {};
  return identity(info);
}

int names_file(const char *name, const file_id &id) {
  struct stat named;
  if (stat(name, &named) != 0) return 0;
  return same_file(identity(named), id);
}

int writes_to(int fd, const file_id &id) {
  file_id out = identify(fd);
  return out.regular && same_file(out, id);
}

int names_document(const char *name) {
  struct stat named;
  // Only regular files are opened, so a device or FIFO is never read to look for a signature.
  if (stat(name, &named) != 0 || !S_ISREG(named.st_mode)) return 0;
  std::ifstream file(name, std::ios::binary);
  if (!file) return 0;
  return compound_file::has_signature(file) || foreign_format_of(file) != FOREIGN_NONE;
}
