// The shop as a player reaches it: level 1 (British) from the command line,
// the first hero as leader, the briefing and the party selection's OK; the
// shop's spoken help is written (subtitles are on) and answered.
#pragma once
#include <string>
#include <vector>

#include "../frontend/front_end_fixture.h"
#include "app/call_log.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "frontend/shop_state.h"
#include "frontend/shop_trade.h"
#include "ui/message_window.h"
#include "world/level_state.h"
#include "world/unit_table.h"

class Shop : public FrontEnd {
 protected:
  static constexpr int shop_screen = 15;
  void SetUp() override {
    call_log = &calls;
    start("1 0");
    ASSERT_EQ(screen_mode, 9);
    click(140, 124);  // the first hero
    click(738, 556);  // "CHOISIR"
    answer("yes");
    click(708, 566);  // the sheet's "CHOISIR"
    click(758, 568);  // the briefing's OK
    click(757, 578);  // the party selection's OK
    ASSERT_EQ(screen_mode, shop_screen);
    help_kind = message_kind();
    answer("ok");
    pump();
  }
  void TearDown() override {
    call_log = nullptr;
    FrontEnd::TearDown();
  }
  int called(const std::string& name) const {
    int n = 0;
    for (const std::string& c : calls) n += c == name ? 1 : 0;
    return n;
  }
  static int message_kind() { return window_exists(message_window_id) ? current_message_kind : -1; }
  // The centre of a kind's picture and of a bag slot.
  static void click_item(int kind) {
    click(layout_field(kind, 4) + layout_field(kind, 8) / 2, layout_field(kind, 6) + layout_field(kind, 10) / 2);
  }
  static void click_bag(int slot) { click(342 + 26 * (slot % 4) + 12, (slot < 4 ? 489 : 515) + 12); }
  static void right_click(int x, int y) {
    plat::headless_advance(1000);
    plat::headless_script_line("click " + std::to_string(x + view_left) + " " + std::to_string(y + view_top) +
                               " right");
    pump();
  }
  // "Quitter", a few pixels beside the party selection's OK: the pointer
  // moves onto it.
  static void leave() { click(752, 578); }
  std::vector<std::string> calls;
  int help_kind = -1;  // the message up as the shop opened
};
