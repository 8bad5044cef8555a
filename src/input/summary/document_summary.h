// The document properties that Word keeps beside the text: title, author,
// dates, counts and the like, from the two summary information property
// sets in the root storage of the compound file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "input/container/compound_file.h"

// Each text in UTF-8 on one line (a run of control characters, a line
// break say, becomes one space; no leading or trailing spaces), empty when
// the document has none.
struct document_summary {
  // From "\005SummaryInformation".
  std::string title;
  std::string subject;
  std::string author;
  std::string keywords;
  std::string comments;
  std::string last_author;  // who saved it last
  std::string revision;     // the revision number, as text
  std::string created;      // dates in ISO 8601, UTC: "2003-11-07T16:14:00Z"
  std::string last_saved;
  std::optional<int32_t> pages;
  std::optional<int32_t> words;
  std::optional<int32_t> characters;
  // From "\005DocumentSummaryInformation".
  std::string category;
  std::string manager;
  std::string company;
};

// The properties of the document in file (which load() has read). A set
// that is absent or damaged gives no properties; a value that is damaged or
// of an unexpected type is left out. Only sets of a moderate size are read.
document_summary read_document_summary(compound_file &file);

// The ISO 8601 form ("YYYY-MM-DDThh:mm:ssZ") of a FILETIME (100-ns
// intervals since 1601-01-01 UTC); empty for 0 (no date) and for times
// past the year 9999.
std::string iso_date_of_filetime(uint64_t filetime);
