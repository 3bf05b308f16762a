// Coverage counts under dragged controls, 16-bit. Nothing allocates the
// buffer; the routines do nothing while it is absent.
#if !KSN_PALETTE8
#include "gfx/coverage_counts.h"

std::uint16_t* mask_buffer = nullptr;

void mask_rect_add(int x, int y, int w, int h) { coverage_counts::add(mask_buffer, x, y, w, h); }
void mask_rect_remove(int x, int y, int w, int h) { coverage_counts::remove(mask_buffer, x, y, w, h); }
int restore_unmasked_rect(int x, int y, int w, int h) {
  return coverage_counts::restore_unmasked(mask_buffer, save_buffer, x, y, w, h);
}
#endif
