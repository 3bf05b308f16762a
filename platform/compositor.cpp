// The compositor: wallpaper, then the windows in z-order, each with its
// frame (drawn here) and its client image, then the message boxes. The result
// is a picture of the desktop with 8 bits a channel (0x00RRGGBB): palette
// images are mapped through the hardware palette at this point, so a palette
// change recolours the screen and a fade keeps every one of its steps.
#include <algorithm>
#include <cstring>
#include "platform/dialog_internal.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

// Pictures are made on demand: compose() repaints g_out when mark_compose was called, the desktop
// size changed or a palette display's hardware palette moved on, and each repaint advances
// g_generation. Painting starts at the desktop window and recurses through the children, each call
// narrowing the clip rectangle it hands down. composed_pixels and composed_555 give out the
// result, while screen_image converts it into g_screen when the generation held there is behind.
// screen_drawn copies the other way, from g_screen back to g_out, without advancing the
// generation, so the two keep matching until the next repaint.
std::vector<std::uint32_t> g_out;
int g_w = 0, g_h = 0;
bool g_compose = true;
std::uint64_t g_generation = 0;  // changes with every composition
Surface g_screen;
// All ones stands for no composition at all, so the next screen_image call converts afresh.
std::uint64_t g_screen_generation = ~std::uint64_t(0);  // the composition g_screen holds
std::uint32_t g_palette_version = 0;

constexpr std::uint32_t compositor_c888(int r, int g, int b) {
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}
constexpr std::uint32_t kCompositorBlack = compositor_c888(0, 0, 0);
constexpr std::uint32_t kCompositorWhite = compositor_c888(255, 255, 255);
constexpr std::uint32_t kFace = compositor_c888(192, 192, 192);
constexpr std::uint32_t kCompositorShadow = compositor_c888(128, 128, 128);
constexpr std::uint32_t kActiveCaption = compositor_c888(0, 0, 128);
constexpr std::uint32_t kInactiveCaption = compositor_c888(128, 128, 128);

// Rectangles that do not meet give an inverted result: spans 0..10 and 20..30 give left 20 and
// right 10. Test the result with empty() or clamp its width before using it.
Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
bool empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Draws a one-pixel border, inset pixels inside r. The bottom and right lines are drawn last, so
// br takes the top right and bottom left corners, which gives the raised look when tl is the
// lighter colour.
void frame_lines(const Rect& r, const Rect& clip, int inset, std::uint32_t tl, std::uint32_t br) {
  Rect in{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  if (empty(in)) return;
  fill_rgb(g_out.data(), g_w, g_h, Rect{in.left, in.top, in.right, in.top + 1}, tl, clip);
  fill_rgb(g_out.data(), g_w, g_h, Rect{in.left, in.top, in.left + 1, in.bottom}, tl, clip);
  fill_rgb(g_out.data(), g_w, g_h, Rect{in.left, in.bottom - 1, in.right, in.bottom}, br, clip);
  fill_rgb(g_out.data(), g_w, g_h, Rect{in.right - 1, in.top, in.right, in.bottom}, br, clip);
}

void draw_frame(Window* w, const Rect& r, const Rect& clip) {
  Insets in = frame_insets(w->style, is_top_level(w));
  if (in.left == 1) {
    frame_lines(r, clip, 0, kCompositorBlack, kCompositorBlack);
  } else if (in.left > 1) {
    // This fills the client area too, so the frame must be drawn before the client image is copied
    // over it.
    fill_rgb(g_out.data(), g_w, g_h, Rect{r.left, r.top, r.right, r.bottom}, kFace, clip);
    frame_lines(r, clip, 0, kFace, kCompositorBlack);
    frame_lines(r, clip, 1, kCompositorWhite, kCompositorShadow);
  }
  if (!in.caption) return;
  Rect band{r.left + in.left, r.top + in.top, r.right - in.right, r.top + in.top + in.caption};
  Window* top = top_level_of(w);
  bool active = top && top->handle == get_active_window();
  // An MDI child shows as active when its client names it, whatever the top-level window's state.
  if (Window* p = find(w->parent); p && p->is_mdi_client) active = p->mdi_active == w->handle;
  fill_rgb(g_out.data(), g_w, g_h, Rect{band.left, band.top, band.right, band.bottom - 1},
           active ? kActiveCaption : kInactiveCaption, clip);
  Rect text_clip = intersect(clip, band);
  int bw = get_system_metrics(SM_CXSIZE) - 2;
  int right = band.right - 2;
  // The buttons go from right to left, and one the style lacks leaves no gap. With bw 16 and
  // band.right 200 the first spans 182 to 198 and the second 164 to 180; the title is then cut at
  // 162.
  for (int b = 0; b < 2; ++b) {
    bool has = b == 0 ? (w->style & STYLE_SYSMENU) != 0 : (w->style & STYLE_MINIMIZEBOX) != 0;
    if (!has) continue;
    Rect btn{right - bw, band.top + 2, right, band.bottom - 3};
    fill_rgb(g_out.data(), g_w, g_h, btn, kFace, clip);
    frame_lines(btn, clip, 0, kCompositorWhite, kCompositorBlack);
    int cx = (btn.left + btn.right) / 2, cy = (btn.top + btn.bottom) / 2;
    if (b == 0) {
      for (int d = -3; d <= 3; ++d) {
        fill_rgb(g_out.data(), g_w, g_h, Rect{cx + d, cy + d, cx + d + 1, cy + d + 1}, kCompositorBlack, clip);
        fill_rgb(g_out.data(), g_w, g_h, Rect{cx + d, cy - d, cx + d + 1, cy - d + 1}, kCompositorBlack, clip);
      }
    } else {
      fill_rgb(g_out.data(), g_w, g_h, Rect{cx - 3, cy + 2, cx + 3, cy + 4}, kCompositorBlack, clip);
    }
    text_clip.right = std::min(text_clip.right, btn.left - 2);
    right -= bw + 2;
  }
  if (!w->title.empty() && !empty(text_clip))
    draw_text_rgb(g_out.data(), g_w, g_h, band.left + 4, band.top + 1, w->title, kCompositorWhite, true, &text_clip);
}

// Paints back to front: frame, client image, dialogs hosted by the window, then the children. The
// child list is walked backwards, so its first entry is painted last and lies on top. A hidden
// window returns early and takes its whole subtree with it.
void draw_window(Window* w, const Rect& clip) {
  if (!w || !(w->style & STYLE_VISIBLE)) return;
  if (w->iconic && is_top_level(w)) return;
  Rect r = window_rect_desktop(w);
  Rect c = intersect(r, clip);
  if (empty(c)) return;
  if (w->handle != desktop_handle()) draw_frame(w, r, c);
  Point o = client_origin_desktop(w);
  Rect cl = client_rect_local(w);
  Rect cr = intersect(c, Rect{o.x, o.y, o.x + cl.width(), o.y + cl.height()});
  const Surface& img = w->image;
  // The image may be smaller than the client area; the remainder keeps what was painted before.
  // The row copy below takes no clip, so ir must lie within the desktop, which holds because the
  // clip starts as the full desktop and only shrinks.
  Rect ir = intersect(cr, Rect{o.x, o.y, o.x + img.width, o.y + img.height});
  if (!empty(ir) && !img.pixels.empty()) {
    for (int y = ir.top; y < ir.bottom; ++y)
      display_row_to_rgb(img, ir.left - o.x, y - o.y, ir.width(), &g_out[size_t(y) * size_t(g_w) + size_t(ir.left)]);
  }
  if (empty(cr)) return;
  draw_window_dialogs_rgb(g_out.data(), g_w, g_h, w->handle, cr);
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) draw_window(find(*it), cr);
}

}  // namespace

// Clips to the buffer as well as to clip, so a caller may pass coordinates outside the desktop. An
// inverted rectangle can still have rows to walk, hence the width held at 0 or more.
void fill_rgb(std::uint32_t* out, int w, int h, const Rect& r0, std::uint32_t colour, const Rect& clip) {
  Rect r = intersect(intersect(r0, clip), Rect{0, 0, w, h});
  for (int y = r.top; y < r.bottom; ++y)
    std::fill_n(out + size_t(y) * size_t(w) + size_t(r.left), std::max(0, r.width()), colour);
}

void mark_compose() { g_compose = true; }

void compose() {
  const PlatformConfig& cfg = platform_config();
  if (g_w != cfg.desktop_width || g_h != cfg.desktop_height || g_out.empty()) {
    g_w = cfg.desktop_width;
    g_h = cfg.desktop_height;
    g_out.assign(size_t(g_w) * size_t(g_h), 0);
    g_compose = true;
  }
  // Palette images show through the hardware palette: a change recolours.
  if (display_is_palette() && hardware_palette_version() != g_palette_version) g_compose = true;
  if (!g_compose) return;
  // Cleared before the painting, so that a mark set meanwhile leads to another composition.
  g_compose = false;
  ++g_generation;
  g_palette_version = hardware_palette_version();
  Rect all{0, 0, g_w, g_h};
  draw_window(desktop(), all);
  draw_dialogs_rgb(g_out.data(), g_w, g_h);
  draw_boxes_rgb(g_out.data(), g_w, g_h);
}

void screen_drawn(const Rect& r0) {
  // What was drawn on the screen shows over the composition (g_screen keeps
  // matching it) until the next composition covers it.
  Rect r = intersect(r0, Rect{0, 0, std::min(g_w, g_screen.width), std::min(g_h, g_screen.height)});
  for (int y = r.top; y < r.bottom; ++y)
    display_row_to_rgb(g_screen, r.left, y, r.width(), &g_out[size_t(y) * size_t(g_w) + size_t(r.left)]);
}

void composed_555(std::vector<std::uint16_t>* out, int* w, int* h) {
  compose();
  if (out) {
    out->resize(g_out.size());
    for (size_t i = 0; i < g_out.size(); ++i) {
      // Keeps the top five bits of each channel: the face colour 192, 192, 192 becomes 0x6000 |
      // 0x0300 | 0x0018 = 0x6318.
      std::uint32_t c = g_out[i];
      (*out)[i] = std::uint16_t((((c >> 16) & 0xF8) << 7) | (((c >> 8) & 0xF8) << 2) | ((c & 0xF8) >> 3));
    }
  }
  if (w) *w = g_w;
  if (h) *h = g_h;
}

// The reference is to the shared buffer: a later composition changes its contents.
const std::vector<std::uint32_t>& composed_pixels() {
  compose();
  return g_out;
}

// A width and height of 0 make the next compose() allocate the buffer again. The generation count
// runs on, and g_screen is marked as holding none.
void reset_compositor() {
  g_out.clear();
  g_w = g_h = 0;
  g_compose = true;
  g_screen = Surface{};
  g_screen_generation = ~std::uint64_t(0);
}

}  // namespace wm

Surface* screen_image() {
  using namespace wm;
  compose();
  int bits = display_is_palette() ? 8 : 16;
  // A new size or depth needs a new surface, whose empty pixels must be filled even when the
  // composition has not changed.
  if (g_screen.width != g_w || g_screen.height != g_h || g_screen.bpp != bits) {
    g_screen = Surface{};
    g_screen.resize(g_w, g_h, bits);
    g_screen_generation = ~std::uint64_t(0);
  }
  // The screen reads what is shown: on a palette display the entry that
  // shows each pixel's colour.
  if (g_screen_generation != g_generation) {
    for (int y = 0; y < g_h; ++y) rgb_row_to_display(&g_out[size_t(y) * size_t(g_w)], g_w, &g_screen, 0, y);
    g_screen_generation = g_generation;
  }
  return &g_screen;
}

}  // namespace plat
