// The cave prompt, floating window 28: "Souterrain", asking before the party
// goes down into the cave or back up.
#include "app/control_builders.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/startup.h"
#include "app/window_utils.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "ui/pause_view.h"
#include "world/caves.h"
#include "world/level_state.h"
#include "world/settings.h"

namespace {

constexpr int prompt_window = 28;
constexpr int yes_button = 12, no_button = 13;
// Both arrive as the event argument of cave_prompt_command, apart from the button ids.
constexpr int window_closes = 90000, close_box = 16;

void prompt_input(std::uint32_t, plat::WParam, plat::LParam) {}
void prompt_post_draw(int, int) {}

// A missing string gives empty text, so the callers do not pass null on.
const char* text_or_empty(int id) {
  const char* s = res::find_string(id);
  return s ? s : "";
}

}  // namespace

// Picture and text follow underground first: at 1 the way out is shown whatever cave_prompt_kind
// is; otherwise kind 24 picks cave.txt and other kinds trapdoor.txt.
void draw_cave_prompt() {
  load_pcx_picture(prompt_window, underground == 1 ? ".\\pcx\\caveout.pcx" : ".\\pcx\\cavein.pcx", 0, 0, 20);
  const char* text = underground == 1         ? ".\\textfren\\caveout.txt"
                     : cave_prompt_kind == 24 ? ".\\textfren\\cave.txt"
                                              : ".\\textfren\\trapdoor.txt";
  show_text_file(text, 241, 34, 0, prompt_window, 180);
  save_surface(prompt_window);
}

void cave_prompt_command(int, int id, int event) {
  // The view resumes here, so the branches below only close the window.
  if (event == window_closes) {
    resume_game_view(prompt_window);
    return;
  }
  if (event == close_box || id == no_button) {
    close_floating_window(prompt_window, 0);
    return;
  }
  if (id == yes_button) {
    // The prompt closes before the switch, since switching closes and reopens panels and redraws
    // the view.
    close_floating_window(prompt_window, 0);
    switch_cave_map();
  }
}

int open_cave_prompt() {
  // An open prompt returns before the pause, so the view is not paused twice for it.
  if (window_exists(prompt_window)) return 0;
  pause_game_view(prompt_window);
  if (!create_floating_window(prompt_window, text_or_empty(20036), window_position_x(prompt_window),
                              window_position_y(prompt_window), 456, 304, 0, draw_cave_prompt, cave_prompt_command,
                              prompt_input, nullptr, prompt_post_draw, nullptr, plat::STYLE_BORDER)) {
    // Without a window no closing event will come, so the pause is undone here.
    resume_game_view(prompt_window);
    return 0;
  }
  centre_window_on(window_handle(prompt_window), frame_window);
  plat::set_class_cursor(window_handle(prompt_window), plat::load_cursor(instance_handle, 159));
  create_text_button(yes_button, 5, 5, 0, text_or_empty(20037), 121, 0, 0x40000001);
  create_text_button(no_button, -10, 0, 0, "Non", 110, 0, 0x1000);
  redraw_floating_window(prompt_window, 0);
  return 1;
}
