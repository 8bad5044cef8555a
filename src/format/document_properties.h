// The document's own properties (title, author, ...) as the back-ends show
// them: in the page head or preamble always, and as a block before the text
// when the run asks for them (FLAG_METADATA).
#pragma once

#include <string>

enum property_id {
  PROPERTY_TITLE,
  PROPERTY_SUBJECT,
  PROPERTY_AUTHOR,
  PROPERTY_KEYWORDS,
  PROPERTY_COMMENTS,
  PROPERTY_CATEGORY,
  PROPERTY_MANAGER,
  PROPERTY_COMPANY,
  PROPERTY_LAST_AUTHOR,
  PROPERTY_REVISION,
  PROPERTY_CREATED,
  PROPERTY_LAST_SAVED,
  PROPERTY_PAGES,
  PROPERTY_WORDS,
  PROPERTY_CHARACTERS,
  PROPERTY_COUNT
};

// Every value in UTF-8 on one line; an empty value is a property the
// document does not have. Dates are in ISO 8601, counts in decimal digits.
struct document_properties {
  std::string values[PROPERTY_COUNT];

  const std::string &operator[](property_id id) const { return values[id]; }
  // True when the document has none of the properties.
  bool empty() const;
};

// The value of property id in properties; empty when properties is null.
const std::string &property_of(const document_properties *properties, property_id id);

// How the properties are named when they are shown: label for people
// ("Last saved by"), key for YAML front matter ("last_saved_by"); number
// is set for the counts, which need no quotes.
struct property_name {
  const char *label;
  const char *key;
  bool number;
};

// By property_id.
extern const property_name property_names[PROPERTY_COUNT];
