// The fonts that a Word document's styles give the text that has no font
// of its own: a character style's font where it gives one, else the font of
// the paragraph's style, else the document's default font.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "input/container/compound_stream.h"
#include "input/properties/fkp_reader.h"
#include "input/properties/property_fib.h"
#include "input/properties/style_sheet.h"

class style_fonts {
 public:
  // All text in font 0.
  style_fonts() = default;

  // The fonts of the document whose paragraph properties places leads to,
  // with the style sheet styles and the default font default_ftc. The
  // paragraph properties, which take time to read, are read (from main,
  // which must outlive the result, as for_each reaches them) only where a
  // style's font ftc reads otherwise than the default font (differs(ftc)
  // holds); when they cannot be read, text is in no paragraph style.
  static style_fonts read(const compound_stream &main, const compound_stream &table,
                          const property_fib &places, const style_sheet &styles,
                          uint16_t default_ftc, const std::function<bool(uint16_t)> &differs);

  // Calls add(from, to, ftc) for the stretches [from, to) of the
  // main-stream positions [fc_start, fc_end), in order, with the font ftc
  // of each, for text in character style istd (none when it is out of
  // range). Calls that go forward through the text read each paragraph
  // page once.
  template <class Add>
  void for_each(uint32_t fc_start, uint32_t fc_end, uint16_t istd, Add add);

 private:
  // The font of a paragraph in style istd.
  uint16_t paragraph_font(uint16_t istd) const {
    uint16_t ftc = istd < by_style_.size() ? by_style_[istd] : style_sheet::no_font;
    return ftc != style_sheet::no_font ? ftc : default_ftc_;
  }

  std::vector<uint16_t> by_style_;  // each style's font, by istd
  bool by_paragraph_ = false;       // the paragraph runs are read
  fkp_reader paragraphs_;
  uint16_t default_ftc_ = 0;
};

template <class Add>
void style_fonts::for_each(uint32_t fc_start, uint32_t fc_end, uint16_t istd, Add add) {
  if (istd < by_style_.size() && by_style_[istd] != style_sheet::no_font) {
    add(fc_start, fc_end, by_style_[istd]);
    return;
  }
  uint32_t at = fc_start;
  for (size_t i = by_paragraph_ ? paragraphs_.first_ending_after(fc_start) : 0;
       by_paragraph_ && at < fc_end && paragraphs_.has_run(i); ++i) {
    const fkp_run p = paragraphs_.run(i);
    if (p.fc_start >= fc_end) break;
    uint16_t paragraph_istd = 0;
    std::span<const unsigned char> grpprl;
    paragraphs_.papx(p, &paragraph_istd, &grpprl);
    uint32_t from = std::max(at, p.fc_start), to = std::min(fc_end, p.fc_end);
    if (at < from) add(at, from, default_ftc_);
    if (from < to) add(from, to, paragraph_font(paragraph_istd));
    at = std::max(at, to);
  }
  if (at < fc_end) add(at, fc_end, default_ftc_);
}
