/*
 * Looks a control up by surface and user id, changes its record and, where the change should show,
 * redraws or presents it. A control can vanish in two independent ways: hiding keeps the earlier
 * state in saved_state, while greying keeps it in greyed_state and counts its depth in greyed.
 * control_state and set_control_state work on whichever field holds the control's own state, so a
 * hide or show made during greying takes effect when the greying ends. A failed lookup gives slot
 * 0, which many of the functions test before they go on.
 */
#include "app/control_state.h"

#include <algorithm>
#include <cstring>

#include "app/control_drawing.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "gfx/surfaces.h"
#include "ui/selection.h"
#include "ui/skill_bar.h"

std::uint8_t bevel_colours_changed = 0;

namespace {

std::int32_t screen_mode_noted = 0, screen_mode_before = 0;

control_record& rec(int slot) { return control_table[std::size_t(slot)]; }

// Hides one control without counting (the parts of a composite).
void hide_quietly(int slot) {
  // A control already hidden is left alone; otherwise saved_state would be overwritten with
  // STATE_HIDDEN and a later show could not bring the old state back.
  if (!control_slot_valid(slot) || control_state(slot) == STATE_HIDDEN) return;
  rec(slot).saved_state = std::int16_t(control_state(slot));
  set_control_state(slot, STATE_HIDDEN);
}

void show_quietly(int slot) {
  if (control_slot_valid(slot) && control_state(slot) == STATE_HIDDEN) set_control_state(slot, rec(slot).saved_state);
}

// Counts a hide and hides the control when it is not hidden yet.
bool hide_counted(int slot) {
  // True means that this call did the hiding, so callers restore the background only once. Slot 0
  // passes this check, unlike the one in hide_quietly.
  if (!control_slot_in_table(slot) || control_state(slot) == STATE_HIDDEN) return false;
  rec(slot).hide_count += 1;
  rec(slot).saved_state = std::int16_t(control_state(slot));
  set_control_state(slot, STATE_HIDDEN);
  return true;
}

// The box one pixel wider and higher than a control, restored and presented.
void restore_box(int slot, int flags) {
  const control_record& c = rec(slot);
  const int surface = control_owner(slot);
  if (flags & 0x20) restore_rect(surface, c.x, c.y - caption_offset(surface), c.w + 1, c.h + 1, 4);
  if (flags & 0x1) present_rect(surface, c.x, c.y - caption_offset(surface), c.w + 1, c.h + 1);
}

bool is_list_box(const control_record& c) { return c.type == CONTROL_LIST_PART && c.subtype == 1; }

// The list box's frame with its scroll column: 2 pixels round, 20 wider.
void list_box_area(int slot, int flags, bool restore) {
  const control_record& c = rec(slot);
  const int surface = control_owner(slot);
  // A list at x 100, w 200 and h 120 gives x 98, w 220 and h 124. The stored y includes the
  // caption, so its height is taken off again for the surface calls.
  const int x = c.x - 2, y = c.y - 2 - caption_offset(surface), w = c.w + 20, h = c.h + 4;
  if (restore) restore_rect(surface, x, y, w, h, flags);
  else if (flags & 0x1) present_rect(surface, x, y, w, h);
}

}  // namespace

int control_state(int slot) {
  if (!control_slot_in_table(slot)) return 0;
  const control_record& c = control_at(slot);
  // While greyed, c.state is STATE_HIDDEN for drawing and hit tests, so the control's own state
  // has to be read from greyed_state.
  return c.greyed > 0 ? c.greyed_state : c.state;
}

void set_control_state(int slot, int state) {
  if (!control_slot_in_table(slot)) return;
  control_record& c = rec(slot);
  if (c.greyed > 0) c.greyed_state = std::int16_t(state);
  else c.state = std::int16_t(state);
}

namespace {
int find_in_slots(int first, int end, int user_id) {
  // Clamping keeps a bad range inside the table, and starting at 1 or later keeps 0 free to mean
  // "not found". An id behind an empty slot is not found, and of two equal ids the lower slot
  // wins.
  end = std::clamp(end, 0, CONTROL_SLOTS);
  for (int s = std::max(first, 1); s < end; ++s) {
    const control_record& c = control_table[std::size_t(s)];
    if (c.user_id == EMPTY_USER_ID) break;
    if (c.user_id == user_id) return s;
  }
  return 0;
}
}  // namespace

int find_control_in_range(int range, int user_id) {
  if (range < 0 || range >= CONTROL_RANGES) return 0;
  const control_slot_range& r = control_ranges[std::size_t(range)];
  return find_in_slots(r.first, r.end, user_id);
}

int find_control(int surface, int user_id) {
  if (surface == surface_main_view) return find_control_in_range(MAIN_VIEW_RANGE, user_id);
  // A panel has no fixed range here: the lookup uses the current range, so that must be the
  // panel's own when this is called.
  if (surface == surface_panel) return find_in_slots(current_scan_first(), current_scan_end(), user_id);
  if (surface < 0 || surface >= floating_window_count) return 0;
  return find_control_in_range(FIRST_WINDOW_RANGE + surface, user_id);
}

int control_owner(int slot) {
  const control_record& c = control_at(slot);
  // For the main view and panels the owner kind doubles as the surface number: 'd' is 100 and 'e'
  // is 101. Only a window's control needs owner_window.
  return c.owner_kind == OWNER_WINDOW ? c.owner_window : c.owner_kind;
}

void hide_control(int surface, int user_id, int flags) {
  const int s = find_control(surface, user_id);
  control_record& c = rec(s);
  if (c.subtype == SUBTYPE_DROP_DOWN_HEADER) {
    // The header stays; its value box goes.
    if (control_slot_valid(s + 1) && hide_counted(s + 1)) restore_box(s + 1, flags);
    return;
  }
  // A repeated hide only raises the count; saved_state and the screen stay as the first hide left
  // them.
  if (control_state(s) == STATE_HIDDEN) {
    c.hide_count += 1;
    return;
  }
  hide_counted(s);
  if (s == 0) return;
  if (flags & 0x20) {
    if (c.type == CONTROL_EDIT_FIELD) {
      const int owner = control_owner(s);
      restore_rect(owner, c.x, c.y - caption_offset(owner), c.w + 1, c.h + 1, 4);
    } else if (!is_list_box(c) || (c.flags & 0x10000) == 0) {
      restore_control_background(s, 4);
    }
  }
  if (flags & 0x1) present_control(s);
  // A cycling button has a companion in the next slot, which goes and comes back with it but is
  // not counted.
  if (c.type == CONTROL_BUTTON && c.subtype == SUBTYPE_CYCLING) hide_quietly(s + 1);
  if (is_list_box(c)) {
    // A list box owns the four slots behind it. They are hidden with it, and then the wider area
    // that takes in the scroll column is restored.
    for (int part = s + 1; part <= s + 4; ++part) hide_quietly(part);
    list_box_area(s, flags, true);
  }
}

void hide_list_part(int surface, int user_id, int n, int flags) {
  const int s = find_control(surface, user_id);
  if (s == 0 || rec(s).subtype != SUBTYPE_DROP_DOWN_HEADER) return;
  if (control_slot_valid(s + n) && hide_counted(s + n)) restore_box(s + n, flags);
}

void show_control(int surface, int user_id, int flags) {
  const int s = find_control(surface, user_id);
  control_record& c = rec(s);
  // The count does not decide whether the control shows: after two hides, one show lowers it from
  // 2 to 1 and still restores the saved state. It stops at 0 when there are more shows than hides.
  c.hide_count = std::max(0, c.hide_count - 1);
  if (control_state(s) == STATE_HIDDEN) {
    set_control_state(s, c.saved_state);
    if (s != 0) {
      if (c.type == CONTROL_PICTURE_BUTTON) draw_control(s, flags);
      else if (!is_list_box(c)) redraw_control(s, flags);
    }
  }
  if (s == 0) return;
  if (c.type == CONTROL_BUTTON && c.subtype == SUBTYPE_CYCLING) {
    show_quietly(s + 1);
    redraw_control(s + 1, flags);
  }
  if (is_list_box(c)) {
    for (int part = s + 1; part <= s + 4; ++part) show_quietly(part);
    // All parts are unhidden before this loop, since redraw_control skips hidden ones. The present
    // bit is masked out so that list_box_area can present the whole box at once.
    for (int part = s; part <= s + 4; ++part) redraw_control(part, flags & ~1);
    list_box_area(s, flags, false);
  }
  if (c.type == CONTROL_LIST_PART && (c.subtype == 3 || c.subtype == 4) &&
      control_at(s - 2).subtype == SUBTYPE_DROP_DOWN_HEADER)
    redraw_control(s, 4);
}

void press_control(int surface, int user_id, int flags) {
  const int s = find_control(surface, user_id);
  set_control_state(s, STATE_DOWN);
  redraw_control(s, flags);
}

void release_control(int surface, int user_id, int flags) {
  const int s = find_control(surface, user_id);
  set_control_state(s, STATE_NORMAL);
  redraw_control(s, flags);
}

void reset_control_state(int surface, int user_id, int flags) {
  const int s = find_control(surface, user_id);
  set_control_state(s, STATE_NORMAL);
  if (flags & 0x10) redraw_control(s, flags);
}

int is_control_pressed(int surface, int user_id) {
  const int s = find_control(surface, user_id);
  return s != 0 && control_state(s) == STATE_DOWN ? 1 : 0;
}

void disable_other_windows(int surface) {
  for (int s = 1; s < CONTROL_SLOTS; ++s) {
    control_record& c = rec(s);
    // Empty slots are skipped rather than ending the loop, because it crosses all ranges and
    // unused slots lie between them.
    if (c.user_id == EMPTY_USER_ID || control_owner(s) == surface) continue;
    // Only the first greying saves the state; a second one would save STATE_HIDDEN. With state 1,
    // two greyings give greyed 2 and greyed_state 1, and the second enable puts state 1 back.
    if (c.greyed == 0) {
      c.greyed_state = c.state;
      c.state = STATE_HIDDEN;
    }
    c.greyed += 1;
  }
}

void enable_other_windows(int surface) {
  for (int s = 1; s < CONTROL_SLOTS; ++s) {
    control_record& c = rec(s);
    // Controls with no greying are passed over, so the depth never drops below 0. The surface must
    // be the one given to disable_other_windows, or the depths no longer match.
    if (c.greyed == 0 || control_owner(s) == surface) continue;
    c.greyed -= 1;
    if (c.greyed == 0) c.state = c.greyed_state;
  }
}

namespace {

bool spared(int slot, const greying_exception& e) {
  const control_record& c = control_at(slot);
  // Both id bounds are included. The default surface of -1 matches no owner, since owners are
  // unsigned bytes, so a default exception spares nothing.
  return control_owner(slot) == e.surface && c.user_id >= e.first_id && c.user_id <= e.last_id;
}

}  // namespace

void grey_controls(const greying_exception& kept, bool only_live) {
  for (int s = 1; s < CONTROL_SLOTS; ++s) {
    control_record& c = rec(s);
    // With only_live, a control already greyed keeps its depth, yet ungrey_controls still takes
    // one off it.
    if (c.user_id == EMPTY_USER_ID || spared(s, kept) || (only_live && c.greyed != 0)) continue;
    if (c.greyed == 0) {
      c.greyed_state = c.state;
      c.state = STATE_HIDDEN;
    }
    c.greyed += 1;
  }
}

void ungrey_controls(const greying_exception& kept) {
  for (int s = 1; s < CONTROL_SLOTS; ++s) {
    control_record& c = rec(s);
    if (c.greyed == 0 || spared(s, kept)) continue;
    c.greyed -= 1;
    if (c.greyed == 0) c.state = c.greyed_state;
  }
}

void lift_control_greying(int surface, int user_id) {
  const int s = find_control(surface, user_id);
  if (s == 0) return;
  control_record& c = rec(s);
  if (c.greyed == 0) return;
  // The whole depth is dropped at once, so later enable or ungrey calls find 0 and leave this
  // control alone.
  c.greyed = 0;
  c.state = c.greyed_state;
}

int control_greying_depth(int surface, int user_id) {
  const int s = find_control(surface, user_id);
  return s != 0 ? rec(s).greyed : 0;
}

int control_value(int surface, int user_id) {
  const int s = find_control(surface, user_id);
  return s != 0 ? rec(s).value4 : -1;
}

void set_control_value(int surface, int user_id, int value) {
  const int s = find_control(surface, user_id);
  if (s == 0) return;
  rec(s).value4 = value;
  redraw_control(s, 1);
}

void set_control_x(int surface, int user_id, int x) {
  if (const int s = find_control(surface, user_id)) rec(s).x = x;
}

void set_control_y(int surface, int user_id, int y) {
  const int s = find_control(surface, user_id);
  if (s == 0) return;
  // A window's stored y includes the caption: y 10 under a caption offset of 20 is stored as 30.
  // Nothing is redrawn.
  rec(s).y = y + (surface == surface_main_view ? 0 : caption_offset(surface));
}

void set_control_text(int surface, int user_id, const char* text) {
  const int s = find_control(surface, user_id);
  if (s == 0) return;
  auto& field = rec(s).text;
  field.fill(0);
  // The field is zeroed first and at most 39 of its 40 bytes are copied, so a terminator always
  // remains. A null text leaves it empty.
  if (text != nullptr) std::memcpy(field.data(), text, std::min(std::strlen(text), field.size() - 1));
}

void set_control_picture(int surface, int user_id, void* picture, int colour) {
  const int s = find_control(surface, user_id);
  rec(s).picture = picture;
  rec(s).colour = std::int16_t(colour);
  // The background comes back before the redraw, so parts of the old picture that the new one does
  // not cover disappear.
  restore_control_background(s, 4);
  redraw_control(s, 1);
}

void set_control_colour(int surface, int user_id, int colour) {
  rec(find_control(surface, user_id)).colour = std::int16_t(colour);
}

void redraw_surface_controls(int surface, int flag) {
  for (int s = 1; s < CONTROL_SLOTS; ++s) {
    const control_record& c = rec(s);
    if (c.user_id == EMPTY_USER_ID || control_owner(s) != surface) continue;
    if (surface == surface_main_view) {
      // Ids 11 to 20 map to entries 0 to 9 of skill_button_skills, so id 14 reads entry 3. A
      // nonzero flag lifts the selected_unit test, but not the test for entry 200.
      const bool skill_button = c.user_id >= 11 && c.user_id <= 20;
      const bool corner_button = c.user_id >= 51 && c.user_id <= 54;
      if ((skill_button || corner_button) && flag == 0 && selected_unit == 199) continue;
      if (skill_button && skill_button_skills[std::size_t(c.user_id - 11)] == 200) continue;
    }
    redraw_control(s, 1);
  }
}

void blit_control_to_window(int slot) { present_control(slot); }

void note_screen_mode(int mode) {
  screen_mode_before = screen_mode_noted;
  screen_mode_noted = mode;
}
