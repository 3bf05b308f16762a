// The player's pause (toolbar button 200, a paused application, a peer's
// pause) and its end.
#include <array>

#include "app/control_state.h"
#include "app/floating_windows.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/parley_window.h"
#include "ui/pause_view.h"
#include "ui/skill_bar.h"
#include "world/level_state.h"

namespace {

// Nothing pauses or resumes over the options window or the About text.
bool pause_refused() { return window_exists(8) || (window_exists(5) && current_message_kind == 26); }

}  // namespace

void pause_game(int send) {
  if (drag_box_active != 0 || pause_refused()) return;
  if (network_mode != 0 && send != 0) {
    const int slot = own_player_slot();
    const std::array<std::uint8_t, 2> body = {std::uint8_t(slot), std::uint8_t(slot >> 8)};
    send_game_message(141, DEST_OTHERS, body.data(), 2);
  }
  release_control(100, 200, 0x11);
  update_toolbar_buttons(1, 0x21);
  redraw_skill_bar(1);
  pause_game_view(100);
  update_toolbar_buttons(1, 0x21);
  show_control(100, 200, 1);
  game_paused = 1;
}

void resume_game(int how) {
  // A parley holds the world until it closes, which restarts it: the
  // player's pause key, pressed in a panel meanwhile, resumes nothing here
  // or elsewhere.
  if (how == 1 && window_exists(parley_window_id)) return;
  if (network_mode != 0 && how == 1) send_game_message(140, DEST_OTHERS, nullptr, 0);
  if (pause_refused() || (window_exists(4) && how != 2)) return;
  release_control(100, 200, 0x11);
  toolbar_mode = 0;
  redraw_skill_bar(1);
  resume_game_view(100);
  game_paused = 0;
}
