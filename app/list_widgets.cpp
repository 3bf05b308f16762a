/*
 * Handles a press on a slider's track: the track is redrawn, its routine runs, event 1 is fired,
 * and presenting comes last so that the screen shows what they drew. The other widget operations
 * here do nothing.
 */
#include "app/list_widgets.h"

#include "app/control_drawing.h"
#include "app/control_input.h"
#include "app/control_table.h"
#include "gfx/surfaces.h"

void move_dragged_control(int) {}
void list_box_input(int, int, int) {}
void draw_list_rows(int, int, int) {}
void highlight_list_selection(int) {}
void drop_down_input(int, int) {}
void draw_drop_down_text(int, int) {}
void close_drop_down_if_outside() {}
void step_scroller(int, int) {}
void advance_cycling_button(int) {}

void click_slider_track(int track_slot, int, int flags) {
  if (!control_slot_valid(track_slot)) return;
  const control_record& track = control_table[std::size_t(track_slot)];
  // Such a track has no picture, so the background is put back instead.
  if (track.colour >= NEVER_DRAWN_COLOUR)
    restore_control_background(track_slot, 4);
  else
    draw_control(track_slot, 4);
  if (track.routine != nullptr) track.routine(track_slot);
  fire_control_event(track_slot, 1);
  if (flags & 0x1) present_control(track_slot);
}
