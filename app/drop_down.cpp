// The drop-down: a header button, a value box showing the chosen text and a
// list part that opens under the box with every choice.
#include <algorithm>

#include "app/control_drawing.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "app/window_context.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"

namespace {

constexpr int LIST_TEXT_COLOUR = 86;
constexpr int LIST_MARGIN = 6;  // the list is this much taller than its choices
constexpr int TEXT_X = 4, VALUE_TEXT_Y = 3;

control_record& drop_down_rec(int slot) { return control_table[std::size_t(slot)]; }

// A drop-down takes three consecutive slots: the header, its value box at header + 1 and its list
// at header + 2. The input, closing and drawing routines test this first, because a remembered
// slot may no longer hold a drop-down.
bool is_drop_down(int header) {
  return control_present(header) && drop_down_rec(header).type == CONTROL_BUTTON &&
         drop_down_rec(header).subtype == SUBTYPE_DROP_DOWN_HEADER && control_present(header + 2) &&
         drop_down_rec(header + 1).type == CONTROL_LIST_PART && drop_down_rec(header + 2).type == CONTROL_LIST_PART;
}

int choices_of(int header) { return std::max(drop_down_rec(header).value2, 0); }

bool valid_choice(int header, int row) { return row >= 0 && row < choices_of(header); }

// The rectangle a row's highlight covers, as corners.
void swap_row(int header, int row) {
  // The chosen row can lie outside the choices, for instance when there are none; then no row is
  // highlighted.
  if (!valid_choice(header, row)) return;
  const control_record& list = drop_down_rec(header + 2);
  // Row texts are drawn at the same offset from the list's top, so the highlight falls on its
  // text.
  const int top = list.y + row * LIST_ROW_HEIGHT + LIST_MARGIN;
  swap_colour_in_rect(list.x, top, list.x + list.w, top + LIST_ROW_HEIGHT);
}

// The list part's rectangle with the bevel's outer line.
void present_list_part(int header) {
  const control_record& list = drop_down_rec(header + 2);
  const int surface = control_owner(header + 2);
  present_rect(surface, list.x, list.y - caption_offset(surface), list.w + 1, list.h + 1);
}

void open_drop_down_list(int header) {
  // Only one list can be open, since the saved background has a single copy slot. The other list
  // is closed through its own header press, so its event 8 fires as well.
  if (open_drop_down != 0 && open_drop_down != header) drop_down_input(open_drop_down, 513);
  open_drop_down = header;
  const control_record& box = drop_down_rec(header + 1);
  control_record& list = drop_down_rec(header + 2);
  const int surface = control_owner(header + 2);
  list.x = box.x;
  list.y = box.y + box.h;
  list.w = box.w;
  // The height field has 16 bits, so a very long list is cut at 32767 instead of wrapping to a
  // negative height.
  list.h = std::int16_t(std::min(choices_of(header) * LIST_ROW_HEIGHT + LIST_MARGIN, 32767));
  free_bitmap_copy(DROP_DOWN_COPY_SLOT);  // one left by a screen that went away
  // The background must be copied before the list is drawn over it, as close_drop_down puts it
  // back from here. The extra pixel each way covers the bevel's outer line.
  copy_bitmap_area(surface, DROP_DOWN_COPY_SLOT, list.x, list.y, list.w + 1, list.h + 1);
  if (control_state(header + 2) == STATE_HIDDEN) set_control_state(header + 2, list.saved_state);
  const int old = set_text_colour(LIST_TEXT_COLOUR);
  redraw_control(header + 2, 4);
  set_text_colour(old);
  // The highlight is a colour swap on the finished drawing, so it has to follow the redraw.
  swap_row(header, drop_down_rec(header).value4);
  present_list_part(header);
}

// The chosen row follows the pointer over the open list; the margin under
// the last choice chooses nothing.
void follow_pointer(int header) {
  const control_record& list = drop_down_rec(header + 2);
  const int row = (mouse_y - list.y) / LIST_ROW_HEIGHT;
  control_record& h = drop_down_rec(header);
  // Leaving before the swaps keeps the old row highlighted while the pointer is outside the
  // choices.
  if (row == h.value4 || !valid_choice(header, row)) return;
  // A second swap gives the old row its normal colours back; value4 must still name that row here.
  swap_row(header, h.value4);
  swap_row(header, row);
  h.value4 = row;
  present_list_part(header);
}

}  // namespace

// Operation 513 opens or closes the list, 512 moves the highlight with the pointer, and 3 takes
// the row under the pointer and closes. value3 is 1 while the list is open, and the last two do
// nothing without it.
void drop_down_input(int header, int operation) {
  if (!is_drop_down(header)) {
    if (open_drop_down == header) open_drop_down = 0;
    return;
  }
  control_record& h = drop_down_rec(header);
  switch (operation) {
    case 513:
      if (h.value3 != 0) {
        close_drop_down(header);
        fire_control_event(header, 8);
      } else {
        h.value3 = 1;
        open_drop_down_list(header);
      }
      break;
    case 512:
      if (h.value3 != 0) follow_pointer(header);
      break;
    case 3:
      if (h.value3 == 0) break;
      // The last pointer position is taken while the list is still on the surface; after closing,
      // the swaps would recolour the restored background. The event fires last, when value4 and
      // the value box already agree.
      follow_pointer(header);
      close_drop_down(header);
      redraw_control(header + 1, 1);
      fire_control_event(header, 3);
      break;
    default: break;
  }
}

void close_drop_down(int header) {
  // Forgotten before the type test, so a header whose controls are gone does not stay marked as
  // open.
  if (open_drop_down == header) open_drop_down = 0;
  if (!is_drop_down(header)) return;
  drop_down_rec(header).value3 = 0;
  control_record& list = drop_down_rec(header + 2);
  if (control_state(header + 2) != STATE_HIDDEN) {
    // Kept for the next opening, which gives the list this state back before drawing it.
    list.saved_state = std::int16_t(control_state(header + 2));
    set_control_state(header + 2, STATE_HIDDEN);
  }
  const int surface = control_owner(header + 2);
  // The rectangle must be the one saved at opening, so the list's position and size may not change
  // while it is open.
  draw_bitmap_copy(surface, DROP_DOWN_COPY_SLOT, list.x, list.y, list.w + 1, list.h + 1, 0, 0);
  free_bitmap_copy(DROP_DOWN_COPY_SLOT);
  present_list_part(header);
}

// Choices are consecutive string ids starting at value1: with value1 at 5000 and value4 at 2, the
// value box shows string 5002.
void draw_drop_down_text(int header, int part) {
  if (!is_drop_down(header)) return;
  const control_record& h = drop_down_rec(header);
  if (part == 1) {
    if (valid_choice(header, h.value4))
      draw_string_resource_at_control(control_owner(header + 1), header + 1, h.value1 + h.value4, TEXT_X, VALUE_TEXT_Y,
                                      0, 0);
    return;
  }
  const int n = choices_of(header);
  for (int i = 0; i < n; ++i)
    draw_string_resource_at_control(control_owner(header + 2), header + 2, h.value1 + i, TEXT_X,
                                    i * LIST_ROW_HEIGHT + LIST_MARGIN, 0, 0);
}

void close_drop_down_if_outside() {
  const int header = open_drop_down;
  if (header == 0) return;
  if (current_control == header || current_control == header + 1 || current_control == header + 2) return;
  // A press on the open header closes it and fires event 8. A list without an owning window, met
  // inside a window context, goes through close_drop_down_from_window instead.
  if (control_at(header).owner_kind == OWNER_WINDOW || in_window_context == 0) drop_down_input(header, 513);
  else close_drop_down_from_window();
}
