// The places that speak, reveal or lead elsewhere, and the levels' gates.
#include <gtest/gtest.h>

#include <cstring>

#include "missions/trigger_fixture.h"
#include "world/caves.h"
#include "world/items.h"
#include "resources/string_table.h"
#include "world/level_start.h"

// Stands a unit on a cell with a numbered trigger and checks what the place says, shows or opens,
// through the message texts, the map's planes and the unit's own fields. A place that refuses its
// visitor, for want of an item or for being on the wrong side, stays on the trigger plane, so
// several tests call again after changing the unit. A place that has done its work is wiped, often
// together with others of its kind elsewhere on the map. Cave entrances are the exception and stay
// for the next visitor.
TEST_F(Triggers, TheTreasureNeedsTheMapAndIsFoundOnce) {
  unit_record& u = gen::add_unit(0, 0, 10, 10);
  put(10, 10, 10);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_NE(trigger_plane[cell(10, 10)], 0);  // stays for the one with the map
  EXPECT_EQ(item_plane[cell(10, 10)], 0);
  // Item 12 is the treasure map; any pocket will do, as the next test carries it in the first.
  u.inventory[3] = 12;
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(trigger_plane[cell(10, 10)], 0);
  EXPECT_STREQ(message_text, res::find_string(20958));
  EXPECT_STREQ(message_title, res::find_string(20959));
  int coins = 0;
  // The coin, item 5, need not lie on the treasure's own cell, so the whole map is searched. A
  // total of 1 also rules out a second coin.
  for (int c = 0; c < W * H; ++c) coins += item_plane[c] == 5;
  EXPECT_EQ(coins, 1);
}

// The other machines cannot work out the coin's cell for themselves, so message 119 carries three
// words: the item, its cell and the finder's slot.
TEST_F(Triggers, TheMasterTellsTheOthersOfTheCoin) {
  network_mode = 1;
  own_machine_index = 0;
  unit_record& u = gen::add_unit(2, 0, 10, 10);
  u.inventory[0] = 12;
  put(10, 10, 10);
  run_cell_trigger(2);
  ASSERT_EQ(sent_messages().size(), 1u);
  EXPECT_EQ(sent_messages()[0].type, 119u);
  const std::vector<int> w = sent_messages()[0].words();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], 5);
  // The cell that was sent must be the one where the coin lies on this machine.
  EXPECT_EQ(item_plane[w[1]], 5);
  EXPECT_EQ(w[2], 2);
}

// The cell checked is 20 columns and 10 rows from the hilltop, well away from the unit. An enemy's
// visit neither reveals it nor uses the hilltop up, so the same trigger still works for the
// player.
TEST_F(Triggers, TheHilltopRevealsTheMapOnlyForThePlayer) {
  std::fill_n(visibility_plane, W * H, std::uint8_t(0));
  gen::add_unit(0, 1, 10, 10);
  put(10, 10, 33);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(visibility_plane[cell(30, 20)], 0);
  unit(0).side = 0;
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(visibility_plane[cell(30, 20)], 70);
  EXPECT_EQ(trigger_plane[cell(10, 10)], 0);
  EXPECT_STREQ(message_title, "Sommet de la Colline");
}

// Asking sets needs_update to 58 and records the unit, the cell and the trigger's kind.
// prompt_subject then keeps the second unit from taking the prompt over, even though it stands on
// another cell of the same entrance.
TEST_F(Triggers, OneCaveEntranceAskedAtATime) {
  gen::add_unit(0, 0, 10, 10);
  gen::add_unit(1, 0, 12, 10);
  const int t = put(10, 10, 24);
  gen::add_trigger_cell(12, 10, t);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(unit(0).needs_update, 58);
  EXPECT_EQ(cave_entrance_cell, cell(10, 10));
  EXPECT_EQ(prompt_subject, 0);
  EXPECT_EQ(cave_prompt_kind, 24);
  EXPECT_FALSE(run_cell_trigger(1));
  EXPECT_NE(unit(1).needs_update, 58);  // not asked while the first prompt stands
  EXPECT_EQ(prompt_subject, 0);
  EXPECT_NE(trigger_plane[cell(10, 10)], 0);  // the entrance stays
}

// Kind 24 leads down and kind 19 up. A unit with task 53, a captive, is asked at the second and
// not at the first.
TEST_F(Triggers, CaptivesAreNotLedDownButCanComeUp) {
  gen::add_unit(0, 0, 10, 10).task = 53;
  put(10, 10, 24);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_NE(unit(0).needs_update, 58);
  clear_triggers();
  put(10, 10, 19);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(unit(0).needs_update, 58);
  EXPECT_EQ(cave_prompt_kind, 19);
  EXPECT_EQ(current_message_kind, 20);
}

TEST_F(Triggers, SpeechesOfOnePlaceAreSpokenOnce) {
  std::strcpy(hero_name, "Duval");
  gen::add_unit(0, 0, 10, 10);
  const int a = put(10, 10, 25);
  // A separate trigger of the same kind: speaking the remark once must silence this one too.
  put(20, 10, 25);  // the same remark elsewhere
  (void)a;
  EXPECT_TRUE(run_cell_trigger(0));
  // The hero's name is put into the text, so it has to be set before the trigger runs.
  EXPECT_NE(std::strstr(message_text, "Duval, il ne nous"), nullptr);
  EXPECT_STREQ(message_title, res::find_string(20478));
  EXPECT_EQ(trigger_plane[cell(10, 10)], 0);
  EXPECT_EQ(trigger_plane[cell(20, 10)], 0);
}

// The sprite code decides who is spoken to: 24 gets nothing and leaves the trigger in place, 15
// hears the message and uses it up.
TEST_F(Triggers, ScalpsSpeakOnlyToIndians) {
  gen::add_unit(0, 0, 10, 10, 24);
  put(10, 10, 26);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_NE(trigger_plane[cell(10, 10)], 0);
  unit(0).sprite_code = 15;
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_STREQ(message_title, "Scalps");
  EXPECT_EQ(trigger_plane[cell(10, 10)], 0);
}

// Clearing goes by kind, not by entry: the second cell of the rock stepped on is wiped, and so is
// a separate rock at (30, 20).
TEST_F(Triggers, TheWhiteRockClearsAllItsCells) {
  gen::add_unit(0, 0, 10, 10);
  const int t = put(10, 10, 12);
  gen::add_trigger_cell(11, 10, t);
  put(30, 20, 12);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(trigger_plane[cell(11, 10)], 0);
  EXPECT_EQ(trigger_plane[cell(30, 20)], 0);
  EXPECT_STREQ(message_title, "Rocher Blanc");
}

// The unit is deselected, made an object and sent off with action 9, out of the player's hands.
TEST_F(Triggers, TheGravestoneTakesTheSpiritAway) {
  unit_record& u = gen::add_unit(0, 0, 10, 10);
  u.selected = 1;
  put(10, 10, 28);
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(called("open_gravestone_window(0)"), 1);
  EXPECT_EQ(u.action, 9);
  EXPECT_EQ(u.is_object, 1);
  EXPECT_EQ(u.selected, 0);
  // The target is a cell of the map's top row, columns 1 to W - 1; cell 0 is left out.
  EXPECT_GE(u.target_cell, 1);
  EXPECT_LT(u.target_cell, W);
  EXPECT_EQ(trigger_plane[cell(10, 10)], 0);
}

// Level 18: the main gate wants the golden key; without it the locked-gate
// message shows and the gate stays.
TEST_F(Triggers, TheLockedGateOpensWithTheKey) {
  // The gate is known by its cell number, so the map must be 100 wide: 18 * 100 + 5 = 1805.
  // Building a new map is followed by clearing the triggers, which must fit it.
  gen::build_map(100, 40);
  clear_triggers();
  level_number = 18;
  unit_record& u = gen::add_unit(0, 0, 5, 18);  // cell 1805 on a 100-wide map
  ASSERT_EQ(u.cell, 1805);
  put(5, 18, 22);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(current_message_kind, 40);
  EXPECT_STREQ(message_title, res::find_string(20974));
  // A second try without the key changes nothing; the gate's trigger is still there.
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_NE(trigger_plane[1805], 0);
  // Item 1 is the golden key.
  u.inventory[0] = 1;
  subtitles_on = 0;  // shown even so: never spoken
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_STREQ(message_text, res::find_string(20975));
  // The open gate's tiles are drawn beside the trigger cell: two on the row above, at columns 6
  // and 7, and one on its own row at column 6.
  EXPECT_EQ(tile_plane[1706], 1532);
  EXPECT_EQ(tile_plane[1707], 1533);
  EXPECT_EQ(tile_plane[1806], 1535);
  EXPECT_EQ(trigger_plane[1805], 0);
}

// On this level the enemy is the one who opens the gate, and doing so also sets off the units
// lying in wait.
TEST_F(Triggers, TheLastFrenchLevelsFortIsOpenedByTheEnemy) {
  gen::build_map(100, 40);
  clear_triggers();
  level_number = 36;
  unit_record& waiting = gen::add_unit(60, 1, 50, 35);
  waiting.ambush_wait = 1;
  gen::add_unit(0, 0, 12, 31);
  const int t = put(12, 31, 22);  // cell 3112: the main gate
  gen::add_trigger_cell(11, 31, t);
  gen::add_trigger_cell(13, 31, t);
  EXPECT_FALSE(run_cell_trigger(0));  // not for the player's side
  EXPECT_EQ(tile_plane[3010], gen::grass_tile);
  gen::add_unit(1, 1, 12, 31);
  EXPECT_FALSE(run_cell_trigger(1));
  // The opened gate covers two rows of five tiles, columns 10 to 14, numbered in a single run:
  // 1519 to 1523 above and 1524 to 1528 below.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tile_plane[3010 + i], 1519 + i);
    EXPECT_EQ(tile_plane[3110 + i], 1524 + i);
  }
  // The cells on both sides of the main one are wiped as well, so the gate cannot be opened again
  // from them.
  EXPECT_EQ(trigger_plane[3111], 0);
  EXPECT_EQ(trigger_plane[3113], 0);
  EXPECT_EQ(waiting.task, 1);
  EXPECT_EQ(waiting.ambush_wait, 0);
  EXPECT_STREQ(message_title, "Portail");
}

// Kind 22 means something different on each level. On level 28 a captive changes the text but not
// whether it fires; on level 3 nothing happens without one; level 12 fires with none.
TEST_F(Triggers, LevelEventsByLevel) {
  struct Case {
    int level;
    int captive;  // the slot given task 53, -1 none
    bool fires;
    int title;  // the text shown as title, 0 none
  };
  const Case cases[] = {
      {28, 4, true, 20982}, {28, -1, true, 20984}, {3, 1, true, 20984}, {3, -1, false, 0}, {12, -1, true, 20984},
  };
  for (const Case& c : cases) {
    gen::build_map(W, H);
    clear_triggers();
    // Emptied so that a title left by the case before cannot pass for this one's, above all where
    // none is expected.
    message_title[0] = 0;
    level_number = c.level;
    gen::add_unit(0, 0, 5, 5);
    for (int s = 1; s <= 4; ++s) gen::add_unit(s, 3, 20 + s, 20).task = std::uint8_t(s == c.captive ? 53 : 0);
    put(5, 5, 22);
    // A second trigger of the same kind, never stepped on: it must go when the event fires and
    // stay when it does not.
    put(30, 5, 22);
    EXPECT_EQ(run_cell_trigger(0), c.fires) << c.level;
    EXPECT_STREQ(message_title, c.title ? res::find_string(c.title) : "") << c.level;
    EXPECT_EQ(trigger_plane[cell(30, 5)] == 0, c.fires) << c.level;
  }
}

TEST_F(Triggers, TheWaitingEnemiesOfLevel17SetOff) {
  level_number = 17;
  gen::add_unit(0, 0, 5, 5);
  unit_record& e = gen::add_unit(50, 1, 20, 20);
  // A companion_state of 300 keeps this enemy waiting; the trigger sets it to 0 and wipes its own
  // cell.
  e.companion_state = 300;
  put(5, 5, 22);
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(e.companion_state, 0);
  EXPECT_EQ(trigger_plane[cell(5, 5)], 0);
}
