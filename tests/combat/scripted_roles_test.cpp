// The scripted roles (captive, messenger, joiner), the neighbour tests of
// contact and capture, the nearest target, a hero's ambush and the answer
// to an attacker.
#include "ai_fixture.h"
#include "combat/ai_support.h"
#include "combat/scripted_roles.h"
#include "missions/mission_clock.h"
#include "missions/tutorial_state.h"
#include "ui/message_window.h"
#include "world/level_start.h"
#include "world/roster.h"
#include "world/settings.h"

namespace {

class Roles : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    subtitles_on = 1;
    captive_rope_asked = 0;
    party_list.fill(0xFF);
    level_counter_2 = 4;
    current_message_kind = -1;
    message_text[0] = 0;
  }
  void TearDown() override {
    subtitles_on = 0;
    captive_rope_asked = 0;
    AiTest::TearDown();
  }
};

TEST_F(Roles, NeighboursInTheirOrder) {
  person(60, 1, 10, 10);
  // Own units round it; the first qualifying in order (north-west, north,
  // north-east, west, east, south-west, south, south-east) is found.
  struct {
    const char* name;
    int x, y;
    void (*change)(unit_record&);
  } round[] = {
      {"north-west, walking", 9, 9, [](unit_record& u) { u.moving = 1; }},
      {"north, in a building", 10, 9, [](unit_record& u) { u.inside_state = 2; }},
      {"north-east, a joiner", 11, 9, [](unit_record& u) { u.task = 53; }},
      {"west, leading a captive", 9, 10, [](unit_record& u) { u.ai_mode = 3; }},
      {"east, an enemy", 11, 10, [](unit_record& u) { u.side = 1; }},
      {"south-west, an animal", 9, 11, [](unit_record& u) { u.side = 2; }},
      {"south, an ally", 10, 11, nullptr},
      {"south-east, own", 11, 11, nullptr},
  };
  int slot = 1;
  for (const auto& r : round) {
    unit_record& u = person(slot++, 0, r.x, r.y);
    if (r.change) r.change(u);
  }
  unit_table[7].side = 3;
  occupy();
  EXPECT_EQ(find_adjacent_own_unit(60), 7 + 1);
  EXPECT_EQ(find_adjacent_enemy_unit(60), 5 + 1);
  unit_table[7].status = 1;
  occupy();
  EXPECT_EQ(find_adjacent_own_unit(60), 8 + 1);
  // At the map's edge nothing is read round the corner.
  SetUp();
  person(60, 1, 0, 10);
  person(1, 0, W - 1, 9);  // the last cell of the row above
  occupy();
  EXPECT_EQ(find_adjacent_own_unit(60), 0);
}

TEST_F(Roles, TheCaptiveWaitsForARope) {
  unit_record& captive = person(10, 0, 10, 10);
  captive.task = 57;
  captive.ambush_wait = 1;
  captive.is_object = 1;
  captive.roster_id = 15;
  person(0, 0, 11, 10);                    // no rope
  person(1, 0, 10, 11).inventory[3] = 14;  // the rope
  EXPECT_EQ(run_captive_task(10), 1);
  EXPECT_EQ(captive.task, 1);
  EXPECT_EQ(captive.leader_slot, 1);
  EXPECT_EQ(captive.selected, 1);
  EXPECT_EQ(captive.ambush_wait, 0);
  EXPECT_EQ(captive.is_object, 0);
  EXPECT_EQ(level_counter_2, 5);
  EXPECT_EQ(current_message_kind, 21);
  EXPECT_EQ(joined_unit, 10);
  EXPECT_EQ(party_list[0], 15);
  EXPECT_EQ(unit_table[1].inventory[3], 14);  // the rope stays
  // Nobody with a rope: it asks once in the whole run.
  SetUp();
  person(10, 0, 10, 10).task = 57;
  person(0, 0, 11, 10);
  EXPECT_EQ(run_captive_task(10), 0);
  EXPECT_NE(std::string(message_text).find("corde"), std::string::npos);
  message_text[0] = 0;
  EXPECT_EQ(run_captive_task(10), 0);
  EXPECT_EQ(message_text[0], 0);
  // Nobody near: nothing asked; an allied captive joins without the party.
  SetUp();
  unit_record& ally = person(10, 3, 10, 10);
  ally.task = 57;
  person(0, 0, 12, 10).inventory[0] = 14;  // 50 pixels away
  EXPECT_EQ(run_captive_task(10), 0);
  unit_table[0].x -= 25;  // now 25 pixels away
  EXPECT_EQ(run_captive_task(10), 1);
  EXPECT_EQ(level_counter_2, 5);
  EXPECT_EQ(party_list[0], 0xFF);
  EXPECT_EQ(current_message_kind, -1);
}

TEST_F(Roles, TheMessengerIsMetByOwnUnitsOnly) {
  unit_record& messenger = person(60, 1, 10, 10);
  messenger.task = 56;
  messenger.is_object = 1;
  messenger.building = 4;
  person(20, 3, 10, 11).building = 4;  // an ally beside it, in its building
  EXPECT_EQ(run_messenger_task(60), 0);
  EXPECT_EQ(messenger.draw_state, 1);  // shown by its partner
  EXPECT_EQ(messenger.task, 56);
  person(2, 0, 11, 10);
  EXPECT_EQ(run_messenger_task(60), 1);
  EXPECT_EQ(messenger.task, 1);
  EXPECT_EQ(messenger.side, 3);
  EXPECT_EQ(messenger.is_object, 0);
  EXPECT_EQ(current_message_kind, 19);
  EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{cell(10, 10)}));
  // Without its partner it is hidden.
  SetUp();
  unit_record& alone = person(60, 1, 10, 10);
  alone.task = 56;
  alone.draw_state = 1;
  run_messenger_task(60);
  EXPECT_EQ(alone.draw_state, 0);
  // On the home fort it walks to its side's base cell when it reaches the
  // first party member, and stays a messenger to the AI step.
  SetUp();
  base_mode = 1;
  unit_record& courier = person(60, 1, 10, 10);
  courier.task = 56;
  person(0, 0, 11, 10);
  EXPECT_EQ(run_messenger_task(60), 0);
  EXPECT_EQ(courier.task, 1);
  EXPECT_EQ(courier.side, 3);
  EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{25265}));
  base_mode = 0;
}

TEST_F(Roles, TheJoinerJoins) {
  unit_record& joiner = person(5, 0, 10, 10);
  joiner.task = 53;
  joiner.roster_id = 20;
  joiner.strength_training = 3;
  intelligence_bonus[5] = 4;
  person(0, 0, 30, 20);
  EXPECT_EQ(run_joiner_task(5), 0);  // nobody near
  person(1, 0, 11, 10);
  selected_unit = 0;
  EXPECT_EQ(run_joiner_task(5), 1);
  EXPECT_EQ(joiner.task, 99);
  EXPECT_EQ(joiner.selected, 1);
  EXPECT_EQ(selected_unit, no_unit);
  EXPECT_EQ(joiner.draw_state, 1);
  EXPECT_EQ(level_counter_2, 5);
  EXPECT_EQ(party_list[0], 20);
  EXPECT_EQ(joiner.strength_training, 0);
  EXPECT_EQ(intelligence_bonus[5], 0);
  EXPECT_EQ(current_message_kind, 21);
  EXPECT_EQ(called("play_unit_line(5,a)"), 1);
  // An enemy does not bring it over; an ally does, and it follows him.
  SetUp();
  unit_record& other = person(30, 3, 10, 10);
  other.task = 53;
  person(60, 1, 11, 10);
  EXPECT_EQ(run_joiner_task(30), 0);
  person(20, 3, 10, 11);
  EXPECT_EQ(run_joiner_task(30), 1);
  EXPECT_EQ(other.leader_slot, 20);
  EXPECT_EQ(level_counter_2, 4);
}

TEST_F(Roles, JoinersOfTheLevels) {
  struct {
    const char* name;
    int level, slot, side;
    std::int8_t inside;
    int countdown, limit, side_after;
    bool matches;
  } cases[] = {
      {"level 8, slot 7", 8, 7, 3, 0, 1000, -1, 3, false},   {"level 10", 10, 9, 3, 0, 100, 100, 3, false},
      {"level 10, slot 1", 10, 1, 3, 0, 100, 100, 0, false}, {"level 14", 14, 9, 3, 0, 100, -1, 3, false},
      {"level 31", 31, 9, 3, 0, 4000, 4000, 3, false},       {"level 22", 22, 9, 0, 0, -1, -1, 0, true},
      {"level 6 inside", 6, 9, 0, 2, -1, -1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    level_number = c.level;
    mission_time_limit = -1;
    hero_roster_id = 25;
    unit_record& j = person(c.slot, c.side, 10, 10);
    j.task = 53;
    j.inside_state = c.inside;
    person(0, 0, 11, 10);
    unit_record& guard = person(60, 1, 30, 20);
    guard.companion_state = 50;
    const int joined = run_joiner_task(c.slot);
    EXPECT_EQ(joined, c.level == 6 ? 0 : 1);
    EXPECT_EQ(mission_countdown, c.countdown);
    EXPECT_EQ(mission_time_limit, c.limit);
    EXPECT_EQ(j.side, c.side_after);
    EXPECT_EQ(j.inventory[1], c.matches ? 23 : 0);
    EXPECT_EQ(guard.companion_state, c.level == 8 ? 0 : 50);
  }
}

TEST_F(Roles, TheTraitorWalksAway) {
  unit_record& traitor = person(9, 3, 10, 10);
  traitor.task = 53;
  traitor.inside_state = 4;
  traitor.target_cell = cell(30, 5);
  person(0, 0, 11, 10);
  EXPECT_EQ(run_joiner_task(9), 1);
  EXPECT_EQ(traitor.wait_counter, 100);
  EXPECT_EQ(goals_of(9), (std::vector<std::int32_t>{cell(30, 5)}));
  EXPECT_EQ(current_message_kind, 21);
  EXPECT_EQ(traitor.selected, 0);  // inside, it is not selected
}

TEST_F(Roles, ANetworkPartyOfEightRefusesTheJoinerEveryStep) {
  network_mode = 2;
  for (int s = 0; s < 8; ++s) person(s, 0, 2 + s, 20);
  unit_record& joiner = person(30, 0, 10, 10);
  joiner.task = 53;
  person(20, 3, 11, 10);
  for (int i = 0; i < 3; ++i) {
    current_message_kind = -1;
    EXPECT_EQ(run_joiner_task(30), 0);
    EXPECT_EQ(current_message_kind, 10);
    EXPECT_EQ(joiner.task, 53);
  }
  // Seven: it joins, as an ally.
  unit_table[7].status = 1;
  EXPECT_EQ(run_joiner_task(30), 1);
  EXPECT_EQ(joiner.side, 3);
  EXPECT_EQ(joiner.task, 99);
}

TEST_F(Roles, TheNearestTargetInRange) {
  unit_record& e = person(60, 1, 10, 10);
  person(0, 0, 13, 10);            // 9
  person(1, 0, 10, 13);            // 9, later: the first stays
  person(2, 0, 16, 10);            // out of range (5)
  person(3, 0, 11, 11).task = 53;  // a joiner: never
  EXPECT_EQ(choose_nearest_target(60), 1);
  EXPECT_EQ(e.target_unit, 0);
  EXPECT_EQ(e.action, 3);
  // In the tutorial an enemy leaves allies alone.
  SetUp();
  tutorial_mode = 1;
  unit_record& e2 = person(60, 1, 10, 10);
  person(20, 3, 11, 10);
  person(0, 0, 13, 10);
  EXPECT_EQ(choose_nearest_target(60), 1);
  EXPECT_EQ(e2.target_unit, 0);
  tutorial_mode = 0;
  // Nobody in range: 0, the last tested stays named.
  SetUp();
  unit_record& e3 = person(60, 1, 10, 10);
  person(2, 0, 30, 10);
  EXPECT_EQ(choose_nearest_target(60), 0);
  EXPECT_EQ(e3.target_unit, 2);
  EXPECT_EQ(e3.action, 0);
  // Others look among the enemies, not holding ones.
  SetUp();
  unit_record& ally = person(20, 3, 10, 10);
  person(60, 1, 12, 10).companion_state = 4;
  person(61, 1, 13, 10);
  EXPECT_EQ(choose_nearest_target(20), 1);
  EXPECT_EQ(ally.target_unit, 61);
}

TEST_F(Roles, AmbushStatesAndTheirMessage) {
  network_mode = 2;
  unit_record& hero = person(0, 0, 10, 10);
  hero.skill_active[13] = 99;  // walking into cover
  hero.under_roof[2] = 1;
  update_ambush_state(0);
  EXPECT_EQ(hero.skill_active[13], 1);
  EXPECT_EQ(goals_of(0), (std::vector<std::int32_t>{cell(10, 10)}));
  ASSERT_EQ(sent_of_type(127).size(), 1u);
  EXPECT_EQ(sent_of_type(127)[0].type, 127u);
  EXPECT_EQ(sent_of_type(127)[0].words(), (std::vector<int>{0, 13, 1}));
  // Laid, it stays (once stopped on its cell); out of cover it ends.
  hero.moving = 0;
  update_ambush_state(0);
  EXPECT_EQ(sent_of_type(127).size(), 1u);
  hero.under_roof[2] = 0;
  update_ambush_state(0);
  EXPECT_EQ(hero.skill_active[13], 0);
  ASSERT_EQ(sent_of_type(127).size(), 2u);
  EXPECT_EQ(sent_of_type(127)[1].words(), (std::vector<int>{0, 13, 0}));
  // Walking, nothing changes yet.
  hero.skill_active[13] = 99;
  hero.moving = 1;
  update_ambush_state(0);
  EXPECT_EQ(hero.skill_active[13], 99);
  // In single play nothing is sent.
  network_mode = 0;
  hero.moving = 0;
  update_ambush_state(0);
  EXPECT_EQ(sent_of_type(127).size(), 2u);
}

TEST_F(Roles, AnAttackedUnitAnswersItsAttacker) {
  unit_record& u = person(0, 0, 10, 10);
  unit_record& a = person(60, 1, 14, 10);
  u.alert = 1;
  u.alert2 = 60;
  a.target_unit = 0;
  a.action = 4;
  engage_attacker(0);
  EXPECT_EQ(u.target_unit, 60);
  EXPECT_EQ(u.action, 4);
  // The attacker turned to another, or the alert names nobody: nothing.
  for (int attacker : {60, 201}) {
    SetUp();
    unit_record& v = person(0, 0, 10, 10);
    unit_record& b = person(60, 1, 14, 10);
    v.alert = 1;
    v.alert2 = std::uint8_t(attacker);
    b.target_unit = 5;
    b.action = 3;
    engage_attacker(0);
    EXPECT_EQ(v.target_unit, no_unit) << attacker;
  }
}

}  // namespace
