// Builds property sets, the streams in which a compound file keeps document
// properties, for the reader's tests and the end-to-end fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The format ids of the summary information and the document summary
// information sections, as stored.
extern const unsigned char summary_fmtid[16];
extern const unsigned char document_summary_fmtid[16];

// Typed values as a section stores them: type, padding, data, padded to 4.
std::string vt_i2(int16_t v);
std::string vt_i4(int32_t v);
std::string vt_lpstr(const std::string &bytes);  // the bytes with their NUL
std::string vt_lpwstr(const std::u16string &text);  // the text without its NUL
std::string vt_filetime(uint64_t v);

struct stored_property {
  uint32_t pid;
  std::string value;  // made by one of the vt_ functions
};

// A property set of one section, format id fmtid, holding properties in
// the order given.
std::string property_set(const unsigned char *fmtid, const std::vector<stored_property> &properties);
