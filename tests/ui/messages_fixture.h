// The program on its game screen (level 3, British side) with the message
// window opened by the tests as the game's callers open it.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "platform/headless.h"
#include "resources/string_table.h"
#include "program_fixture.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"

class MessageWindow : public GameProgram {
 protected:
  void SetUp() override {
    GameProgram::SetUp();
    current_message_kind = -1;
    plat::headless_clear_box_log();
  }
  static std::string text_of(int id) {
    const char* s = res::find_string(id);
    return s != nullptr ? s : "";
  }
  static std::string caption() { return floating_windows[message_window_id].title.data(); }
  // The buttons of window 5 by their place, right to left.
  static std::vector<int> buttons_right_to_left() {
    std::vector<std::pair<int, int>> found;
    for (int id : {1, 2, 3, 4, 5, 6, 9, 12, 13}) {
      const int slot = find_control(message_window_id, id);
      if (slot != 0 && control_present(slot)) found.push_back({-control_at(slot).x, id});
    }
    std::sort(found.begin(), found.end());
    std::vector<int> ids;
    for (auto& f : found) ids.push_back(f.second);
    return ids;
  }
  static int default_button() {
    for (int id : {1, 2, 3, 4, 5, 6, 9, 12, 13}) {
      const int slot = find_control(message_window_id, id);
      if (slot != 0 && control_present(slot) && (control_at(slot).flags & 0x40000000u) != 0) return id;
    }
    return 0;
  }
  // Closes window 5 as its close box does; the box log then holds it.
  static void close_message() {
    if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
  }
  static plat::BoxRecord last_logged() {
    const auto& log = plat::headless_box_log();
    return log.empty() ? plat::BoxRecord{} : log.back();
  }
};
