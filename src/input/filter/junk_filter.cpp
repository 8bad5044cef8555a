// The stream buffer under which a document's text is read.
#include "input/filter/junk_filter.h"

#include <cstring>

junk_filter::int_type junk_filter::overflow(int_type) { return traits_type::eof(); }

int junk_filter::sync() { return 0; }

int junk_filter::__fill(const char *data, int len, int gap, int offset) {
  // This is the first byte the source refills; the gap bytes between offset + len and here are
  // left untouched for the caller.
  const int start = offset + len + gap;
  // memmove is used because data may overlap the destination inside the work buffer; the copy is
  // skipped when the bytes already lie in place.
  if (len > 0 && data != buffer + offset) std::memmove(buffer + offset, data, len);
  if (start == buffer_size || source_exhausted()) return len;
  source->read(buffer + start, buffer_size - start);
  return len + static_cast<int>(source->gcount());
}

bool junk_filter::read_failed() const { return source != nullptr && source->bad(); }

bool junk_filter::source_exhausted() const { return source == nullptr || !source->good(); }
