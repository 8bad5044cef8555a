#include "input/glyph_runs.h"

#include <algorithm>

#include "input/character_runs.h"
#include "input/fkp_reader.h"

namespace {

// The set as far as reading text goes: a text font's U+F0xx characters
// read as the Symbol font's.
glyph_set reading_set(glyph_set set) { return set == glyph_set::text ? glyph_set::symbol : set; }

}  // namespace

glyph_finder glyph_finder::read(const compound_stream &main, const compound_stream &table,
                                const property_fib &places, const std::vector<glyph_set> &sets,
                                uint16_t default_ftc) {
  glyph_finder finder;
  finder.outside_ = reading_set(glyph_set_at(sets, default_ftc));
  fkp_reader pages;
  if (!pages.load(main, table, places.chpx_bins, fkp_kind::character, places.word97))
    return finder;
  char_properties base;
  base.ftc = default_ftc;
  std::vector<glyph_run> &runs = finder.runs_;
  // Run by run, so that no copy of every run's properties is held.
  for (const fkp_run &run : pages.runs()) {
    char_properties props = base;
    apply_character_sprms(pages.chpx(run), places.word97, base, &props);
    glyph_set set = reading_set(glyph_set_at(sets, props.ftc));
    if (set == finder.outside_) continue;
    if (!runs.empty() && runs.back().fc_end == run.fc_start && runs.back().set == set)
      runs.back().fc_end = run.fc_end;
    else
      runs.push_back({run.fc_start, run.fc_end, set});
  }
  return finder;
}

glyph_set glyph_finder::at(uint32_t fc) const {
  auto after = std::upper_bound(runs_.begin(), runs_.end(), fc,
                                [](uint32_t v, const glyph_run &r) { return v < r.fc_start; });
  if (after == runs_.begin() || fc >= (after - 1)->fc_end) return outside_;
  return (after - 1)->set;
}
