/*
 * Opens the single message window, replacing one already up, and holds the texts and numbers that
 * its callers and callbacks share. show_message_box() takes the kind's row, creates the window
 * with its painter and event handler, starts the log record, then adds buttons, blocks other input
 * and redraws. Callers set message_title and message_text before that call, since the caption is
 * copied during it. Every kind but 25 returns at once and is answered later through
 * message_box_event.
 */
#include "ui/message_window.h"

#include <algorithm>
#include <cstring>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/modal_loop.h"
#include "app/startup.h"
#include "app/window_utils.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/movies.h"
#include "ui/game_screen.h"
#include "ui/message_box_parts.h"
#include "ui/message_kinds.h"
#include "world/settings.h"

char message_title[message_text_size] = {};
char message_text[message_text_size] = {};
std::uint8_t quit_answer = 0;
std::int32_t current_message_kind = -1;
std::int32_t help_index = 0;
std::uint8_t joined_unit = 0;

namespace {

// dst must hold message_text_size bytes. A 400-character text is cut to 299 plus the terminator,
// null becomes an empty text, and memmove allows src to lie inside dst.
void copy_cut(char* dst, const char* src) {
  if (src == nullptr) src = "";
  std::size_t n = std::strlen(src);
  if (n > std::size_t(message_text_size - 1)) n = message_text_size - 1;
  std::memmove(dst, src, n);
  dst[n] = 0;
}

// The key handler does nothing: hot keys and the default button are the
// control layer's.
void message_box_keys(std::uint32_t, plat::WParam, plat::LParam) {}
void message_box_post_draw(int, int) {}

// The caption: the kind's text, or the caller's title.
void kind_title(const message_kind_row& row, char* out, std::size_t size) {
  const char* title = nullptr;
  if (row.title_id == 0) {
    // The array is open to other files, so the last byte is forced to zero to keep strlen inside
    // it.
    message_title[message_text_size - 1] = 0;
    title = message_title;
  } else {
    title = res::find_string(row.title_id);
  }
  if (title == nullptr) title = "";
  const std::size_t n = std::min(std::strlen(title), size - 1);
  std::memcpy(out, title, n);
  out[n] = 0;
}

// The button that made the message stays pressed no longer.
void release_held_button_look() {
  const int held = find_dragged_control();
  if (!control_present(held)) return;
  const control_record& c = control_at(held);
  if (c.type != CONTROL_BUTTON && c.type != CONTROL_PICTURE_BUTTON) return;
  set_control_state(held, STATE_NORMAL);
  redraw_control(held, 1);
}

void create_kind_buttons(const message_kind_row& row) {
  // Array order is screen order from the right, because each later button is placed against the
  // one created before it.
  for (int i = 0; i < row.button_count && i < int(row.buttons.size()); ++i) {
    const message_button& b = row.buttons[std::size_t(i)];
    const char* text = b.text_id != 0 ? res::find_string(b.text_id) : nullptr;
    if (text == nullptr) text = b.text != nullptr ? b.text : "";
    const bool first = (b.flags & 0x1) != 0;
    create_text_button(b.id, first ? 0 : -10, first ? 5 : 0, 0, text, b.hot_key, b.value, b.flags);
  }
}

// Kinds 9, 10, 30, 39 and 40 leave the map clickable.
bool leaves_map_clickable(int kind) { return kind == 9 || kind == 10 || kind == 30 || kind == 39 || kind == 40; }

}  // namespace

void set_message_title(const char* text) { copy_cut(message_title, text); }
void set_message_text(const char* text) { copy_cut(message_text, text); }

int message_box_width(int) { return message_box_window_width; }
// A kind without a row gets the help row's height, 168.
int message_box_height(int kind) { return message_kind_of(kind).height; }

void place_message_box_low(plat::Hwnd window, plat::Hwnd reference) {
  plat::Rect r{}, ref{};
  // If either rectangle cannot be read the window stays put. A reference bottom of 600 gives y
  // 460.
  if (!plat::get_window_rect(window, &r) || !plat::get_window_rect(reference, &ref)) return;
  plat::move_window(window, 100, ref.bottom - 140, r.width(), r.height(), false);
}

int show_message_box(int kind) {
  note_call("show_message_box", kind);
  install_message_box_answers();
  if (kind == 25 && current_movie != 0) return 0;
  // The kind number outlives its window, so the window must exist too, or a closed message could
  // not be shown again.
  if (kind == current_message_kind && window_exists(message_window_id)) return 0;
  // Before start-up has made the frame no window can open; the kind still
  // counts as given, for the callers that say a notice only once.
  if (mdi_client_window == nullptr) {
    current_message_kind = kind;
    return 0;
  }
  release_held_button_look();
  // Closed while current_message_kind still names the old message, before the new kind is stored
  // below.
  if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);

  const std::int32_t previous = current_message_kind;
  // Set before creation because the painter gets no kind argument and begin_message_box_record()
  // reads this variable; a failed creation puts the old value back.
  current_message_kind = kind;
  const message_kind_row& row = message_kind_of(kind);
  char title[64];
  kind_title(row, title, sizeof title);
  if (!create_floating_window(message_window_id, title, window_position_x(message_window_id),
                              window_position_y(message_window_id), message_box_width(kind), row.height, 0,
                              draw_message_box, message_box_event, message_box_keys, nullptr, message_box_post_draw,
                              nullptr, plat::STYLE_BORDER)) {
    current_message_kind = previous;
    return 0;
  }
  // Must come before the redraw: note_message_box_text() drops texts while no record is open.
  begin_message_box_record(title);
  const plat::Hwnd window = window_handle(message_window_id);
  if (kind == 9) place_message_box_low(window, main_view_window);
  else centre_window_on(window, frame_window);
  create_kind_buttons(row);
  disable_other_windows(message_window_id);
  map_input_blocked = leaves_map_clickable(kind) ? 0 : 1;
  redraw_floating_window(message_window_id, 0);
  const plat::Hcursor pointer = plat::load_cursor(instance_handle, 159);
  plat::set_cursor(pointer);
  plat::set_class_cursor(window, pointer);
  custom_cursor_set = 0;
  if (kind != 25) return 1;
  // Cleared so that an earlier "Oui" cannot pass for the answer to this question.
  quit_answer = 0;
  return run_modal_loop(message_window_id, 1);
}
