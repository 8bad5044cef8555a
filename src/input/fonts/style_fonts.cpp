/*
 * Records each style's font and loads the paragraph properties only when some style's font
 * matters.
 */
#include "input/fonts/style_fonts.h"

style_fonts style_fonts::read(const compound_stream &main, const compound_stream &table,
                              const property_fib &places, const style_sheet &styles,
                              uint16_t default_ftc,
                              const std::function<bool(uint16_t)> &differs) {
  style_fonts fonts;
  fonts.default_ftc_ = default_ftc;
  fonts.by_style_.reserve(styles.size());
  bool styled = false;
  for (size_t istd = 0; istd < styles.size(); ++istd) {
    uint16_t ftc = styles.font(istd);
    fonts.by_style_.push_back(ftc);
    // Without a style whose font satisfies differs, the paragraph pages stay unread and for_each
    // gives default_ftc_ to unstyled text.
    styled = styled || (ftc != style_sheet::no_font && differs(ftc));
  }
  fonts.by_paragraph_ =
      styled && fonts.paragraphs_.load(main, table, places.papx_bins, fkp_kind::paragraph,
                                       places.word97);
  return fonts;
}
