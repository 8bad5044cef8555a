/*
 * Reads where each section starts and its outline-numbering format. read_sections loads the
 * section PLC from the table stream: count+1 u32 cps, then count 12-byte SEDs. Each SED's fcSepx
 * points into the main stream at a u16 size and the section's sprms, which read_outline walks for
 * the outline sprm. The list stops at the first cp that goes backwards, so it stays in order.
 */
#include "input/sections.h"

#include "input/byte_order.h"
#include "input/sprm_reader.h"

namespace {

const size_t sed_size = 12;
const size_t sepx_at = 2;  // the SED's fcSepx
const uint32_t no_properties = 0xFFFFFFFF;
const uint16_t sprm_outline_word97 = 0xD202;
const uint16_t sprm_outline_word6 = 133;

// Reads the outline format of the section whose properties lie at fc in
// main into *section.
void read_outline(const compound_stream &main, uint32_t fc, bool word97,
                  section_numbering *section) {
  unsigned char size[2];
  // no_properties marks a section without its own sprms; it keeps has_outline false.
  if (fc == no_properties || main.read(fc, size, 2) != 2) return;
  std::vector<unsigned char> grpprl(get_u16(size));
  // Widened so fc + 2 cannot wrap past 32 bits.
  if (main.read(uint64_t{fc} + 2, grpprl.data(), grpprl.size()) != grpprl.size()) return;
  uint16_t wanted = word97 ? sprm_outline_word97 : sprm_outline_word6;
  sprm_reader reader(grpprl, word97);
  for (sprm s; reader.next(&s);) {
    // Should the sprm appear more than once, the last one read decides.
    if (s.op == wanted && !s.operand.empty())
      section->has_outline = parse_outline_format(s.operand.subspan(1), word97, &section->outline);
  }
}

}  // namespace

std::vector<section_numbering> read_sections(const compound_stream &main,
                                             const compound_stream &table,
                                             const fib_place &place, bool word97) {
  std::vector<section_numbering> sections;
  // Fewer than 4 bytes cannot hold even one cp; the sum is taken in 64 bits so it cannot wrap.
  if (place.lcb < 4 || uint64_t{place.fc} + place.lcb > table.size()) return sections;
  std::vector<unsigned char> plc(place.lcb);
  if (table.read(place.fc, plc.data(), plc.size()) != plc.size()) return sections;
  // Each section takes a cp and a SED, 16 bytes, on top of the final cp: lcb 36 gives (36 - 4) /
  // 16 = 2 sections, 3 cps (12 bytes) and then 2 SEDs (24 bytes).
  size_t count = (plc.size() - 4) / (4 + sed_size);
  const unsigned char *seds = plc.data() + 4 * (count + 1);
  for (size_t i = 0; i < count; ++i) {
    section_numbering section;
    section.cp = get_u32(plc.data() + 4 * i);
    // A cp before the previous one ends the list, leaving only the sections read so far.
    if (!sections.empty() && section.cp < sections.back().cp) break;
    read_outline(main, get_u32(seds + sed_size * i + sepx_at), word97, &section);
    sections.push_back(section);
  }
  return sections;
}
