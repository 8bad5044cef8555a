#include "driver/input_check.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/output_name.h"

namespace {

// 1 when name opens for reading and is not a directory.
int opens(const char *name) {
  FILE *f = std::fopen(name, "rb");
  if (f == nullptr) return 0;
  struct stat info;
  int ok = fstat(fileno(f), &info) == 0 && !S_ISDIR(info.st_mode);
  std::fclose(f);
  return ok;
}

}  // namespace

char *open_input(const char *name) {
  const char *const suffixes[] = {"", ".doc", ".DOC"};
  for (const char *suffix : suffixes) {
    char *candidate = joined_name(name, std::strlen(name), suffix);
    if (candidate == nullptr) {
      std::fprintf(stderr, "quillo: skipping %s due to malloc failure\n", name);
      return nullptr;
    }
    if (opens(candidate)) return candidate;
    std::free(candidate);
  }
  return nullptr;
}

int same_file(const char *a, const char *b) {
  struct stat first, second;
  if (stat(a, &first) != 0 || stat(b, &second) != 0) return 0;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
