/*
 * Runs the credits from a text held in memory: show_credits takes over the main view and loads the
 * font and text, the first paint starts the scroll, and each scroll_credits call moves it one
 * step. A click or the end of the text leads to end_credits, which restores the font and the game
 * screen. The credits font is read into the shared calig_glyphs memory, so leaving must load the
 * normal one again.
 */
#include "frontend/credits.h"

#include <cstring>

#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/main_windows.h"
#include "app/memory_blocks.h"
#include "frontend/front_end_screen.h"
#include "gfx/fills.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/messages.h"
#include "ui/game_screen.h"
#include "world/settings.h"

std::int32_t credits_scrolling = 0;
std::int32_t credits_y = 600;
std::array<char, credits_text_max + 2> credits_text{};

namespace {

constexpr int strip_x = 280, strip_w = 440, text_x = 300;
constexpr std::int32_t last_y = -2200;

void no_event(int, int, int) {}

void read_font(const char* name) {
  if (calig_glyphs != nullptr) read_data_file(name, calig_glyphs, calig_sheet_size);
}

}  // namespace

// The digit replaces the character after "1.0"; nothing is shifted, so "1.0 beta" becomes
// "1.02beta". The bound i + 3 < size keeps that write inside the buffer.
void mark_credits_version(char* text, std::size_t size) {
  for (std::size_t i = 0; i + 3 < size && text[i] != 0; ++i) {
    if (text[i] == '1' && text[i + 1] == '.' && text[i + 2] == '0') {
      text[i + 3] = '2';
      return;
    }
  }
}

void show_credits() {
  resume_game(1);
  for (int id = 1; id <= 34; ++id) close_floating_window(id, 1);
  show_front_end_cursor();
  screen_mode = CREDITS_SCREEN;
  fit_view_for_screen();
  install_main_view_handlers(draw_credits, no_event, credits_input, no_screen_timer, no_screen_post_draw);
  read_font(".\\vgk\\caliginv.vgk");
  // Zeros first: the bytes the file doesn't fill then end the text.
  credits_text.fill(0);
  read_data_file(".\\textfren\\credits.txt", credits_text.data(), credits_text_max);
  // The size passed leaves out the last byte, so a terminator remains even if the mark overwrites
  // the one before it.
  mark_credits_version(credits_text.data(), credits_text.size() - 1);
  credits_y = 600;
  redraw_main_view(1);
}

void draw_credits() {
  load_pcx_picture(100, ".\\pcx\\black.pcx", 0, 0, 1);
  save_surface(100);
  // Set only once the black background is saved; until then a click doesn't end the credits.
  credits_scrolling = 1;
}

void credits_input(std::uint32_t message, plat::WParam, plat::LParam) {
  if (message == plat::MSG_LBUTTONUP && credits_scrolling != 0) end_credits();
}

// Clears the strip, draws the text at its present height, then moves it up. From 600 the result
// turns true on the 2801st call, when credits_y reaches -2201.
bool draw_credits_strip() {
  const int h = view_client_height;
  fill_rows(100, strip_x, 0, strip_w, h, 0);
  draw_string(100, credits_text.data(), text_x, credits_y, 4, 0);
  present_rect(100, strip_x, 0, strip_w, h);
  credits_y -= 1;
  return credits_y < last_y;
}

void scroll_credits() {
  // Another screen has taken over: the scroll just stops, since end_credits would replace that
  // screen with the game's.
  if (screen_mode != CREDITS_SCREEN) {
    credits_scrolling = 0;
    return;
  }
  if (draw_credits_strip()) end_credits();
}

void end_credits() {
  credits_scrolling = 0;
  const char* normal = text_of(3023);
  // An empty string 3023 falls back to the fixed file name.
  read_font(normal[0] ? normal : ".\\vgk\\calig.vgk");
  apply_stored_view_size = 1;
  enter_game_screen();
  reopen_saved_windows();
}
