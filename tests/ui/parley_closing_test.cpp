// The parley window's end on level 3: the greying it undoes exactly once,
// the answer that stays modal after an accepted proposal, the pause key of
// a panel while it stands, and characters in the high unit slots.
#include "parley_fixture.h"

#include "app/control_state.h"
#include "app/main_windows.h"
#include "resources/string_table.h"
#include "ui/parley_window.h"
#include "world/level_state.h"

namespace {

constexpr int parley = 19, group_panel = 1, message_box = 5;

class ParleyClosing : public ParleyProgram {
 protected:
  void SetUp() override {
    ParleyProgram::SetUp();
    game_running = 1;
  }
  // How deep the windows' greyings hold the toolbar's pause button, which
  // the toolbar makes live again whenever it shows it...
  static int toolbar_depth() { return control_greying_depth(100, 200); }
  // ...and its map panel button, hidden while the game runs, which nothing
  // but the greyings' own ends touches.
  static int held_depth() { return control_greying_depth(100, 201); }
  // An enemy like unit 50 in another slot, on its cell.
  static void enemy_in(int slot) {
    unit_table[std::size_t(slot)] = unit_table[enemy];
    unit_table[std::size_t(slot)].status_icon = 1;
  }
};

// Closing the window gives back the greying it took, once: a greying held
// from before stays, and the answer to an accepted proposal keeps every
// other window disabled until it is closed.
TEST_F(ParleyClosing, ItsGreyingIsUndoneOnce) {
  ASSERT_EQ(held_depth(), 0);
  disable_other_windows(group_panel);  // held by someone else throughout
  open_parley_window(own, enemy, local_side());
  ASSERT_TRUE(window_exists(parley));
  EXPECT_EQ(held_depth(), 3);
  press(7);  // "OK"
  EXPECT_FALSE(window_exists(parley));
  EXPECT_EQ(held_depth(), 1);
  enable_other_windows(group_panel);
  EXPECT_EQ(held_depth(), 0);

  unit_table[own].status_icon = 1;
  open_parley_window(own, enemy, local_side());
  ASSERT_TRUE(window_exists(parley));
  press(2);  // "SAUF-CONDUIT": 10 coins against a characteristic of 0
  parley_box_gold = 10;
  press(8);  // "PARLEMENTER"
  EXPECT_FALSE(window_exists(parley));
  ASSERT_TRUE(window_exists(message_box));
  EXPECT_EQ(message(), res::find_string(20176));
  EXPECT_EQ(toolbar_depth(), 1);
  EXPECT_GT(control_greying_depth(group_panel, 1), 0);
  close_floating_window(message_box, 1);
  EXPECT_EQ(toolbar_depth(), 0);
  EXPECT_EQ(game_running, 1);
}

// Space or Pause released in the group panel while the parley stands
// neither restarts the world nor takes the window away; OK still ends the
// parley.
TEST_F(ParleyClosing, APanelsPauseKeyLeavesTheParleyStanding) {
  ASSERT_TRUE(window_exists(group_panel));
  open_parley_window(enemy, own, local_side());
  ASSERT_TRUE(window_exists(parley));
  const std::pair<const char*, std::uint32_t> keys[] = {{"SPACE", plat::VK_SPACE}, {"PAUSE", plat::VK_PAUSE}};
  for (const auto& [name, vk] : keys) {
    SCOPED_TRACE(name);
    plat::set_focus(window_handle(group_panel));
    script(std::string("key ") + name);
    ASSERT_EQ(last_key_code, vk);  // the panel had the key
    EXPECT_TRUE(window_exists(parley));
    EXPECT_EQ(game_running, 0);
    EXPECT_EQ(game_paused, 1);
    EXPECT_EQ(map_input_blocked, 1);
  }
  press(7);
  EXPECT_FALSE(window_exists(parley));
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(unit_table[enemy].status_icon, 101);  // ended: it walks off
}

// Characters in slots 128 to 149 parley as any other: the agreements reach
// their own records.
TEST_F(ParleyClosing, CharactersInTheHighSlots) {
  struct Case {
    const char* name;
    int initiator, partner, type;
    bool (*done)(int initiator, int partner);
  } cases[] = {
      {"a safe-conduct for the enemy in slot 130 who offered", 130, own, 2,
       [](int i, int) { return unit_table[std::size_t(i)].order_flag == 1; }},
      {"the enemy in slot 140 joins", own, 140, 5, [](int, int p) { return unit_table[std::size_t(p)].side == 3; }},
      {"the enemy in slot 149 surrenders", own, 149, 3,
       [](int, int p) { return unit_table[std::size_t(p)].action == 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enemy_in(c.initiator == own ? c.partner : c.initiator);
    unit_table[own].status_icon = 1;
    open_parley_window(c.initiator, c.partner, local_side());
    ASSERT_TRUE(window_exists(parley));
    EXPECT_EQ(parley_initiator, c.initiator);
    EXPECT_EQ(parley_partner, c.partner);
    parley_type = std::uint8_t(c.type);
    apply_parley_agreement();
    EXPECT_FALSE(window_exists(parley));
    EXPECT_TRUE(c.done(c.initiator, c.partner));
    EXPECT_EQ(unit_table[std::size_t(c.initiator)].status_icon, 0);
  }
}

}  // namespace
