/*
 * Maps a Word 6/95 document's main-stream positions to code pages and decodes its bytes to UTF-8.
 * load walks the character runs in file order, and add merges them into runs_, sorted by fc_start,
 * which code_page_at and decode_stretch binary-search. decode carries a trailing lead byte into
 * the next call through waiting_, lead_ and lead_at_.
 */
#include "input/fonts/word6_charsets.h"

#include <algorithm>
#include <cstring>

#include "input/charsets/code_pages.h"
#include "input/properties/fkp_reader.h"
#include "input/properties/style_defaults.h"
#include "input/fonts/style_fonts.h"

unsigned code_page_of_run(const char_properties &props, const std::vector<font_entry> &fonts,
                          uint16_t lid) {
  unsigned page = 0;
  if (props.has_charset) {
    page = code_page_of_charset(props.charset);
  } else if (props.ftc < fonts.size()) {
    const font_entry &font = fonts[props.ftc];
    // A font named exactly "Symbol" takes symbol_code_page whatever its charset; a page of 0 falls
    // to the language's page.
    page = font.name == "Symbol" ? symbol_code_page : code_page_of_charset(font.charset);
  }
  return page != 0 ? page : code_page_of_language(lid);
}

void word6_charsets::add(uint32_t fc_start, uint32_t fc_end, unsigned code_page) {
  // Merges only when the new stretch starts where the last ends and shares its page; a gap or a
  // page change starts a new entry.
  if (!runs_.empty() && runs_.back().fc_end == fc_start && runs_.back().code_page == code_page)
    runs_.back().fc_end = fc_end;
  else
    runs_.push_back({fc_start, fc_end, code_page});
}

void word6_charsets::load(const compound_stream &main, const property_fib &fib,
                          const style_sheet &styles) {
  const std::vector<font_entry> fonts = read_font_table(main, fib.fonts, false);
  style_defaults defaults;
  read_style_defaults(main, fib.styles, &defaults);
  char_properties base;
  base.ftc = defaults.ftc;
  default_page_ = code_page_of_run(base, fonts, fib.lid);
  auto page_of = [&](uint16_t ftc) {
    char_properties props;
    props.ftc = ftc;
    return code_page_of_run(props, fonts, fib.lid);
  };
  style_fonts by_style = style_fonts::read(
      main, main, fib, styles, defaults.ftc, [&](uint16_t ftc) { return page_of(ftc) != default_page_; });
  fkp_reader pages;
  // Unreadable character pages leave runs_ empty, so every position reads in default_page_, the
  // default font's page.
  if (!pages.load(main, main, fib.chpx_bins, fkp_kind::character, false)) return;
  auto add_font = [&](uint32_t from, uint32_t to, uint16_t ftc) { add(from, to, page_of(ftc)); };
  for (size_t i = 0; pages.has_run(i); ++i) {
    const fkp_run run = pages.run(i);
    char_properties props = base;
    apply_character_sprms(pages.chpx(run), false, base, &props);
    uint16_t ftc = not_given, istd = not_given;
    read_run_font(pages.chpx(run), false, &ftc, &istd);
    // Order of choice: the run's own charset, its own font, then its character or paragraph style
    // through for_each.
    if (props.has_charset) add(run.fc_start, run.fc_end, code_page_of_run(props, fonts, fib.lid));
    else if (ftc != not_given) add_font(run.fc_start, run.fc_end, ftc);
    else by_style.for_each(run.fc_start, run.fc_end, istd, add_font);
  }
}

unsigned word6_charsets::code_page_at(uint32_t fc) const {
  auto after = std::upper_bound(runs_.begin(), runs_.end(), fc,
                                [](uint32_t v, const code_page_run &r) { return v < r.fc_start; });
  // Positions before the first run or in a gap read in default_page_. For runs [0,10) and [20,30),
  // fc 15 finds [0,10), and 15 >= 10 gives the default.
  if (after == runs_.begin() || fc >= (after - 1)->fc_end) return default_page_;
  return (after - 1)->code_page;
}

code_page_decoder &word6_charsets::decoder(unsigned code_page) {
  std::unique_ptr<code_page_decoder> &slot = decoders_[code_page];
  if (!slot) slot = std::make_unique<code_page_decoder>(code_page);
  return *slot;
}

size_t word6_charsets::decode_stretch(uint32_t fc, std::span<const unsigned char> bytes, bool last,
                                      std::string *out) {
  size_t done = 0;
  while (done < bytes.size()) {
    uint32_t at = fc + static_cast<uint32_t>(done);
    // The stretch up to the next change of code page.
    auto after = std::upper_bound(runs_.begin(), runs_.end(), at,
                                  [](uint32_t v, const code_page_run &r) { return v < r.fc_start; });
    // change is where the page may next switch: the end of the run holding at, else the next run's
    // start, else no limit.
    uint64_t change = after == runs_.end() ? UINT64_MAX : after->fc_start;
    if (after != runs_.begin() && at < (after - 1)->fc_end) change = (after - 1)->fc_end;
    size_t length = bytes.size() - done;
    if (change - at < length) length = static_cast<size_t>(change - at);
    // Only the last piece may hold back a lead byte; earlier pieces end at a page change and are
    // decoded fully.
    bool ends_here = length < bytes.size() - done || last;
    size_t got = decoder(code_page_at(at)).decode(bytes.subspan(done, length), ends_here, out);
    done += got;
    if (got < length) break;
  }
  return done;
}

size_t word6_charsets::decode(const unsigned char *text, size_t count, uint32_t offset, char *out) {
  scratch_.clear();
  size_t from = 0;
  if (waiting_) {
    waiting_ = false;
    // The held byte pairs with text[0] only when text starts right after it; otherwise it is
    // decoded alone, with last set so it is not held again.
    if (count > 0 && offset == lead_at_ + 1) {
      const unsigned char pair[2] = {lead_, text[0]};
      decode_stretch(lead_at_, pair, true, &scratch_);
      from = 1;
    } else {
      decode_stretch(lead_at_, {&lead_, 1}, true, &scratch_);
    }
  }
  size_t used = from + decode_stretch(offset + static_cast<uint32_t>(from),
                                     {text + from, count - from}, false, &scratch_);
  if (used < count) {
    waiting_ = true;
    lead_ = text[used];
    lead_at_ = offset + static_cast<uint32_t>(used);
  }
  std::memcpy(out, scratch_.data(), scratch_.size());
  return scratch_.size();
}
