#include "input/glyph_runs.h"

#include <algorithm>

#include "input/character_runs.h"
#include "input/fkp_reader.h"
#include "input/style_fonts.h"

namespace {

// The set as far as reading text goes: a text font's U+F0xx characters
// read as the Symbol font's.
glyph_set reading_set(glyph_set set) { return set == glyph_set::text ? glyph_set::symbol : set; }

}  // namespace

void glyph_finder::add(uint32_t fc_start, uint32_t fc_end, glyph_set set) {
  if (set == outside_ || fc_start >= fc_end) return;
  if (!runs_.empty() && runs_.back().fc_end == fc_start && runs_.back().set == set)
    runs_.back().fc_end = fc_end;
  else
    runs_.push_back({fc_start, fc_end, set});
}

glyph_finder glyph_finder::read(const compound_stream &main, const compound_stream &table,
                                const property_fib &places, const style_sheet &styles,
                                const std::vector<glyph_set> &sets, uint16_t default_ftc) {
  glyph_finder finder;
  finder.outside_ = reading_set(glyph_set_at(sets, default_ftc));
  fkp_reader pages;
  if (!pages.load(main, table, places.chpx_bins, fkp_kind::character, places.word97))
    return finder;
  auto set_of = [&](uint16_t ftc) { return reading_set(glyph_set_at(sets, ftc)); };
  const style_fonts fonts =
      style_fonts::read(main, table, places, styles, default_ftc,
                        [&](uint16_t ftc) { return set_of(ftc) != finder.outside_; });
  auto add = [&](uint32_t from, uint32_t to, uint16_t ftc) { finder.add(from, to, set_of(ftc)); };
  // Run by run, so that no copy of every run's properties is held.
  for (const fkp_run &run : pages.runs()) {
    uint16_t ftc = not_given, istd = not_given;
    read_run_font(pages.chpx(run), places.word97, &ftc, &istd);
    if (ftc != not_given) add(run.fc_start, run.fc_end, ftc);
    else fonts.for_each(run.fc_start, run.fc_end, istd, add);
  }
  return finder;
}

glyph_set glyph_finder::at(uint32_t fc) const {
  auto after = std::upper_bound(runs_.begin(), runs_.end(), fc,
                                [](uint32_t v, const glyph_run &r) { return v < r.fc_start; });
  if (after == runs_.begin() || fc >= (after - 1)->fc_end) return outside_;
  return (after - 1)->set;
}
