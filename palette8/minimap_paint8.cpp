// The 256-colour program's map panel colours: palette indices written as
// they are, the fog index 46, and its own table of dots.
#if KSN_PALETTE8
#include "combat/minimap_paint.h"

#include "gfx/surface_target.h"
#include "ui/map_panel.h"
#include "world/unit_table.h"

namespace {
constexpr std::uint8_t fog_index = 46;
surface_target8 panel{};  // as panel_surface found it; no bits: none
}  // namespace

bool panel_surface(int* width, int* height) {
  panel = surface_target8{};
  if (!resolve_raw_surface(map_panel_window, &panel)) {
    panel.bits = nullptr;
    return false;
  }
  *width = panel.width;
  *height = panel.height;
  return *width > 0 && *height > 0;
}

void set_panel_pixel(int x, int y, int colour) {
  if (panel.bits == nullptr || x < 0 || y < 0 || x >= panel.width || y >= panel.height) return;
  panel.bits[std::ptrdiff_t(y) * panel.pitch + x] = colour == panel_fog ? fog_index : std::uint8_t(colour);
}

int side_dot_colour(int slot) {
  const unit_record& u = unit_table[std::size_t(slot)];
  switch (u.side) {
    case 0: return u.is_object == 1 ? fog_index : 188;
    case 3: return u.task == 53 ? fog_index : u.is_object == 1 ? 235 : 175;
    case 1: {
      const bool still_in_ambush = u.skill_active[3] == 0 && u.skill_active[13] == 1 && u.action == 0;
      const bool camouflaged_moving = u.skill_active[3] != 0 && u.moving != 0;
      return still_in_ambush || camouflaged_moving ? -1 : 47;
    }
    case 6: return 236;
    case 2: return 120;
    default: return -1;
  }
}
#endif
