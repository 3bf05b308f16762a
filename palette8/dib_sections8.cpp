// The 256-colour program's sections: one byte, a palette index, a pixel,
// with the 256 colours given as their colour table.
#if KSN_PALETTE8
#include "gfx/surfaces.h"

plat::Hbitmap CreateTDDIB(plat::Hdc dc, const plat::RgbQuad* colours, int w, int h, void** bits) {
  return create_dib(dc, colours, w, h, 8, true, bits);
}

plat::Hbitmap create_bottom_up_dib(plat::Hdc dc, const plat::RgbQuad* colours, int w, int h, void** bits) {
  return create_dib(dc, colours, w, h, 8, false, bits);
}

void adopt_section_pixels(void* bits, std::uint16_t** pixels16, std::uint8_t** pixels8) {
  *pixels16 = nullptr;
  *pixels8 = static_cast<std::uint8_t*>(bits);
}
#endif
