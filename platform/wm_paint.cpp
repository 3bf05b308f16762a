// Painting: invalid areas, the paint message, window device contexts and the
// retained client images.
#include <algorithm>
#include <cstring>

#include "platform/faults.h"
#include "platform/no_coverage.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {
bool g_dirty = true;  // something to show

Rect unite(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A 16-bit image of height rows of `row` bytes, `stride` apart, all one
// value: the first row pixel by pixel, the others copies of it (an image
// without padding in ever larger copies of what is done).
KSN_NO_COVERAGE void fill_rows_16(std::uint8_t* first, std::size_t row, std::size_t stride, int height,
                                  std::uint16_t v) {
  for (std::size_t x = 0; x < row; x += 2) {
    first[x] = std::uint8_t(v & 0xFF);
    first[x + 1] = std::uint8_t(v >> 8);
  }
  if (stride == row) {
    const std::size_t total = row * std::size_t(height);
    for (std::size_t done = row; done < total;) {
      const std::size_t n = std::min(done, total - done);
      std::memcpy(first + done, first, n);
      done += n;
    }
    return;
  }
  for (int y = 1; y < height; ++y) std::memcpy(first + std::size_t(y) * stride, first, row);
}

Hwnd paint_candidate(Window* w) {
  if (!w || !(w->style & STYLE_VISIBLE)) return nullptr;
  if (w->has_invalid) return w->handle;
  for (Hwnd c : w->children)
    if (Hwnd r = paint_candidate(find(c))) return r;
  return nullptr;
}
}  // namespace

void mark_dirty() {
  g_dirty = true;
  mark_compose();
}
bool take_dirty() {
  bool d = g_dirty;
  g_dirty = false;
  return d;
}

void add_invalid(Window* w, const Rect& r0, bool erase) {
  Rect r{std::max(r0.left, 0), std::max(r0.top, 0), std::min(r0.right, w->image.width),
         std::min(r0.bottom, w->image.height)};
  if (r.right <= r.left || r.bottom <= r.top) return;
  w->invalid = w->has_invalid ? unite(w->invalid, r) : r;
  w->has_invalid = true;
  if (erase) w->erase_pending = true;
}

void fill_image(Surface* img, ColorRef c) {
  if (!img || img->pixels.empty()) return;
  if (img->bpp == 16) {
    const std::uint16_t v = colour_to_555(c);
    const std::size_t row = std::size_t(std::max(img->width, 0)) * 2, stride = std::size_t(std::max(img->stride, 0));
    if (img->height <= 0 || row == 0 || row > stride || img->pixels.size() < stride * std::size_t(img->height)) return;
    fill_rows_16(img->pixels.data(), row, stride, img->height, v);
    return;
  }
  // Palette display: the nearest entry of the hardware palette.
  const auto& pal = hardware_palette();
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    int dr = pal[size_t(i)].red - color_r(c), dg = pal[size_t(i)].green - color_g(c),
        db = pal[size_t(i)].blue - color_b(c);
    int d = dr * dr + dg * dg + db * db;
    if (d < best_d) best_d = d, best = i;
  }
  std::fill(img->pixels.begin(), img->pixels.end(), std::uint8_t(best));
}

Hwnd next_paint_window() {
  for (Hwnd c : desktop()->children)
    if (Hwnd r = paint_candidate(find(c))) return r;
  return nullptr;
}

}  // namespace wm

using namespace wm;

bool invalidate_rect(Hwnd h, const Rect* r, bool erase) {
  Window* w = find(h);
  if (!w) return false;
  add_invalid(w, r ? *r : Rect{0, 0, w->image.width, w->image.height}, erase);
  // Children with clip-children parents are not repainted by the parent's area on their own.
  return true;
}

bool validate_rect(Hwnd h, const Rect* r) {
  Window* w = find(h);
  if (!w) return false;
  if (!r || (r->left <= w->invalid.left && r->top <= w->invalid.top && r->right >= w->invalid.right &&
             r->bottom >= w->invalid.bottom)) {
    w->has_invalid = false;
    w->erase_pending = false;
  }
  return true;
}

bool update_window(Hwnd h) {
  Window* w = find(h);
  if (!w) return false;
  if (w->has_invalid && is_visible_chain(w)) send_message(h, MSG_PAINT, 0, 0);
  return true;
}

Hdc begin_paint(Hwnd h, PaintStruct* ps) {
  if (fault_hit(Fault::begin_paint)) return nullptr;
  Window* w = find(h);
  if (!w || !ps) return nullptr;
  ps->paint = w->has_invalid ? w->invalid : Rect{};
  bool erase = w->erase_pending;
  w->has_invalid = false;
  w->erase_pending = false;
  Hdc dc = gdi_window_dc(h);
  ps->hdc = dc;
  ps->erase = erase;
  if (erase && dc) ps->erase = send_message(h, MSG_ERASEBKGND, WParam(dc), 0) == 0;
  return dc;
}

bool end_paint(Hwnd h, const PaintStruct* ps) {
  if (!ps || !ps->hdc) return false;
  (void)h;
  return gdi_release_window_dc(ps->hdc);
}

Hdc get_dc(Hwnd h) {
  if (!h) {
    if (fault_hit(Fault::get_screen_dc)) return nullptr;
    return gdi_window_dc(nullptr);
  }
  if (fault_hit(Fault::get_dc)) return nullptr;
  if (!find(h)) return nullptr;
  return gdi_window_dc(h);
}

int release_dc(Hwnd h, Hdc dc) {
  if (fault_hit(Fault::release_dc)) return 0;
  (void)h;
  return gdi_release_window_dc(dc) ? 1 : 0;
}

Surface* window_image(Hwnd h) {
  Window* w = find(h);
  if (!w) return nullptr;
  image_may_change(w);  // the caller may draw on it
  return &w->image;
}

bool window_client_origin(Hwnd h, Point* out) {
  Window* w = find(h);
  if (!w || !out) return false;
  *out = client_origin_desktop(w);
  return true;
}

void window_image_changed(Hwnd h, const Rect& r) {
  if (!h) {
    screen_drawn(r);
    g_dirty = true;
  } else {
    mark_dirty();
  }
  // A copy to a window's device context shows at once (at the display's pace).
  present_if_needed(false);
}

}  // namespace plat
