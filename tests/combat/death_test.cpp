// Damage, death and morale: who is protected, shelters, the killer's
// training, what a death leaves and changes, the ends of a mission, the
// levels' own rules, reinforcements, animals, hawk views and message 118.
#include <cstring>

#include "combat/damage.h"
#include "combat/reinforcements.h"
#include "combat/water_tiles.h"
#include "combat_fixture.h"
#include "missions/tutorial_state.h"
#include "movement/boats.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/unit_side_record.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "view/view_geometry.h"

namespace {

// Unit positions are in pixels and map places in cells of 25, so a unit set at cell 10 stands at x
// 250, and row 15 is y 375.
constexpr int cell_px = 25;

// The tests share one pattern: gen::add_unit puts units in chosen slots, set_draws fixes the
// random numbers the rules will take, kill or damage_unit runs the rule, and the unit records,
// counters and item plane are read back. The level counters are set by hand wherever a death of
// side 0 must not end the mission by accident.
class CombatDeath : public CombatWorld {
 protected:
  void SetUp() override {
    CombatWorld::SetUp();
    // The view starts at 0, 0 and measures 30 by 20 cells. The hawk view cases are built on these
    // edges and must change with them.
    view_origin_x = view_origin_y = 0;
    view_width = 750;
    view_height = 500;
  }
  // The slot is not checked here, so it must be one inside the table.
  static unit_record& unit(int s) { return unit_table[std::size_t(s)]; }
  // The victim at 0 health goes through damage_unit.
  static void kill(int victim, int attacker = no_attacker) {
    // With health at 0 beforehand the call only has to settle the death. It need not end in one: a
    // protected or sheltered unit comes out alive, so callers check the status themselves.
    unit(victim).health = 0;
    damage_unit(victim, attacker);
  }
  static std::int32_t item_near(int x, int y, int item) {
    // Searches the 3 by 3 cells around the place row by row and returns the first match, or -1.
    // The place must lie at least one cell inside the map, since the neighbours are not checked
    // against its edge.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (item_plane[cell(x + dx, y + dy)] == item) return cell(x + dx, y + dy);
    return -1;
  }
};

TEST_F(CombatDeath, TheProtectedKeepTheirHealth) {
  struct protect_case {
    const char* name;
    int side;
    bool nodeath, developer, developer_invulnerable, invulnerable;
    int building;
    bool lives;
  };
  // Each protection is paired with a case where one condition is missing: the wrong side, or
  // developer mode off. The last case shows that being inside a building does not save a unit by
  // itself.
  const protect_case cases[] = {
      {"an own unit under the nodeath switch", 0, true, false, false, false, 0, true},
      {"an enemy under the nodeath switch", 1, true, false, false, false, 0, false},
      {"an own unit under the developer's switch", 0, false, true, true, false, 0, true},
      {"the developer's switch outside developer mode", 0, false, false, true, false, 0, false},
      {"an enemy under the developer's switch", 1, false, true, true, false, 0, false},
      {"an invulnerable enemy in developer mode", 1, false, true, false, true, 0, true},
      {"an invulnerable enemy outside developer mode", 1, false, false, false, true, 0, false},
      {"a building that does not heal", 1, false, false, false, false, 3, false},
  };
  for (const protect_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A mission that has ended settles no more deaths, so a code left by one case would make the
    // next one pass or fail for the wrong reason.
    mission_end_code = 0;
    level_counter_2 = 5;
    unit_record& v = gen::add_unit(3, c.side, 10, 10);
    no_death_switch = c.nodeath ? 1 : 0;
    developer_mode = c.developer ? 1 : 0;
    developer_invulnerable = c.developer_invulnerable ? 1 : 0;
    v.level_flag_b = c.invulnerable ? 1 : 0;
    v.inside_state = std::int8_t(c.building);
    kill(3);
    // A protected unit is not left at 0 health but filled up to 100. Status 0 is a unit in play, 2
    // a dead one whose body lies there.
    EXPECT_EQ(v.health, c.lives ? 100 : 0);
    EXPECT_EQ(v.status, c.lives ? 0 : 2);
  }
}

TEST_F(CombatDeath, AHealingShelterRaisesTheWeakAndNeverLetsDie) {
  // Shelter kinds 1, 2 and 4 heal; kind 3 is the one that let its unit die in the test above.
  for (const int building : {1, 2, 4}) {
    for (int draw = 0; draw < 50; draw += 7) {
      SCOPED_TRACE(draw);
      unit_record& v = gen::add_unit(3, 0, 10, 10);
      v.inside_state = std::int8_t(building);
      v.health = 20;
      // The shelter's gain is random_below(50) + 50. From health 20 a draw of 28 gives 98, while a
      // draw of 35 would give 105 and is cut to 100.
      set_draws({{50, draw}});
      damage_unit(3, 60);
      EXPECT_EQ(v.health, std::min(100, 20 + draw + 50));  // 70 to 100
      EXPECT_EQ(v.status, 0);
    }
  }
  struct shelter_case {
    int health, max, after;
  };
  // Health 30 is left as it is, though 20 was raised above, so only the weak are healed. The other
  // three have a maximum too low to heal them, and still end at 1, not at 0 or below.
  const shelter_case cases[] = {{30, 100, 30}, {0, 0, 1}, {-5, 2, 1}, {-40, -10, 1}};
  for (const shelter_case& c : cases) {
    unit_record& v = gen::add_unit(3, 1, 10, 10);
    v.inside_state = 1;
    v.health = std::int16_t(c.health);
    v.max_health = std::int16_t(c.max);
    damage_unit(3, 60);
    EXPECT_EQ(v.health, c.after) << c.health << "/" << c.max;
    EXPECT_EQ(v.status, 0);
  }
}

TEST_F(CombatDeath, TheKillerTrainsUpToItsStoredByte) {
  struct train_case {
    const char* name;
    int side, action;
    std::vector<std::pair<int, int>> draws;
    int strength_after, shooting_after;
  };
  // The first draw decides whether the killer trains, the second by how much: draw + 1. So 10 with
  // a draw of 2 becomes 13, and with a draw of 4 it would be 15 but stops at the stored 14.
  // Shooting with a draw of 1 goes from 10 to 12. The action, 4 for melee and 3 for shooting,
  // picks the value that grows.
  const train_case cases[] = {
      {"in melee, one in five", 0, 4, {{5, 0}, {5, 2}}, 13, 10},
      {"in melee, the other four", 0, 4, {{5, 1}}, 10, 10},
      {"in melee, bound by the stored byte", 0, 4, {{5, 0}, {5, 4}}, 14, 10},
      {"shooting, one in ten", 0, 3, {{10, 0}, {5, 1}}, 10, 12},
      {"shooting, the other nine", 0, 3, {{10, 3}}, 10, 10},
      {"an animal never trains", 2, 4, {{5, 0}, {5, 4}}, 10, 10},
      {"walking, no training", 0, 1, {}, 10, 10},
  };
  for (const train_case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::add_unit(60, 1, 12, 10).roster_id = 50;
    unit_record& k = gen::add_unit(3, c.side, 11, 10);
    k.action = std::uint8_t(c.action);
    // The stored bytes are the upper bounds. 14 is near enough to cut the largest gain, while 40
    // is far out of reach, so the shooting cases show the plain gain.
    k.strength_store = 14;
    k.strength_training = 10;
    k.shooting_store = 40;
    k.shooting_training = 10;
    // Must come right before the kill: anything random in between would use up the chosen draws.
    set_draws(c.draws);
    kill(60, 3);
    EXPECT_EQ(k.strength_training, c.strength_after);
    EXPECT_EQ(k.shooting_training, c.shooting_after);
  }
}

TEST_F(CombatDeath, ADeathEmptiesTheBoatSeatTheFlagAndThePartyPlace) {
  // Slot 3 is a member of the player's party; with five counted, his death leaves the mission
  // running.
  level_counter_2 = 5;
  unit_record& v = gen::add_unit(3, 0, 10, 10);
  v.roster_id = 7;
  party_list[2] = 7;
  // The field holds the boat's index plus one, so that 0 can mean no boat: 4 stands for record 3.
  v.boat_plus_one = 4;
  boat_record& b = boat_records[3];
  // The same slot is put in the steersman's seat and two crew seats, to show that all of them are
  // emptied and that slot 9 between them stays.
  b.steersman = 3;
  b.crew[0] = 3;
  b.crew[1] = 9;
  b.crew[2] = 3;
  points_only_mode = 1;
  flag_home_cells[1] = cell(30, 20);
  v.status_icon = 63;  // the flag of team 1
  kill(3);
  // The two kinds of seat mark emptiness differently: 255 for the steersman, -1 for the crew.
  EXPECT_EQ(b.steersman, 255);
  EXPECT_EQ(b.crew[0], -1);
  EXPECT_EQ(b.crew[1], 9);
  EXPECT_EQ(b.crew[2], -1);
  // The flag goes to its team's home cell, not to the place where its bearer fell.
  EXPECT_EQ(item_plane[cell(30, 20)], 63);
  EXPECT_EQ(v.status_icon, 0);
  EXPECT_EQ(party_list[2], 0xFF);
  // Seats and flags that name nothing are left alone.
  unit_record& w = gen::add_unit(5, 0, 12, 10);
  // 21 would be boat index 20 and 70 is no flag's icon. Slot 5 does sit in boat 3, but his own
  // record does not name that boat, so the seat stays: the boat is found through the unit and not
  // by a search.
  w.boat_plus_one = 21;
  w.status_icon = 70;
  b.steersman = 5;
  kill(5);
  EXPECT_EQ(b.steersman, 5);
  EXPECT_EQ(w.status_icon, 70);
  // reset_combat_globals does not touch the boats, so the record is put back by hand.
  boat_records[3] = boat_record{};
}

TEST_F(CombatDeath, ABodyLiesOnItsCellAndTheKillerStops) {
  unit_record& v = gen::add_unit(60, 1, 10, 10);
  // The victim falls between cells, at 263, 254. His position snaps to the cell's corner at 250,
  // 250, while the drawn position keeps the spot where he fell.
  v.x += 13;
  v.y += 4;
  v.selected = 1;
  v.moving = 1;
  v.action = 3;
  unit_record& k = gen::add_unit(3, 0, 14, 10);
  k.action = 3;
  k.moving = 1;
  // A goal well away from his own x of 350, so that the stop can be seen: both destination and
  // step are pulled back to where he stands.
  k.dest_x = k.step_x = 900;
  kill(60, 3);
  EXPECT_EQ(v.status, 2);
  EXPECT_EQ(v.x, 250);
  EXPECT_EQ(v.y, 250);
  EXPECT_EQ(v.drawn_x, 263);
  EXPECT_EQ(v.drawn_y, 254);
  EXPECT_EQ(v.selected, 0);
  EXPECT_EQ(v.moving, 0);
  EXPECT_EQ(v.stepped, 0);
  EXPECT_EQ(k.action, 0);
  EXPECT_EQ(k.moving, 0);
  EXPECT_EQ(k.dest_x, k.x);
  EXPECT_EQ(k.step_x, k.x);
  EXPECT_EQ(k.needs_update, 1);
  // A killer picking an item up walks on.
  gen::add_unit(61, 1, 10, 12);
  // Action 2 is picking up an item. Only a killer who was fighting is halted, so this errand must
  // survive the kill.
  k.action = 2;
  k.moving = 1;
  kill(61, 3);
  EXPECT_EQ(k.action, 2);
  EXPECT_EQ(k.moving, 1);
}

TEST_F(CombatDeath, MoraleAfterAKill) {
  // The points a kill is worth are the total divided by 100, rounded down: 150 gives 1 and 250
  // gives 2.
  level_counter_5 = 150;  // own total: one point a kill
  level_counter_4 = 250;  // enemy total: two points
  level_counter_2 = 9;
  struct morale_case {
    const char* name;
    int killer_side;
    int enemy_before, enemy_after, own_before, own_after;
  };
  // A kill by side 0 moves both sides by 1: 50 to 49 and 70 to 71. A kill by side 1 moves them by
  // 2: 70 to 68, and 99 would reach 101 but stops at 100. The two remaining cases hold the values
  // at the ends of 0 to 100, where an unsigned byte must not wrap.
  const morale_case cases[] = {
      {"an own kill lowers the enemies", 0, 50, 49, 70, 71},
      {"never below 0, never above 100", 0, 0, 0, 100, 100},
      {"an enemy's kill heartens the enemies", 1, 99, 100, 70, 68},
      {"and never below 0 for the others", 1, 100, 100, 1, 0},
  };
  for (const morale_case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::add_unit(62, c.killer_side == 0 ? 1 : 0, 20, 20).roster_id = 50;
    unit_record& k = gen::add_unit(3, c.killer_side, 21, 20);
    // These two take no part and stand far from the kill, so their morale shows that the change
    // reaches the whole side.
    unit_record& e = gen::add_unit(63, 1, 5, 5);
    unit_record& o = gen::add_unit(4, 0, 6, 5);
    // The killer belongs to one of the two sides and must start with that side's value.
    k.morale = c.killer_side == 1 ? std::uint8_t(c.enemy_before) : std::uint8_t(c.own_before);
    e.morale = std::uint8_t(c.enemy_before);
    o.morale = std::uint8_t(c.own_before);
    kill(62, 3);
    EXPECT_EQ(e.morale, c.enemy_after);
    EXPECT_EQ(o.morale, c.own_after);
    if (c.killer_side == 1) {
      EXPECT_EQ(k.needs_update, 1);
    }
  }
}

TEST_F(CombatDeath, TheLeaderOrTheLastMemberEndsTheMission) {
  struct end_case {
    const char* name;
    int slot;
    bool network;
    int tutorial_step;  // -1 no tutorial
    int members, present;
    bool ends;
    int members_after;
  };
  // In single play slot 0 ends the mission at once and the count stays at 5; any other member is
  // counted off first, and reaching 0 ends it. In a network game the present members decide: with
  // 3 members but 1 present, the death ends it although 2 are still counted. Early in the tutorial
  // any member's death ends it, again before counting.
  const end_case cases[] = {
      {"the leader in single play", 0, false, -1, 5, 5, true, 5},
      {"a member with others left", 3, false, -1, 2, 2, false, 1},
      {"the last member", 3, false, -1, 1, 1, true, 0},
      {"a counter at 0 stays at 0", 3, false, -1, 0, 0, true, 0},
      {"the leader in a network game", 0, true, -1, 3, 3, false, 2},
      {"the last present one in a network game", 3, true, -1, 3, 1, true, 2},
      {"anybody early in the tutorial", 3, false, 5, 4, 4, true, 4},
      {"a member late in the tutorial", 3, false, 19, 4, 4, false, 3},
  };
  for (const end_case& c : cases) {
    SCOPED_TRACE(c.name);
    mission_end_code = 0;
    // -1 is not an outcome the rules write here, so a case that does not end the mission shows it
    // untouched.
    mission_outcome = -1;
    network_mode = c.network ? 2 : 0;
    tutorial_mode = c.tutorial_step >= 0 ? 1 : 0;
    tutorial_step = std::uint8_t(c.tutorial_step >= 0 ? c.tutorial_step : 0);
    level_counter_2 = std::uint8_t(c.members);
    level_counter_1 = std::uint8_t(c.present);
    // Starts at 0 to show that a counter with nothing left to take off stays at 0.
    level_counter_7 = 0;
    gen::add_unit(c.slot, 0, 10, 10);
    kill(c.slot);
    EXPECT_EQ(mission_end_code != 0, c.ends);
    EXPECT_EQ(mission_outcome, c.ends ? 1 : -1);
    EXPECT_EQ(level_counter_2, c.members_after);
    EXPECT_EQ(level_counter_7, 0);
    EXPECT_EQ(unit(c.slot).status, 2);
  }
  tutorial_mode = 0;
  // Once a mission ends nothing more is settled.
  mission_end_code = 1;
  unit_record& v = gen::add_unit(60, 1, 12, 12);
  level_counter_6 = 4;
  kill(60);
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(level_counter_6, 4);
}

TEST_F(CombatDeath, WhatAllyAndEnemyLeave) {
  // An ally's first item falls beside it; in a network game a coin instead,
  // told to the others with its cell.
  level_counter_7 = 3;
  unit_record& a = gen::add_unit(20, 3, 10, 10);
  a.inventory[0] = 7;
  kill(20);
  EXPECT_GE(item_near(10, 10, 7), 0);
  EXPECT_EQ(level_counter_7, 2);
  network_mode = 2;
  level_counter_1 = 3;
  unit_record& b = gen::add_unit(21, 3, 20, 10);
  b.inventory[0] = 7;
  kill(21);
  const std::int32_t coin = item_near(20, 10, 5);
  ASSERT_GE(coin, 0);
  bool told = false;
  // The message carries three words: the item, the cell it fell on and the slot that dropped it.
  // The others need the cell because the place beside the body is chosen on this machine.
  for (const sent_message& m : sent_messages())
    if (m.type == 119) told = m.words() == std::vector<int>{5, coin, 21};
  EXPECT_TRUE(told);
  network_mode = 0;
  // An enemy hero leaves a hidden coin one time in ten; a soldier never.
  // (A soldier's own purse is drawn next: one time in ten, 0 or 1 coin.)
  struct enemy_case {
    int roster, draw;
    bool coin;
  };
  for (const enemy_case& c : {enemy_case{10, 0, true}, {10, 4, false}, {50, 0, false}}) {
    level_counter_6 = 3;
    level_counter_3 = 1;
    gen::add_unit(61, 1, 30, 20).roster_id = std::uint8_t(c.roster);
    // The second pair keeps a purse that does open at 0 coins, so that no coin but the hidden one
    // can turn up.
    set_draws({{10, c.draw}, {2, 0}});
    kill(61);
    // A hidden item is stored as its number plus 128, so the coin, item 5, becomes 133.
    EXPECT_EQ(item_near(30, 20, 133) >= 0, c.coin) << c.roster << " " << c.draw;
    EXPECT_EQ(level_counter_6, 2);
    EXPECT_EQ(level_counter_3, 0);
    // All three die on the same cell, so a coin left from one case would be found by the next. The
    // plane has two bytes a cell.
    std::memset(item_plane, 0, std::size_t(plane_cell_capacity) * 2);
  }
  // An enemy that was to be captured fails that part of the mission.
  level_goal_counter = 3;
  unit_record& e = gen::add_unit(63, 1, 5, 20);
  // Task 0 together with ai_mode 1 marks an enemy who was to be captured. His death takes one off
  // the goal counter and opens the message.
  e.task = 0;
  e.ai_mode = 1;
  kill(63);
  EXPECT_EQ(level_goal_counter, 2);
  EXPECT_EQ(current_message_kind, 10);
  EXPECT_STREQ(message_text, res::find_string(20016));
  EXPECT_STREQ(message_title, res::find_string(20017));
}

TEST_F(CombatDeath, LevelsOneAndTwenty) {
  level_number = 1;
  // On level 1 one enemy's death anywhere rouses these three slots: both their waiting fields are
  // cleared, though none of them was near.
  for (const int s : {55, 58, 59}) {
    unit_record& w = gen::add_unit(s, 1, 2 + s % 10, 20);
    w.companion_state = 40;
    w.ambush_wait = 1;
  }
  gen::add_unit(60, 1, 10, 10);
  kill(60);
  for (const int s : {55, 58, 59}) {
    EXPECT_EQ(unit(s).companion_state, 0) << s;
    EXPECT_EQ(unit(s).ambush_wait, 0) << s;
  }
  // Level 20: the last enemy's death sets the clock and brings the dead
  // soldiers back.
  level_number = 20;
  // The fixture turns the subtitles off; they are needed here because the text of the message is
  // checked.
  subtitles_on = 1;
  unit_record& dead = gen::add_unit(71, 1, 3, 3);
  dead.roster_id = 50;
  dead.status = 2;
  unit_record& last = gen::add_unit(73, 1, 15, 15);
  last.roster_id = 50;
  level_counter_6 = 1;
  mission_countdown = 3000;
  kill(73);
  EXPECT_EQ(mission_countdown, 1000);
  EXPECT_STREQ(message_text, res::find_string(20018));
  EXPECT_EQ(dead.status, 0);
  EXPECT_EQ(last.status, 0);
  // The count falls from 1 to 0 with the last death, then both 71, who lay dead, and 73, who just
  // fell, are back in play and counted: 2.
  EXPECT_EQ(level_counter_6, 2);
}

TEST_F(CombatDeath, ReinforcementsByLevel) {
  struct respawn_case {
    const char* name;
    int level, clock, roster, sprite, weapon;
    bool back;
    int x, y;  // -1: any place on that edge
  };
  constexpr int width = 60;  // level 8 enters at x 1000
  const int bottom = (H - 1) * cell_px;
  // The clock limits are tried on both sides, such as 301 and 300 on level 11, because the clock
  // must be above the limit and not at it. Levels 2, 14 and 31 also ask for a certain roster
  // number, sprite or weapon, and each has a case that differs in that alone. Levels 25 and 30
  // take men back even with the clock at -1.
  const respawn_case cases[] = {
      {"level 2, roster 47, early", 2, 100, 47, 24, 4, true, -1, 0},
      {"level 2, another roster", 2, 100, 48, 24, 4, false, 0, 0},
      {"level 5 while the clock runs", 5, 1, 50, 24, 4, true, 0, 25},
      {"level 5 without a clock", 5, 0, 50, 24, 4, false, 0, 0},
      {"level 8", 8, 1, 50, 24, 4, true, 1000, bottom},
      {"level 11 above 300", 11, 301, 50, 24, 4, true, -1, -1},
      {"level 11 at 300", 11, 300, 50, 24, 4, false, 0, 0},
      {"level 14, sprite 28", 14, 1, 50, 28, 4, true, 500, 25},
      {"level 14, another sprite", 14, 1, 50, 24, 4, false, 0, 0},
      {"level 20 above 2000", 20, 2001, 50, 24, 4, true, -1, 0},
      {"level 25 always", 25, -1, 50, 24, 4, true, -1, 0},
      {"level 28 while the clock runs", 28, 1, 50, 24, 4, true, 500, 0},
      {"level 30 always", 30, -1, 50, 24, 4, true, -1, 0},
      {"level 31, a musket", 31, 501, 50, 24, 4, true, -1, 0},
      {"level 31, an axe", 31, 501, 50, 24, 1, false, 0, 0},
      {"level 36 above 500", 36, 501, 50, 24, 4, true, -1, -1},
      {"level 36 at 500", 36, 500, 50, 24, 4, false, 0, 0},
      {"level 3 never", 3, 100, 50, 24, 4, false, 0, 0},
      {"a hero never", 25, -1, 20, 24, 4, false, 0, 0},
  };
  for (const respawn_case& c : cases) {
    SCOPED_TRACE(c.name);
    level_number = c.level;
    mission_countdown = c.clock;
    gen::build_map(width, H);
    // Set once more after the map is built, so that the case's clock is the one in force whatever
    // the building does to it.
    mission_countdown = c.clock;
    level_spare_value = 0;
    level_counter_6 = 5;
    unit_record& u = gen::add_unit(61, 1, 20, 15, std::uint8_t(c.sprite));
    u.roster_id = std::uint8_t(c.roster);
    u.weapon_kind = std::uint8_t(c.weapon);
    u.task = 3;
    u.health = 0;
    set_draws({{10, 1}});  // no purse to drop
    damage_unit(61, no_attacker);
    EXPECT_EQ(u.status, c.back ? 0 : 2);
    // This value counts the men sent back. A returned man stays in the enemy count, 5, while one
    // who is gone lowers it to 4.
    EXPECT_EQ(level_spare_value, c.back ? 1 : 0);
    EXPECT_EQ(level_counter_6, c.back ? 5 : 4);
    if (!c.back) continue;
    EXPECT_EQ(u.health, u.max_health);
    EXPECT_EQ(u.task, 1);
    // He enters at the edge but is sent to the cell where he fell.
    EXPECT_EQ(u.target_cell, gen::cell_of(20, 15));
    // A body is an item numbered 300 plus the sprite, so 324 for sprite 24.
    EXPECT_EQ(item_plane[gen::cell_of(20, 15)], 300 + c.sprite);  // the body stays
    if (c.x >= 0) {
      EXPECT_EQ(u.x, c.x);
    }
    if (c.y >= 0) {
      EXPECT_EQ(u.y, c.y);
    }
    // Left, top, bottom and right edge; for 60 columns the last one is at x 1475. Cases with a
    // fixed place may lie one row inside, at y 25, so only the open ones are held to this.
    const bool on_edge = u.x == 0 || u.y == 0 || u.y == bottom || u.x == (width - 1) * cell_px;
    if (c.x < 0 || c.y < 0) {
      EXPECT_TRUE(on_edge) << u.x << "," << u.y;
    }
  }
}

// A man who fell while his planning was being retried comes back planned
// afresh: the retries of his last life do not make the planner give up on
// his post and keep him on the map's edge.
TEST_F(CombatDeath, AReinforcementWalksForHisPostWhateverHisLastLifePlanned) {
  level_number = 28;  // enters on the top row, in the column where he fell
  for (const int retries : {0, 1, 2}) {
    SCOPED_TRACE(retries);
    gen::build_map(W, H);
    unit_record& u = gen::add_unit(61, 1, 20, 15);
    u.roster_id = 50;
    // The retry count as his last life left it. Were it carried over, the planner would start
    // nearer its limit and he could be left standing at y 0.
    u.path_state = std::uint8_t(retries);
    respawn_unit_at_map_edge(61);
    ASSERT_EQ(u.status, 0);
    EXPECT_EQ(u.y, 0);
    EXPECT_EQ(u.target_cell, cell(20, 15));
    EXPECT_EQ(u.moving, 1);
    EXPECT_EQ(u.dest_x, 20 * cell_px);
    EXPECT_EQ(u.dest_y, 15 * cell_px);
  }
}

// Level 36 after its clock's 500: member 1, sent by the player to (10, 20)
// and halted by a fight with a soldier (61, an odd slot, who comes back),
// or on a walk of his own, shoots at him, and member 2 fells him. He comes
// back at once at the map's edge: member 1 is done with him there and
// then, as with a fallen foe: he walks on with the order, or stands; the
// other fighting him, hand to hand, too. The killer stops as ever.
TEST_F(CombatDeath, WhoFoughtAManWhoComesBackAsAReinforcementIsDoneWithHim) {
  level_number = 36;
  for (const bool ordered : {true, false}) {
    SCOPED_TRACE(ordered ? "the player's order" : "a walk of his own");
    gen::build_map(W, H);
    mission_countdown = 501;
    first_npc_slot = 8;
    // A member fighting slot 61 with the action.
    const auto fighting = [](int slot, int x, int y, std::uint8_t action) -> unit_record& {
      unit_record& u = gen::add_unit(slot, 0, x, y);
      u.action = action;
      u.target_unit = 61;
      return u;
    };
    unit_record& m = fighting(1, 10, 10, 3);
    // The order of steps matters: the path is planned to the goal first, then noted as the
    // player's order, and only then is the unit halted by hand. That leaves what a fight leaves: a
    // standing unit whose order is still on record.
    path_target_cell = cell(10, 20);
    plan_unit_path(1);
    if (ordered) note_move_order(1);
    m.dest_x = m.step_x = m.x;  // halted by the fight
    m.dest_y = m.step_y = m.y;
    m.moving = 0;
    unit_record& close = fighting(3, 13, 14, 4);
    const unit_record& killer = fighting(2, 14, 15, 3);
    unit_record& foe = gen::add_unit(61, 1, 13, 15);
    foe.roster_id = 50;
    foe.task = 3;
    set_draws({{10, 1}});  // no purse to drop
    kill(61, 2);
    ASSERT_EQ(foe.status, 0);
    // The rest means something only if he was really moved: otherwise his foes would still have
    // him in front of them.
    ASSERT_NE(foe.cell, cell(13, 15)) << "not back at the edge";
    // Neither of these struck the blow, so they are not stopped by the killer's own rule; they
    // must be released because their target left.
    for (const unit_record* u : {&m, &close}) {
      EXPECT_NE(u->action, 3);
      EXPECT_NE(u->action, 4);
    }
    EXPECT_EQ(killer.action, 0);
    if (ordered) {
      EXPECT_EQ(player_order_of(1), move_order);
      // The walk is taken up again from the noted order, since the destination itself was
      // overwritten by the halt.
      EXPECT_EQ(m.target_cell, cell(10, 20));
      EXPECT_EQ(m.moving, 1);
    } else {
      // With no order on record there is nothing to resume: his goal becomes his own cell and he
      // stands at 250, 250.
      EXPECT_EQ(m.target_cell, m.cell);
      EXPECT_EQ(m.step_x, 10 * cell_px);
      EXPECT_EQ(m.step_y, 10 * cell_px);
    }
  }
}

TEST_F(CombatDeath, AReinforcementTriesTwentyOneTimes) {
  level_number = 5;  // enters at (0, 25), then one row lower a try
  struct tries_case {
    int blocked_rows;  // rows 1 to this one walled at column 0
    bool placed;
  };
  // The tries go down column 0 from row 1 to row 21. With 20 rows walled the last try finds row
  // 21, y 525; with 21 walled all fail and the man is taken out of play with status 1.
  for (const tries_case c : {tries_case{20, true}, {21, false}}) {
    gen::build_map(W, H);
    gen::fill_tiles(0, 1, 0, c.blocked_rows, gen::wall_tile);
    gen::set_item(20, 15, 9);  // an item where it falls: no body over it
    unit_record& u = gen::add_unit(61, 1, 20, 15);
    u.roster_id = 50;
    respawn_unit_at_map_edge(61);
    EXPECT_EQ(u.status, c.placed ? 0 : 1) << c.blocked_rows;
    if (c.placed) {
      EXPECT_EQ(u.y, 21 * cell_px);
    }
    EXPECT_EQ(item_plane[cell(20, 15)], 9);
  }
  // Even slots and units under water never come back.
  gen::build_map(W, H);
  // The slot is the only thing that keeps this one dead: level and roster would let him back if
  // the number were odd.
  gen::add_unit(60, 1, 20, 15).status = 2;
  respawn_unit_at_map_edge(60);
  EXPECT_EQ(unit(60).status, 2);
  unit_record& diver = gen::add_unit(61, 1, 20, 15);
  diver.status = 2;
  // Slot 61 is odd and was placed above, so it is the sink depth alone that holds him back.
  diver.sink_depth = 6;
  respawn_unit_at_map_edge(61);
  EXPECT_EQ(diver.status, 2);
}

TEST_F(CombatDeath, AnimalsLeaveTheirSkinsForTheHunter) {
  struct skin_case {
    const char* name;
    int sprite;
    bool pond;
    int skin;  // 0 none
    int status_after;
  };
  // An animal with a known skin leaves play with status 1 and no body, the beaver even when it
  // leaves no skin; the wolf leaves a body, status 2. The beaver's skin depends on water nearby.
  const skin_case cases[] = {
      {"a bear", 19, false, 20, 1},
      {"a deer", 21, false, 17, 1},
      {"a beaver away from water", 20, false, 0, 1},
      {"a beaver by its pond", 20, true, 19, 1},
      {"a raccoon", 23, false, 18, 1},
      {"a wolf", 38, false, 0, 2},
  };
  for (const skin_case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    // Three cells to the left of the beaver, on its own row, within reach of the water search.
    if (c.pond) gen::set_tile(7, 10, 1082);
    gen::add_unit(110, 2, 10, 10, std::uint8_t(c.sprite));
    unit_record& hunter = gen::add_unit(3, 0, 14, 10);
    // Task 5 marks the hunter: a killer with it goes for the skin instead of just stopping.
    hunter.task = 5;
    calls.clear();
    kill(110, 3);
    EXPECT_EQ(unit(110).status, c.status_after);
    if (c.sprite == 23) {
      EXPECT_EQ(called("drop_item_near_unit(110)"), 1);
    }
    if (c.skin == 0) {
      EXPECT_EQ(hunter.action, 0);
      continue;
    }
    // Skins lie as hidden items too, so a bear's skin, 20, is found as 148.
    const std::int32_t at = item_near(10, 10, c.skin + 128);
    ASSERT_GE(at, 0);
    EXPECT_EQ(hunter.action, 2);  // walks to pick it up
    EXPECT_EQ(path_target_cell, at);
  }
  // Sprite 34 of a wild animal group ends the group.
  gen::add_unit(111, 2, 5, 5, 34).task = 18;
  calls.clear();
  kill(111);
  EXPECT_EQ(called("end_wild_animal_group"), 1);
}

TEST_F(CombatDeath, AnimalsOfCombatStateFortyNineComeBack) {
  unit_record& a = gen::add_unit(110, 2, 10, 10, 38);
  a.hit_x = 500;
  a.hit_y = 125;
  // In a dying animal this field's value 49 means that it comes back. It reappears at hit_x, hit_y
  // with full health, here cell 20, 5, and its body stays on the old cell as item 338.
  a.needs_update = 49;
  kill(110);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.x, 500);
  EXPECT_EQ(a.y, 125);
  EXPECT_EQ(a.health, a.max_health);
  EXPECT_EQ(item_plane[cell(10, 10)], 300 + 38);
  // The body is not laid over an item.
  unit_record& b = gen::add_unit(111, 2, 12, 10, 38);
  b.needs_update = 49;
  gen::set_item(12, 10, 9);
  kill(111);
  EXPECT_EQ(item_plane[cell(12, 10)], 9);
}

TEST_F(CombatDeath, TheTutorialHearsOfItsKills) {
  tutorial_mode = 1;
  struct tutorial_case {
    const char* name;
    int step, side, sprite, enemy_total, enemy_count;
    bool done;
  };
  // At step 19 the dead are the total less the count after this death. With 20 in all, a count of
  // 6 falls to 5 and makes fifteen, while 7 falls to 6 and makes fourteen. At step 1 only the
  // right animals count.
  const tutorial_case cases[] = {
      {"a bear at step 1", 1, 2, 19, 0, 0, true},
      {"a deer at step 1", 1, 2, 21, 0, 0, true},
      {"a beaver at step 1", 1, 2, 20, 0, 0, false},
      {"a deer at step 2", 2, 2, 21, 0, 0, false},
      {"the fifteenth enemy down at step 19", 19, 1, 24, 20, 6, true},
      {"the fourteenth", 19, 1, 24, 20, 7, false},
  };
  for (const tutorial_case& c : cases) {
    SCOPED_TRACE(c.name);
    tutorial_step = std::uint8_t(c.step);
    tutorial_step_done = 0;
    level_counter_4 = std::uint8_t(c.enemy_total);
    level_counter_6 = std::uint8_t(c.enemy_count);
    gen::add_unit(110, c.side, 10, 10, std::uint8_t(c.sprite)).roster_id = 50;
    // No killer is named: the tutorial goes by the victim alone.
    kill(110);
    EXPECT_EQ(tutorial_step_done, c.done ? 1 : 0);
  }
  tutorial_mode = 0;
}

TEST_F(CombatDeath, AFortBoundKillerGoesOn) {
  exit_zone.x0[0] = 30;
  exit_zone.y0[0] = 25;
  unit_record& k = gen::add_unit(3, 0, 10, 10);
  unit_side_records[3].fort_bound = 1;
  gen::add_unit(60, 1, 11, 10).roster_id = 50;
  // A value that is no cell, so that it shows whether a path was asked for.
  path_target_cell = -7;
  kill(60, 3);
  // A killer bound for the fort is not left standing like others; his way is planned again to the
  // first exit zone's corner.
  EXPECT_EQ(path_target_cell, cell(30, 25));
  EXPECT_EQ(k.moving, 1);
  // Without a return cell nothing is planned.
  exit_zone.x0[0] = -1;
  gen::add_unit(61, 1, 9, 10).roster_id = 50;
  path_target_cell = -7;
  kill(61, 3);
  EXPECT_EQ(path_target_cell, -7);
}

TEST_F(CombatDeath, AnOwnUnitHurtOutOfViewGetsItsHawkView) {
  struct hawk_case {
    const char* name;
    int slot, drawn_x, drawn_y, attacker, building;
    bool opens;
  };
  // A unit is 25 pixels wide and the view 750. At x 750 or y -25 nothing of it shows, while at x
  // -24 one column of pixels still does, which counts as in view.
  const hawk_case cases[] = {
      {"out of view to the right", 3, 750, 100, 60, 0, true},     {"out of view above", 3, 100, -25, 60, 0, true},
      {"just inside the left edge", 3, -24, 100, 60, 0, false},   {"in view", 3, 100, 100, 60, 0, false},
      {"hurt by nobody", 3, 900, 100, no_attacker, 0, false},     {"in a building", 3, 900, 100, 60, 3, false},
      {"a slot without a hawk view", 30, 900, 100, 60, 0, false},
  };
  for (const hawk_case& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& v = gen::add_unit(c.slot, 0, 10, 10);
    v.drawn_x = c.drawn_x;
    v.drawn_y = c.drawn_y;
    v.inside_state = std::int8_t(c.building);
    // Hurt but alive, so that the window comes from the damage and not from a death.
    v.health = 50;
    calls.clear();
    damage_unit(c.slot, c.attacker);
    EXPECT_EQ(called("open_hawk_window(" + std::to_string(c.slot) + ")"), c.opens ? 1 : 0);
  }
}

TEST_F(CombatDeath, AnotherMachinesHitPerSide) {
  network_mode = 2;
  own_machine_index = 1;
  level_counter_1 = level_counter_2 = level_counter_7 = 4;
  level_counter_6 = 3;
  level_counter_3 = 2;
  gen::add_unit(3, 0, 10, 10);
  unit_record& k = gen::add_unit(60, 1, 11, 10);
  // Put in a fight so that his stop can be seen once his victim is dead.
  k.action = 3;
  // The hit is settled only by the health already in the record: at full health the call changes
  // nothing.
  damage_unit_networked(3, 60);  // still alive: nothing
  EXPECT_EQ(unit(3).status, 0);
  unit(3).health = 0;
  damage_unit_networked(3, 60);
  EXPECT_EQ(unit(3).status, 2);
  EXPECT_EQ(level_counter_2, 3);
  EXPECT_EQ(level_counter_1, 3);
  EXPECT_EQ(level_counter_7, 3);
  gen::add_unit(61, 1, 20, 10).health = 0;
  // Set again, since the first death may already have halted him.
  k.action = 3;
  damage_unit_networked(61, 60);
  EXPECT_EQ(unit(61).status, 2);
  EXPECT_EQ(level_counter_6, 2);
  EXPECT_EQ(level_counter_3, 1);
  EXPECT_EQ(k.action, 0);
  EXPECT_EQ(k.needs_update, 1);
  gen::add_unit(110, 2, 20, 20, 38).health = 0;
  damage_unit_networked(110, no_attacker);
  // This wolf is removed with status 1, while the same sprite killed through damage_unit leaves a
  // body with status 2.
  EXPECT_EQ(unit(110).status, 1);
  unit_record& inv = gen::add_unit(62, 1, 25, 20);
  // The fixture keeps developer mode off, and still the flag brings health back from -3 to 100: on
  // this path the flag is enough, unlike in damage_unit.
  inv.level_flag_b = 1;
  inv.health = -3;
  damage_unit_networked(62, 3);
  EXPECT_EQ(inv.health, 100);
  // Each of these hits was already told by another machine. Sending it on would make the machines
  // repeat it to each other.
  for (const sent_message& m : sent_messages()) EXPECT_NE(m.type, 118u);  // never sent again
}

TEST_F(CombatDeath, MessageEighteenAndBadSlots) {
  network_mode = 2;
  unit_record& v = gen::add_unit(5, 1, 10, 10);
  v.health = 40;
  v.hit_flash = 110;
  unit_record& a = gen::add_unit(60, 0, 11, 10);
  a.health = -20;
  a.hit_flash = 3;
  damage_unit(5, 60);
  ASSERT_EQ(sent_messages().size(), 1u);
  EXPECT_EQ(sent_messages()[0].type, 118u);
  EXPECT_EQ(sent_messages()[0].destination, 254);
  // Six 16-bit words, low byte first: victim, attacker, the health of both and the hit flash of
  // both. The attacker's -20 is 0xFFEC and so goes out as EC, FF.
  EXPECT_EQ(sent_messages()[0].payload, (std::vector<std::uint8_t>{5, 0, 60, 0, 40, 0, 0xEC, 0xFF, 110, 0, 3, 0}));
  // An attacker outside the table counts as nobody.
  sent_messages().clear();
  damage_unit(5, 150);
  ASSERT_EQ(sent_messages().size(), 1u);
  // Nobody is sent as 201, and the two words for the attacker's health and flash are 0 since there
  // is no record to read.
  EXPECT_EQ(sent_messages()[0].words(), (std::vector<int>{5, 201, 40, 0, 110, 0}));
  // Another player's unit is only healed; a victim outside the table is
  // ignored.
  sent_messages().clear();
  // Side 4 belongs to another player. Health 0 does not kill here: it goes back to 100 and nothing
  // is sent.
  unit_record& p = gen::add_unit(6, 4, 12, 10);
  p.health = 0;
  damage_unit(6, 60);
  EXPECT_EQ(p.health, 100);
  EXPECT_EQ(p.status, 0);
  // 150 is the first slot past the table. The empty message list covers these calls and the
  // healing above.
  for (const int bad : {-1, 150, 199, 255}) damage_unit(bad, 60);
  EXPECT_TRUE(sent_messages().empty());
}

TEST_F(CombatDeath, CompanionsGoFreeAndCaptorsFightAgain) {
  level_counter_2 = 5;
  gen::add_unit(3, 0, 10, 10);
  unit_record& eagle = gen::add_unit(110, 2, 12, 10, 22);
  eagle.task = 11;
  // The companion is tied to its master by task 11 and leader_slot. The second one names slot 4,
  // so the death of slot 3 must leave it alone.
  eagle.leader_slot = 3;
  eagle.selected = 1;
  unit_record& stranger = gen::add_unit(111, 2, 14, 10, 22);
  stranger.task = 11;
  stranger.leader_slot = 4;
  kill(3);
  EXPECT_EQ(eagle.task, 0);
  EXPECT_EQ(eagle.selected, 0);
  EXPECT_EQ(stranger.task, 11);
  unit_record& captive = gen::add_unit(20, 3, 5, 5);
  captive.ai_mode = 3;
  // For a captive with ai_mode 3 this names the captor. When the captive dies, the captor in slot
  // 61 returns to side 1 with ai_mode 2.
  captive.leader_slot = 61;
  unit_record& captor = gen::add_unit(61, 0, 6, 5);
  kill(20);
  EXPECT_EQ(captor.side, 1);
  EXPECT_EQ(captor.ai_mode, 2);
  EXPECT_EQ(captive.ai_mode, 0);
}

TEST_F(CombatDeath, WaterNearABeaver) {
  // Class 2 is the pond that the search finds, class 1 another kind of water and 0 no water.
  gen::set_tile(10, 3, 1082);
  gen::set_tile(15, 5, 800);
  EXPECT_EQ(water_tile_class(cell(10, 3)), 2);
  EXPECT_EQ(water_tile_class(cell(15, 5)), 1);
  gen::set_tile(15, 6, 820);
  EXPECT_EQ(water_tile_class(cell(15, 6)), 0);
  // The pond is two rows up here and three columns to the left in the next check.
  EXPECT_EQ(find_water_near(cell(10, 5)), cell(10, 3));
  EXPECT_EQ(find_water_near(cell(13, 3)), cell(10, 3));
  // Left and right stay on the cell's own row: the pond at the end of the
  // row above is not one cell to the left of the next row's first cell.
  gen::build_map(W, H);
  // Cells are numbered row by row, so this one's number is just one below that of cell 0, 5. A
  // search that only took 1 off the number would wrongly find it.
  gen::set_tile(W - 1, 4, 1082);
  EXPECT_EQ(find_water_near(cell(0, 5)), -1);
  EXPECT_EQ(find_water_near(-1), -1);
}

}  // namespace
