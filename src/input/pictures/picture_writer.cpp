/*
 * Writes a picture's file from its compound stream in 64 KiB stretches. It first writes the
 * headers the kind needs: a 512-byte zeroed header for PICT, then the location's prefix. Then come
 * either the stored bytes or, for a deflated location, the zlib-inflated bytes. Inflation is
 * capped by the declared size and by a ratio of the stored length. Bytes that zlib rejects before
 * any output are copied as stored. Success is reported only after out flushes.
 */
#include "input/pictures/picture_writer.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

// The stretch read and written at a time.
const size_t chunk = 64 * 1024;

// DEFLATE makes at most this many bytes of one stored byte.
const uint64_t max_inflate_ratio = 1032;

// Copies length bytes of stream from offset to out.
bool copy_stored(const compound_stream &stream, uint64_t offset, uint64_t length, std::FILE *out) {
  // The buffer is only as big as a short picture needs; with length 0 nothing is read or written.
  std::vector<unsigned char> buffer(std::min<uint64_t>(chunk, length));
  while (length > 0) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), length));
    if (stream.read(offset, buffer.data(), want) != want) return false;
    if (std::fwrite(buffer.data(), 1, want, out) != want) return false;
    offset += want;
    length -= want;
  }
  return true;
}

// What inflating a picture came to.
enum class inflated { whole, not_deflated, failed };

// Inflates the zlib stream of where's bytes to out, up to limit bytes.
inflated inflate_stored(const compound_stream &stream, const picture_location &where,
                        uint64_t limit, std::FILE *out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return inflated::failed;
  std::vector<unsigned char> in(chunk), made(chunk);
  uint64_t offset = where.offset, left = where.length, written = 0;
  int status = Z_OK;
  inflated result = inflated::failed;
  // The loop ends at stream end, on an error, at the limit, or when input runs out or cannot be
  // read. The result stays failed unless stream end or the limit was reached.
  while (status == Z_OK && written < limit) {
    if (z.avail_in == 0) {
      if (left == 0) break;
      size_t want = static_cast<size_t>(std::min<uint64_t>(chunk, left));
      if (stream.read(offset, in.data(), want) != want) break;
      offset += want;
      left -= want;
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(want);
    }
    const size_t room = static_cast<size_t>(std::min<uint64_t>(chunk, limit - written));
    z.next_out = made.data();
    z.avail_out = static_cast<uInt>(room);
    status = inflate(&z, Z_NO_FLUSH);
    const size_t got = room - z.avail_out;
    // A data error before any output means the bytes are no zlib stream, so the caller copies them
    // as stored. Later errors fail.
    if (status == Z_DATA_ERROR && written == 0 && got == 0) {
      result = inflated::not_deflated;
      break;
    }
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) break;
    if (got > 0 && std::fwrite(made.data(), 1, got, out) != got) break;
    written += got;
    // Stopping at the limit counts as whole: output cut at the cap is accepted.
    if (status == Z_STREAM_END || written == limit) result = inflated::whole;
    // A buffer error only means no progress this call; the next pass feeds more input, or breaks
    // when none is left.
    if (status == Z_BUF_ERROR) status = Z_OK;
  }
  inflateEnd(&z);
  return result;
}

}  // namespace

bool write_picture(const picture_streams &streams, const picture_location &where, std::FILE *out) {
  const compound_stream &stream = stream_of(streams, where.stream);
  // The length is compared with what follows offset, so offset plus length cannot overflow.
  if (where.offset > stream.size() || where.length > stream.size() - where.offset) return false;
  if (where.kind == picture_kind::pict) {
    // A PICT file begins with a header of 512 bytes that BLIPs leave out.
    static const char pict_header[512] = {};
    if (std::fwrite(pict_header, 1, sizeof pict_header, out) != sizeof pict_header) return false;
  }
  if (!where.prefix.empty() &&
      std::fwrite(where.prefix.data(), 1, where.prefix.size(), out) != where.prefix.size())
    return false;
  if (where.deflated) {
    // For example, 1000 stored bytes declaring 5,000,000 inflated are capped at 1,032,000.
    uint64_t limit = std::min<uint64_t>(where.inflated_size, max_inflate_ratio * where.length);
    switch (inflate_stored(stream, where, limit, out)) {
      case inflated::whole: return std::fflush(out) == 0;
      case inflated::failed: return false;
      case inflated::not_deflated: break;
    }
  }
  return copy_stored(stream, where.offset, where.length, out) && std::fflush(out) == 0;
}
