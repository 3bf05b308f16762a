/*
 * Shows the victory or defeat screen after a mission and decides where its OK button leads.
 * open_mission_result keeps the code in mission_result, which the paint and input handlers read
 * later. The way out depends on the kind of game first and on the campaign's losses last.
 */
#include "frontend/mission_result.h"

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/main_windows.h"
#include "frontend/campaign_state.h"
#include "frontend/front_end_screen.h"
#include "frontend/title_screen.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "app/memory_blocks.h"
#include "app/data_files.h"
#include "missions/base_raids.h"
#include "missions/tutorial_state.h"
#include "net/connection_screen.h"
#include "net/lobby_dialogs.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "sound/music.h"
#include "sound/sound_engine.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/roster.h"

namespace {

constexpr int result_ok_button = 50;
constexpr int result_won = 0;

// Any code other than 0 counts as lost, and any side other than 1 gets the British pictures.
const char* result_picture(int side, int code) {
  if (side == 1) return code == result_won ? ".\\pcx\\frenwin.pcx" : ".\\pcx\\frelost.pcx";
  return code == result_won ? ".\\pcx\\engwin.pcx" : ".\\pcx\\englost.pcx";
}

void cheer_or_traitor(int code) {
  if (code != result_won) return;
  // In this state one of four traitor lines replaces the cheer; a defeat has already returned
  // without a sound.
  if (building_contact_state == 2) {
    static const char* const lines[4] = {".\\waves\\traitor5.wav", ".\\waves\\traitor4.wav", ".\\waves\\traitor3.wav",
                                         ".\\waves\\traitor2.wav"};
    const int pick = random_below(4);
    // A pick outside 0 to 3 falls back to the first line, so the table is never overrun.
    play_wave_once(lines[pick >= 0 && pick < 4 ? pick : 0]);
    return;
  }
  play_wave_once(end_screen_side() == 1 ? ".\\waves\\cheersf.wav" : ".\\waves\\cheersb.wav");
}

// The title font drawn from the credits' sheet, then the normal one back.
void draw_title_word(int text_id, int x, int y) {
  // The sheet is loaded over the normal font's glyphs in the same memory, so it must be read back
  // after the word is drawn, or later text in that font would keep the title's look.
  if (calig_glyphs != nullptr) read_data_file(".\\vgk\\caliginv.vgk", calig_glyphs, calig_sheet_size);
  draw_string_centred(100, text_of(text_id), x, y, 4, 0);
  const char* normal = text_of(3023);
  if (calig_glyphs != nullptr)
    read_data_file(normal[0] ? normal : ".\\vgk\\calig.vgk", calig_glyphs, calig_sheet_size);
}

// A network game's result leads back to the lobby or the connection screen.
void leave_network_result() {
  // From a lobby the network stays up: the title is drawn as a backdrop, then machine 0 hosts
  // again and the others get the slave's dialog. Otherwise the network is shut down before the
  // connection screen opens.
  if (lobby_launched()) {
    hide_control(100, result_ok_button, 0x21);
    draw_title_screen();
    present_rect(100, 0, 0, view_client_width, view_client_height);
    if (own_machine_index == 0) host_network_game();
    else slave_lobby_dialog();
    return;
  }
  shutdown_network();
  open_connection_screen();
}

}  // namespace

// local_side() is already the side in a network game (its player slot taken
// to the slot's side): mapped once more, slots 2 and 3 showed the British.
int end_screen_side() { return local_side() == 1 ? 1 : 0; }

void end_screen_mouse(std::uint32_t message, plat::WParam, plat::LParam) {
  if (message == plat::MSG_LBUTTONUP) plat::clip_cursor(nullptr);
}

void open_mission_result(int code) {
  note_call("open_mission_result", code);
  plat::clip_cursor(nullptr);
  cheer_or_traitor(code);
  for (int id = 1; id <= 34; ++id) close_floating_window(id, 1);
  // Must be set before the redraw below, as painting picks the picture and the word from it.
  mission_result = std::uint8_t(code);
  // The screen first, so that its own music is the one chosen.
  screen_mode = MISSION_RESULT_SCREEN;
  play_mode_music();
  show_front_end_cursor();
  fit_view_for_screen();
  install_main_view_handlers(paint_mission_result, mission_result_input, end_screen_mouse, no_screen_timer,
                             no_screen_post_draw);
  create_text_button(result_ok_button, 0, 0, 3, text_of(20149), 'o', 0, 0x40000001);
  redraw_main_view(1);
}

void paint_mission_result() {
  const int side = end_screen_side();
  load_pcx_picture(100, result_picture(side, mission_result), 0, 0, 0x14);
  draw_title_word(mission_result == result_won ? 20081 : 20082, 401, 10);
  // Saved with the title word already drawn, so the kept copy includes it.
  save_surface(100);
}

void mission_result_input(int, int id, int event) {
  if (id != result_ok_button || event != 2) return;
  // Stopped before the branches, so the narrator does not talk on whichever way is taken.
  stop_sound_key(NARRATOR_KEY);
  if (network_mode != 0) {
    leave_network_result();
  } else if (single_mission_mode != 0) {
    show_title_screen();
  } else if (tutorial_mode != 0) {
    if (mission_result == result_won) open_mission_statistics();
    else show_message_box(42);
  } else if (fort_lost == 1) {
    show_message_box(41);
  } else if (roster_death_flags[0] != 0) {
    show_message_box(37);
  } else {
    open_mission_statistics();
  }
}
