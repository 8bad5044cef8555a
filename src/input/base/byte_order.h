// Little-endian integers read from byte buffers, as the Word file keeps them.
#pragma once

#include <cstdint>

// The u16 at p; p must hold at least 2 bytes.
inline uint16_t get_u16(const unsigned char *p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The u32 at p; p must hold at least 4 bytes.
inline uint32_t get_u32(const unsigned char *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
