// A Word document's pictures in its text: a mark in place of the character
// that stands for each picture, and the source that writes their files.
#pragma once

#include <memory>
#include <vector>

#include "input/base/media_source.h"
#include "input/properties/property_fib.h"
#include "input/word/text_edits.h"
#include "input/word/word_fib.h"
#include "input/word/word_structure.h"

// Finds the pictures of the main text and the notes of doc, appends to
// *edits the source of their marks (a paragraph mark "P", the picture's
// number, "?" when its file may not decode, a space, the extension of its file, a space and its alternative
// text or else its name, before the character that stands for it), and
// returns the source of their files, which keeps doc. Null, adding no
// edits, when the document has no pictures and none were damaged.
std::unique_ptr<media_source> read_picture_marks(const std::shared_ptr<const word_source> &doc,
                                                 const word_fib &fib, const property_fib &places,
                                                 std::vector<std::unique_ptr<edit_source>> *edits);
