// Files of other kinds that a user may take for Word documents, told by
// their first bytes.
#pragma once

#include <istream>

enum foreign_format {
  FOREIGN_NONE,  // none of those below
  FOREIGN_RTF,   // starts with "{\rtf"
  FOREIGN_ZIP,   // starts with "PK\3\4": .docx, .odt and other ZIP containers
  FOREIGN_PDF,   // starts with "%PDF-"
};

// The kind of file whose bytes source holds, from its first bytes; leaves
// source at its start.
foreign_format foreign_format_of(std::istream &source);
