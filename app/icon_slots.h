// Minimised floating windows: the 40 places of their icons, in rows that
// rise from the bottom of the MDI client, and minimising and restoring.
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
// Columns of 144 pixels across the client (at least one), 40 / columns rows.
void layout_icon_slots();
int first_free_icon_slot();   // -1 when every slot is in use
void free_icon_slot(int id);  // the slot that holds window id
// Moves every window on its slot to the slot's place.
void reposition_minimised_windows();
// The window's own minimise and restore (its minimise button and the
// system commands). Restoring: 0 for a missing window, -1 when its icon
// slot is missing, else 1.
void minimise_floating_window(int id);
int restore_floating_window(int id);
