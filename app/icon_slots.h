// The 40 places of minimised floating windows, in rows that rise from the
// bottom of the MDI client.
#pragma once
#include <array>
#include <cstdint>

struct minimised_icon_slot {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t window_id = 0;
  std::int32_t in_use = 0;
};
constexpr int ICON_SLOTS = 40;
constexpr int ICON_WIDTH = 144;
extern std::array<minimised_icon_slot, ICON_SLOTS> icon_slots;

void clear_icon_slots();
void layout_icon_slots();
