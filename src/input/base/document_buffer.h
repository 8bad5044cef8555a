// The stream buffer that delivers a document's characters to the token
// pipeline, able to tell the end of the document from a failed read.
#pragma once

#include <streambuf>

class document_buffer : public std::streambuf {
 public:
  // True once reading the document's file has failed, so that the text
  // delivered may be cut short; reaching the end of the file is no failure.
  virtual bool read_failed() const = 0;

  // True when the characters include group headings: the group mark (29)
  // opens a heading, which ends at the next paragraph mark, and stands
  // nowhere else. False for a stream in which 29 is just a character.
  virtual bool marks_groups() const { return false; }

  // True when the text carries paragraph marks: before a paragraph's first
  // character, the byte 0x0F, what the document says about the paragraph,
  // and 0x0F again (see tokens/paragraph_mark.h). Only a reader of a Word
  // document's own structure says so, and then its marks alone make
  // headings and list items; other text has no marks, and a 0x0F in it is
  // an ordinary control character.
  virtual bool has_paragraph_marks() const { return false; }
};
