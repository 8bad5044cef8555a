#include "input/pictures/picture_catalog.h"

#include <algorithm>

#include "input/base/byte_order.h"
#include "input/pictures/picture_check.h"
#include "input/properties/fkp_reader.h"
#include "input/properties/sprm_reader.h"

namespace {

// The size of a picture record's header: Word 97's and Word 6/95's.
const uint16_t picf_size_word97 = 0x44;
const uint16_t picf_size_word6 = 0x3A;

// Mapping modes of a picture record: Windows metafiles, and Office Art
// shapes (the second after the path of a linked file).
const int16_t mm_metafile_last = 8;
const int16_t mm_shape = 0x64;
const int16_t mm_shape_file = 0x66;

// Where the Word 97 FIB keeps the main text's shape anchors and the
// drawing layer.
const size_t fib_spa_main = 0x1DA;
const size_t fib_dgg_info = 0x22A;

// The size of a shape anchor (FSPA).
const size_t fspa_size = 26;

// How deep groups of shapes are searched.
const int max_group_depth = 16;

// What a picture record led to.
enum class found { picture, none, damaged };

// Where a run's picture location leads, from the sprms of its grpprl:
// *at the location; false when there is none, or the run is an embedded
// object or form-field data rather than a picture.
bool picture_run(std::span<const unsigned char> grpprl, bool word97, uint32_t *at) {
  bool has_location = false, other = false;
  sprm_reader reader(grpprl, word97);
  sprm s;
  while (reader.next(&s)) {
    if (word97 ? s.op == 0x6A03 : s.op == 68) {
      std::span<const unsigned char> value = s.operand;
      if (!word97 && !value.empty()) value = value.subspan(1);
      if (value.size() < 4) continue;
      *at = get_u32(value.data());
      has_location = true;
    } else if (word97 ? (s.op == 0x080A || s.op == 0x0856 || s.op == 0x0806)
                      : (s.op == 75 || s.op == 118 || s.op == 71)) {
      other = other || (!s.operand.empty() && s.operand[0] != 0);
    }
  }
  return has_location && !other;
}

// Control characters left out of a shape's texts.
std::u16string printable(const std::u16string &text) {
  std::u16string out;
  for (char16_t c : text) out.push_back(c < 32 ? u' ' : c);
  return out;
}

// The BLIP of a picture store entry fbse of stream: the one it holds, or
// the one at its delay offset in the main stream.
bool entry_blip(const picture_streams &streams, const compound_stream &stream,
                picture_stream which, const art_record &fbse, picture_location *out) {
  unsigned char body[36];
  if (fbse.length < sizeof body || stream.read(fbse.body, body, sizeof body) != sizeof body)
    return false;
  uint64_t blip_at = fbse.body + 36 + body[33];
  art_record blip;
  if (fbse.end() > blip_at)
    return read_art_record(stream, blip_at, fbse.end(), &blip) &&
           read_blip(stream, which, blip, out);
  uint32_t delay = get_u32(body + 28);
  if (get_u32(body + 24) == 0 || delay == 0xFFFFFFFF) return false;
  return read_art_record(*streams.main, delay, streams.main->size(), &blip) &&
         read_blip(*streams.main, picture_stream::main, blip, out);
}

// The Office Art shape of an inline picture in [from, end) of stream: its
// shape, then picture store entries or bare BLIPs, the first of which it
// shows.
found read_inline_shape(const picture_streams &streams, const compound_stream &stream,
                        picture_stream which, uint64_t from, uint64_t end, picture_entry *e,
                        uint64_t *budget) {
  art_record sp;
  shape_picture_info info;
  if (!read_art_record(stream, from, end, &sp) || sp.type != ART_SP || !read_shape(stream, sp, &info, budget))
    return found::damaged;
  art_record r;
  for (uint64_t at = sp.end(); read_art_record(stream, at, end, &r); at = r.end()) {
    bool ok = r.type == ART_FBSE ? entry_blip(streams, stream, which, r, &e->where)
                                 : r.type >= ART_BLIP_FIRST && r.type <= ART_BLIP_LAST &&
                                       read_blip(stream, which, r, &e->where);
    if (!ok) continue;
    e->alt = printable(info.description);
    e->name = printable(info.name);
    return found::picture;
  }
  return found::none;
}

// The picture whose record lies at offset of the stream that keeps them.
found read_picture_record(const picture_streams &streams, bool word97, uint32_t offset,
                          picture_entry *e, uint64_t *budget) {
  const compound_stream &stream = word97 ? *streams.data : *streams.main;
  const picture_stream which = word97 ? picture_stream::data : picture_stream::main;
  const uint16_t header_size = word97 ? picf_size_word97 : picf_size_word6;
  unsigned char head[picf_size_word97];
  if (stream.read(offset, head, header_size) != header_size) return found::damaged;
  const uint32_t lcb = get_u32(head);
  const int16_t mm = static_cast<int16_t>(get_u16(head + 6));
  if (get_u16(head + 4) != header_size || lcb < header_size ||
      uint64_t{offset} + lcb > stream.size())
    return found::damaged;
  uint64_t from = uint64_t{offset} + header_size, end = uint64_t{offset} + lcb;
  if (mm >= 1 && mm <= mm_metafile_last) {
    if (from == end) return found::damaged;
    e->where.kind = picture_kind::wmf;
    e->where.stream = which;
    e->where.offset = from;
    e->where.length = static_cast<uint32_t>(end - from);
    // The extent is kept in hundredths of a millimetre, else the size in twips.
    int32_t width = static_cast<int16_t>(get_u16(head + 8)) * 1440 / 2540;
    int32_t height = static_cast<int16_t>(get_u16(head + 10)) * 1440 / 2540;
    if (width <= 0 || height <= 0) {
      width = static_cast<int16_t>(get_u16(head + 0x1C));
      height = static_cast<int16_t>(get_u16(head + 0x1E));
    }
    e->where.prefix = placeable_wmf_header(width, height);
    return found::picture;
  }
  if (mm == mm_shape_file) {
    unsigned char path_length;
    if (stream.read(from, &path_length, 1) != 1) return found::damaged;
    from += 1 + path_length;
  }
  if (mm != mm_shape && mm != mm_shape_file) return found::damaged;
  return read_inline_shape(streams, stream, which, from, end, e, budget);
}

// The positions of the characters 1 of the run [from, to) of the main
// stream, as the pieces place them.
std::vector<uint32_t> picture_chars(const compound_stream &main, const cp_locator &locate,
                                    uint64_t from, uint64_t to) {
  std::vector<uint32_t> found_at;
  unsigned char buffer[4096];
  to = std::min<uint64_t>(to, main.size());
  while (from < to) {
    uint32_t cp, left;
    bool wide;
    if (!locate(static_cast<uint32_t>(from), &cp, &wide, &left)) {
      if (left == 0) break;
      from += left;
      continue;
    }
    const uint64_t width = wide ? 2 : 1;
    const uint64_t stretch = std::min<uint64_t>({uint64_t{left} * width, to - from, sizeof buffer});
    size_t got = main.read(from, buffer, static_cast<size_t>(stretch)) / width * width;
    if (got == 0) break;
    for (size_t i = 0; i < got; i += width)
      if (buffer[i] == 1 && (!wide || buffer[i + 1] == 0))
        found_at.push_back(static_cast<uint32_t>(cp + i / width));
    from += got;
  }
  return found_at;
}

// Adds the inline pictures of the character runs to *out.
void find_inline_pictures(const picture_streams &streams, const property_fib &places,
                          const cp_locator &locate, std::vector<picture_entry> *out,
                          size_t *damaged, uint64_t *budget) {
  if (places.word97 && streams.data->size() == 0) return;
  fkp_reader runs;
  if (!runs.load(*streams.main, *streams.table, places.chpx_bins, fkp_kind::character,
                 places.word97))
    return;
  for (size_t i = 0; runs.has_run(i); ++i) {
    const fkp_run run = runs.run(i);
    uint32_t offset = 0;
    if (!picture_run(runs.chpx(run), places.word97, &offset)) continue;
    std::vector<uint32_t> chars = picture_chars(*streams.main, locate, run.fc_start, run.fc_end);
    if (chars.empty()) continue;
    picture_entry entry;
    found result = read_picture_record(streams, places.word97, offset, &entry, budget);
    if (result == found::damaged) ++*damaged;
    if (result != found::picture) continue;
    for (uint32_t cp : chars) {
      entry.cp = cp;
      out->push_back(entry);
    }
  }
}

// Adds the floating pictures of the main text's shape anchors to *out.
void find_floating_pictures(const picture_streams &streams, std::vector<picture_entry> *out,
                            size_t *damaged, uint64_t *budget) {
  unsigned char fib[fib_dgg_info + 8];
  if (streams.main->read(0, fib, sizeof fib) != sizeof fib) return;
  const compound_stream &table = *streams.table;
  const uint64_t spa_at = get_u32(fib + fib_spa_main), spa_len = get_u32(fib + fib_spa_main + 4);
  const uint64_t dgg_at = get_u32(fib + fib_dgg_info), dgg_len = get_u32(fib + fib_dgg_info + 4);
  if (spa_len < 4 + 4 + fspa_size || spa_at + spa_len > table.size() ||
      dgg_at + dgg_len > table.size())
    return;
  const uint64_t dgg_end = dgg_at + dgg_len;
  // The drawing group: its picture store, then the drawings, each after a
  // byte that says whose it is (0 the main text's).
  art_record dgg, store, r;
  if (!read_art_record(table, dgg_at, dgg_end, &dgg)) return;
  std::vector<art_record> entries;
  for (uint64_t at = dgg.body; read_art_record(table, at, dgg.end(), &store); at = store.end()) {
    if (store.type != ART_BSTORE) continue;
    for (uint64_t e = store.body; read_art_record(table, e, store.end(), &r); e = r.end())
      entries.push_back(r);
    break;
  }
  art_record drawing;
  bool has_drawing = false;
  for (uint64_t at = dgg.end(); at < dgg_end; at = r.end()) {
    unsigned char label;
    if (table.read(at, &label, 1) != 1 || !read_art_record(table, at + 1, dgg_end, &r)) break;
    if (label == 0 && r.type == ART_DG) {
      drawing = r;
      has_drawing = true;
      break;
    }
  }
  if (!has_drawing) return;
  std::vector<shape_place> shapes;
  collect_shapes(table, drawing.body, drawing.end(), max_group_depth, &shapes);
  auto by_id = [](const shape_place &a, const shape_place &b) { return a.spid < b.spid; };
  std::stable_sort(shapes.begin(), shapes.end(), by_id);
  const uint64_t count = (spa_len - 4) / (4 + fspa_size);
  for (uint64_t i = 0; i < count; ++i) {
    unsigned char cp[4], spid[4];
    if (table.read(spa_at + 4 * i, cp, 4) != 4 ||
        table.read(spa_at + 4 * (count + 1) + fspa_size * i, spid, 4) != 4)
      return;
    shape_place wanted;
    wanted.spid = get_u32(spid);
    auto shape = std::lower_bound(shapes.begin(), shapes.end(), wanted, by_id);
    shape_picture_info info;
    if (shape == shapes.end() || shape->spid != wanted.spid ||
        !read_shape(table, shape->sp, &info, budget) || info.pib == 0)
      continue;
    picture_entry entry;
    if (info.pib > entries.size() || entries[info.pib - 1].type != ART_FBSE ||
        !entry_blip(streams, table, picture_stream::table, entries[info.pib - 1], &entry.where)) {
      ++*damaged;
      continue;
    }
    entry.cp = get_u32(cp);
    entry.alt = printable(info.description);
    entry.name = printable(info.name);
    out->push_back(std::move(entry));
  }
}

}  // namespace

const compound_stream &stream_of(const picture_streams &streams, picture_stream which) {
  switch (which) {
    case picture_stream::main: return *streams.main;
    case picture_stream::table: return *streams.table;
    case picture_stream::data: break;
  }
  return *streams.data;
}

std::vector<picture_entry> find_pictures(const picture_streams &streams,
                                         const property_fib &places, const cp_locator &locate,
                                         size_t *damaged) {
  *damaged = 0;
  std::vector<picture_entry> pictures;
  // Shapes' property tables are read for each picture that shows them, but
  // all together no more than twice the bytes of the streams that hold them
  // (and a margin): records that many pictures share cannot make the
  // reading, nor the texts kept, outgrow the file.
  uint64_t budget = 2 * (uint64_t{streams.table->size()} + streams.data->size()) + (1 << 20);
  find_inline_pictures(streams, places, locate, &pictures, damaged, &budget);
  if (places.word97) find_floating_pictures(streams, &pictures, damaged, &budget);
  for (picture_entry &e : pictures)
    e.sound = picture_is_sound(stream_of(streams, e.where.stream), e.where, &budget);
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const picture_entry &a, const picture_entry &b) { return a.cp < b.cp; });
  return pictures;
}
