#include "input/base/in_place_buffer.h"

in_place_buffer::in_place_buffer(const char *bytes, size_t size) {
  // The get area is only read: the buffer has no put area, and a character
  // put back must be the one that was there.
  char *begin = const_cast<char *>(bytes);
  setg(begin, begin, begin + size);
}

in_place_buffer::pos_type in_place_buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                   std::ios_base::openmode) {
  const off_type size = egptr() - eback();
  off_type target = off;
  if (dir == std::ios_base::cur) target += gptr() - eback();
  if (dir == std::ios_base::end) target += size;
  if (target < 0 || target > size) return pos_type(off_type(-1));
  setg(eback(), eback() + target, egptr());
  return pos_type(target);
}

in_place_buffer::pos_type in_place_buffer::seekpos(pos_type pos, std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}
