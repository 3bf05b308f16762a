// Internal interface between the window manager and the drawing substrate.
// Every window keeps a retained image of its client area in the display's
// format: 16-bit 5-5-5 pixels on a high-colour display, 8-bit indexes into the
// hardware palette on a palette display. What is drawn stays until
// overwritten; the compositor shows the images in z-order.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "platform/gdi.h"
#include "platform/types.h"

namespace plat {

struct Surface {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bpp = 16;             // 16 or 8
  std::int32_t stride = 0;  // bytes per row
  std::vector<std::uint8_t> pixels;
  void resize(std::int32_t w, std::int32_t h, int bits);  // keeps the overlapping part
};

// ---- implemented by the window manager ----
Surface* window_image(Hwnd);  // client image; the desktop window's is the wallpaper; null when none
bool window_client_origin(Hwnd, Point* desktop);           // client top-left in desktop coordinates
void window_image_changed(Hwnd, const Rect& client_rect);  // something was drawn
Surface* screen_image();                                   // the composed desktop (what get_dc(null) draws into)

// ---- implemented by the drawing substrate ----
Hdc gdi_window_dc(Hwnd);  // a device context drawing into window_image(hwnd)
bool gdi_release_window_dc(Hdc);
bool display_is_palette();
// The hardware palette of the palette display (256 entries).
const std::array<PaletteEntry, 256>& hardware_palette();
// 5-5-5 value of a display pixel (either format) for the compositor and shots.
std::uint16_t display_pixel_to_555(const Surface& s, std::int32_t x, std::int32_t y);
// n pixels of row y from column x as 5-5-5 (the compositor's fast path); the
// caller keeps the span inside the surface.
void display_row_to_555(const Surface& s, std::int32_t x, std::int32_t y, std::int32_t n, std::uint16_t* out);
// n pixels of row y from column x as shown, 0x00RRGGBB: 5-bit channels widen
// to 8 bits, palette indexes show their hardware entry's full colour.
void display_row_to_rgb(const Surface& s, std::int32_t x, std::int32_t y, std::int32_t n, std::uint32_t* out);
// The other way: n shown colours written as display pixels into row y from
// column x (a palette display takes the entry showing the colour, else the
// nearest). The caller keeps the span inside the surface.
void rgb_row_to_display(const std::uint32_t* in, std::int32_t n, Surface* s, std::int32_t x, std::int32_t y);
// Chooses the display kind and resets the hardware palette, the system
// palette use and the system colours; the window manager calls it at start.
void gdi_init(bool palette_display);
// Frees every device context and object that is not a stock object.
void gdi_shutdown();
// Changes whenever the hardware palette does (the compositor redraws then).
std::uint32_t hardware_palette_version();
// Called after a realisation (or a change of the system palette use) changed
// the hardware palette; hwnd is the realising window, null for none. The
// window manager sends the palette messages from it.
using PaletteChangedHook = void (*)(Hwnd realising);
void gdi_set_palette_changed_hook(PaletteChangedHook hook);

}  // namespace plat
