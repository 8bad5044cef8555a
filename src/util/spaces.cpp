/*
 * Writes n spaces with repeated fwrite calls from one static block of spaces, the last call cut to
 * the remainder.
 */
#include "util/spaces.h"

void write_spaces(long n, FILE *out) {
  static const char spaces[] =
      "                                                                "
      "                                                                ";
  const long step = sizeof spaces - 1;
  for (; n > 0; n -= step) std::fwrite(spaces, 1, n < step ? n : step, out);
}
