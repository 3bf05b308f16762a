#include "app/floating_windows.h"

#include "app/control_table.h"
#include "gfx/surfaces.h"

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

void reset_window_record(int id) {
  if (id < 0 || id >= floating_window_count) return;
  floating_window_record& w = floating_windows[std::size_t(id)];
  w.hwnd = nullptr;
  w.front = window_surface{};
  w.save = window_surface{};
  w.surface_width = w.surface_height = 0;
  w.window_width = w.window_height = 0;
  w.timer_flag = 0;
  w.title[0] = 0;
  w.handlers = handler_set{};
  const control_slot_range& r = control_ranges[std::size_t(4 + id)];
  w.first_slot = r.first;
  w.end_slot = r.end;
}

void reset_all_window_records() {
  for (int i = 0; i < floating_window_count; ++i) reset_window_record(i);
}

int window_exists(int id) { return find_window(id) != nullptr ? 1 : 0; }
int is_valid_window(int id) { return window_exists(id); }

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

std::uint16_t* window_bits(int id) {
  const floating_window_record* w = find_window(id);
  return (w && w->front.bits) ? w->front.bits : back_buffer;
}

std::uint16_t* window_save_bits(int id) {
  const floating_window_record* w = find_window(id);
  return (w && w->save.bits) ? w->save.bits : back_buffer;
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
  if (id == 100) return surface_pitch;
  const floating_window_record* w = find_window(id);
  return w ? w->surface_width : 0;
}

int surface_height(int id) {
  if (id == 100) return buffer_height;
  const floating_window_record* w = find_window(id);
  return w ? w->surface_height : 0;
}
