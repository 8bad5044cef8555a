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
};
