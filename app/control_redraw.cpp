// The redraw entries every screen uses: one control with what lies inside it
// (list rows, drop-down values, value boxes, edit-field text), a control
// found by its user id, and every visible control of the current range.
#include "app/control_drawing.h"
#include "app/control_input.h"
#include "app/control_keys.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/handlers.h"
#include "app/list_widgets.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"

namespace {

bool is_drop_down_header(int slot) { return control_at(slot).subtype == SUBTYPE_DROP_DOWN_HEADER; }

// The text colour of a control's bevel_colour_table row; the old colour.
int use_row_text_colour(const control_record& c) {
  // A colour below 0 or past the last row falls back to the global text_colour. Callers keep the
  // returned colour and set it again after drawing, so the row's colour does not leak into later
  // text.
  if (c.colour < 0 || c.colour >= bevel_colour_rows) return set_text_colour(text_colour);
  return set_text_colour(bevel_colour_table[std::size_t(c.colour)].text_colour);
}

// Related records are found by slot order: a drop-down's parts lie right behind its header. With
// the header in slot 40, slot 41 takes the slot - 1 branch and slot 42 the slot - 2 branch.
void draw_list_part(int slot, const control_record& c) {
  switch (c.subtype) {
    case 1:
    case 2:
    case 7:
    case 8: {
      draw_control(slot, 4);
      const int old = use_row_text_colour(c);
      draw_list_rows(slot, c.value4, 4);
      if (c.value1 >= 0) highlight_list_selection(slot);
      set_text_colour(old);
      break;
    }
    case 3:
    case 4:
      if (is_drop_down_header(slot - 1)) {
        draw_control(slot, 4);
        const int old = use_row_text_colour(c);
        draw_drop_down_text(slot - 1, 1);
        set_text_colour(old);
      } else if (is_drop_down_header(slot - 2)) {
        draw_control(slot, 4);
        // The event names the header, not this part, and comes before the text, so the handler has
        // finished when draw_drop_down_text runs.
        if (current_handlers.control_event != nullptr)
          current_handlers.control_event(slot - 2, control_at(slot - 2).user_id, 6);
        draw_drop_down_text(slot - 2, 2);
      } else {
        draw_control(slot, 4);
      }
      break;
    case 5: {
      draw_control(slot, 4);
      const int old = use_row_text_colour(c);
      const control_record& button = control_at(slot - 1);
      // The string number is value1 plus value3 of the control one slot before: 500 and 2 give
      // string 502.
      draw_string_resource_at_control(control_owner(slot), slot, button.value1 + button.value3, 4, 3, 0, 4);
      set_text_colour(old);
      break;
    }
    default: draw_control(slot, 4); break;
  }
}

}  // namespace

void draw_control_with_contents(int slot, int flags) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  switch (c.type) {
    case CONTROL_HOT_AREA:
      if (c.subtype == 3) click_slider_track(slot, 0, 0);
      else draw_control(slot, 4);
      break;
    case CONTROL_LIST_PART: draw_list_part(slot, c); break;
    case CONTROL_EDIT_FIELD:
      // 0x2 is tested first and wins over 0x40, which skips draw_control altogether. The other
      // branches mask 0x1 out of draw_control's flags, because the blit at the end presents the
      // field together with its text.
      if (flags & 0x2) {
        draw_control(slot, flags & ~1);
        edit_field_input(control_owner(slot), c.user_id, 1);
      } else if (flags & 0x40) {
        edit_field_input(control_owner(slot), c.user_id, 0x40);
      } else {
        draw_control(slot, flags & ~1);
        edit_field_input(control_owner(slot), c.user_id, 8);
      }
      break;
    default: draw_control(slot, flags); break;
  }
  if (flags & 0x1) blit_control_to_window(slot);
}

void redraw_control(int slot, int flags) {
  if (slot != 0) {
    if (!control_slot_valid(slot)) return;
    const control_record& c = control_table[std::size_t(slot)];
    if (c.user_id != EMPTY_USER_ID && c.state != STATE_HIDDEN) draw_control_with_contents(slot, flags);
    return;
  }
  const int end = current_scan_end();
  for (int s = current_scan_first(); s < end; ++s) {
    const control_record& c = control_table[std::size_t(s)];
    // The first empty slot ends the scan, so a range must be filled without gaps; a control behind
    // a gap would not be redrawn.
    if (c.user_id == EMPTY_USER_ID) break;
    if (c.state != STATE_HIDDEN && s != 0) draw_control_with_contents(s, flags);
  }
}

void redraw_control_by_id(int surface, int user_id, int flags) {
  redraw_control(find_control(surface, user_id), flags);
}

void redraw_main_view_buttons() {
  const control_slot_range& range = control_ranges[MAIN_VIEW_RANGE];
  // The scan starts at slot 1 or later, since redraw_control takes slot 0 as the whole current
  // range. It also leaves out the hidden buttons.
  for (int s = range.first < 1 ? 1 : range.first; s < range.end && s < CONTROL_SLOTS; ++s) {
    const control_record& c = control_table[std::size_t(s)];
    if (c.user_id == EMPTY_USER_ID) break;
    if (c.type == CONTROL_BUTTON || c.type == CONTROL_PICTURE_BUTTON) redraw_control(s, 1);
  }
}
