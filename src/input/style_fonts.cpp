/*
 * Gives each style and each paragraph run the font its text takes. by_style_ holds every style's
 * resolved font. Only when some style has a font that differs reports as different does it load
 * the paragraph FKPs, and it then maps each run's fc range to the font of that run's style.
 */
#include "input/style_fonts.h"

#include "input/fkp_reader.h"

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
    styled = styled || (ftc != style_sheet::no_font && differs(ftc));
  }
  fkp_reader pages;
  // When no style's font differs, paragraphs_ stays empty and no FKP page is read.
  if (!styled ||
      !pages.load(main, table, places.papx_bins, fkp_kind::paragraph, places.word97))
    return fonts;
  fonts.paragraphs_.reserve(pages.runs().size());
  for (const fkp_run &run : pages.runs()) {
    uint16_t istd = 0;
    std::span<const unsigned char> grpprl;
    pages.papx(run, &istd, &grpprl);
    uint16_t ftc = styles.font(istd);
    fonts.paragraphs_.push_back(
        {run.fc_start, run.fc_end, ftc != style_sheet::no_font ? ftc : default_ftc});
  }
  return fonts;
}
