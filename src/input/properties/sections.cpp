#include "input/properties/sections.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "input/base/byte_order.h"
#include "input/properties/sprm_reader.h"

namespace {

const size_t sed_size = 12;
const size_t sepx_at = 2;  // the SED's fcSepx
const uint32_t no_properties = 0xFFFFFFFF;
const uint16_t sprm_outline_word97 = 0xD202;
const uint16_t sprm_outline_word6 = 133;

// Bytes read into a window at a time: room for the largest SEPX (a u16
// size and that many bytes) twice over.
const uint64_t window_bytes = 128 * 1024;

// The section properties (SEPXs) of a main stream, read through a window
// of it: Word keeps them one after another, so that one read serves many.
class sepx_window {
 public:
  explicit sepx_window(const compound_stream &main) : main_(main) {}

  // The sprms of the SEPX (a u16 size, then the sprms) at fc; empty when
  // it does not lie in the stream.
  std::span<const unsigned char> sprms(uint32_t fc) {
    if (fc == no_properties || !holds(fc, 2)) return {};
    const size_t size = get_u16(bytes_.data() + (fc - from_));
    if (!holds(fc, 2 + size)) return {};
    return {bytes_.data() + (fc - from_) + 2, size};
  }

 private:
  // Whether [fc, fc + len) lies in the window, which moves to fc when it
  // does not and the stream holds those bytes. REQUIRES: len is at most
  // window_bytes.
  bool holds(uint64_t fc, size_t len) {
    if (fc >= from_ && fc - from_ + len <= bytes_.size()) return true;
    if (fc > main_.size() || len > main_.size() - fc) return false;
    from_ = fc;
    bytes_.resize(static_cast<size_t>(std::min(window_bytes, main_.size() - fc)));
    if (main_.read(fc, bytes_.data(), bytes_.size()) == bytes_.size()) return true;
    bytes_.clear();
    return false;
  }

  const compound_stream &main_;
  uint64_t from_ = 0;
  std::vector<unsigned char> bytes_;
};

// Reads into *section the outline format that the section properties
// sprms give.
void read_outline(std::span<const unsigned char> sprms, bool word97, section_numbering *section) {
  uint16_t wanted = word97 ? sprm_outline_word97 : sprm_outline_word6;
  sprm_reader reader(sprms, word97);
  for (sprm s; reader.next(&s);) {
    if (s.op == wanted && !s.operand.empty())
      section->has_outline = parse_outline_format(s.operand.subspan(1), word97, &section->outline);
  }
}

// Reads the outline formats of *sections, whose properties lie at places
// in main, in the order of the places: the window then moves forward only,
// and sections that share their properties share their reading.
void read_outlines(const compound_stream &main, const std::vector<uint32_t> &places, bool word97,
                   std::vector<section_numbering> *sections) {
  std::vector<size_t> order(places.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return places[a] < places[b]; });
  sepx_window window(main);
  for (size_t k = 0; k < order.size(); ++k) {
    section_numbering &section = (*sections)[order[k]];
    if (k > 0 && places[order[k - 1]] == places[order[k]]) {
      const section_numbering &same = (*sections)[order[k - 1]];
      section.has_outline = same.has_outline;
      section.outline = same.outline;
      continue;
    }
    read_outline(window.sprms(places[order[k]]), word97, &section);
  }
}

}  // namespace

std::vector<section_numbering> read_sections(const compound_stream &main,
                                             const compound_stream &table,
                                             const fib_place &place, bool word97) {
  std::vector<section_numbering> sections;
  if (place.lcb < 4 || uint64_t{place.fc} + place.lcb > table.size()) return sections;
  std::vector<unsigned char> plc(place.lcb);
  if (table.read(place.fc, plc.data(), plc.size()) != plc.size()) return sections;
  size_t count = (plc.size() - 4) / (4 + sed_size);
  const unsigned char *seds = plc.data() + 4 * (count + 1);
  std::vector<uint32_t> places;
  for (size_t i = 0; i < count; ++i) {
    section_numbering section;
    section.cp = get_u32(plc.data() + 4 * i);
    if (!sections.empty() && section.cp < sections.back().cp) break;
    sections.push_back(section);
    places.push_back(get_u32(seds + sed_size * i + sepx_at));
  }
  read_outlines(main, places, word97, &sections);
  return sections;
}
