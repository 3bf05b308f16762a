/*
 * Runs the ten skill buttons: it creates them, acts on clicks, shows their state and draws the
 * charge bars beside them. The table skill_button_skills links the parts: entry i belongs to the
 * control with user id 11 + i and names the skill that a click, a hint or a bar refers to. The
 * unit acted on comes from the selection, while the bars and the cannon test take theirs as an
 * argument.
 */
#include "ui/skill_bar.h"

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "combat/skill_fields.h"
#include "combat/skill_learning.h"
#include "combat/skill_routines.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "movement/unit_side_record.h"
#include "ui/game_screen.h"
#include "ui/map_clicks.h"
#include "ui/pointer_cursor.h"
#include "ui/selection.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"

// 200 marks a button without a skill, which readers must rule out before using the entry as an
// index into the unit's skill arrays.
std::array<std::uint8_t, 10> skill_button_skills = {200, 200, 200, 200, 200, 200, 200, 200, 200, 200};
std::int8_t pressed_skill_button = 0;

namespace {

constexpr int first_button = 11, buttons = 10;

bool recovers(int skill) {
  switch (skill) {
    case medicine_skill:
    case wolves_skill:
    case camouflage_skill:
    case tracking_skill:
    case trap_skill:
    case barricade_skill:
    case swim_skill:
    case bears_skill: return true;
    default: return false;
  }
}

}  // namespace

void create_skill_buttons() {
  // A pitch of 33 leaves four pixels before each 29-pixel button, and draw_skill_charge_bars fills
  // that gap: button 2 stands at 327, its bar at 323.
  for (int i = 0; i < buttons; ++i)
    create_image_check(first_button + i, 261 + 33 * i, view_client_height - 29, 29, 29, skill_buttons.data(), 0, 255,
                       0x20000050);
}

void use_skill_button(int user_id) {
  const int unit = selected_unit_slot();
  if (unit < 0 || user_id < first_button || user_id >= first_button + buttons) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // Only units of side 0 take skill orders; for others the click changes nothing.
  if (u.side != 0) return;
  pressed_skill_button = std::int8_t(user_id - first_button);
  // The standing order, fort_bound and patrol_index are cleared before the skill runs, so that
  // whatever the skill sets up is not wiped afterwards.
  u.order_code = 0;
  unit_side_records[std::size_t(unit)].fort_bound = 0;
  u.patrol_index = 0;
  const int skill = skill_button_skills[std::size_t(user_id - first_button)];
  if (!valid_skill(skill)) return;
  // Onlookers get their chance to learn only when use_skill reports a nonzero result.
  if (use_skill(skill) != 0) teach_skill_to_onlookers(skill, unit);
}

void update_skill_button_states() {
  if (game_paused != 0) return;
  const int unit = selected_unit_slot();
  for (int i = 0; i < buttons; ++i) {
    const int skill = skill_button_skills[std::size_t(i)];
    const int id = first_button + i;
    if (unit >= 0 && valid_skill(skill) && unit_table[std::size_t(unit)].skill_state[skill] < skill_learnable) {
      // Released first and pressed again only when the skill is in force, so the button follows
      // the unit's state and not the last click on it.
      release_control(100, id, 0x11);
      if (unit_table[std::size_t(unit)].skill_active[std::size_t(skill)] != 0) press_control(100, id, 0x11);
    } else if (control_state(find_control(100, id)) != STATE_HIDDEN) {
      hide_control(100, id, 0x21);
    }
  }
}

void draw_skill_charge_bars(int unit) {
  if (!valid_slot(unit)) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  const int y = view_client_height - 28;
  int i = 0;
  for (const std::uint8_t skill : skill_button_skills) {
    if (skill == 200) continue;
    // i counts the filled entries and advances even for skills that draw no bar. This matches the
    // buttons because show_skills_of fills the table from the front without gaps.
    const int x = 257 + 33 * i++;
    if (!valid_skill(skill) || !recovers(skill)) continue;
    restore_rect(100, x, y, 4, 27, 0);
    fill_rows(100, x, y, 4, 27, 0);
    const int charge = u.skill_charge[skill];
    if (charge >= full_charge) fill_rows(100, x + 1, y + 1, 2, 25, 75);
    else if (charge >= 4) fill_rows(100, x + 1, y + 1, 2, charge / 4, 219);
    present_rect(100, x, y, 4, 27);
  }
}

void show_skill_hint(int user_id) {
  if (status_hint_id != 0 || user_id < first_button || user_id >= first_button + buttons) return;
  if (custom_cursor_set != 0) reset_pointer();
  const int skill = skill_button_skills[std::size_t(user_id - first_button)];
  if (!valid_skill(skill)) return;
  // Noting the id makes the check at the top turn away further calls, so the name is not drawn
  // again while this hint stands.
  status_hint_id = std::uint8_t(user_id);
  draw_string_cleared(100, string_resource(skill_name_base + skill), 11, view_client_height - 23, 134, 0, 1);
}

int is_next_to_cannon(int unit) {
  if (!valid_slot(unit) || map_width <= 0) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (!cell_in_map(u.cell)) return 0;
  const std::int64_t x = u.cell % map_width, y = u.cell / map_width;
  for (int k = 0; k < 8; ++k) {
    const std::int64_t nx = x + neighbour_offsets[std::size_t(k)][0], ny = y + neighbour_offsets[std::size_t(k)][1];
    // Column and row are tested before they are joined into a cell, or a neighbour past the edge
    // would wrap round. On a map 100 wide, the east neighbour of cell 199 would come out as 200,
    // the first cell of the next row.
    if (nx < 0 || ny < 0 || nx >= map_width || ny >= map_height) continue;
    const std::int64_t c = ny * map_width + nx;
    if (cell_in_map(c) && tile_plane[c] >= 835 && tile_plane[c] <= 850) return 1;
  }
  return 0;
}

void sync_animal_control_skill(int unit) {
  // Cleared before the slot test, so an invalid unit also leaves no animal skill in force.
  animal_control_skill = 0;
  if (!valid_slot(unit)) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  // The loop runs on after a match, so the order of this list decides which skill wins.
  for (const int skill : {eagle_skill, wolves_skill, bears_skill, raccoons_skill})
    if (u.skill_active[std::size_t(skill)] != 0) animal_control_skill = std::uint8_t(skill);
}
