#include "input/properties/property_fib.h"

#include "input/base/byte_order.h"

namespace {

// Where the fields lie in the two generations of the FIB.
struct property_layout {
  size_t styles;     // fcStshf, then lcbStshf
  size_t chpx_bins;  // fcPlcfbteChpx, ...
  size_t papx_bins;  // fcPlcfbtePapx, ...
  size_t fonts;      // fcSttbfffn, ...
  size_t sections;   // fcPlcfsed, ...
  size_t pages;      // Word 6/95: pnChpFirst, pnPapFirst, cpnBteChp, cpnBtePap (u16 each); 0 none
  size_t end;        // bytes the layout needs
};

const property_layout word6_layout = {0x060, 0x0B8, 0x0C0, 0x0D0, 0x088, 0x18A, 0x192};
const property_layout word97_layout = {0x0A2, 0x0FA, 0x102, 0x112, 0x0CA, 0, 0x11A};

fib_place place_at(const unsigned char *data, size_t at) {
  return {get_u32(data + at), get_u32(data + at + 4)};
}

}  // namespace

bool parse_property_fib(const unsigned char *data, size_t len, bool word97, property_fib *out) {
  const property_layout &layout = word97 ? word97_layout : word6_layout;
  if (len < layout.end) return false;
  out->word97 = word97;
  out->lid = get_u16(data + 0x06);
  out->styles = place_at(data, layout.styles);
  out->chpx_bins = {place_at(data, layout.chpx_bins), 0, 0};
  out->papx_bins = {place_at(data, layout.papx_bins), 0, 0};
  out->fonts = place_at(data, layout.fonts);
  out->sections = place_at(data, layout.sections);
  if (layout.pages != 0) {
    out->chpx_bins.first_page = get_u16(data + layout.pages);
    out->papx_bins.first_page = get_u16(data + layout.pages + 2);
    out->chpx_bins.page_count = get_u16(data + layout.pages + 4);
    out->papx_bins.page_count = get_u16(data + layout.pages + 6);
  }
  return true;
}
