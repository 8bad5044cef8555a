// The pictures of a document during its conversion: their files written to
// the media folder, and the store that the formats refer to them through.
#pragma once

#include <string>
#include <vector>

#include "format/picture_store.h"
#include "input/base/media_source.h"

// A picture whose file could not be written.
struct unwritten_picture {
  size_t number;     // the picture's number in the document, from 1
  std::string path;  // the file it was to be written to
};

// What writing a document's pictures to the media folder came to.
struct media_outcome {
  bool folder_failed = false;  // the folder could not be created: nothing written
  std::vector<unwritten_picture> unwritten;
};

class document_pictures : public picture_store {
 public:
  // The pictures of media (which outlives this), referred to in the output
  // through reference, the media folder as the output names it (empty: the
  // files are not extracted).
  document_pictures(const media_source &media, std::string reference)
      : media_(media), reference_(std::move(reference)) {}

  // Writes each picture to folder (created with its parents when missing)
  // as imageN.EXT, EXT its extension and N counting on from the highest
  // number of an imageN file already there, so that the pictures of several
  // documents extracted to one folder never overwrite each other or any
  // other file: a name found taken when the file is created moves on to
  // the next number. The names are quillo's own, never taken from the
  // document. A file is never written through a symbolic link.
  media_outcome write_files(const std::string &folder);

  std::string path(int number) const override;
  bool write(int number, std::FILE *out) const override;

 private:
  const media_source &media_;
  std::string reference_;
  std::vector<unsigned long> files_;  // the N of each picture's file name
};
