/*
 * Gives the glyph set at a main-stream position from the character FKP runs. It uses the set of
 * the font a run's CHPX names, else that of a font style_fonts reports covering the position, else
 * the default font's. Each answer is cached with the range it holds for, so at() looks up again
 * only outside that range.
 */
#include "input/fonts/glyph_runs.h"

#include "input/properties/character_runs.h"

namespace {

// The set as far as reading text goes: a text font's U+F0xx characters
// read as the Symbol font's.
glyph_set reading_set(glyph_set set) { return set == glyph_set::text ? glyph_set::symbol : set; }

}  // namespace

glyph_set glyph_finder::set_of(uint16_t ftc) const {
  return reading_set(glyph_set_at(sets_, ftc));
}

glyph_finder glyph_finder::read(const compound_stream &main, const compound_stream &table,
                                const property_fib &places, const style_sheet &styles,
                                const std::vector<glyph_set> &sets, uint16_t default_ftc) {
  glyph_finder finder;
  finder.sets_ = sets;
  finder.word97_ = places.word97;
  // Positions that no run covers, and every position when the runs fail to load, read as the
  // default font's set.
  finder.outside_ = finder.set_of(default_ftc);
  finder.known_ = finder.outside_;
  finder.has_runs_ =
      finder.runs_.load(main, table, places.chpx_bins, fkp_kind::character, places.word97);
  if (!finder.has_runs_) return finder;
  finder.fonts_ =
      style_fonts::read(main, table, places, styles, default_ftc,
                        [&](uint16_t ftc) { return finder.set_of(ftc) != finder.outside_; });
  return finder;
}

void glyph_finder::look_up(uint32_t fc) {
  known_from_ = fc;
  known_to_ = fc + 1;
  known_ = outside_;
  if (!has_runs_) return;
  const size_t i = runs_.first_ending_after(fc);
  if (!runs_.has_run(i)) return;
  const fkp_run run = runs_.run(i);
  // The run found starts past fc, so the default set holds from fc up to that run's start.
  if (run.fc_start > fc) {
    known_to_ = run.fc_start;
    return;
  }
  uint16_t ftc = not_given, istd = not_given;
  read_run_font(runs_.chpx(run), word97_, &ftc, &istd);
  if (ftc != not_given) {
    known_from_ = run.fc_start;
    known_to_ = run.fc_end;
    known_ = set_of(ftc);
    return;
  }
  fonts_.for_each(run.fc_start, run.fc_end, istd, [&](uint32_t from, uint32_t to, uint16_t font) {
    // Only the stretch holding fc is cached; if none holds it, the one-byte range around fc keeps
    // the default set.
    if (from > fc || fc >= to) return;
    known_from_ = from;
    known_to_ = to;
    known_ = set_of(font);
  });
}

glyph_set glyph_finder::at(uint32_t fc) {
  if (fc < known_from_ || fc >= known_to_) look_up(fc);
  return known_;
}
