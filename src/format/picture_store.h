// The pictures of the document being converted, as the formats reach them:
// the path of each one's file, and its bytes for writing it into the output.
#pragma once

#include <cstdio>
#include <string>

class picture_store {
 public:
  virtual ~picture_store() = default;
  // The path of the file of picture number (from 1) as the output names
  // it; empty when the pictures' files are not extracted.
  virtual std::string path(int number) const = 0;
  // Writes the bytes of picture number to out, a stretch at a time; false
  // when they could not be read whole or out failed.
  virtual bool write(int number, std::FILE *out) const = 0;
};
