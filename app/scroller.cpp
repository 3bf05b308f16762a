// The horizontal scroller (left arrow, track, thumb, right arrow) and the
// cycling button: controls that step through a fixed number of positions.
#include <algorithm>
#include <cstdlib>

#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"


namespace {

control_record& scroller_rec(int slot) { return control_table[std::size_t(slot)]; }

bool is_scroller(int left) {
  return control_present(left) && scroller_rec(left).type == CONTROL_PICTURE_BUTTON &&
         scroller_rec(left).subtype == SUBTYPE_SCROLLER_LEFT && control_present(left + 2) &&
         scroller_rec(left + 2).type == CONTROL_SLIDER && scroller_rec(left + 2).subtype == SLIDER_SCROLLER_THUMB &&
         control_present(left + 1);
}

// One step. The thumb's distance to its next position is the step, or at
// the ends what is left up to the track's edge, so that the first and the
// last positions lie exactly on the track's ends. A dragged thumb steps only
// once the pointer has moved that far.
void step(int left, int direction, bool dragged) {
  if (!is_scroller(left)) return;
  control_record& arrow = scroller_rec(left);
  const control_record& track = scroller_rec(left + 1);
  const control_record& thumb = scroller_rec(left + 2);
  const int last = arrow.value1, position = arrow.value2;
  const bool to_left = direction == 0 || (direction == 3 && mouse_x <= thumb.x);
  const bool to_right = direction == 1 || (direction == 3 && mouse_x > thumb.x);
  int distance = 0;
  if (to_left) {
    if (position == 0) return;
    distance = (position < 2 || position > last) ? thumb.x - track.x : arrow.value3;
  } else if (to_right) {
    if (position == last) return;
    distance = (position < 0 || position >= last - 1) ? (track.x + track.w) - (thumb.x + thumb.w) : arrow.value3;
  } else {
    return;
  }
  const bool held = grab_offset_x != 0 || grab_offset_y != 0;
  if (dragged && held && distance > std::abs(mouse_x - grab_offset_x - thumb.x)) return;
  const plat::Point at = slider_slot_position(left + 2);
  if (to_left) {
    arrow.value2 = std::max(position - 1, 0);
    set_slider_slot_position(left + 2, at.x - distance, 0);
  } else {
    arrow.value2 = std::min(position + 1, last);
    set_slider_slot_position(left + 2, at.x + distance, 0);
  }
  redraw_control(left + 1, 4);
  redraw_control(left + 2, 4);
  blit_control_to_window(left + 1);
  fire_control_event(left, 4);
}

}  // namespace

void step_scroller(int left_arrow_slot, int direction) { step(left_arrow_slot, direction, false); }

void step_scroller_dragged(int left_arrow_slot, int direction) { step(left_arrow_slot, direction, true); }

void scroll_list_to(int surface, int user_id, int position) {
  const int left = find_control(surface, user_id);
  if (!is_scroller(left)) return;
  const int target = std::clamp(position, 0, std::max(scroller_rec(left).value1, 0));
  // One step at a time; a step that cannot be taken ends the walk.
  for (int guard = std::abs(target - scroller_rec(left).value2); guard > 0 && scroller_rec(left).value2 != target;
       --guard) {
    const int before = scroller_rec(left).value2;
    step_scroller(left, target > before ? 1 : 0);
    if (!is_scroller(left) || scroller_rec(left).value2 == before) break;
  }
}

int list_top_row(int surface, int user_id) {
  const int left = find_control(surface, user_id);
  return control_present(left) ? scroller_rec(left).value2 : 0;
}

void advance_cycling_button(int slot) {
  if (!control_present(slot)) return;
  control_record& c = scroller_rec(slot);
  c.value3 = c.value3 + 1 > c.value2 - 1 ? 0 : c.value3 + 1;
  redraw_control(slot + 1, 1);
}
