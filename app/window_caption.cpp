#include "app/window_caption.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "gfx/blitters.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/window.h"

namespace {

constexpr int CAPTION_COLOUR = 46;
constexpr int LEFT_STRIP_W = 184, RIGHT_STRIP_W = 640, STRIP_H = 18;
constexpr int RESTORE_LOOK = 6;

// The width the title may take before the caption cuts it: the title runs
// up to the caption's buttons, so a window without a minimise button leaves
// its title that button's 18 pixels too.
int title_room(int cw, bool minimise) { return cw - (3 * text_width(".", 0) + (minimise ? 51 : 33)); }

int client_width(int id) {
  plat::Rect r{};
  if (plat::get_client_rect(window_handle(id), &r)) return r.width();
  return window_width(id);
}

}  // namespace

void draw_window_caption(int id) {
  if (id == 0 || !is_valid_window(id)) return;
  const floating_window_record& w = floating_windows[std::size_t(id)];
  const int cw = client_width(id);
  // A copy of the title, with room for the "..." after its last character.
  std::array<char, 56> title{};
  std::memcpy(title.data(), w.title.data(), std::min(std::strlen(w.title.data()), w.title.size() - 1));
  const int length = int(std::strlen(title.data()));
  int sum = 0, counted = 0;
  if (length > 0) {
    const int room = title_room(cw, find_control(id, MINIMISE_BUTTON_ID) != 0);
    do {
      sum += glyph_width(static_cast<unsigned char>(title[std::size_t(counted)]), 0);
      ++counted;
    } while (counted < length && sum < room);
  }
  const int left_w = std::clamp(sum + 20, 0, LEFT_STRIP_W);
  const int right_w = std::clamp(cw - sum - 20, 0, RIGHT_STRIP_W);
  blit_window_of_frame8(id, 0, 0, -caption_height, LEFT_STRIP_W, STRIP_H, left_w, STRIP_H, caption_left_strip.data());
  // A title wider than the left strip: the strip's last column carries it
  // on under the rest of the text, up to the right part.
  for (int x = LEFT_STRIP_W; x < sum + 20 && x < cw; ++x)
    blit_window_of_frame8(id, 0, x, -caption_height, LEFT_STRIP_W, STRIP_H, 1, STRIP_H,
                          caption_left_strip.data() + LEFT_STRIP_W - 1);
  blit_window_of_frame8(id, 0, sum + 20, -caption_height, RIGHT_STRIP_W, STRIP_H, right_w, STRIP_H,
                        caption_right_strip.data());
  fill_rows(id, 0, caption_height - 1, cw, 1, CAPTION_COLOUR);
  if (length == 0) return;
  const int old = set_text_colour(CAPTION_COLOUR | 0x1000000);
  if (length > counted) {
    const std::size_t last = std::size_t(counted - 1);
    title[last] = title[last + 1] = title[last + 2] = '.';
    title[last + 3] = 0;
  }
  draw_string(id, title.data(), 5, 1 - caption_height, 0, 0);
  set_text_colour(old);
}

void layout_caption_buttons(int id) {
  if (!is_valid_window(id)) return;
  const int cw = client_width(id);
  if (const int close = find_control(id, CLOSE_BUTTON_ID)) {
    control_table[std::size_t(close)].x = cw - 18;
    redraw_control(close, 4);
  }
  if (const int minimise = find_control(id, MINIMISE_BUTTON_ID)) {
    control_table[std::size_t(minimise)].x = cw - 36;
    control_table[std::size_t(minimise)].colour = window_is_minimised(id) != 0 ? RESTORE_LOOK : 0;
    redraw_control(minimise, 4);
  }
}

void press_caption_button(int slot) {
  if (!control_slot_valid(slot)) return;
  control_record& c = control_table[std::size_t(slot)];
  const int id = c.owner_window;
  // Released off the button: it only looks released again.
  const bool inside = point_in_control(slot, mouse_x, mouse_y);
  c.state = STATE_NORMAL;
  redraw_control(slot, 1);
  if (!inside || !is_valid_window(id)) return;
  if (c.user_id == MINIMISE_BUTTON_ID) {
    const std::uint32_t command = window_is_minimised(id) != 0 ? plat::SC_RESTORE : plat::SC_MINIMIZE;
    plat::post_message(window_handle(id), plat::MSG_SYSCOMMAND, command, 0);
  } else if (c.user_id == CLOSE_BUTTON_ID) {
    close_floating_window(id, 0);
  }
}

std::string caption_for_path(const std::string& path, int client_width, bool minimise_button) {
  // The window record keeps a title of at most this many characters.
  constexpr std::size_t most = sizeof floating_window_record{}.title - 1;
  const int room = title_room(client_width, minimise_button);
  const auto fits = [&](const std::string& t) { return t.size() <= most && text_width(t.c_str(), 0) < room; };
  if (fits(path)) return path;
  const std::size_t name_at = path.find_last_of('/');
  if (name_at == std::string::npos) return path;
  for (std::size_t at = path.find('/', 1); at != std::string::npos && at <= name_at; at = path.find('/', at + 1)) {
    std::string shortened = "..." + path.substr(at);
    if (fits(shortened)) return shortened;
  }
  return path.substr(name_at + 1);
}
