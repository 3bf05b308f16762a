// The 256-colour program's coverage mask: one byte per back-buffer pixel.
// It is made, all 0, by the first masking control and again whenever the
// back buffer has changed size.
#if KSN_PALETTE8
#include <vector>

#include "gfx/coverage_counts.h"
#include "palette8/surfaces8.h"

std::uint8_t* coverage_mask = nullptr;

namespace {
std::vector<std::uint8_t> mask_bytes;
}  // namespace

std::uint8_t* coverage_mask_for_buffer() {
  if (buffer_pixels <= 0) return nullptr;
  if (mask_bytes.size() != std::size_t(buffer_pixels)) mask_bytes.assign(std::size_t(buffer_pixels), 0);
  coverage_mask = mask_bytes.data();
  return coverage_mask;
}

void mask_rect_add(int x, int y, int w, int h) { coverage_counts::add(coverage_mask_for_buffer(), x, y, w, h); }
void mask_rect_remove(int x, int y, int w, int h) { coverage_counts::remove(coverage_mask_for_buffer(), x, y, w, h); }
int restore_unmasked_rect(int x, int y, int w, int h) {
  return coverage_counts::restore_unmasked(coverage_mask_for_buffer(), save_buffer8, x, y, w, h);
}
#endif
