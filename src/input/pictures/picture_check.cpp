/*
 * Checks a picture's stored bytes before it is written. A JPEG must begin with FF D8. A PNG must
 * start with its signature, then be a chain of chunks, each lying inside the picture with a CRC-32
 * matching its type and data, up to an IEND chunk. Other kinds pass unchecked.
 */
#include "input/pictures/picture_check.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>


namespace {

// The PNG chunk length is big-endian.
uint32_t get_u32_be(const unsigned char *p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Whether the length bytes from offset of stream are a PNG file whose
// chunks check out up to its end chunk.
bool png_is_sound(const compound_stream &stream, uint64_t offset, uint64_t length) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char head[8];
  if (length < 8 || stream.read(offset, head, 8) != 8 || std::memcmp(head, signature, 8) != 0)
    return false;
  const uint64_t end = offset + length;
  unsigned char buffer[4096];
  // Each chunk needs 12 bytes besides its data (length, type, CRC), so a bare IEND needs exactly
  // 12 left.
  for (uint64_t at = offset + 8; end - at >= 12;) {
    if (stream.read(at, head, 8) != 8) return false;
    const uint64_t size = get_u32_be(head);
    if (size > end - at - 12) return false;
    // The CRC covers type and data but not the length, so it is seeded with the four type bytes.
    uLong crc = crc32(0, head + 4, 4);
    for (uint64_t done = 0; done < size;) {
      size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, size - done));
      if (stream.read(at + 8 + done, buffer, want) != want) return false;
      crc = crc32(crc, buffer, static_cast<uInt>(want));
      done += want;
    }
    if (stream.read(at + 8 + size, buffer, 4) != 4 || get_u32_be(buffer) != crc) return false;
    if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
    at += 12 + size;
  }
  return false;
}

}  // namespace

bool picture_is_sound(const compound_stream &stream, const picture_location &where,
                      uint64_t *budget) {
  if (where.kind == picture_kind::jpeg) {
    unsigned char start[2];
    return stream.read(where.offset, start, 2) == 2 && start[0] == 0xFF && start[1] == 0xD8;
  }
  if (where.kind != picture_kind::png) return true;
  // The whole length is charged before the walk, even if it stops at an early chunk.
  if (where.length > *budget) return false;
  *budget -= where.length;
  return png_is_sound(stream, where.offset, where.length);
}
