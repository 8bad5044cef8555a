// Opens a Word document for reading its text from the file's own structure.
#pragma once

#include <istream>
#include <memory>

#include "input/container/compound_file.h"
#include "input/base/document_buffer.h"

// Why open_word_document gave no reader.
enum word_open_status {
  WORD_OPENED,        // a reader was returned
  WORD_NOT_COMPOUND,  // no compound-file signature: some other kind of file
  WORD_DAMAGED,       // a compound file without a sound Word text structure
  WORD_ENCRYPTED,     // a Word document whose text is encrypted
};

// A stream buffer over the character stream of the Word document held in
// source, which must be seekable, or null with the reason in *status. The
// caller owns the result, which shares source. Every structure the text
// depends on is checked here, so a reader that is returned does not fail
// part way except when the file itself changes or cannot be read. The
// stream holds the body, then the footnotes and endnotes; with
// story_groups, then also the headers and footers, the text boxes and the
// comments, each group under its heading (see story_groups.h). The text
// carries paragraph marks and leaves out deleted revisions (unless
// keep_deleted is set) and hidden text (see word_structure.h). With
// pictures, the text marks the places of the pictures of the main text and
// the notes, and the reader's media() writes their files (see
// picture_marks.h).
std::unique_ptr<document_buffer> open_word_document(std::shared_ptr<std::istream> source,
                                                   bool story_groups, word_open_status *status,
                                                   bool keep_deleted = false,
                                                   bool pictures = false);

// As above, for the compound file file, whose load() has succeeded; never
// WORD_NOT_COMPOUND.
std::unique_ptr<document_buffer> open_word_document(std::unique_ptr<compound_file> file,
                                                   bool story_groups, word_open_status *status,
                                                   bool keep_deleted = false,
                                                   bool pictures = false);
