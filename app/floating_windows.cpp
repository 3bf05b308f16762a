/*
 * Holds the table of floating windows and answers questions about them by id. One lookup serves
 * the accessors and treats an id outside the table like a record without a window, so callers need
 * no test of their own. A few ids stand for the main view and lead to the back buffer instead.
 */
#include "app/floating_windows.h"

#include "app/control_table.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "platform/window.h"
#include "world/settings.h"

std::array<floating_window_record, floating_window_count> floating_windows{};
std::uint8_t in_window_context = 0;
std::uint8_t current_window_id = 0;

namespace {
const floating_window_record* find_window(int id) {
  if (id < 0 || id >= floating_window_count) return nullptr;
  const floating_window_record& w = floating_windows[std::size_t(id)];
  return w.hwnd != nullptr ? &w : nullptr;
}
}  // namespace

// Only forgets the handles and pixel pointers; the surfaces and the window must have been released
// before, or they are lost.
void reset_window_record(int id) {
  if (id < 0 || id >= floating_window_count) return;
  floating_window_record& w = floating_windows[std::size_t(id)];
  w.hwnd = nullptr;
  w.front = window_surface{};
  w.save = window_surface{};
  w.surface_width = w.surface_height = w.surface_stride = 0;
  w.window_width = w.window_height = 0;
  w.timer_flag = 0;
  w.title[0] = 0;
  w.handlers = handler_set{};
  w.caption_dragged = 0;
  // The first four ranges belong to no floating window: window 0 has range 4 and window 34 has
  // range 38.
  const control_slot_range& r = control_ranges[std::size_t(4 + id)];
  w.first_slot = r.first;
  w.end_slot = r.end;
}

void reset_all_window_records() {
  for (int i = 0; i < floating_window_count; ++i) reset_window_record(i);
}

int window_exists(int id) { return find_window(id) != nullptr ? 1 : 0; }
int is_valid_window(int id) { return window_exists(id); }

int window_is_minimised(int id) {
  const floating_window_record* w = find_window(id);
  return w != nullptr && w->minimised != 0 ? 1 : 0;
}

int control_in_floating_window(int slot) { return control_at(slot).owner_kind == OWNER_WINDOW ? 1 : 0; }

plat::Hwnd active_mdi_child() {
  // The MDI client returns the child's handle as the message result; the zero lparam means that
  // its maximised state is not asked for.
  return reinterpret_cast<plat::Hwnd>(plat::send_message(mdi_client_window, plat::MSG_MDIGETACTIVE, 0, 0));
}

plat::Hwnd window_handle(int id) {
  const floating_window_record* w = find_window(id);
  return w ? w->hwnd : nullptr;
}

plat::Hdc window_front_dc(int id) {
  const floating_window_record* w = find_window(id);
  return w ? w->front.dc : nullptr;
}

plat::Hdc window_save_dc(int id) {
  const floating_window_record* w = find_window(id);
  return w ? w->save.dc : nullptr;
}

namespace {
// These ids lie above the window ids 0 to 34, so testing them first hides no window.
bool names_main_view(int id) {
  return id == surface_main_view || id == surface_panel || id == surface_main_view_present;
}
}  // namespace

std::uint16_t* window_bits(int id) {
  if (names_main_view(id)) return back_buffer;
  const floating_window_record* w = find_window(id);
  return w ? w->front.bits : nullptr;
}

std::uint8_t* window_bits8(int id) {
  if (names_main_view(id)) return back_buffer8;
  const floating_window_record* w = find_window(id);
  return w ? w->front.bits8 : nullptr;
}

std::uint16_t* window_save_bits(int id) {
  if (names_main_view(id)) return back_buffer;
  const floating_window_record* w = find_window(id);
  return w ? w->save.bits : nullptr;
}

int window_width(int id) {
  const floating_window_record* w = find_window(id);
  return w ? w->surface_width : 0;
}

int window_height(int id) {
  const floating_window_record* w = find_window(id);
  return w ? w->surface_height : 0;
}

int surface_width(int id) {
  // Of the main view's ids only 100 is known here; 101 and 103, which window_bits accepts, answer
  // 0.
  if (id == 100) return surface_pitch;
  const floating_window_record* w = find_window(id);
  return w ? w->surface_width : 0;
}

int surface_height(int id) {
  if (id == 100) return buffer_height;
  const floating_window_record* w = find_window(id);
  return w ? w->surface_height : 0;
}

int surface_stride(int id) {
  if (id == 100) return surface_pitch;
  const floating_window_record* w = find_window(id);
  return w ? w->surface_stride : 0;
}

// Only y is changed. With a client 600 high and a system caption of 19, a y of 700 becomes 581. A
// negative y becomes the frame's thickness, not 0; this test comes second, so it also catches a
// negative limit from a very low client area.
void clamp_window_pos_to_client(window_position* pos) {
  if (pos == nullptr) return;
  plat::Rect client{};
  plat::get_client_rect(mdi_client_window, &client);
  const int limit = client.height() - plat::get_system_metrics(plat::SM_CYCAPTION);
  if (pos->y > limit) pos->y = limit;
  if (pos->y < 0) pos->y = plat::get_system_metrics(plat::SM_CYFRAME);
}
