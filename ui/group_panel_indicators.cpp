// The group panel's indicators: hearts, activity icons, reload gauges and
// the selection frames with their portraits.
#include <algorithm>
#include <array>
#include <string>

#include "app/call_log.h"
#include "app/data_files.h"
#include "app/floating_windows.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "ui/game_screen.h"
#include "ui/group_panel.h"
#include "ui/group_panel_layout.h"
#include "ui/group_panel_members.h"
#include "ui/group_panel_pictures.h"
#include "world/level_state.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

constexpr int heart_w = 30, heart_h = 27;
constexpr int icon_w = 30, icon_h = 26;
// The presented gauge area is one pixel wider than the gauge picture.
constexpr int gauge_w = 67, gauge_h = 27, gauge_presented_w = 68;

// The member index of a unit, -1 when it is none (or window 1 is missing).
int member_index(int unit) { return window_exists(group_panel_window) ? group_member_index(unit) : -1; }

// Where an element of a unit's cell lies (its offset inside a cell picked
// from the cell's places); false for a unit that is no member.
bool element_of(int unit, panel_point group_cell_places::*element, int* x, int* y) {
  // On failure x and y stay untouched. Callers rely on this test before they index unit_table with
  // the unit.
  const int k = member_index(unit);
  if (k < 0) return false;
  const group_panel_geometry g = group_panel_geometry_for(character_screen_layout, party_member_count);
  const panel_point cell = group_cell_origin(g, k);
  const panel_point at = group_cell_places_for(g.vertical).*element;
  *x = cell.x + at.x;
  *y = cell.y + at.y;
  return true;
}

// Keeps a freshly drawn indicator in the save copy, so that restores under
// the buttons do not wipe it.
void present_and_keep(int x, int y, int w, int h) {
  present_rect(group_panel_window, x, y, w, h);
  copy_rect_to_save(group_panel_window, x, y, w, h, x, y);
}

}  // namespace

int heart_empty_rows(int health, int maximum) {
  if (maximum == 0) return 0;
  // Health 50 of 100 gives 27 - 13 = 14 empty rows. The clamp keeps health above the maximum at 0
  // rows and health below zero at 27.
  return std::clamp(27 - health * 27 / maximum, 0, 27);
}

int activity_frame(int action, int weapon_kind, int melee_kind) {
  switch (action) {
    case 0: return 0;
    case 2: return 2;
    // The icon of a shot depends on the weapon; kinds 4 and 7 share one, and an unlisted kind
    // falls back to the icon of action 0.
    case 3:
      switch (weapon_kind) {
        case 1: return 7;
        case 2: return 6;
        case 3: return 5;
        case 4: return 3;
        case 5: return 4;
        case 7: return 3;
        default: return 0;
      }
    // Melee kinds 1 to 7 map to icons 8 to 14, right after the shooting icons 3 to 7.
    case 4: return melee_kind >= 1 && melee_kind <= 7 ? 7 + melee_kind : 0;
    default: return 1;
  }
}

int reload_gauge_frame(int fire_at_will, int weapon_kind, int percent) {
  int step = 0;
  switch (percent) {
    case 0: step = 0; break;
    case 20: step = 1; break;
    case 40: step = 2; break;
    case 60:
    case 80: step = 3; break;
    default: return -1;
  }
  int group = 0;
  switch (weapon_kind) {
    case 5: group = 1; break;
    case 1: group = 2; break;
    case 2: group = 3; break;
    case 3: group = 4; break;
    default: group = 0; break;
  }
  // Each weapon group has four steps, and the five groups make a set of 20, the second set being
  // for auto-fire off. With auto-fire off, weapon kind 2 and 40 percent this gives 20 + 12 + 2 =
  // 34.
  return (fire_at_will != 0 ? 0 : 20) + 4 * group + step;
}

int member_reload_percent(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  const int span = int(u.shooting_store) - int(u.shooting_training);
  // Equal store and training values leave no span to divide by and count as 0 percent.
  if (span == 0) return 0;
  const int percent = std::int8_t(int(u.firing_step) * 100 / span);
  if (percent < 0 || percent > 100) return 0;
  // Rounds down to a step of 20, so 47 becomes 40. A full 100 is shown as 80, because
  // reload_gauge_frame has no step for 100.
  return percent == 100 ? 80 : percent / 20 * 20;
}

void draw_member_health(int unit) {
  note_call("draw_member_health", unit);
  int x = 0, y = 0;
  if (game_paused != 0 || !element_of(unit, &group_cell_places::heart, &x, &y)) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  // The full heart is drawn first, then a strip of the second picture, as high as the emptied
  // rows, goes over it. Redrawing the full heart each time lets it fill again when health rises.
  blit_frame8(group_panel_window, 0, x, y, heart_w, heart_h, heart_pictures.data());
  const int rows = heart_empty_rows(u.health, u.max_health);
  if (rows > 0)
    blit_window_of_frame8(group_panel_window, 1, x, y, heart_w, heart_h, heart_w, rows, heart_pictures.data());
  present_and_keep(x, y, heart_w, heart_h);
}

void draw_member_activity(int unit) {
  note_call("draw_member_activity", unit);
  int x = 0, y = 0;
  if (game_paused != 0 || !element_of(unit, &group_cell_places::activity, &x, &y)) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  // The unit's body_class serves as the melee kind, which matters only for action 4.
  blit_frame8(group_panel_window, activity_frame(u.action, u.weapon_kind, u.body_class), x, y, icon_w, icon_h,
              activity_pictures.data());
  present_and_keep(x, y, icon_w, icon_h);
}

void draw_member_reload(int unit, int percent) {
  note_call("draw_member_reload(" + std::to_string(unit) + "," + std::to_string(percent) + ")");
  int x = 0, y = 0;
  if (!element_of(unit, &group_cell_places::gauge, &x, &y)) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  const int frame = reload_gauge_frame(u.fire_at_will, u.weapon_kind, percent);
  // A percent without a gauge skips the drawing, so what already stands there is presented and
  // kept.
  if (frame >= 0) blit_frame8(group_panel_window, frame, x, y, gauge_w, gauge_h, reload_pictures.data());
  present_and_keep(x, y, gauge_presented_w, gauge_h);
}

void draw_member_reload_for(int k) {
  // The unit passed on may still be no valid slot: the percent is then 0, and drawing goes on only
  // if the unit is found as a member.
  if (k < 0 || k >= int(party_member_count) || k >= int(party_member_list.size())) return;
  const int unit = party_member_list[std::size_t(k)];
  draw_member_reload(unit, member_reload_percent(unit));
}

void draw_group_panel_frames() {
  note_call("draw_group_panel_frames");
  if (!window_exists(group_panel_window) || game_paused != 0) return;
  std::array<std::uint8_t, portrait_bytes> cover{};
  // The value of underground picks the record, and so the cover picture laid over hidden members.
  // If the read fails, their cells are left as they were.
  const bool cover_read = read_data_record(".\\vgk\\minicave.vgk", cover.data(), portrait_bytes, underground) != 0;
  const group_panel_geometry g = group_panel_geometry_for(character_screen_layout, party_member_count);
  const group_cell_places& at = group_cell_places_for(g.vertical);
  const int frame_w = g.vertical ? 88 : 66, frame_h = g.vertical ? 72 : 68;
  const std::uint8_t* frames = g.vertical ? vertical_frame_pictures.data() : horizontal_frame_pictures.data();
  for (int k = 0; k < int(party_member_count) && k < int(party_member_list.size()); ++k) {
    const int unit = party_member_list[std::size_t(k)];
    // The first entry that is no unit ends the loop, unlike in paint_group_panel, which skips it
    // and goes on.
    if (unit >= unit_slots) break;
    const unit_record& u = unit_table[std::size_t(unit)];
    const panel_point o = group_cell_origin(g, k);
    const int px = o.x + at.portrait.x, py = o.y + at.portrait.y;
    const bool own = u.side == 0, present = u.status == 0;
    // A hidden member gets only the cover over its portrait; its selection frame is not drawn.
    if (u.hidden != 0 && present && own) {
      if (cover_read) blit_frame8(group_panel_window, 0, px, py, portrait_width, portrait_height, cover.data());
      continue;
    }
    // In the vertical layout an own selected unit keeps its selected frame even when its status is
    // not 0; in the horizontal one such a unit is passed over by the next test.
    const bool selected = u.selected != 0 && own && (g.vertical || present);
    if (!selected && !(present && own)) continue;
    // The frame starts at the cell's origin, so it has to go down before the portrait that lies on
    // it.
    blit_frame8(group_panel_window, selected ? 1 : 0, o.x, o.y, frame_w, frame_h, frames);
    const int portrait = panel_portrait_frame(u.roster_id, selected);
    if (portrait >= 0)
      blit_frame8(group_panel_window, portrait, px, py, portrait_width, portrait_height, portrait_sheet.data());
  }
  // One present after the loop shows all cells together, including the parts of the window that no
  // cell changed.
  present_rect(group_panel_window, 0, 0, g.width, g.height);
}
