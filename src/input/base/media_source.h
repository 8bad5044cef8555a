// The pictures a document reader found, numbered from 1 in the order of
// the text, each written to a file when it is asked for.
#pragma once

#include <cstddef>
#include <cstdio>

class media_source {
 public:
  virtual ~media_source() = default;
  // How many pictures there are.
  virtual size_t count() const = 0;
  // How many pictures were left out because their records are damaged.
  virtual size_t damaged() const = 0;
  // The file name extension of picture number (1 to count()), such as "png".
  virtual const char *extension(size_t number) const = 0;
  // Writes the file of picture number to out, a stretch at a time; false
  // when it could not be read whole or out failed.
  virtual bool write(size_t number, std::FILE *out) const = 0;
};
