/*
 * Produces Word 6/95 autonumber labels for paragraphs in document order, keeping counters between
 * calls. numbered_label first moves past the sections that have begun by the paragraph's position,
 * taking each one's outline format and noting that a restart may be due, then parses the
 * paragraph's ANLD and hands it to outline_label for levels 1 to 9 or to list_item_label for
 * levels 10 and 11. outline_label keeps a counter for each outline level and list_item_label one
 * for the numbered list; both build the text with label_text, which puts the number between the
 * format's text before and after, mapping symbol-font characters.
 */
#include "input/word/autonumbering.h"

#include <string_view>

#include "input/charsets/cp1252.h"
#include "input/base/utf16_append.h"

namespace {

enum { ANM_NUMBERED = 10, ANM_BULLETED = 11, ANM_PAUSE = 12 };

// Appends character c of a label (a bullet's when bullet) in a font of set
// to *out as it reads: a symbol font's glyph code (8-bit in Word 6/95, from
// U+F000 on in Word 97) as the font shows it, any other 8-bit code in
// Windows-1252.
void append_label_char(char16_t c, glyph_set set, bool bullet, std::u16string *out) {
  // In a font that is not a text font, an 8-bit code is moved into the U+F000 range, so Word 6/95
  // and Word 97 codes take the same path below.
  if (c < 0x100 && set != glyph_set::text) c = static_cast<char16_t>(0xF000 | c);
  if (c >= 0xF000 && c <= 0xF0FF) {
    if (bullet) append_bullet(c, set, out);
    else append_utf16(unicode_in_font(set, c), out);
  } else {
    out->push_back(c < 0x100 ? static_cast<char16_t>(unicode_from_cp1252(static_cast<unsigned char>(c))) : c);
  }
}

bool has_number(const number_format &f) { return f.nfc != NFC_BULLET && f.nfc != NFC_NONE; }

// The text of outline level level: the texts of the levels above come first.
std::u16string_view level_text(const outline_format &outline, int level) {
  std::u16string_view all(outline.text, outline.size);
  size_t at = 0;
  // Each level's text is its before count and then its after count of units; counts (1,1) then
  // (2,0) put level 2's text at 2.
  for (int i = 0; i < level; ++i) at += size_t{outline.level[i].before} + outline.level[i].after;
  if (at >= all.size()) return {};
  return all.substr(at, size_t{outline.level[level].before} + outline.level[level].after);
}

}  // namespace

autonumbering::autonumbering(const std::vector<section_numbering> &sections,
                             const std::vector<glyph_set> &font_sets, bool wide)
    : sections_(sections), font_sets_(font_sets), wide_(wide) {}

bool autonumbering::numbered_label(uint32_t cp, int level, std::span<const unsigned char> anld,
                                   list_label *out) {
  // A pause shows no label and leaves list_open_ as it is, so the list counts on past it.
  if (level == ANM_PAUSE) return false;
  bool list_item = level == ANM_NUMBERED || level == ANM_BULLETED;
  // An outline paragraph ends an open numbered list.
  if (!list_item) list_open_ = false;
  if (level < 1 || level > ANM_BULLETED) return false;
  // The sections that have begun since the paragraph numbered last.
  for (; next_section_ < sections_.size() && sections_[next_section_].cp <= cp; ++next_section_) {
    const section_numbering &s = sections_[next_section_];
    // Only the last section begun by cp counts; a section without an OLST leaves outline_ null,
    // and the paragraph's ANLD then formats outline levels.
    outline_ = s.has_outline ? &s.outline : nullptr;
    outline_section_new_ = list_section_new_ = true;
  }
  autonumber_format format;
  if (!anld.empty()) parse_autonumber_format(anld, wide_, &format);
  return list_item ? list_item_label(level == ANM_BULLETED, format, out)
                   : outline_label(level - 1, format, out);
}

bool autonumbering::outline_label(int level, const autonumber_format &format, list_label *out) {
  if (outline_ == nullptr && !format.present) return false;
  const number_format &f = outline_ != nullptr ? outline_->level[level] : format.number;
  bool restart = outline_ != nullptr ? outline_->restart_section : format.restart_section;
  if (outline_section_new_ && restart)
    for (bool &started : outline_started_) started = false;
  outline_section_new_ = false;
  // A started level counts on (3 becomes 4); a level not yet started takes the format's start.
  int32_t n = outline_started_[level] ? outline_number_[level] + 1 : f.start;
  outline_number_[level] = n;
  outline_started_[level] = true;
  // A paragraph at this level makes the deeper levels start over.
  for (int k = level + 1; k < outline_format::levels; ++k) outline_started_[k] = false;
  std::u16string_view text = outline_ != nullptr ? level_text(*outline_, level)
                                                 : std::u16string_view(format.text, format.size);
  std::u16string prefix = f.higher_levels ? higher_numbers(level) : std::u16string();
  out->level = level;
  out->number = has_number(f) ? n : 0;
  out->text = label_text(f, text, n, prefix);
  out->kind = f.nfc == NFC_BULLET ? LABEL_BULLET : number_label_kind(f.nfc, n, out->text);
  return true;
}

bool autonumbering::list_item_label(bool bullet, const autonumber_format &format,
                                    list_label *out) {
  const number_format &f = format.number;
  // A numbered-list paragraph whose format is a bullet is handled as a bullet.
  bullet = bullet || f.nfc == NFC_BULLET;
  // A bullet or a paragraph without a format closes the numbered list, so the next numbered item
  // starts again from the format's start.
  if (!format.present || bullet) list_open_ = false;
  if (!format.present) return false;
  // Only the first numbered item in a new section checks for a restart; bullets leave the flag for
  // the next numbered item.
  if (list_section_new_ && !bullet) {
    if (format.restart_section) list_open_ = false;
    list_section_new_ = false;
  }
  int32_t n = 0;
  if (!bullet) {
    n = list_open_ ? list_number_ + 1 : f.start;
    list_number_ = n;
    list_open_ = true;
  }
  out->level = 0;
  out->number = bullet || !has_number(f) ? 0 : n;
  if (bullet) {
    number_format shown = f;
    shown.nfc = NFC_BULLET;
    out->text = label_text(shown, std::u16string_view(format.text, format.size), 0, {});
    // A bullet whose format gives no text shows U+2022.
    if (out->text.empty()) out->text.push_back(u'\u2022');
    out->kind = LABEL_BULLET;
  } else {
    out->text = label_text(f, std::u16string_view(format.text, format.size), n, {});
    out->kind = number_label_kind(f.nfc, n, out->text);
  }
  return true;
}

std::u16string autonumbering::higher_numbers(int level) const {
  std::u16string numbers;
  for (int k = 0; k < level; ++k) {
    int nfc = outline_ != nullptr ? int{outline_->level[k].nfc} : int{NFC_DECIMAL};
    if (nfc == NFC_BULLET || nfc == NFC_NONE) continue;
    // A level above that has not been reached shows its start value, or 1 when there is no OLST.
    int32_t n = outline_started_[k] ? outline_number_[k]
                                    : outline_ != nullptr ? outline_->level[k].start : 1;
    numbers += format_number(n, nfc) + u".";
  }
  return numbers;
}

std::u16string autonumbering::label_text(const number_format &f, std::u16string_view text,
                                         int32_t n, const std::u16string &prefix) const {
  glyph_set set = glyph_set_at(font_sets_, f.ftc);
  bool bullet = f.nfc == NFC_BULLET;
  // Before and after are clamped to the text so that a damaged format cannot read past it: with 3
  // units of text, before 5 and after 2 become 3 and 0.
  size_t before = f.before < text.size() ? f.before : text.size();
  size_t after = f.after < text.size() - before ? f.after : text.size() - before;
  std::u16string label;
  for (char16_t c : text.substr(0, before)) append_label_char(c, set, bullet, &label);
  label += prefix;
  if (has_number(f)) label += format_number(n, f.nfc);
  for (char16_t c : text.substr(before, after)) append_label_char(c, set, bullet, &label);
  return label;
}
