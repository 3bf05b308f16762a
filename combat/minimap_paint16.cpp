// The high-colour program's map panel colours: black fog, dots through the
// colour table.
#if !KSN_PALETTE8
#include "combat/minimap_paint.h"

#include "gfx/surface_target.h"
#include "gfx/colour_table.h"
#include "ui/map_panel.h"
#include "world/unit_table.h"

namespace {
surface_target panel{};  // as panel_surface found it; no bits: none
}  // namespace

bool panel_surface(int* width, int* height) {
  panel = surface_target{};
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
  panel.bits[std::ptrdiff_t(y) * panel.pitch + x] = colour == panel_fog ? std::uint16_t(0)
                                                                        : colour_table[std::size_t(colour & 0xFF)];
}

int side_dot_colour(int slot) {
  const unit_record& u = unit_table[std::size_t(slot)];
  switch (u.side) {
    case 0: return u.is_object == 1 ? -1 : 188;
    case 3: return u.task == 53 ? -1 : u.is_object == 1 ? 235 : 175;
    case 1:
      if (u.skill_active[3] != 0 && u.moving != 0) return -1;   // camouflaged, on the move
      if (u.skill_active[13] != 0 && u.action == 0) return -1;  // lying in ambush
      return 47;
    case 6: return 236;
    case 2: return 120;
    default: return -1;
  }
}
#endif
