/*
 * Builds, redraws and destroys floating windows, whose state lives in one record for each id.
 * Creation fills the record, makes the window and then its two surfaces, and leaves the control
 * range and owner kind switched to the new window, so that the controls made next belong to it;
 * the redraw that follows gives the owner kind back. Closing tells the window's handlers first and
 * then removes it, while a direct removal skips that notice. A failed creation undoes its steps,
 * so the id can be used again.
 */
#include "app/floating_window_lifecycle.h"

#include <algorithm>
#include <cstdio>

#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_table.h"
#include "app/error_boxes.h"
#include "app/floating_windows.h"
#include "app/icon_slots.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "app/system_metrics.h"
#include "app/window_caption.h"
#include "app/window_context.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "missions/tutorial_state.h"
#include "net/network.h"
#include "net/whole_map_option.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "ui/game_screen.h"
#include "ui/map_panel.h"
#include "ui/pause_view.h"
#include "view/drag_rectangle.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"

using namespace plat;

std::uint8_t open_window_count = 0;
std::uint8_t window_button_down = 0;
// While this is nonzero, moves of a window change neither its record's position nor the saved
// window positions.
std::int32_t window_positions_frozen = 0;
std::int32_t return_range_first = 1, return_range_end = 100;

namespace {

constexpr int LIFECYCLE_MAP_PANEL = 2;
// The owner kind in force when the last window was created; its redraw
// gives it back.
std::uint8_t owner_kind_before_window = OWNER_MAIN_VIEW;

floating_window_record* record_of(int id) {
  if (id < 0 || id >= floating_window_count) return nullptr;
  return &floating_windows[std::size_t(id)];
}

// One box serves both a window that could not be created and surfaces that could not.
void too_many_windows() {
  char text[260], caption[260];
  res::load_string(21900, text, int(sizeof text));
  res::load_string(21901, caption, int(sizeof caption));
  message_box_call(nullptr, text, caption, MB_OK);
}

bool network_whole_map() { return net_whole_map_option != 0 && network_mode != 0; }

// On failure the handles made so far are deleted and the surface is cleared, so a later
// release_surface finds a null DC and has nothing to do.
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
  // The bitmap the DC came with is kept because release_surface has to select it again: GDI does
  // not delete a section that is still selected into a DC.
  s->old_bitmap = select_object(s->dc, s->dib);
  if (s->old_bitmap == nullptr) {
    delete_object(s->dib);
    delete_dc(s->dc);
    *s = window_surface{};
    return false;
  }
  adopt_section_pixels(bits, &s->bits, &s->bits8);
  return true;
}

// Pixels from one row of a surface's section to the next, as the section
// says (rows are padded to 4 bytes, whatever the pixel size).
int section_stride(const window_surface& s, int width) {
  // An 8-bit row of 150 pixels takes 152 bytes, a stride of 152; a 16-bit row of 75 pixels also
  // takes 152 bytes, but its stride is 76. The section's own figure is used only if its depth
  // matches, otherwise the padding is calculated.
  const int bytes_pixel = s.bits8 != nullptr ? 1 : 2;
  BitmapDesc desc;
  if (get_bitmap(s.dib, &desc) && desc.bits_pixel == 8 * bytes_pixel) return desc.width_bytes / bytes_pixel;
  return dib_row_bytes(width, 8 * bytes_pixel) / bytes_pixel;
}

// 1, or 0 after the error box naming the failed call.
int release_surface(window_surface* s) {
  // A surface that was never made, or was released before, counts as released; creation_failed
  // relies on this when only the front surface exists.
  if (s->dc == nullptr) return 1;
  forget_window_surface(*s);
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

void lifecycle_mark(int id) {
  in_window_context = 1;
  current_window_id = std::uint8_t(id);
}
void lifecycle_unmark() { in_window_context = 0; }

// The button normally starts 18 pixels left of the surface's right edge. The map panel has its own
// places unless a network game shows the whole map. The tutorial is tested last and wins over the
// scrolling map's 128: a tutorial_map_width of 50 gives 100, rounded down to 96, less 14, so 82.
int close_button_x(int id) {
  const int x = surface_width(id) - 18;
  if (id != LIFECYCLE_MAP_PANEL || network_whole_map()) return x;
  int result = x;
  if (scrolling_map_in_use()) result = 128;
  if (tutorial_mode == 1) result = (2 * tutorial_map_width) / 8 * 8 - 14;
  return result;
}

void create_caption_buttons(int id, std::uint32_t style) {
  void* sheet = caption_button_sheet.data();
  create_image_button(CLOSE_BUTTON_ID, close_button_x(id), 2, 16, 14, SUBTYPE_PLAIN_PICTURE, sheet, 4, '.', 0);
  if (style & FLOATING_MINIMISE_FLAG)
    create_image_button(MINIMISE_BUTTON_ID, -2, 2, 16, 14, SUBTYPE_PLAIN_PICTURE, sheet, 0, '.', 0x1000);
}

// A creation that failed: the id is free again and new controls go where
// they went before.
int creation_failed(floating_window_record* w, int id, std::uint8_t owner_window, std::int32_t next_slot) {
  // Without a window handle no surface was made either. The record is reset last, because that
  // forgets the handles the releases need.
  if (w->hwnd != nullptr) {
    release_surface(&w->front);
    release_surface(&w->save);
    destroy_window(w->hwnd);
  }
  reset_window_record(id);
  current_owner_kind = owner_kind_before_window;
  new_control_window = owner_window;
  next_control_slot = next_slot;
  return 0;
}

}  // namespace

int create_window_surfaces(int id) {
  floating_window_record* w = record_of(id);
  if (w == nullptr) return 0;
  // Takes off the borders that create_floating_window added, so the surface covers just the inside
  // of the window, caption band included.
  int width = w->window_width - 2 * get_system_metrics(SM_CXBORDER);
  int height = w->window_height - 2 * get_system_metrics(SM_CYBORDER);
  if (id == LIFECYCLE_MAP_PANEL && scrolling_map_in_use()) {
    // The scrolling map panel's surface holds the whole map at double size, not just the visible
    // part. A map of 60 by 60 gets the minimum of 144 by 162 (144 plus the caption's 18); one of
    // 100 by 100 gets 200 by 218.
    width = std::max(2 * map_width, 144);
    height = std::max(2 * map_height + caption_height, 162);
  }
  if (!create_surface(&w->front, width, height)) return 0;
  w->surface_width = std::int16_t(width);
  w->surface_height = std::int16_t(height);
  w->surface_stride = std::int16_t(section_stride(w->front, width));
  // If this second surface fails, the first stays in the record; create_floating_window then
  // releases it through creation_failed.
  if (!create_surface(&w->save, width, height)) return 0;
  return 1;
}

int create_floating_window(int id, const char* title, int x, int y, int width, int height, std::int32_t value,
                           DrawHandler draw, ControlEventHandler control_event, InputHandler input, TimerHandler timer,
                           PostDrawHandler post_draw, void (*spare)(), std::uint32_t style) {
  if (drag_box_active != 0) {
    draw_drag_rectangle(0);
    clip_cursor(nullptr);
  }
  floating_window_record* w = record_of(id);
  // A busy id is refused before its record or controls are touched, so the open window keeps
  // working.
  if (w == nullptr || w->hwnd != nullptr) return 0;
  // Callers give the height without the caption band; from here on it is included, also in the
  // test against the minimum.
  height += caption_height;
  const bool too_small = width < min_window_width_rounded || height < min_window_height_rounded;
  const std::uint8_t owner_window_before = new_control_window;
  const std::int32_t next_slot_before = next_control_slot;
  owner_kind_before_window = current_owner_kind;
  current_owner_kind = OWNER_WINDOW;
  new_control_window = std::uint8_t(id);
  const control_slot_range& range = control_ranges[std::size_t(FIRST_WINDOW_RANGE + id)];
  reset_controls(range.first, range.end);

  // The inner width is rounded down to a multiple of 8 before the borders are added: with borders
  // of 1 pixel, 205 becomes 200 and the window 202 wide.
  w->window_width = std::int16_t(width / 8 * 8 + 2 * get_system_metrics(SM_CXBORDER));
  w->window_height = std::int16_t(height + 2 * get_system_metrics(SM_CYBORDER));
  w->hwnd = nullptr;
  w->timer_flag = timer != nullptr ? 1 : 0;
  // At most 49 characters and the terminator; the caption shortens a copy.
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
    return creation_failed(w, id, owner_window_before, next_slot_before);
  }
  // The id first: the sizing below reaches the procedure, which finds the
  // window by it.
  set_window_word(w->hwnd, 0, std::uint16_t(id));
  if (too_small) set_window_pos(w->hwnd, nullptr, 0, 0, w->window_width, w->window_height, SWP_NOMOVE | SWP_NOZORDER);
  set_window_pos(w->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (create_window_surfaces(id) == 0) {
    too_many_windows();
    return creation_failed(w, id, owner_window_before, next_slot_before);
  }
  w->x = x;
  w->y = y;
  // From here on new controls go into this window's slots. The caption buttons take theirs first,
  // and the caller can add its own as soon as this returns.
  new_control_window = std::uint8_t(id);
  current_range_first = range.first;
  current_range_end = range.end;
  // Counted only once the window and both surfaces exist, so a failed creation has no count to
  // take back.
  ++open_window_count;
  w->value = value;
  create_caption_buttons(id, style);
  draw_window_caption(id);
  return 1;
}

// Draws into the front surface with the draw target, handlers and control range switched to this
// window, then returns to the main view's handlers. An id without a window answers 0 before
// anything is switched. A nonzero flag leaves out the call that shows the window.
int redraw_floating_window(int id, int flag) {
  const std::int32_t first = current_range_first, end = current_range_end;
  if (window_exists(id) == 0) return 0;
  floating_window_record& w = floating_windows[std::size_t(id)];
  draw_target = w.front.bits;
  draw_target8 = w.front.bits8;
  lifecycle_mark(id);
  current_handlers = w.handlers;
  current_range_first = w.first_slot;
  current_range_end = w.end_slot;
  if (w.handlers.draw != nullptr) w.handlers.draw();
  redraw_control(0, 4);
  if (w.handlers.post_draw != nullptr) w.handlers.post_draw(0, 4);
  draw_into_back_buffer();
  lifecycle_unmark();
  current_handlers = main_view_handlers;
  // A range that began past the end of range 3 is not put back; the main view's range takes its
  // place. Lower ranges are restored as they were.
  if (first > control_ranges[3].end) {
    current_range_first = control_ranges[MAIN_VIEW_RANGE].first;
    current_range_end = control_ranges[MAIN_VIEW_RANGE].end;
  } else {
    current_range_first = first;
    current_range_end = end;
  }
  current_owner_kind = owner_kind_before_window;
  if (window_exists(id) == 0) return 1;  // its own handlers closed it
  if (flag == 0) show_window(w.hwnd, SHOW_SHOW);
  // The redraw has just replaced the panel's pixels, so during a pause the grey has to be laid
  // over them again.
  const bool greyed_panel = id == 1 || id == LIFECYCLE_MAP_PANEL || (id >= 11 && id <= 18);
  if (greyed_panel && screen_mode == GAME_SCREEN && game_paused != 0) grey_panel(id);
  return 1;
}

// Stops with 0 at the first call that fails. The record then keeps its window handle, so the id
// stays taken, and the window is still counted as open.
int remove_floating_windows(int id) {
  if (is_valid_window(id) == 0) return 0;
  floating_window_record& w = floating_windows[std::size_t(id)];
  // An icon that was dragged to a place of its own gave its slot back at that moment, so there is
  // none to free.
  if (w.minimised != 0 && w.own_icon_place == 0) free_icon_slot(id);
  // reset_window_record keeps these fields, so without clearing them here the next window under
  // this id would start out minimised.
  w.minimised = 0;
  w.own_icon_place = 0;
  w.normal_x = w.normal_y = 0;
  show_window(w.hwnd, SHOW_HIDE);
  // Hiding the window uncovers the main view, which is repainted at once, before the surfaces and
  // the window are taken down.
  update_window(main_view_window);
  if (release_surface(&w.front) == 0 || release_surface(&w.save) == 0) return 0;
  if (!destroy_window(w.hwnd)) {
    error_box("DestroyWindow remove_floating_windows");
    return 0;
  }
  reset_window_record(id);
  // Every destruction counts, removals without notice included.
  if (open_window_count > 0) --open_window_count;
  return 1;
}

// Window 0 stays open; ids without a window are passed over, as their removal just answers 0.
void remove_all_floating_windows() {
  for (int id = 1; id < floating_window_count; ++id) remove_floating_windows(id);
}

int close_floating_window(int id, int flag) {
  if (window_exists(id) == 0) return 0;
  lifecycle_mark(id);
  // Sent while the window and its controls still exist, so the handlers can read them. If a
  // handler removes the window itself, the removal below finds none and does nothing.
  dispatch_control_mouse(WINDOW_CLOSING_MESSAGE, 0, 0);
  lifecycle_unmark();
  remove_floating_windows(id);
  set_focus(main_view_window);
  if (flag != 0) in_window_context = 0;
  return 1;
}

void save_return_range() {
  return_range_first = current_range_first;
  return_range_end = current_range_end;
}

// The pass is marked as window 0 throughout: the mark does not follow the loop from one window to
// the next.
void floating_windows_tick() {
  lifecycle_mark(0);
  for (int id = 0; id < floating_window_count; ++id) {
    const floating_window_record& w = floating_windows[std::size_t(id)];
    // The handle is tested at each turn, since the timer handler of an earlier window may have
    // closed this one.
    if (w.timer_flag != 0 && w.hwnd != nullptr && w.handlers.timer != nullptr) w.handlers.timer();
  }
  // A held button repeats from here even when the pointer rests and no mouse message arrives.
  if (window_button_down != 0) repeat_pressed_button(MSG_TIMER, 0);
  lifecycle_unmark();
}
