#include "input/word/list_tables.h"

#include "input/base/byte_order.h"
#include "input/properties/character_runs.h"
#include "input/base/utf16_append.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

const size_t lstf_size = 28;
const size_t lvlf_size = 28;
const size_t lfo_size = 16;
const size_t lfolvl_size = 8;
const unsigned char simple_list = 0x01;
const unsigned char legal_flag = 0x04;
const unsigned char no_restart_flag = 0x08;
const uint32_t start_at_flag = 0x10;
const uint32_t formatting_flag = 0x20;
const int max_levels = 9;

int32_t get_s32(const unsigned char *p) { return static_cast<int32_t>(get_u32(p)); }

// Reads the level at data[at..len) into *out; the offset after it, or 0
// when it does not fit.
size_t parse_level(const unsigned char *data, size_t len, size_t at, list_level *out) {
  if (at > len || len - at < lvlf_size) return 0;
  const unsigned char *f = data + at;
  out->start = get_s32(f);
  out->nfc = f[4];
  out->legal = (f[5] & legal_flag) != 0;
  out->no_restart = (f[5] & no_restart_flag) != 0;
  for (int i = 0; i < max_levels; ++i) out->placeholders[i] = f[6 + i];
  out->follow = f[15];
  out->restart_limit = f[26];
  // The paragraph sprms, then the character sprms of the label.
  size_t chpx = at + lvlf_size + f[25];
  size_t p = chpx + f[24];
  if (p > len || len - p < 2) return 0;
  // Only a bullet is read in its font.
  out->ftc = no_label_font;
  uint16_t istd = 0;
  if (out->nfc == NFC_BULLET) read_run_font({data + chpx, f[24]}, true, &out->ftc, &istd);
  size_t count = get_u16(data + p);
  p += 2;
  if ((len - p) / 2 < count) return 0;
  out->text.clear();
  for (size_t i = 0; i < count; ++i) out->text.push_back(get_u16(data + p + 2 * i));
  return p + 2 * count;
}

// A table read from its start in blocks: the bytes asked for are those of
// the block in hand, or of the blocks after it; every byte up to them is
// read on the way, so that a table that cannot be read whole is noticed.
class table_window {
 public:
  table_window(const table_reader &read, size_t len)
      : read_(read), len_(len), block_(new unsigned char[block_size]) {}

  // The n bytes at pos (n at most a block), at or after the last bytes asked
  // for; valid until the next call. Null when they lie beyond the table or
  // cannot be read.
  const unsigned char *bytes(size_t pos, size_t n) {
    if (pos > len_ || len_ - pos < n) return nullptr;
    while (pos + n > end_) {
      // Keeps the bytes from pos on, and reads the next ones after them.
      size_t keep = pos < end_ ? pos : end_;
      std::memmove(block_.get(), block_.get() + (keep - start_), end_ - keep);
      start_ = keep;
      size_t held = end_ - start_;
      size_t want = std::min(block_size - held, len_ - end_);
      size_t got = read_(end_, block_.get() + held, want);
      end_ += got;
      if (got < want) {
        failed_ = true;
        return nullptr;
      }
    }
    return block_.get() + (pos - start_);
  }

  // Reads the rest of the table; false when some byte of it could not be.
  bool read_to_end() { return !failed_ && bytes(len_, 0) != nullptr; }

  size_t size() const { return len_; }

 private:
  const table_reader &read_;
  const size_t len_;
  static constexpr size_t block_size = 65536;
  // Left uninitialised: a short table touches only its start.
  std::unique_ptr<unsigned char[]> block_;
  size_t start_ = 0;  // the table position of block_[0]
  size_t end_ = 0;    // the end of the bytes in block_
  bool failed_ = false;
};

// Steps over the level at at (as parse_level reads it); the offset after
// it, or 0 when it does not fit.
size_t skip_level(table_window *table, size_t at) {
  const unsigned char *f = table->bytes(at, lvlf_size);
  if (f == nullptr) return 0;
  size_t p = at + lvlf_size + f[25] + f[24];
  const unsigned char *count = table->bytes(p, 2);
  if (count == nullptr) return 0;
  size_t n = get_u16(count);
  p += 2;
  if ((table->size() - p) / 2 < n) return 0;
  return p + 2 * n;
}

// The bytes [at, at + len) of a table that read gives, in *out; false when
// they cannot be read.
bool read_bytes(const table_reader &read, size_t at, size_t len, std::vector<unsigned char> *out) {
  out->resize(len);
  return read(at, out->data(), len) == len;
}

// Reads the changes of each override that has any, from at; false when
// they do not fit (the changes read so far are then dropped).
bool parse_override_data(const unsigned char *data, size_t len, size_t at,
                         std::vector<list_override> *overrides,
                         const std::vector<int> &change_counts) {
  for (size_t i = 0; i < overrides->size(); ++i) {
    if (len - at < 4) return false;
    at += 4;  // cp, unused
    for (int k = 0; k < change_counts[i]; ++k) {
      if (len - at < lfolvl_size) return false;
      override_level level;
      level.start = get_s32(data + at);
      uint32_t flags = get_u32(data + at + 4);
      at += lfolvl_size;
      level.level = static_cast<int>(flags & 0x0F);
      level.start_at = (flags & start_at_flag) != 0;
      level.formatting = (flags & formatting_flag) != 0;
      if (level.formatting) {
        at = parse_level(data, len, at, &level.replacement);
        if (at == 0) return false;
      }
      (*overrides)[i].levels.push_back(std::move(level));
    }
  }
  return true;
}

// Indexes the definitions at fc (len bytes) of the table in window: where
// each one's levels lie. The block of definitions is read whole, the levels
// step by step. False when the table cannot be read; a list whose levels do
// not fit ends the definitions.
bool index_definitions(const table_reader &read, table_window *window, uint32_t fc, uint32_t len,
                       std::vector<list_tables::place> *out) {
  if (fc > window->size() || window->size() - fc < len || len < 2) return true;
  std::vector<unsigned char> block;
  if (!read_bytes(read, fc, len, &block)) return false;
  int count = static_cast<int16_t>(get_u16(block.data()));
  if (count <= 0 || (len - 2) / lstf_size < static_cast<size_t>(count)) return true;
  size_t at = size_t{fc} + len;  // the levels follow the block
  for (int i = 0; i < count; ++i) {
    const unsigned char *lstf = block.data() + 2 + lstf_size * i;
    list_tables::place list;
    list.lsid = get_s32(lstf);
    list.simple = (lstf[26] & simple_list) != 0;
    list.at = static_cast<uint32_t>(at);
    for (int k = 0; k < (list.simple ? 1 : max_levels); ++k) {
      at = skip_level(window, at);
      if (at == 0) return true;
    }
    list.end = static_cast<uint32_t>(at);
    out->push_back(list);
  }
  return true;
}

// Reads the overrides of the len bytes at block.
void parse_overrides(const unsigned char *block, uint32_t len, std::vector<list_override> *out) {
  if (len < 4) return;
  uint32_t count = get_u32(block);
  if ((len - 4) / lfo_size < count) return;
  std::vector<int> change_counts;
  change_counts.reserve(count);
  out->reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    list_override lfo;
    lfo.lsid = get_s32(block + 4 + lfo_size * i);
    change_counts.push_back(block[4 + lfo_size * i + 12]);
    out->push_back(lfo);
  }
  if (!parse_override_data(block, len, 4 + lfo_size * count, out, change_counts)) {
    for (list_override &lfo : *out) lfo.levels.clear();
  }
}

const char16_t *const roman_digits[4][10] = {
    {u"", u"i", u"ii", u"iii", u"iv", u"v", u"vi", u"vii", u"viii", u"ix"},
    {u"", u"x", u"xx", u"xxx", u"xl", u"l", u"lx", u"lxx", u"lxxx", u"xc"},
    {u"", u"c", u"cc", u"ccc", u"cd", u"d", u"dc", u"dcc", u"dccc", u"cm"},
    {u"", u"m", u"mm", u"mmm", u"", u"", u"", u"", u"", u""},
};

std::u16string decimal(int32_t n) {
  std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string roman(int32_t n, bool upper) {
  if (n <= 0 || n >= 4000) return decimal(n);
  std::u16string out;
  int place = 3;
  for (int32_t scale = 1000; scale > 0; scale /= 10, --place) out += roman_digits[place][n / scale % 10];
  if (upper)
    for (char16_t &c : out) c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

// a..z, then aa..zz, aaa...: the letter repeated.
std::u16string letters(int32_t n, bool upper) {
  if (n <= 0) return decimal(n);
  char16_t letter = static_cast<char16_t>((upper ? u'A' : u'a') + (n - 1) % 26);
  int32_t repeat = (n - 1) / 26 + 1;
  return std::u16string(static_cast<size_t>(repeat > 100 ? 100 : repeat), letter);
}

std::u16string ordinal(int32_t n) {
  int32_t last = n % 10, last_two = n % 100;
  const char16_t *suffix = u"th";
  if (last_two < 11 || last_two > 13) {
    if (last == 1) suffix = u"st";
    else if (last == 2) suffix = u"nd";
    else if (last == 3) suffix = u"rd";
  }
  return decimal(n) + suffix;
}

}  // namespace

// Any other symbol font's glyph at Wingdings' square stays a square, its
// other glyphs (dots, ticks, arrows, diamonds) are the bullet character.
void append_bullet(char16_t c, glyph_set set, std::u16string *out) {
  if (c < 0xF000 || c > 0xF0FF) {
    out->push_back(c);
    return;
  }
  char32_t shown = c;
  if (set == glyph_set::symbol || set == glyph_set::wingdings) shown = unicode_in_font(set, c);
  if (shown == c) shown = c == 0xF0A7 ? 0x25AA : 0x2022;
  append_utf16(shown, out);
}

label_kind number_label_kind(int nfc, int32_t n, const std::u16string &text) {
  return nfc == NFC_DECIMAL && text == decimal(n) + u"." ? LABEL_PLAIN : LABEL_OTHER;
}

void list_tables::parse(table_reader read, size_t table_len, uint32_t lst_fc, uint32_t lst_len,
                        uint32_t lfo_fc, uint32_t lfo_len, list_tables *out) {
  *out = list_tables();
  out->read_ = std::move(read);
  table_window window(out->read_, table_len);
  bool readable =
      index_definitions(out->read_, &window, lst_fc, lst_len, &out->index_) && window.read_to_end();
  std::vector<unsigned char> block;
  if (readable && lfo_fc <= table_len && table_len - lfo_fc >= lfo_len) {
    readable = read_bytes(out->read_, lfo_fc, lfo_len, &block);
    if (readable) parse_overrides(block.data(), lfo_len, &out->overrides);
  }
  if (!readable) *out = list_tables();
}

void list_tables::parse(const unsigned char *table, size_t table_len, uint32_t lst_fc,
                        uint32_t lst_len, uint32_t lfo_fc, uint32_t lfo_len, list_tables *out) {
  auto held = std::make_shared<std::vector<unsigned char>>(table, table + table_len);
  table_reader read = [held](uint64_t pos, unsigned char *buf, size_t len) -> size_t {
    if (pos >= held->size()) return 0;
    size_t n = std::min<uint64_t>(len, held->size() - pos);
    std::memcpy(buf, held->data() + pos, n);
    return n;
  };
  parse(std::move(read), table_len, lst_fc, lst_len, lfo_fc, lfo_len, out);
}

const unsigned char *list_tables::table_bytes(uint32_t at, uint32_t end) {
  if (at < window_at_ || end - window_at_ > window_.size()) {
    window_.resize(std::max<size_t>(window_size, end - at));
    window_.resize(read_(at, window_.data(), window_.size()));
    window_at_ = at;
    if (end - at > window_.size()) return nullptr;
  }
  return window_.data() + (at - window_at_);
}

const list_definition &list_tables::list(size_t i) {
  for (const auto &[index, list] : kept_)
    if (index == i) return list;
  std::pair<size_t, list_definition> *slot;
  if (kept_.size() < kept_lists) {
    slot = &kept_.emplace_back();
  } else {
    slot = &kept_[oldest_];
    oldest_ = (oldest_ + 1) % kept_lists;
  }
  slot->first = i;
  list_definition &list = slot->second;
  list = list_definition();
  list.lsid = index_[i].lsid;
  const size_t size = index_[i].end - index_[i].at;
  const unsigned char *levels = table_bytes(index_[i].at, index_[i].end);
  if (levels == nullptr) return list;
  list.levels.resize(index_[i].simple ? 1 : max_levels);
  size_t at = 0;
  for (list_level &level : list.levels) {
    at = parse_level(levels, size, at, &level);
    if (at == 0) {
      list.levels.clear();
      break;
    }
  }
  return list;
}

std::u16string format_number(int32_t n, int nfc) {
  switch (nfc) {
    case NFC_UPPER_ROMAN: return roman(n, true);
    case NFC_LOWER_ROMAN: return roman(n, false);
    case NFC_UPPER_LETTER: return letters(n, true);
    case NFC_LOWER_LETTER: return letters(n, false);
    case NFC_ORDINAL: return ordinal(n);
    case NFC_LEADING_ZERO: return n >= 0 && n < 10 ? u"0" + decimal(n) : decimal(n);
    default: return decimal(n);
  }
}

list_numbering::list_numbering(list_tables &tables, std::vector<glyph_set> font_sets)
    : tables_(tables), font_sets_(std::move(font_sets)), override_used_(tables.overrides.size()) {
  std::unordered_map<int32_t, size_t> list_by_lsid;
  for (size_t i = 0; i < tables.list_count(); ++i) list_by_lsid[tables.lsid(i)] = i;
  list_of_override_.reserve(tables.overrides.size());
  for (const list_override &lfo : tables.overrides) {
    auto found = list_by_lsid.find(lfo.lsid);
    list_of_override_.push_back(found == list_by_lsid.end() ? no_list : found->second);
  }
}

bool list_numbering::next_label(int ilfo, int ilvl, list_label *out) {
  if (ilfo < 1 || static_cast<size_t>(ilfo) > tables_.overrides.size()) return false;
  if (ilvl < 0 || ilvl >= max_levels) ilvl = 0;
  const list_override &lfo = tables_.overrides[ilfo - 1];
  size_t list_index = list_of_override_[ilfo - 1];
  if (list_index == no_list) return false;
  const list_definition *list = &tables_.list(list_index);
  if (list->levels.empty()) return false;
  // Each level's definition, with the override's replacements.
  const list_level *levels[max_levels];
  const override_level *changes[max_levels] = {};
  for (int k = 0; k < max_levels; ++k)
    levels[k] = &list->levels[static_cast<size_t>(k) < list->levels.size() ? k : 0];
  for (const override_level &change : lfo.levels) {
    if (change.level >= max_levels) continue;
    changes[change.level] = &change;
    if (change.formatting) levels[change.level] = &change.replacement;
  }
  const list_level &level = *levels[ilvl];
  counters &c = counters_[list_index];
  // A paragraph at this level restarts the levels below it whose limit
  // allows.
  for (int k = 0; k < max_levels; ++k) {
    int limit = levels[k]->no_restart ? levels[k]->restart_limit : k;
    if (k != ilvl && ilvl < limit) c.started[k] = false;
  }
  uint16_t &used = override_used_[ilfo - 1];
  const uint16_t this_level = static_cast<uint16_t>(1u << ilvl);
  const override_level *change = changes[ilvl];
  if (change != nullptr && (change->start_at || change->formatting) && (used & this_level) == 0) {
    c.started[ilvl] = false;
  }
  used |= this_level;
  bool sequence = level.nfc != NFC_BULLET && level.nfc != NFC_NONE;
  if (sequence) {
    int32_t start = change != nullptr && change->start_at && !change->formatting ? change->start : level.start;
    c.number[ilvl] = c.started[ilvl] ? c.number[ilvl] + 1 : start;
    c.started[ilvl] = true;
  }
  out->level = ilvl;
  out->number = sequence ? c.number[ilvl] : 0;
  out->text.clear();
  // The template with each level placeholder replaced by that level's number.
  size_t next_placeholder = 0;
  for (size_t i = 0; i < level.text.size(); ++i) {
    bool is_placeholder = next_placeholder < max_levels &&
                          level.placeholders[next_placeholder] == i + 1;
    char16_t ch = level.text[i];
    if (!is_placeholder) {
      if (level.nfc == NFC_BULLET) append_bullet(ch, glyph_set_at(font_sets_, level.ftc), &out->text);
      else out->text.push_back(ch);
      continue;
    }
    ++next_placeholder;
    if (ch >= max_levels) continue;
    const list_level &shown = *levels[ch];
    if (shown.nfc == NFC_BULLET || shown.nfc == NFC_NONE) continue;
    int32_t n = c.started[ch] ? c.number[ch] : shown.start;
    out->text += format_number(n, level.legal && shown.nfc != NFC_LEADING_ZERO ? NFC_DECIMAL : shown.nfc);
  }
  out->kind = level.nfc == NFC_BULLET ? LABEL_BULLET
                                      : number_label_kind(level.nfc, out->number, out->text);
  return true;
}
