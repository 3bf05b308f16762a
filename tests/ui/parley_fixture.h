// The parley window on level 3 between the player's first character and the
// enemy in slot 50, both present and offering: its buttons pressed where a
// player's mouse presses them, the message window's text read.
#pragma once
#include <algorithm>
#include <string>

#include "app/control_state.h"
#include "app/control_table.h"
#include "panels_fixture.h"
#include "ui/message_window.h"
#include "world/unit_table.h"

class ParleyProgram : public PanelsProgram {
 protected:
  static constexpr int own = 0, enemy = 50;
  void SetUp() override {
    PanelsProgram::SetUp();
    for (int s : {own, enemy}) {
      unit_table[std::size_t(s)].status = 0;
      unit_table[std::size_t(s)].status_icon = 1;
    }
    unit_table[own].gold = 30;
    unit_table[enemy].stat_130 = 0;
  }
  static void press(int id) {
    const int slot = find_control(19, id);
    ASSERT_NE(slot, 0) << id;
    const control_record& c = control_at(slot);
    click_in(19, c.x + c.w / 2, c.y + c.h / 2);
  }
  // The message window's text, its line breaks as blanks.
  static std::string message() {
    std::string s = message_text;
    std::replace(s.begin(), s.end(), '~', ' ');
    return s;
  }
};
