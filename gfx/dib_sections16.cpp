// The high-colour program's sections: 16 bits a pixel, 5-5-5; the colour
// table is not used.
#if !KSN_PALETTE8
#include "gfx/surfaces.h"

plat::Hbitmap CreateTDDIB(plat::Hdc dc, const plat::RgbQuad* colours, int w, int h, void** bits) {
  return create_dib(dc, colours, w, h, 16, true, bits);
}

plat::Hbitmap create_bottom_up_dib(plat::Hdc dc, const plat::RgbQuad* colours, int w, int h, void** bits) {
  return create_dib(dc, colours, w, h, 16, false, bits);
}

void adopt_section_pixels(void* bits, std::uint16_t** pixels16, std::uint8_t** pixels8) {
  *pixels16 = static_cast<std::uint16_t*>(bits);
  *pixels8 = nullptr;
}
#endif
