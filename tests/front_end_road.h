// The clicks of a player who takes a level given on the command line into
// play: the side's first hero chosen as leader and confirmed on his sheet
// ("Oui" to the question), the briefing's OK, then the party selection's OK
// with the party the level brings, and the shop left by "Quitter" (its help
// answered first on levels 1 and 19; levels 11 and 12 have no shop).
// Desktop coordinates of the default 1024 x 768 headless desktop, where the
// 800 x 600 main view's client stands at (112, 84).
#pragma once
#include <string>
#include <vector>

inline std::vector<std::string> front_end_road_lines(bool with_party_selection = true, int level = 3) {
  std::vector<std::string> lines = {
      "click 253 208",  // the first hero of the side, at (114, 94) of the grid
      "click 850 640",  // "CHOISIR" below the grid
      "answer yes",     // the sheet's question "Choisir Personnage"
      "click 820 650",  // the sheet's "CHOISIR"
      "click 870 652",  // the briefing's OK, on the same place: apart from
                        // the click before, else the two make a double click
  };
  if (with_party_selection) {
    lines.push_back("click 869 662");                             // the party selection's OK
    if (level == 1 || level == 19) lines.push_back("answer ok");  // the shop's help
    if (level != 11 && level != 12) {
      lines.push_back("wait 1000");
      lines.push_back("click 868 662");  // the shop's "Quitter"
    }
  }
  lines.push_back("move 512 384");  // the pointer back in the middle, where it starts
  return lines;
}

// The same as the lines of a script file.
inline std::string front_end_road_script(int level = 3) {
  std::string script;
  for (const std::string& line : front_end_road_lines(true, level)) script += line + "\n";
  return script;
}

// In the test's own process, on the headless layer after init_application:
// the clicks one after the other, each message dispatched as the program's
// loop would; the party selection's OK only when the level lets the party be
// chosen (else its notice begins play), then the shop's help answered and
// "Quitter". It stops as soon as play has begun, leaving the messages that
// start-up of play posted for the test's own loop.
#include "frontend/party_selection.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "app/floating_windows.h"

inline void play_front_end_road() {
  constexpr int shop_screen = 15;
  std::vector<std::string> lines = front_end_road_lines(false);
  lines.pop_back();  // the pointer's move ends the road
  for (const std::string& line : lines) plat::headless_script_line(line);
  bool party_clicked = false;
  bool shop_left = false;
  for (int n = 0; n < 100000 && screen_mode != GAME_SCREEN; ++n) {
    if (screen_mode == PARTY_SELECTION_SCREEN && !party_clicked && plat::headless_script_done()) {
      plat::headless_script_line("click 869 662");
      party_clicked = true;
    }
    if (screen_mode == shop_screen && !shop_left && plat::headless_script_done()) {
      if (window_exists(message_window_id)) plat::headless_script_line("answer ok");
      plat::headless_script_line("wait 1000");
      plat::headless_script_line("click 868 662");
      shop_left = true;
    }
    plat::Msg msg;
    if (!plat::peek_message(&msg, nullptr, 0, 0, plat::PEEK_REMOVE)) {
      if (plat::headless_script_done()) break;
      continue;
    }
    plat::translate_message(&msg);
    plat::dispatch_message(&msg);
  }
}
