#include "app/floating_window_lifecycle.h"

#include <cstdio>
#include <cstring>

#include "app/control_table.h"
#include "app/error_boxes.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/modal_loop.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "platform/window.h"
#include "resources/string_table.h"

using namespace plat;

std::uint8_t open_window_count = 0;
std::uint8_t window_button_down = 0;
std::int32_t window_positions_frozen = 0;
std::int32_t return_range_first = 1, return_range_end = 100;

namespace {
constexpr int PSEUDO_CLOSE_EVENT = 90000;
constexpr int CLOSE_EVENT = 16;

floating_window_record* record_of(int id) {
  if (id < 0 || id >= floating_window_count) return nullptr;
  return &floating_windows[std::size_t(id)];
}

int rounded_metric(int index) { return get_system_metrics(index) / 8 * 8 + 8; }

void too_many_windows() {
  char text[260], caption[260];
  res::load_string(21900, text, int(sizeof text));
  res::load_string(21901, caption, int(sizeof caption));
  message_box_call(nullptr, text, caption, MB_OK);
}

bool create_surface(window_surface* s, int w, int h) {
  s->dc = create_compatible_dc(back_buffer_dc);
  if (s->dc == nullptr) return false;
  void* bits = nullptr;
  s->dib = CreateTDDIB(s->dc, dib_colour_table.data(), w, h, &bits);
  if (s->dib == nullptr) {
    delete_dc(s->dc);
    *s = window_surface{};
    return false;
  }
  s->bits = static_cast<std::uint16_t*>(bits);
  s->old_bitmap = select_object(s->dc, s->dib);
  return true;
}

// 1, or 0 after the error box naming the failed call.
int release_surface(window_surface* s) {
  if (s->dc == nullptr) return 1;
  if (select_object(s->dc, s->old_bitmap) == nullptr) {
    error_box("Delete bitmap remove_floating_windows");
    return 0;
  }
  if (!delete_object(s->dib)) {
    error_box("DeleteObject remove_floating_windows");
    return 0;
  }
  if (!delete_dc(s->dc)) {
    error_box("DeleteDC remove_floating_windows");
    return 0;
  }
  *s = window_surface{};
  return 1;
}

void mark(int id) {
  in_window_context = 1;
  current_window_id = std::uint8_t(id);
}
void unmark() { in_window_context = 0; }
}  // namespace

int create_floating_window(int id, const char* title, int x, int y, int width, int height, std::int32_t value,
                           DrawHandler draw, ControlEventHandler control_event, InputHandler input,
                           TimerHandler timer, PostDrawHandler post_draw, void (*spare)(), std::uint32_t style) {
  floating_window_record* w = record_of(id);
  if (w == nullptr || w->hwnd != nullptr) return 0;
  height += caption_height;
  const bool too_small = width < rounded_metric(SM_CXMIN) || height < rounded_metric(SM_CYMIN);
  current_owner_kind = OWNER_WINDOW;
  new_control_window = std::uint8_t(id);
  const control_slot_range& range = control_ranges[std::size_t(4 + id)];
  reset_controls(range.first, range.end);
  const int client_w = width / 8 * 8;
  w->window_width = std::int16_t(client_w + 2 * get_system_metrics(SM_CXBORDER));
  w->window_height = std::int16_t(height + 2 * get_system_metrics(SM_CYBORDER));
  w->timer_flag = timer != nullptr ? 1 : 0;
  std::snprintf(w->title.data(), w->title.size(), "%s", title != nullptr ? title : "");
  w->first_slot = range.first;
  w->end_slot = range.end;
  w->handlers = handler_set{input, control_event, draw, post_draw, timer};
  w->spare_routine = spare;
  w->hwnd = create_mdi_window("fp", w->title.data(), style & ~FLOATING_MINIMISE_FLAG, x, y,
                              w->window_width + (too_small ? 100 : 0), w->window_height, mdi_client_window,
                              view_instance, 0);
  if (w->hwnd == nullptr) {
    too_many_windows();
    return 0;
  }
  if (too_small) set_window_pos(w->hwnd, nullptr, 0, 0, w->window_width, w->window_height, SWP_NOMOVE | SWP_NOZORDER);
  set_window_pos(w->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  set_window_word(w->hwnd, 0, std::uint16_t(id));
  if (!create_surface(&w->front, client_w, height)) {
    too_many_windows();
    return 0;
  }
  w->surface_width = std::int16_t(client_w);
  w->surface_height = std::int16_t(height);
  if (!create_surface(&w->save, client_w, height)) {
    too_many_windows();
    return 0;
  }
  w->x = x;
  w->y = y;
  new_control_window = std::uint8_t(id);
  current_range_first = range.first;
  current_range_end = range.end;
  ++open_window_count;
  w->value = value;
  return 1;
}

int redraw_floating_window(int id, int flag) {
  if (window_exists(id) == 0) return 0;
  floating_window_record& w = floating_windows[std::size_t(id)];
  const std::int32_t first = current_range_first, end = current_range_end;
  const std::uint8_t owner = current_owner_kind;
  std::uint16_t* const target = draw_target;
  draw_target = w.front.bits;
  mark(id);
  current_handlers = w.handlers;
  current_range_first = w.first_slot;
  current_range_end = w.end_slot;
  if (w.handlers.draw != nullptr) w.handlers.draw();
  redraw_control(0, 4);
  if (w.handlers.post_draw != nullptr) w.handlers.post_draw(0, 4);
  draw_target = target != nullptr ? target : back_buffer;
  unmark();
  current_handlers = main_view_handlers;
  if (first > control_ranges[3].end) {
    current_range_first = control_ranges[MAIN_VIEW_RANGE].first;
    current_range_end = control_ranges[MAIN_VIEW_RANGE].end;
  } else {
    current_range_first = first;
    current_range_end = end;
  }
  current_owner_kind = owner;
  if (flag == 0) show_window(w.hwnd, SHOW_SHOW);
  return 1;
}

int remove_floating_windows(int id) {
  if (is_valid_window(id) == 0) return 0;
  floating_window_record& w = floating_windows[std::size_t(id)];
  w.minimised = 0;
  w.own_icon_place = 0;
  w.normal_x = w.normal_y = 0;
  show_window(w.hwnd, SHOW_HIDE);
  update_window(main_view_window);
  if (release_surface(&w.front) == 0 || release_surface(&w.save) == 0) return 0;
  if (!destroy_window(w.hwnd)) {
    error_box("DestroyWindow remove_floating_windows");
    return 0;
  }
  reset_window_record(id);
  return 1;
}

void remove_all_floating_windows() {
  for (int id = 1; id < floating_window_count; ++id) remove_floating_windows(id);
}

int close_floating_window(int id, int flag) {
  if (window_exists(id) == 0) return 0;
  const handler_set handlers = floating_windows[std::size_t(id)].handlers;
  mark(id);
  if (handlers.control_event != nullptr) handlers.control_event(0, 0, PSEUDO_CLOSE_EVENT);
  unmark();
  remove_floating_windows(id);
  if (open_window_count > 0) --open_window_count;
  set_focus(main_view_window);
  if (flag != 0) in_window_context = 0;
  return 1;
}

void save_return_range() {
  return_range_first = current_range_first;
  return_range_end = current_range_end;
}

void floating_windows_tick() {
  mark(0);
  for (int id = 0; id < floating_window_count; ++id) {
    const floating_window_record& w = floating_windows[std::size_t(id)];
    if (w.timer_flag != 0 && w.hwnd != nullptr && w.handlers.timer != nullptr) w.handlers.timer();
  }
  unmark();
}

LResult floating_window_proc(Hwnd hwnd, std::uint32_t msg, WParam wparam, LParam lparam) {
  if (modal_loop_running() && hwnd != modal_window_handle()) {
    const LResult answer = modal_filter(hwnd, msg, wparam, lparam);
    if (answer != -1) return answer;
  }
  const int id = get_window_word(hwnd, 0);
  switch (msg) {
    case MSG_ERASEBKGND:
      if (erase_after_window_paint != 0) {
        erase_after_window_paint = 0;
        return 1;
      }
      return 0;
    case MSG_PAINT: {
      erase_after_window_paint = 1;
      PaintStruct ps;
      Hdc dc = begin_paint(hwnd, &ps);
      const floating_window_record* w = record_of(id);
      if (dc != nullptr && w != nullptr && w->front.dc != nullptr)
        bit_blt(dc, 0, 0, w->surface_width, w->surface_height, w->front.dc, 0, 0, ROP_SRCCOPY);
      end_paint(hwnd, &ps);
      return 0;
    }
    case MSG_CLOSE: {
      const floating_window_record* w = record_of(id);
      mark(id);
      if (w != nullptr && w->handlers.control_event != nullptr) w->handlers.control_event(0, 0, CLOSE_EVENT);
      unmark();
      return 0;
    }
    case MSG_TIMER:
      floating_windows_tick();
      return 0;
    case MSG_LBUTTONDOWN:
      window_button_down = 1;
      return 0;
    case MSG_LBUTTONUP:
      window_button_down = 0;
      return 0;
    default:
      return def_mdi_child_proc(hwnd, msg, wparam, lparam);
  }
}
