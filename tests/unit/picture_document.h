// Builds a Word 97 document with pictures for the tests: its text is
//   "a" 1 "b" 8 "c" 1 "d" 1 "e" 1 "f" 1 "g" 1 CR
// where the characters 1 and 8 (positions 1, 3, 5, ..., 13) are, in order:
// an inline PNG in a shape with its picture store entry (alternative text
// "Alt <text>", name "Picture 1"); a floating JPEG whose shape (name
// "Picture 2", in a group) shows the drawing group's store entry, whose
// BLIP lies in the main stream; an inline compressed EMF as a bare BLIP; a
// damaged picture record; an old Windows metafile picture of 1 by 0.5
// inches; a shape without a picture; and a compressed EMF whose data
// inflates far past the 1000 bytes it declares.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The files the pictures embed.
struct picture_files {
  std::string png;
  std::string jpeg;
  std::string emf;
  std::string wmf;  // without the placeable header
};

// The streams of the document (main, table and Data).
std::vector<std::pair<std::string, std::string>> picture_document(const picture_files &files);

// A PNG file of one white pixel.
std::string tiny_png();
