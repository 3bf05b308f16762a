/*
 * Swaps the globals that drawing and input work through between the main view and one floating
 * window. enter_window_context stores the main view's values in one static record and loads the
 * window's; leave_window_context goes back by that record. leave_to_main_view_context and
 * return_to_window_context make a short trip to the main view inside that span without touching
 * the record, and find the way back by current_window_id. A surface that goes away has to be
 * dropped from both the live targets and the record, or a later leave would draw into freed
 * memory.
 */
#include "app/window_context.h"

#include "app/control_input.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "app/handlers.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"

namespace {

struct saved_context {
  std::uint16_t* draw_target = nullptr;
  std::uint8_t* draw_target8 = nullptr;
  // The target was the back buffer: leaving goes back to the buffer then
  // current, as the buffers may have been made again (the old pair freed).
  bool back_buffer = false;
  std::uint8_t owner_kind = OWNER_MAIN_VIEW;
  std::int32_t range_first = 1, range_end = 100;
};
saved_context saved;

bool range_within_main_view() {
  const control_slot_range& main = control_ranges[MAIN_VIEW_RANGE];
  return current_range_first >= main.first && current_range_end <= main.end;
}

void switch_to_window(int id) {
  const floating_window_record& w = floating_windows[std::size_t(id)];
  current_owner_kind = OWNER_WINDOW;
  current_handlers = w.handlers;
  current_range_first = w.first_slot;
  current_range_end = w.end_slot;
  current_window_id = std::uint8_t(id);
  draw_target = w.front.bits;
  draw_target8 = w.front.bits8;
  in_window_context = 1;
}

}  // namespace

int enter_window_context(int id) {
  if (!is_valid_window(id)) return 0;
  // A range outside the main view's is taken to mean that another window is already entered;
  // storing now would overwrite the main view's values with that window's, and leaving would then
  // go back to the wrong context.
  if (range_within_main_view())
    saved = {draw_target,        draw_target8,        draw_target == back_buffer && draw_target8 == back_buffer8,
             current_owner_kind, current_range_first, current_range_end};
  const std::int32_t animation = animation_enabled;
  animation_enabled = 0;
  switch_to_window(id);
  animation_enabled = animation;
  return 1;
}

void leave_window_context() {
  const std::int32_t animation = animation_enabled;
  animation_enabled = 0;
  if (current_owner_kind != saved.owner_kind) current_owner_kind = saved.owner_kind;
  in_window_context = 0;
  // The screen's own set: a window's handler may have installed a new screen.
  current_handlers = main_view_handlers;
  current_range_first = saved.range_first;
  current_range_end = saved.range_end;
  // Before the first enter both stored pointers are null, so leaving then picks the back buffer.
  if (!saved.back_buffer && (saved.draw_target != nullptr || saved.draw_target8 != nullptr)) {
    draw_target = saved.draw_target;
    draw_target8 = saved.draw_target8;
  } else {
    draw_into_back_buffer();
  }
  animation_enabled = animation;
}

void install_window_handlers(int id) {
  if (is_valid_window(id)) current_handlers = floating_windows[std::size_t(id)].handlers;
}

void set_window_range(int id) {
  if (!is_valid_window(id)) return;
  current_range_first = floating_windows[std::size_t(id)].first_slot;
  current_range_end = floating_windows[std::size_t(id)].end_slot;
}

void leave_to_main_view_context() {
  current_handlers = main_view_handlers;
  current_range_first = control_ranges[MAIN_VIEW_RANGE].first;
  current_range_end = control_ranges[MAIN_VIEW_RANGE].end;
  current_owner_kind = OWNER_MAIN_VIEW;
  draw_into_back_buffer();
  in_window_context = 0;
}

// A window that went away in the meantime is not entered again; the main view's context then
// stays.
void return_to_window_context() {
  if (is_valid_window(current_window_id)) switch_to_window(current_window_id);
}

void close_drop_down_from_window() {
  leave_to_main_view_context();
  drop_down_input(open_drop_down, 513);
  return_to_window_context();
}

void redraw_edit_field_from_window() {
  leave_to_main_view_context();
  redraw_control(active_edit_field, 0x41);
  return_to_window_context();
}

void forget_window_surface(const window_surface& s) {
  // The null checks keep a surface without pixels of one depth from matching a target that is
  // itself null.
  if (s.bits != nullptr) {
    if (draw_target == s.bits) draw_target = back_buffer;
    if (saved.draw_target == s.bits) saved.draw_target = back_buffer;
  }
  if (s.bits8 != nullptr) {
    if (draw_target8 == s.bits8) draw_target8 = back_buffer8;
    if (saved.draw_target8 == s.bits8) saved.draw_target8 = back_buffer8;
  }
}
