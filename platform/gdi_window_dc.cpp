// Device contexts of windows and of the screen: they draw into the window
// manager's retained images, in client coordinates.
#include "platform/gdi_internal.h"

namespace plat {
namespace {

Surface* screen_surface(Hwnd) { return screen_image(); }

}  // namespace

Hdc gdi_window_dc(Hwnd hwnd) {
  if (!hwnd) return gdi_image_dc(nullptr, &screen_surface, &window_image_changed);
  return gdi_image_dc(hwnd, &window_image, &window_image_changed);
}

}  // namespace plat
