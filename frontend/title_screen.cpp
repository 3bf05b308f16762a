#include "frontend/title_screen.h"

#include "app/main_windows.h"

namespace {
// The title screen is for now an empty screen: the cleared back buffer.
void title_draw() {}
void title_control_event(int, int, int) {}
void title_input(std::uint32_t, plat::WParam, plat::LParam) {}
void title_timer() {}
void title_post_draw(int, int) {}
}  // namespace

void show_title_screen() {
  install_main_view_handlers(title_draw, title_control_event, title_input, title_timer, title_post_draw);
  redraw_main_view(1);
}
