#include "input/glyph_runs.h"

#include <algorithm>

#include "input/character_runs.h"
#include "input/fkp_reader.h"

namespace {

// The set as far as reading text goes: a text font's U+F0xx characters
// read as the Symbol font's.
glyph_set reading_set(glyph_set set) { return set == glyph_set::text ? glyph_set::symbol : set; }

// No font or style given.
const uint16_t none = 0xFFFF;

// The set that each style's font reads in, by istd; glyph_set::text (which
// no font reads in) for a style that gives no font.
std::vector<glyph_set> style_sets(const style_sheet &styles, const std::vector<glyph_set> &sets) {
  std::vector<glyph_set> out(styles.size(), glyph_set::text);
  for (size_t istd = 0; istd < styles.size(); ++istd)
    if (uint16_t ftc = styles.font(istd); ftc != style_sheet::no_font)
      out[istd] = reading_set(glyph_set_at(sets, ftc));
  return out;
}

}  // namespace

void glyph_finder::add(uint32_t fc_start, uint32_t fc_end, glyph_set set) {
  if (set == outside_ || fc_start >= fc_end) return;
  if (!runs_.empty() && runs_.back().fc_end == fc_start && runs_.back().set == set)
    runs_.back().fc_end = fc_end;
  else
    runs_.push_back({fc_start, fc_end, set});
}

void glyph_finder::add_by_paragraph(uint32_t fc_start, uint32_t fc_end,
                                    const std::vector<glyph_run> &paragraphs) {
  auto p = std::partition_point(paragraphs.begin(), paragraphs.end(),
                                [&](const glyph_run &r) { return r.fc_end <= fc_start; });
  for (; p != paragraphs.end() && p->fc_start < fc_end; ++p)
    add(std::max(fc_start, p->fc_start), std::min(fc_end, p->fc_end), p->set);
}

glyph_finder glyph_finder::read(const compound_stream &main, const compound_stream &table,
                                const property_fib &places, const style_sheet &styles,
                                const std::vector<glyph_set> &sets, uint16_t default_ftc) {
  glyph_finder finder;
  finder.outside_ = reading_set(glyph_set_at(sets, default_ftc));
  fkp_reader pages;
  if (!pages.load(main, table, places.chpx_bins, fkp_kind::character, places.word97))
    return finder;
  // Styles count only where one of them reads otherwise than the default
  // font, which few documents have.
  const std::vector<glyph_set> by_style = style_sets(styles, sets);
  const bool styled = std::any_of(by_style.begin(), by_style.end(), [&](glyph_set set) {
    return set != glyph_set::text && set != finder.outside_;
  });
  std::vector<glyph_run> paragraphs;
  fkp_reader paragraph_pages;
  if (styled &&
      paragraph_pages.load(main, table, places.papx_bins, fkp_kind::paragraph, places.word97)) {
    for (const fkp_run &run : paragraph_pages.runs()) {
      uint16_t istd = 0;
      std::span<const unsigned char> grpprl;
      paragraph_pages.papx(run, &istd, &grpprl);
      glyph_set set = istd < by_style.size() ? by_style[istd] : glyph_set::text;
      paragraphs.push_back(
          {run.fc_start, run.fc_end, set == glyph_set::text ? finder.outside_ : set});
    }
  }
  // Run by run, so that no copy of every run's properties is held.
  for (const fkp_run &run : pages.runs()) {
    uint16_t ftc = none, istd = none;
    read_run_font(pages.chpx(run), places.word97, &ftc, &istd);
    glyph_set by_own_style = istd < by_style.size() ? by_style[istd] : glyph_set::text;
    if (ftc != none)
      finder.add(run.fc_start, run.fc_end, reading_set(glyph_set_at(sets, ftc)));
    else if (by_own_style != glyph_set::text)
      finder.add(run.fc_start, run.fc_end, by_own_style);
    else if (styled)
      finder.add_by_paragraph(run.fc_start, run.fc_end, paragraphs);
  }
  return finder;
}

glyph_set glyph_finder::at(uint32_t fc) const {
  auto after = std::upper_bound(runs_.begin(), runs_.end(), fc,
                                [](uint32_t v, const glyph_run &r) { return v < r.fc_start; });
  if (after == runs_.begin() || fc >= (after - 1)->fc_end) return outside_;
  return (after - 1)->set;
}
