// The pictures of a Word document, found before its text is read: inline
// pictures (the character 1 whose run gives a picture location, which leads
// to a picture record in the Data stream, or in the main stream of a Word
// 6/95 document) and floating ones (the character 8 at a shape anchor of
// the main text, whose shape shows an entry of the drawing's picture
// store). Only where each picture's bytes lie is kept, never the bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "input/container/compound_stream.h"
#include "input/pictures/office_art.h"
#include "input/properties/property_fib.h"

// One picture: the position of the character that stands for it, where its
// file lies, and its alternative text and name (UTF-16, control characters
// left out; empty when the document gives none).
struct picture_entry {
  uint32_t cp = 0;
  picture_location where;
  std::u16string alt;
  std::u16string name;
  bool sound = true;  // the file looks whole (see picture_check.h)
};

// The streams a document keeps its pictures in (data empty when it has no
// Data stream; table is main in Word 6/95).
struct picture_streams {
  const compound_stream *main = nullptr;
  const compound_stream *table = nullptr;
  const compound_stream *data = nullptr;
};

// The stream of streams that which names.
const compound_stream &stream_of(const picture_streams &streams, picture_stream which);

// Tells the character position (*cp) of the character stored at
// main-stream position fc, whether it is stored in two bytes (*wide), and
// how many characters of the same piece of text follow from it, it
// included (*left). False when no piece holds fc, with *left the bytes to
// the next piece that begins after fc, 0 when none does.
using cp_locator = std::function<bool(uint32_t fc, uint32_t *cp, bool *wide, uint32_t *left)>;

// The document's pictures in the order of their positions, wherever the
// text holds them. Pictures whose
// records are damaged are left out and counted in *damaged.
std::vector<picture_entry> find_pictures(const picture_streams &streams,
                                         const property_fib &places, const cp_locator &locate,
                                         size_t *damaged);
