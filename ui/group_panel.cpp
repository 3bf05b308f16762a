/*
 * Creates the panel window, fills one cell per party member and turns clicks on it into changes to
 * the unit behind the cell. Control ids encode a member's place k in the list; the input handler
 * decodes the id to a kind and k, and member_unit turns k into a unit slot. Opening and painting
 * each work out the geometry from the current layout setting and member count, so these must not
 * change between them or the buttons no longer lie over their cells.
 */
#include "ui/group_panel.h"

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "ui/centre_view.h"
#include "ui/game_keys.h"
#include "ui/game_screen.h"
#include "ui/group_panel_layout.h"
#include "ui/group_panel_members.h"
#include "ui/group_panel_pictures.h"
#include "ui/panel_openers.h"
#include "ui/pointer_cursor.h"
#include "ui/selection.h"
#include "ui/status_line.h"
#include "ui/window_arrow.h"
#include "view/recentre_view.h"
#include "view/view_scrolling.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::int32_t followed_unit = -1;

namespace {


void group_panel_no_post_draw(int, int) {}

group_panel_geometry current_geometry() {
  return group_panel_geometry_for(character_screen_layout, party_member_count);
}

// Member k's unit slot, -1 when the entry is empty or not a unit.
int member_unit(int k) {
  // k is held against the list's size as well as the count, so a count larger than the list cannot
  // read past its end.
  if (k < 0 || k >= int(party_member_count) || k >= int(party_member_list.size())) return -1;
  const int unit = party_member_list[std::size_t(k)];
  return unit < unit_slots ? unit : -1;
}

bool group_panel_pause_key(std::uint32_t key) { return key == 'P' || key == plat::VK_PAUSE || key == plat::VK_SPACE; }

// With the option set the view is centred on the unit at once; otherwise it moves only when the
// unit is near the edge.
void choose_follow_view(int unit) {
  if (centre_on_select_option != 0) centre_view_on_unit(unit, 1);
  else recentre_if_near_edge(unit);
}

void fire_button_event(int k, int event) {
  const int unit = member_unit(k);
  if (unit < 0) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (event == 2 && u.is_object != 1) {
    u.fire_at_will = u.fire_at_will != 0 ? 0 : 1;
    // The gauge has to follow the switch, since reload_gauge_frame takes its picture from another
    // set of 20 when auto-fire is off.
    draw_member_reload_for(k);
  } else if (event == 3) {
    show_status_text(string_resource(20208));
    hinted_unit = hinted_item = 999;
  }
}

void follow_button_event(int k, int event) {
  const int unit = member_unit(k);
  if (unit < 0) return;
  if (event == 2 && unit_table[std::size_t(unit)].is_object != 1) {
    followed_unit = unit;
    choose_follow_view(unit);
  } else if (event == 3) {
    show_status_text(string_resource(20209));
    hinted_unit = hinted_item = 999;
  }
}

void portrait_event(int k, int event) {
  const int unit = member_unit(k);
  if (unit < 0) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  // Events 1 and 2 write and clear the name in the status line, 5 opens the character window and 6
  // selects the member.
  switch (event) {
    case 1: {
      // One byte more than the field, as a name that fills the field has no terminator of its own.
      char name[sizeof u.name + 1] = {};
      for (std::size_t i = 0; i < sizeof u.name && u.name[i] != 0; ++i) name[i] = u.name[i];
      show_status_text(name);
      return;
    }
    case 2: clear_status_line(); return;
    case 5:
      if (u.is_object == 1) return;
      // A character window still showing another unit is closed first, so that it opens afresh for
      // this one.
      if (window_exists(3)) close_floating_window(3, 1);
      character_window_unit = unit;
      open_character_window();
      return;
    case 6:
      // A hidden member cannot be selected here, though event 5 still shows it in the character
      // window.
      if (u.is_object == 1 || u.hidden != 0) return;
      select_unit(unit);
      choose_follow_view(unit);
      // All cells are redrawn, because selecting one unit can change the frame of another.
      draw_group_panel_frames();
      return;
    default: return;
  }
}

}  // namespace

void open_group_panel() {
  note_call("open_group_panel");
  if (!floating_windows_can_open()) return;
  // Timer work rests while the member list and the window are half built; both ways out below
  // switch it on again.
  animation_enabled = 0;
  // The list must be built before the geometry, whose size and cell places depend on the member
  // count.
  build_party_member_list();
  const group_panel_geometry g = current_geometry();
  const char* title = string_resource(999);
  if (!create_floating_window(group_panel_window, title, window_position_x(group_panel_window),
                              window_position_y(group_panel_window), g.width, g.height, 0, paint_group_panel,
                              group_panel_input, group_panel_keys, nullptr, group_panel_no_post_draw, nullptr,
                              plat::STYLE_BORDER | FLOATING_MINIMISE_FLAG)) {
    // The timer work must not stay stopped for a window that never came.
    animation_enabled = 1;
    return;
  }
  load_group_panel_pictures();
  const group_cell_places& at = group_cell_places_for(g.vertical);
  // Members beyond group_panel_members_with_controls get no buttons, though the painting still
  // draws their cells.
  for (int k = 0; k < int(party_member_count) && k < group_panel_members_with_controls; ++k) {
    const int unit = member_unit(k);
    if (unit < 0) continue;
    const unit_record& u = unit_table[std::size_t(unit)];
    const panel_point o = group_cell_origin(g, k);
    const int fire_id = group_member_control_id(member_control::fire, k);
    const int follow_id = group_member_control_id(member_control::follow, k);
    create_image_check(fire_id, o.x + at.fire_button.x, o.y + at.fire_button.y, 72, 31, fire_button_pictures.data(), 0,
                       255, 0x10);
    // The new buttons take over the unit's present state here, before the redraw after the loop
    // shows the panel.
    if (u.fire_at_will != 0) press_control(group_panel_window, fire_id, 0);
    create_image_radio(follow_id, o.x + at.follow_button.x, o.y + at.follow_button.y, 36, 31,
                       follow_button_pictures.data(), 0, 255, 6, 0x10);
    if (followed_unit == unit) press_control(group_panel_window, follow_id, 0);
    create_hot_area(group_member_control_id(member_control::portrait, k), 1, o.x + at.portrait.x, o.y + at.portrait.y,
                    portrait_width, portrait_height, 9999, ACCEPTS_RIGHT_BUTTON);
  }
  redraw_floating_window(group_panel_window, 0);
  window_open_flags[group_panel_window] = 1;
  animation_enabled = 1;
}

int member_button_id(member_control kind, int unit) {
  const int k = group_member_index(unit);
  // -1 covers both a unit that is no member and a member whose place lies beyond those with
  // controls.
  return k >= 0 && k < group_panel_members_with_controls ? group_member_control_id(kind, k) : -1;
}

void show_member_button(member_control kind, int unit, bool down) {
  if (!window_exists(group_panel_window)) return;
  const int id = member_button_id(kind, unit);
  if (id < 0) return;
  if (down) press_control(group_panel_window, id, 0x11);
  else release_control(group_panel_window, id, 0x11);
}

void paint_group_panel() {
  // The cells are those of the last build: a looser rebuild here would put
  // units that are no members into members' cells, under their buttons.
  const group_panel_geometry g = current_geometry();
  const group_cell_places& at = group_cell_places_for(g.vertical);
  const std::uint8_t* cell_picture = g.vertical ? vertical_cell_picture.data() : horizontal_cell_picture.data();
  const int cell_w = g.vertical ? 88 : 144, cell_h = g.vertical ? 144 : 72;
  // An entry that is no unit is skipped but keeps its place k, so the later cells stay under their
  // own buttons.
  for (int k = 0; k < int(party_member_count); ++k) {
    const int unit = member_unit(k);
    if (unit < 0) continue;
    const unit_record& u = unit_table[std::size_t(unit)];
    const panel_point o = group_cell_origin(g, k);
    blit_frame8(group_panel_window, 0, o.x, o.y, cell_w, cell_h, cell_picture);
    const int frame = panel_portrait_frame(u.roster_id, u.selected != 0);
    if (frame >= 0)
      blit_frame8(group_panel_window, frame, o.x + at.portrait.x, o.y + at.portrait.y, portrait_width, portrait_height,
                  portrait_sheet.data());
  }
  // The bare cells and portraits go into the save copy first; each indicator drawn below then adds
  // its own rectangle to that copy.
  save_surface(group_panel_window);
  for (int k = 0; k < int(party_member_count); ++k) {
    const int unit = member_unit(k);
    if (unit < 0) continue;
    draw_member_health(unit);
    draw_member_activity(unit);
    draw_member_reload_for(k);
  }
  // The frames come last and present the whole window; during a pause this call does nothing.
  draw_group_panel_frames();
}

void group_panel_input(int, int user_id, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE)) {
    close_floating_window(group_panel_window, 1);
    return;
  }
  if (event == int(WINDOW_CLOSING_MESSAGE)) {
    // Leaving the game screen keeps the flag, so the next one reopens it.
    if (screen_mode == GAME_SCREEN) window_open_flags[group_panel_window] = 0;
    return;
  }
  // Only the member controls are cut off here; the close events above are handled first, so the
  // panel can be closed in any game state.
  if (game_paused != 0 && game_running == 0) return;
  member_control kind{};
  int k = 0;
  if (!group_member_of_control(user_id, &kind, &k)) return;
  switch (kind) {
    case member_control::fire: fire_button_event(k, event); return;
    case member_control::follow: follow_button_event(k, event); return;
    default: portrait_event(k, event); return;
  }
}

void group_panel_keys(std::uint32_t message, plat::WParam, plat::LParam) {
  // The pause keys are passed on before the test for a running game, so they still reach the
  // command handler while it stands still.
  if (message == plat::MSG_KEYUP && group_panel_pause_key(last_key_code)) {
    game_key_command();
    return;
  }
  if (game_running != 1) return;
  switch (message) {
    case plat::MSG_KEYDOWN: key_scroll(); return;
    case plat::MSG_KEYUP: game_key_command(); return;
    case plat::MSG_MOUSEMOVE:
      // The cursor is put back once: clearing the flag below makes further mouse moves return here
      // until something sets it again.
      if (custom_cursor_set == 0) return;
      plat::set_class_cursor(window_handle(group_panel_window), plat::load_cursor(view_instance, 159));
      plat::set_cursor(plat::load_cursor(view_instance, 159));
      custom_cursor_set = 0;
      hinted_unit = hinted_item = 999;
      return;
    default: return;
  }
}
