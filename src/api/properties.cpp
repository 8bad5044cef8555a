/*
 * Turns a document summary into the property values that the formats show. Text fields are copied
 * as they are, and the three counts become decimal text, with an absent count becoming an empty
 * string.
 */
#include "api/properties.h"

#include <string>

namespace {

// A count of 42 gives "42"; no count at all gives "", not "0".
std::string count_text(const std::optional<int32_t> &count) {
  return count ? std::to_string(*count) : std::string();
}

}  // namespace

document_properties properties_of(const document_summary &summary) {
  document_properties p;
  p.values[PROPERTY_TITLE] = summary.title;
  p.values[PROPERTY_SUBJECT] = summary.subject;
  p.values[PROPERTY_AUTHOR] = summary.author;
  p.values[PROPERTY_KEYWORDS] = summary.keywords;
  p.values[PROPERTY_COMMENTS] = summary.comments;
  p.values[PROPERTY_CATEGORY] = summary.category;
  p.values[PROPERTY_MANAGER] = summary.manager;
  p.values[PROPERTY_COMPANY] = summary.company;
  p.values[PROPERTY_LAST_AUTHOR] = summary.last_author;
  p.values[PROPERTY_REVISION] = summary.revision;
  p.values[PROPERTY_CREATED] = summary.created;
  p.values[PROPERTY_LAST_SAVED] = summary.last_saved;
  p.values[PROPERTY_PAGES] = count_text(summary.pages);
  p.values[PROPERTY_WORDS] = count_text(summary.words);
  p.values[PROPERTY_CHARACTERS] = count_text(summary.characters);
  return p;
}
