/*
 * Tests a player's unit against a band along the view's edges and recentres the view when the unit
 * is in it.
 */
#include "view/recentre_view.h"

#include "ui/centre_view.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/unit_table.h"

void recentre_if_near_edge(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (u.side != 0) return;
  // Map pixels become view cells; a negative result lies left of or above the view.
  const std::int64_t c = std::int64_t(u.x) / 25 - scroll_x, r = std::int64_t(u.y) / 25 - scroll_y;
  if (c < 3 || r < 3 || c >= view_cols - 3 || r >= view_rows - 3) centre_view_on_unit(unit, 1);
}
