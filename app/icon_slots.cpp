#include "app/icon_slots.h"

#include "app/main_windows.h"
#include "platform/window.h"

std::array<minimised_icon_slot, ICON_SLOTS> icon_slots{};

void clear_icon_slots() {
  for (auto& s : icon_slots) s.in_use = 0;
}

void layout_icon_slots() {
  plat::Rect client{};
  plat::get_client_rect(mdi_client_window, &client);
  const int cols = client.width() / ICON_WIDTH;
  if (cols <= 0) return;
  const int rows = ICON_SLOTS / cols;
  const int icon_height = 18 + 2 * plat::get_system_metrics(plat::SM_CYBORDER);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      minimised_icon_slot& s = icon_slots[std::size_t(row * cols + col)];
      s.x = col * ICON_WIDTH;
      s.y = client.bottom - icon_height * (row + 1);
    }
}
