/*
 * Reads Office Art records from a compound stream and turns them into what a reader needs to list
 * and extract pictures. read_art_record parses the 8-byte header that every other function relies
 * on to walk records. collect_shapes walks containers recursively to find shape containers and
 * their ids, read_shape then fills a shape_picture_info from that shape's property tables within a
 * shared byte budget, and read_blip maps a picture record to the span of its file bytes. For DIBs
 * and WMFs, read_blip also builds a prefix header so the bytes can be written as a standalone
 * file.
 */
#include "input/pictures/office_art.h"

#include <algorithm>
#include <vector>

#include "input/base/byte_order.h"

namespace {

// Property ids of a shape's property table.
const uint16_t prop_pib = 0x0104;
const uint16_t prop_pib_name = 0x0105;
const uint16_t prop_shape_name = 0x0380;
const uint16_t prop_description = 0x0381;

// The most bytes of one property table that are read: far more than the
// names and descriptions a shape keeps.
const uint32_t max_property_table = 1 << 20;

// The UTF-16LE text of bytes up to the first NUL.
std::u16string utf16_text(const unsigned char *bytes, size_t len) {
  std::u16string text;
  // Stopping at i + 1 < len drops an odd trailing byte: a length of 5 yields at most two
  // characters.
  for (size_t i = 0; i + 1 < len; i += 2) {
    char16_t c = static_cast<char16_t>(get_u16(bytes + i));
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

// Reads the property table fopt into *info.
void read_properties(const compound_stream &stream, const art_record &fopt,
                     shape_picture_info *info, uint64_t *budget) {
  // An oversized table is skipped whole and leaves the budget untouched; otherwise its full length
  // is charged before reading, even if the read then fails.
  if (fopt.length > max_property_table || fopt.length > *budget) return;
  *budget -= fopt.length;
  std::vector<unsigned char> body(fopt.length);
  if (stream.read(fopt.body, body.data(), body.size()) != body.size()) return;
  const uint64_t count = fopt.instance;
  // Each entry is 6 bytes (a u16 id and a u32 value), and complex data follows all entries: with 3
  // entries it begins at byte 18.
  if (count * 6 > body.size()) return;
  uint64_t complex_at = count * 6;
  for (uint64_t i = 0; i < count; ++i) {
    const unsigned char *entry = body.data() + i * 6;
    uint16_t opid = get_u16(entry);
    uint32_t value = get_u32(entry + 2);
    uint16_t id = opid & 0x3FFF;
    // Bit 0x8000 marks a complex property whose value is the byte length of its data in the
    // complex area. A simple property holds its value directly.
    if (!(opid & 0x8000)) {
      if (id == prop_pib) info->pib = value;
      continue;
    }
    // Complex data lies in entry order, so once one length overruns the body, no later entry's
    // data can be placed.
    if (value > body.size() - complex_at) return;  // the rest cannot be placed
    const unsigned char *data = body.data() + complex_at;
    complex_at += value;
    // A shape name overwrites any name found before it, while the picture's name only fills a name
    // still empty.
    if (id == prop_description) info->description = utf16_text(data, value);
    else if (id == prop_shape_name) info->name = utf16_text(data, value);
    else if (id == prop_pib_name && info->name.empty()) info->name = utf16_text(data, value);
  }
}

// The BMP file header for the device-independent bitmap of length bytes
// whose header begins with head (head_len bytes of it).
std::string bmp_file_header(const unsigned char *head, size_t head_len, uint32_t length) {
  // The pixel offset is 14 (this file header) plus the info header, masks and palette. For
  // example, a 40-byte header at 8 bpp with no colour count gives 14 + 40 + 256 * 4 = 1078.
  uint64_t bits_at = 14;
  if (head_len >= 16) {
    uint32_t header_size = get_u32(head);
    uint64_t colours = 0, entry = 4, masks = 0;
    // A 12-byte core header keeps bpp at offset 10 and uses 3-byte palette entries.
    if (header_size == 12) {
      uint16_t bpp = get_u16(head + 10);
      entry = 3;
      if (bpp <= 8) colours = uint64_t{1} << bpp;
    } else if (head_len >= 36) {
      uint16_t bpp = get_u16(head + 14);
      uint32_t compression = get_u32(head + 16);
      colours = get_u32(head + 32);
      if (colours == 0 && bpp <= 8) colours = uint64_t{1} << bpp;
      // A 40-byte header with compression 3 or 6 is followed by 3 or 4 u32 masks.
      if (header_size == 40 && compression == 3) masks = 12;
      if (header_size == 40 && compression == 6) masks = 16;
    }
    bits_at += uint64_t{header_size} + masks + colours * entry;
  }
  uint64_t file_size = uint64_t{length} + 14;
  // Clamping keeps a damaged header from pointing the pixel offset past the file's end.
  if (bits_at > file_size) bits_at = file_size;
  std::string header(14, '\0');
  header[0] = 'B';
  header[1] = 'M';
  // File size goes little-endian into bytes 2 to 5 and the pixel offset into bytes 10 to 13. Bytes
  // 6 to 9 stay zero.
  for (int i = 0; i < 4; ++i) {
    header[2 + i] = static_cast<char>(file_size >> (8 * i));
    header[10 + i] = static_cast<char>(bits_at >> (8 * i));
  }
  return header;
}

// The kind of a BLIP record type; false for none known.
bool blip_kind(uint16_t type, picture_kind *kind) {
  switch (type) {
    case 0xF01A: *kind = picture_kind::emf; return true;
    case 0xF01B: *kind = picture_kind::wmf; return true;
    case 0xF01C: *kind = picture_kind::pict; return true;
    case 0xF01D:
    case 0xF02A: *kind = picture_kind::jpeg; return true;
    case 0xF01E: *kind = picture_kind::png; return true;
    case 0xF01F: *kind = picture_kind::dib; return true;
    case 0xF029: *kind = picture_kind::tiff; return true;
    default: return false;
  }
}

bool is_metafile(picture_kind kind) {
  return kind == picture_kind::emf || kind == picture_kind::wmf || kind == picture_kind::pict;
}

// EMU per twip.
const int64_t emu_per_twip = 635;

}  // namespace

bool read_art_record(const compound_stream &stream, uint64_t at, uint64_t end, art_record *out) {
  unsigned char head[8];
  // Comparing at with end before subtracting keeps end - at from wrapping.
  if (at > end || end - at < 8 || stream.read(at, head, 8) != 8) return false;
  uint16_t ver_inst = get_u16(head);
  out->version = ver_inst & 0xF;
  // The low 4 bits hold the version and the upper 12 the instance.
  out->instance = ver_inst >> 4;
  out->type = get_u16(head + 2);
  out->length = get_u32(head + 4);
  out->body = at + 8;
  return out->length <= end - out->body;
}

bool read_shape(const compound_stream &stream, const art_record &sp, shape_picture_info *info,
                uint64_t *budget) {
  bool has_shape = false;
  art_record r;
  // The walk stops at the first record whose header or body does not fit in sp.
  for (uint64_t at = sp.body; read_art_record(stream, at, sp.end(), &r); at = r.end()) {
    if (r.type == ART_FSP) has_shape = true;
    if (r.type == ART_FOPT || r.type == ART_FOPT_SECONDARY || r.type == ART_FOPT_TERTIARY)
      read_properties(stream, r, info, budget);
  }
  return has_shape;
}

void collect_shapes(const compound_stream &stream, uint64_t from, uint64_t end, int depth,
                    std::vector<shape_place> *out) {
  // depth bounds the recursion through nested containers, so deeply nested or looping data cannot
  // recurse without limit.
  if (depth <= 0) return;
  art_record r;
  for (uint64_t at = from; read_art_record(stream, at, end, &r); at = r.end()) {
    if (r.type == ART_SP) {
      art_record fsp;
      unsigned char id[4];
      // The shape id is the first 4 bytes of the FSP, which must be the first record in the shape
      // container.
      if (read_art_record(stream, r.body, r.end(), &fsp) && fsp.type == ART_FSP &&
          fsp.length >= 4 && stream.read(fsp.body, id, 4) == 4)
        out->push_back({get_u32(id), r});
    } else if (r.is_container()) {
      collect_shapes(stream, r.body, r.end(), depth - 1, out);
    }
  }
}

const char *picture_extension(picture_kind kind) {
  switch (kind) {
    case picture_kind::emf: return "emf";
    case picture_kind::wmf: return "wmf";
    case picture_kind::pict: return "pict";
    case picture_kind::jpeg: return "jpg";
    case picture_kind::png: return "png";
    case picture_kind::dib: return "bmp";
    case picture_kind::tiff: return "tiff";
  }
  // Reached only for a value outside the enumerators.
  return "bin";
}

std::string placeable_wmf_header(int32_t width, int32_t height) {
  auto clamp16 = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 0x7FFF)); };
  // The ten words are the key, a zero handle, a bounding box from 0,0 to width,height, 1440 units
  // per inch, and two reserved words. Their XOR is the checksum, giving 22 bytes in all.
  const uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, clamp16(width), clamp16(height), 1440, 0, 0};
  uint16_t checksum = 0;
  std::string header;
  for (uint16_t w : words) {
    checksum ^= w;
    header.push_back(static_cast<char>(w & 0xFF));
    header.push_back(static_cast<char>(w >> 8));
  }
  header.push_back(static_cast<char>(checksum & 0xFF));
  header.push_back(static_cast<char>(checksum >> 8));
  return header;
}

bool read_blip(const compound_stream &stream, picture_stream which, const art_record &blip,
               picture_location *out) {
  picture_location where;
  if (!blip_kind(blip.type, &where.kind)) return false;
  where.stream = which;
  // With the low instance bit set, the record holds two 16-byte UIDs instead of one.
  const uint32_t uids = (blip.instance & 1) ? 32 : 16;
  if (!is_metafile(where.kind)) {
    // A bitmap BLIP has its UIDs and one more byte before the file itself.
    const uint32_t skip = uids + 1;
    if (blip.length <= skip) return false;
    where.offset = blip.body + skip;
    where.length = blip.length - skip;
    if (where.kind == picture_kind::dib) {
      unsigned char head[40];
      // Up to 40 bytes of the DIB header are read, fewer for a shorter picture, and
      // bmp_file_header copes with the shorter head.
      size_t got = stream.read(where.offset, head, std::min<size_t>(sizeof head, where.length));
      where.prefix = bmp_file_header(head, got, where.length);
    }
    *out = std::move(where);
    return true;
  }
  // A metafile BLIP has a 34-byte header after its UIDs. At offset 0 is the inflated size, at 20
  // and 24 the size in EMU, at 28 the stored length, and at 32 a byte where 0 means deflated.
  const uint32_t skip = uids + 34;
  unsigned char head[34];
  if (blip.length <= skip || stream.read(blip.body + uids, head, sizeof head) != sizeof head)
    return false;
  where.offset = blip.body + skip;
  where.length = std::min(get_u32(head + 28), blip.length - skip);
  where.deflated = head[32] == 0;
  where.inflated_size = get_u32(head);
  if (where.kind == picture_kind::wmf) {
    // Dividing by 635 turns EMU into twips: 914400 EMU gives 1440 twips.
    int64_t width = static_cast<int32_t>(get_u32(head + 20)) / emu_per_twip;
    int64_t height = static_cast<int32_t>(get_u32(head + 24)) / emu_per_twip;
    where.prefix = placeable_wmf_header(static_cast<int32_t>(std::clamp<int64_t>(width, 0, 0x7FFF)),
                                        static_cast<int32_t>(std::clamp<int64_t>(height, 0, 0x7FFF)));
  }
  *out = std::move(where);
  return true;
}
