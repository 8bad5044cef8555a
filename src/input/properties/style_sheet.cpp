#include "input/properties/style_sheet.h"

#include "input/base/byte_order.h"
#include "input/properties/character_runs.h"

namespace {

const int paragraph_kind = 1;
const int character_kind = 2;

// Built-in style ids of the styles whose paragraphs list headings or terms:
// index 1 to 9 and contents 1 to 9, the index heading, the table of
// figures and the table of authorities.
const int first_index_sti = 10;
const int last_contents_sti = 27;
const int index_heading_sti = 33;
const int figures_sti = 35;
const int authorities_sti = 44;

// A name's character as the style sheet keeps it: ASCII letters lowered,
// ASCII kept, anything else '?'.
char name_char(unsigned c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c >= 0x20 && c < 0x80 ? static_cast<char>(c) : '?';
}

// Reads the name at std[at..len); the offset after it, or 0 when it does
// not fit.
size_t read_name(const unsigned char *std, size_t len, size_t at, bool word97, std::string *name) {
  if (word97) {
    if (len - at < 2) return 0;
    size_t count = get_u16(std + at);
    if ((len - at - 2) / 2 < count) return 0;
    for (size_t i = 0; i < count; ++i) name->push_back(name_char(get_u16(std + at + 2 + 2 * i)));
    return at + 2 + 2 * count + 2;
  }
  if (len - at < 1) return 0;
  size_t count = std[at];
  if (len - at - 1 < count) return 0;
  for (size_t i = 0; i < count; ++i) name->push_back(name_char(std[at + 1 + i]));
  return at + 1 + count + 1;
}

// The UPX at std[*at..len), from the next even offset (a u16 size, then
// that many bytes), with *at moved past it; empty, with *at at len, when it
// does not fit.
std::span<const unsigned char> next_upx(const unsigned char *std, size_t len, size_t *at) {
  size_t p = *at + *at % 2;
  if (p > len || len - p < 2 || get_u16(std + p) > len - p - 2) {
    *at = len;
    return {};
  }
  *at = p + 2 + get_u16(std + p);
  return {std + p + 2, get_u16(std + p)};
}

}  // namespace

style_sheet style_sheet::read(const compound_stream &table, const fib_place &place, bool word97) {
  style_sheet styles;
  std::vector<unsigned char> block;
  if (place.lcb != 0 && place.fc <= table.size() && place.lcb <= table.size() - place.fc) {
    block.resize(place.lcb);
    if (table.read(place.fc, block.data(), block.size()) != block.size()) block.clear();
  }
  parse(block.data(), block.size(), word97, &styles);
  return styles;
}

void style_sheet::parse(const unsigned char *data, size_t len, bool word97, style_sheet *out) {
  out->styles_.clear();
  if (len < 2) return;
  size_t header = get_u16(data);
  if (header < 4 || len - 2 < header) return;
  size_t base_size = get_u16(data + 4);
  if (base_size < 6) return;
  size_t at = 2 + header;
  // Each style takes at least the two bytes of its size: a count beyond
  // what the sheet holds gets no slots.
  size_t count = get_u16(data + 2);
  if (count > (len - at) / 2) count = (len - at) / 2;
  std::vector<style> styles(count);
  for (size_t istd = 0; istd < count && len - at >= 2; ++istd) {
    size_t size = get_u16(data + at);
    at += 2;
    if (size > len - at) break;
    const unsigned char *std = data + at;
    at += size;
    if (size < base_size) continue;
    style &s = styles[istd];
    s.sti = get_u16(std) & 0x0FFF;
    s.kind = get_u16(std + 2) & 0x000F;
    s.base = get_u16(std + 2) >> 4;
    size_t upx = read_name(std, size, base_size, word97, &s.name);
    // Aliases follow the name after a comma.
    s.name = s.name.substr(0, s.name.find(','));
    s.present = true;
    if (upx == 0) continue;
    // A paragraph style's UPXs: istd and the paragraph sprms, then the
    // character sprms; a character style's: the character sprms.
    std::span<const unsigned char> chpx = next_upx(std, size, &upx);
    if (s.kind == paragraph_kind) {
      if (chpx.size() >= 2) s.grpprl.assign(chpx.begin() + 2, chpx.end());
      chpx = next_upx(std, size, &upx);
    } else if (s.kind != character_kind) {
      continue;
    }
    uint16_t istd_given = 0;
    read_run_font(chpx, word97, &s.own_font, &istd_given);
  }
  out->styles_ = std::move(styles);
  out->word97_ = word97;
  for (size_t istd = 0; istd < out->styles_.size(); ++istd) out->resolve(istd);
}

void style_sheet::resolve(size_t istd) {
  style &s = styles_[istd];
  if (s.state != 0) return;
  s.state = 1;
  paragraph_props props;
  uint16_t font = no_font;
  size_t base = static_cast<size_t>(s.base);
  if (s.present && base < styles_.size() && styles_[base].present &&
      styles_[base].kind == s.kind) {
    resolve(base);
    // A base still in progress is part of a cycle: it counts as none.
    if (styles_[base].state == 2) {
      props = styles_[base].resolved;
      font = styles_[base].font;
    }
  }
  apply_paragraph_sprms(s.grpprl, word97_, &props);
  props.istd = static_cast<int>(istd);
  s.resolved = props;
  s.font = s.own_font != no_font ? s.own_font : font;
  s.state = 2;
}

paragraph_props style_sheet::paragraph(int istd) const {
  if (istd < 0 || static_cast<size_t>(istd) >= styles_.size()) return paragraph_props{};
  paragraph_props props = styles_[istd].resolved;
  props.istd = istd;
  return props;
}

int style_sheet::style_heading(int istd) const {
  if (istd < 0 || static_cast<size_t>(istd) >= styles_.size()) return 0;
  const style &s = styles_[istd];
  if (s.sti >= 1 && s.sti <= 9) return s.sti;
  if (s.sti != 0x0FFE) return 0;
  static const char prefix[] = "heading ";
  const std::string &n = s.name;
  if (n.size() == sizeof prefix && n.compare(0, sizeof prefix - 1, prefix) == 0 &&
      n.back() >= '1' && n.back() <= '9')
    return n.back() - '0';
  return 0;
}

bool style_sheet::lists_headings(int istd) const {
  if (istd < 0 || static_cast<size_t>(istd) >= styles_.size()) return false;
  const int sti = styles_[istd].sti;
  return (sti >= first_index_sti && sti <= last_contents_sti) || sti == index_heading_sti ||
         sti == figures_sti || sti == authorities_sti;
}

int style_sheet::heading_level(const paragraph_props &props) const {
  if (int level = style_heading(props.istd)) return level;
  if (lists_headings(props.istd)) return 0;
  return props.outline >= 0 && props.outline < BODY_LEVEL ? props.outline + 1 : 0;
}
