/*
 * Keeps the range ellipses and footprints up to date and draws the ellipses. The tick lowers the
 * two display counters and, when a unit still needs markers, sets the counter back to 3 and asks
 * for a full redraw. The drawing goes into the back buffer with a clip region of the view's size.
 */
#include "ui/selection_markers.h"

#include <algorithm>

#include "app/call_log.h"
#include "gfx/surfaces.h"
#include "movement/boats.h"
#include "platform/gdi.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "view/view_geometry.h"
#include "world/unit_table.h"

std::uint8_t range_display = 0;
std::uint8_t follow_markers_display = 0;

namespace {

int markers_units_used() { return std::clamp(unit_count, 0, unit_slots); }

// A selected unit of the player's that stands in view of its range.
bool shows_range(const unit_record& u) {
  // The tick and the drawing share this test, so for units on foot a redraw is asked for on the
  // same terms as an ellipse is drawn.
  return u.status == 0 && u.selected != 0 && u.side != 1 && u.moving == 0 && u.hidden == 0;
}

// An own unit still following a track.
bool shows_footprints(const unit_record& u) {
  // The tracked unit is read unsigned: slots 128 to 149 count.
  return u.status == 0 && u.side == 0 && u.action == 0 && u.hidden == 0 && u.skill_active[4] > 0 &&
         u.skill_marker < unit_slots;
}

void draw_range_ellipse(plat::Hdc dc, const unit_record& u) {
  // The centre lies 12 pixels right of and below the unit's position, less the view origin. Each
  // step of weapon_range adds 25 pixels of radius: range 6 gives 150, a box 300 pixels wide. The
  // sums are made in 64 bits and only narrowed after clamping.
  const std::int64_t cx = std::int64_t(u.x) + 12 - view_origin_x, cy = std::int64_t(u.y) + 12 - view_origin_y;
  const std::int64_t r = std::int64_t(u.weapon_range) * 25;
  // Far-off units are held within reach of int; the clip cuts them anyway.
  const auto held = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, -(1 << 20), 1 << 20)); };
  plat::ellipse(dc, held(cx - r), held(cy - r), held(cx + r), held(cy + r));
}

}  // namespace

int tick_selection_markers() {
  note_call("tick_selection_markers");
  // Counts 3, 2, 1 and stops there, so the tick itself does not switch a display off; 0 stays 0.
  if (range_display > 1) --range_display;
  if (follow_markers_display > 1) --follow_markers_display;
  const int units = markers_units_used();
  if (range_display != 0) {
    for (int s = 0; s < units; ++s) {
      if (!shows_range(unit_table[std::size_t(s)])) continue;
      range_display = 3;
      // Returning here skips the footprint test for this step: one full redraw is asked for either
      // way.
      return 1;
    }
  }
  if (follow_markers_display != 0) {
    for (int s = 0; s < units; ++s) {
      if (!shows_footprints(unit_table[std::size_t(s)])) continue;
      follow_markers_display = 3;
      return 1;
    }
  }
  return 0;
}

void draw_selection_ellipses() {
  plat::Hdc dc = back_buffer_dc;
  if (mission_end_code != 0 || dc == nullptr) return;
  const plat::Hgdiobj clip = plat::create_rect_rgn(0, 0, view_width, view_height);
  plat::select_clip_rgn(dc, clip);
  const plat::Hpen pen = plat::create_pen(plat::PEN_DASH, 2, plat::rgb(219, 39, 0));
  const plat::Hgdiobj old_pen = plat::select_object(dc, pen);
  const plat::Hgdiobj old_brush = plat::select_object(dc, plat::get_stock_object(plat::STOCK_NULL_BRUSH));
  // For selected_unit 203 this reads crew[0] of boat 3. A value that is no unit slot draws
  // nothing, and shows_range is not asked, so a moving boat keeps its ellipse.
  if (selected_unit >= 200 && selected_unit < 200 + boat_slots) {
    // A boat shows the range of its steersman.
    const std::int32_t crew = boat_records[std::size_t(selected_unit - 200)].crew[0];
    if (crew >= 0 && crew < unit_slots) draw_range_ellipse(dc, unit_table[std::size_t(crew)]);
  } else {
    for (int s = 0; s < markers_units_used(); ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (shows_range(u)) draw_range_ellipse(dc, u);
    }
  }
  // The old brush and pen go back before the pen is deleted, because GDI does not delete a pen
  // still selected into a device context. The clip is then removed, so later drawing into the back
  // buffer is not cut by it.
  plat::select_object(dc, old_brush);
  plat::select_object(dc, old_pen);
  plat::delete_object(pen);
  plat::select_clip_rgn(dc, nullptr);
  plat::delete_object(clip);
}
