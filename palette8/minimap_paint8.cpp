// The 256-colour program's map panel colours: palette indices written as
// they are, the fog index 46, and its own table of dots.
#if KSN_PALETTE8
#include "combat/minimap_paint.h"

#include "gfx/surface_target.h"
#include "ui/map_panel.h"
#include "world/unit_table.h"

namespace {
constexpr std::uint8_t fog_index = 46;
}  // namespace

bool panel_surface(int* width, int* height) {
  surface_target8 t;
  if (!resolve_raw_surface(map_panel_window, &t)) return false;
  *width = t.width;
  *height = t.height;
  return *width > 0 && *height > 0;
}

void set_panel_pixel(int x, int y, int colour) {
  surface_target8 t;
  if (!resolve_raw_surface(map_panel_window, &t) || x < 0 || y < 0 || x >= t.width || y >= t.height) return;
  t.bits[std::ptrdiff_t(y) * t.pitch + x] = colour == panel_fog ? fog_index : std::uint8_t(colour);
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
