/*
 * Display names of the document properties, indexed by property_id, plus two lookups over a
 * property set: whether any value is present, and one value read through a pointer that may be
 * null.
 */
#include "format/document_properties.h"

// Rows must stay in property_id order; only the three counts set number, so their values go
// unquoted.
const property_name property_names[PROPERTY_COUNT] = {
    {"Title", "title", false},
    {"Subject", "subject", false},
    {"Author", "author", false},
    {"Keywords", "keywords", false},
    {"Comments", "comments", false},
    {"Category", "category", false},
    {"Manager", "manager", false},
    {"Company", "company", false},
    {"Last saved by", "last_saved_by", false},
    {"Revision", "revision", false},
    {"Created", "created", false},
    {"Last saved", "last_saved", false},
    {"Pages", "pages", true},
    {"Words", "words", true},
    {"Characters", "characters", true},
};

bool document_properties::empty() const {
  for (const std::string &value : values)
    if (!value.empty()) return false;
  return true;
}

const std::string &property_of(const document_properties *properties, property_id id) {
  // A function-local static lets a null properties still yield a reference that outlives the call.
  static const std::string none;
  return properties != nullptr ? (*properties)[id] : none;
}
