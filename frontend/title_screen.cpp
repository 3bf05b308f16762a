#include "frontend/title_screen.h"

#include "app/exit_marker.h"
#include "app/main_windows.h"
#include "app/startup.h"
#include "frontend/leader_choice.h"
#include "platform/window.h"
#include "sound/music.h"
#include "ui/game_screen.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {
// The title screen is for now an empty screen: the cleared back buffer.
void title_draw() {}
void title_control_event(int, int, int) {}
void title_input(std::uint32_t, plat::WParam, plat::LParam) {}
void title_timer() {}
void title_post_draw(int, int) {}
}  // namespace

void show_title_screen() {
  screen_mode = 8;
  install_main_view_handlers(title_draw, title_control_event, title_input, title_timer, title_post_draw);
  crash_restore_flag = 0;  // nothing sets it; no crash save is restored
  if (command_line_level != -1) {
    // A level asked for on the command line: player 0 takes its side, the
    // map is made ready and the hero and leader choice follows.
    set_local_side(std::uint8_t(command_line_side));
    alloc_map_planes(0);
    if (open_leader_choice()) return;
  }
  redraw_main_view(1);
  plat::sleep_ms(10);
  play_mode_music();
  music_restart = 1;
}
