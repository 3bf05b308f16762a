// The end of a level: the party at the exit by each level's rule, the
// delivery of a person to its building, team flags brought home.
#include "world_fixture.h"

#include "missions/demolition.h"
#include "movement/unit_actions.h"
#include "tools/levels/british_levels.h"
#include "world/items.h"

namespace {

// Each test places units and sets the level's globals, runs the world for one step and checks what
// that step left behind, usually the mission outcome. The fixture starts every test with a marked
// exit and the alert flag raised, two conditions without which no level ends at the exit.
class LevelEnd : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    // The zone reaches five cells from the marker each way, so (18,14) and (19,14) lie inside it
    // and (30,25), used below for stragglers, lies outside.
    gen::set_start_marker(20, 15);  // exit zone 15..25, 10..20
    unit_alert_flag = 1;
  }
  // Party members 0 and 1 standing in the exit zone.
  void party_at_exit() {
    gen::add_unit(0, 0, 18, 14);
    gen::add_unit(1, 0, 19, 14);
  }
  // The outcome given to end_mission in one step, -1 none.
  int outcome() {
    // An end already under way keeps a new one from being given, so the code is cleared first.
    // That lets a test call this several times while it changes the scene in between.
    mission_end_code = 0;
    // Without this reset a step that ends nothing would report the outcome of an earlier one.
    mission_outcome = -1;
    steps(1);
    return mission_outcome;
  }
};

TEST_F(LevelEnd, EachLevelsRule) {
  struct {
    const char* name;
    int level;
    void (*set)();
    int expected;
  } cases[] = {
      {"default: enemies were lost", 5,
       [] {
         // The default rule compares the two counters: 4 is below 6, so an enemy was lost and the
         // exit counts. With 6 and 6, in the next case, nothing happens.
         level_counter_3 = 4;
         level_counter_4 = 6;
       },
       0},
      {"default: no enemy lost yet", 5,
       [] {
         level_counter_3 = 6;
         level_counter_4 = 6;
       },
       -1},
      {"default: an event is running", 5,
       [] {
         level_counter_3 = 4;
         level_counter_4 = 6;
         // The counters alone would win here, as in the first case. The running event holds the
         // end back.
         level_event_code = 54;
       },
       -1},
      {"tutorial at its last step", 0, [] { tutorial_step = 20; }, 0},
      {"tutorial before its last step", 0, [] { tutorial_step = 12; }, -1},
      {"level 1 with 2 enemies left", 1, [] { level_counter_3 = 2; }, 0},
      {"level 1 with 3 enemies left", 1, [] { level_counter_3 = 3; }, -1},
      {"level 3 with slot 1 present", 3, [] {}, 0},
      {"level 3 without slot 1", 3, [] { unit_table[1].status = 1; }, 1},
      {"level 3: slot 1 a joiner", 3, [] { unit_table[1].task = 53; }, -1},
      {"level 7: cannon still served", 7, [] { gen::add_unit(96, 1, 5, 5).action = 5; }, -1},
      {"level 7: cannon abandoned", 7,
       [] {
         gen::add_unit(96, 1, 5, 5);
         // The same code blocks the default rule above, but on level 7 it does not stand in the
         // way once the cannon's unit has no action 5.
         level_event_code = 54;
       },
       0},
      {"level 8: clock too high", 8, [] { mission_countdown = 3000; }, -1},
      {"level 8: slot 7 missing", 8, [] { mission_countdown = 2999; }, 1},
      {"level 8: slot 7 with the party", 8,
       [] {
         // The clock must be below 3000 before the level is judged at all. After that slot 7
         // decides: missing at 2999 gives outcome 1, with the party here gives 0.
         mission_countdown = 10;
         gen::add_unit(7, 0, 5, 5).task = 52;
       },
       0},
      {"level 11: countdown over", 11,
       [] {
         // Both level 11 cases use the same enemy counter, so the countdown alone makes the
         // difference: -1 ends the level, 500 does not.
         level_counter_3 = 1;
         mission_countdown = -1;
       },
       0},
      {"level 11: countdown running", 11,
       [] {
         level_counter_3 = 1;
         mission_countdown = 500;
       },
       -1},
      {"level 15: somebody taken over", 15,
       [] {
         level_counter_3 = 1;
         // A unit with ai_mode 1 counts as taken over. When there is none, the level still ends,
         // but with outcome 9 instead of 0.
         gen::add_unit(70, 1, 5, 5).ai_mode = 1;
       },
       0},
      {"level 16: nobody taken over", 16, [] { level_counter_3 = 1; }, 9},
      {"level 25: the one taken over is gone", 25,
       [] {
         level_counter_3 = 1;
         unit_record& u = gen::add_unit(70, 1, 5, 5);
         u.ai_mode = 1;
         // The unit still has ai_mode 1, but a nonzero status means it no longer counts, so the
         // outcome is 9 as if nobody had been taken over.
         u.status = 1;
       },
       9},
      {"level 16: no enemy lost yet", 16, [] {}, -1},
      {"level 31 never ends at the exit", 31, [] {}, -1},
      {"level 33: slots 8 and 9 present", 33,
       [] {
         gen::add_unit(8, 3, 5, 5);
         gen::add_unit(9, 3, 6, 5);
       },
       0},
      {"level 33: slot 9 an object", 33,
       [] {
         gen::add_unit(8, 3, 5, 5);
         // Slot 9 is filled, yet a unit that is an object does not count as present, so the
         // outcome is the same as with a slot missing.
         gen::add_unit(9, 3, 6, 5).is_object = 1;
       },
       1},
      {"level 33: slot 8 missing", 33, [] { gen::add_unit(9, 3, 6, 5); }, 1},
      {"level 18: slot 85 still there", 18, [] { gen::add_unit(85, 1, 5, 5); }, -1},
      {"level 18: slot 85 gone", 18, [] {}, 0},
      {"level 9: fuse not lit", 9, [] { demolition_countdown = 201; }, -1},
      {"level 9: fuse lit", 9, [] { demolition_countdown = 150; }, 0},
      {"level 30: 9 enemies left", 30, [] { level_counter_3 = 9; }, 0},
      {"level 30: 10 enemies left", 30, [] { level_counter_3 = 10; }, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilding the map drops the start marker, so the marker has to be set again after it.
    gen::build_map(W, H);
    gen::set_start_marker(20, 15);
    unit_alert_flag = 1;
    level_number = c.level;
    tutorial_step = 0;
    party_at_exit();
    // Runs after the party is placed, because some cases change the record of slot 1 and placing
    // the member later would undo that.
    c.set();
    EXPECT_EQ(outcome(), c.expected);
  }
}

TEST_F(LevelEnd, Level7ClearsTheEventCodeOnceTheCannonIsLeft) {
  level_number = 7;
  party_at_exit();
  gen::add_unit(96, 1, 5, 5);
  level_event_code = 54;
  EXPECT_EQ(outcome(), 0);
  EXPECT_EQ(level_event_code, 0);
}

// Level 5's own rule is met in every case, so the result depends only on who must be in the zone
// and on the general conditions. Joiners, sheltered members and the dead are not waited for. A
// member who fights blocks the end even inside the zone.
TEST_F(LevelEnd, TheWholePartyMustBeThere) {
  struct {
    const char* name;
    void (*set)();
    int expected;
  } cases[] = {
      {"one member outside the zone", [] { gen::add_unit(2, 0, 30, 25); }, -1},
      {"the one outside is a joiner", [] { gen::add_unit(2, 0, 30, 25).task = 53; }, 0},
      {"the one outside is sheltered", [] { gen::add_unit(2, 0, 30, 25).inside_state = 1; }, 0},
      {"the one outside is dead", [] { gen::add_unit(2, 0, 30, 25).status = 1; }, 0},
      {"a member in the zone is fighting", [] { unit_table[1].action = 3; }, -1},
      {"before the first contact", [] { unit_alert_flag = 0; }, -1},
      {"in a cave", [] { underground = 1; }, -1},
      {"in a network game", [] { network_mode = 2; }, -1},
      {"a mission end is under way", [] { mission_end_code = 1; }, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    gen::set_start_marker(20, 15);
    // The cases set globals such as underground and network_mode, which would otherwise carry over
    // and block the end in the cases after them.
    reset_world_globals();
    unit_alert_flag = 1;
    level_number = 5;
    level_counter_3 = 1;
    party_at_exit();
    c.set();
    // The step is run by hand because outcome() clears mission_end_code, which would wipe out the
    // case where an end is already under way.
    mission_outcome = -1;
    steps(1);
    EXPECT_EQ(mission_outcome, c.expected);
  }
  // The last case leaves mission_end_code at 1, so the globals are put back once more after the
  // loop.
  reset_world_globals();
}

TEST_F(LevelEnd, WithoutAStartMarkerTheExitNeverCounts) {
  // This removes the marker that SetUp placed. The exit zone then holds -1, and the party standing
  // on the usual cells ends nothing.
  gen::build_map(W, H);
  unit_alert_flag = 1;
  level_number = 12;
  party_at_exit();
  EXPECT_EQ(outcome(), -1);
  EXPECT_EQ(exit_zone.x0[0], -1);
}

TEST_F(LevelEnd, Level17CountsTheAlliesAtTheExit) {
  level_number = 17;
  level_counter_3 = 0;  // enemies were lost
  level_counter_4 = 5;
  gen::add_unit(0, 0, 18, 14);
  gen::add_unit(1, 0, 30, 25);  // still out there
  EXPECT_EQ(outcome(), -1);     // 1 at the exit, 2 to bring home
  gen::add_unit(10, 3, 20, 16);
  EXPECT_EQ(outcome(), -1);  // 2 at the exit: not more than the 2 to bring home
  // Now 3 stand at the exit against 2 to bring home, so the level is won although member 1 is
  // still outside.
  gen::add_unit(11, 3, 21, 16);
  EXPECT_EQ(outcome(), 0);
}

// With no redcoat left on its flag's ground, level 17 is won once every
// living member is home and none of them still fights.
TEST_F(LevelEnd, Level17IsWonWithThePartyHomeWhoeverOfTheAlliesLives) {
  level_number = 17;
  level_counter_3 = 0;  // enemies were lost
  level_counter_4 = 5;
  gen::add_unit(0, 0, 18, 14);
  gen::add_unit(1, 0, 30, 25);   // still out there
  // He stands outside the exit zone and so adds nothing to the count there. The win at the end
  // therefore comes from the party being home, not from outnumbering the 2.
  gen::add_unit(12, 3, 30, 26);  // a redcoat on his post, off the flag's ground
  EXPECT_EQ(outcome(), -1);
  // Filling slot 1 again replaces the straggler with a member inside the zone, so only his attack
  // still holds the win back.
  gen::add_unit(1, 0, 19, 14).action = ACTION_ATTACK;
  EXPECT_EQ(outcome(), -1);
  unit_table[1].action = 0;
  EXPECT_EQ(outcome(), 0);
}

// Level 17 holds the outpost against the French who charge it over the
// creek's bridge: with one of them beaten and the party home by the flag,
// it is not won while another Frenchman stands on the outpost's side of the
// creek, near the party or far from it.
TEST_F(LevelEnd, Level17IsNotWonWhileAFrenchmanStandsOnTheOutpostsSideOfTheCreek) {
  // This is the first row south of the water. The bridge case uses the row before it, the second
  // row of water, which no longer counts as the outpost's side.
  constexpr int this_side = gen::level17_creek_row + 2;  // the creek's water is two rows deep
  const struct {
    const char* where;
    int x, y;
    std::uint8_t status;
    bool won;
  } cases[] = {
      {"just south of the creek", 3, this_side, 0, false},
      {"before the gate", 20, gen::level17_gate_row - 1, 0, false},
      {"inside the palisade, off the flag's ground", 35, 22, 0, false},
      {"on the bridge", 20, this_side - 1, 0, true},
      {"beyond the creek", 20, 5, 0, true},
      {"fallen inside the palisade", 35, 22, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    gen::set_start_marker(gen::level17_marker_x, gen::level17_marker_y);
    level_number = 17;
    level_counter_3 = 4;  // an enemy was lost
    level_counter_4 = 5;
    gen::add_unit(0, 0, gen::level17_marker_x, gen::level17_marker_y);
    gen::add_unit(1, 0, gen::level17_marker_x + 1, gen::level17_marker_y);
    // Each case reuses slot 51, so the Frenchman of the case before is replaced and only one is on
    // the map. A nonzero status takes him out of the reckoning.
    gen::add_unit(51, 1, c.x, c.y).status = c.status;
    EXPECT_EQ(outcome(), c.won ? 0 : -1);
  }
}

TEST_F(LevelEnd, Level27WantsItsMessageBackAndSaysSoOnce) {
  level_number = 27;
  screen_mode = GAME_SCREEN;  // the message window only notes its kind there
  party_at_exit();
  EXPECT_EQ(outcome(), -1);
  EXPECT_EQ(current_message_kind, 10);
  EXPECT_STREQ(message_title, "Message");
  // With a start position of 0, rfind can match only at the beginning, so this checks the opening
  // words and leaves the rest of the text free.
  EXPECT_EQ(std::string(message_text).rfind("Vous n'avez pas ramen", 0), 0u);
  steps(1);
  EXPECT_EQ(called("show_message_box(10)"), 0);
  // One member carrying item 8 is enough, whichever of the two he is not: member 0 has none.
  unit_table[1].inventory[3] = 8;
  EXPECT_EQ(outcome(), 0);
}

TEST_F(LevelEnd, PartyPresentCountIsRecountedAtTheExit) {
  level_number = 31;
  party_at_exit();
  gen::add_unit(2, 0, 30, 25);
  // Members 2 and 3 are both outside the zone and differ in task. The count of 3 takes in member 2
  // and leaves out this one, so task matters and position does not.
  gen::add_unit(3, 0, 30, 26).task = 57;
  // A value the recount could not give with four members, so a counter left alone can be told from
  // one counted again.
  level_counter_1 = 9;
  steps(1);
  EXPECT_EQ(level_counter_1, 9);  // nobody counted at level 31's exit: nothing recounted
  level_number = 32;
  steps(1);
  EXPECT_EQ(level_counter_1, 3);
}

// Delivery needs a party member inside the same building and the guest standing on his target
// cell. It takes the guest off the map, lights the fuse and raises the event. It also clears
// companion_state on the enemies, and turns task 4 into 3 while task 2 stays.
TEST_F(LevelEnd, APersonDeliveredToItsBuilding) {
  level_number = 4;
  gen::fill_region(10, 10, 13, 12, 2);
  gen::add_unit(0, 0, 10, 10);  // the watcher inside
  unit_record& guest = gen::add_unit(20, 3, 12, 11);
  guest.inside_state = 4;
  guest.target_cell = cell(12, 11);
  unit_record& stalker = gen::add_unit(60, 1, 30, 25);
  stalker.task = 4;
  stalker.companion_state = 40;
  unit_record& guard = gen::add_unit(61, 1, 31, 25);
  guard.task = 2;
  guard.companion_state = 7;
  steps(1);
  EXPECT_EQ(guest.inside_state, 2);
  EXPECT_EQ(guest.status, 1);
  EXPECT_EQ(demolition_countdown, 200);
  EXPECT_EQ(level_event_code, 54);
  EXPECT_EQ(stalker.task, 3);
  EXPECT_EQ(stalker.companion_state, 0);
  EXPECT_EQ(guard.task, 2);
  EXPECT_EQ(guard.companion_state, 0);
}

TEST_F(LevelEnd, NoDeliveryWithoutAWatcherOrAwayFromTheTarget) {
  gen::fill_region(10, 10, 13, 12, 2);
  unit_record& guest = gen::add_unit(20, 3, 12, 11);
  guest.inside_state = 4;
  guest.target_cell = cell(12, 11);
  steps(1);
  EXPECT_EQ(guest.status, 0);
  gen::add_unit(0, 0, 10, 10);
  // The watcher is now there, but the target lies one cell east of the guest at (12,11), so this
  // step tests the second condition alone.
  guest.target_cell = cell(13, 11);
  steps(1);
  EXPECT_EQ(guest.status, 0);
  EXPECT_EQ(demolition_countdown, 201);
}

// A countdown above 200 is unlit and is brought down to 200: 201 and 250 both end there. One at
// 200 or below is already burning and is left alone, with no event. Of the levels tried, 4, 22 and
// 24 raise event 54 and level 5 does not.
TEST_F(LevelEnd, LightingTheFuse) {
  struct {
    int level;
    std::uint8_t before, after, event;
  } cases[] = {{5, 201, 200, 0},   {4, 201, 200, 54}, {22, 250, 200, 54},
               {24, 201, 200, 54}, {4, 200, 200, 0},  {9, 120, 120, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    level_number = c.level;
    demolition_countdown = c.before;
    level_event_code = 0;
    arm_level_demolition();
    EXPECT_EQ(demolition_countdown, c.after);
    EXPECT_EQ(level_event_code, c.event);
  }
}

class FlagGame : public LevelEnd {
 protected:
  void SetUp() override {
    LevelEnd::SetUp();
    network_mode = 2;
    points_only_mode = 1;
    // The homes lie in row 3 at x 3, 11, 19 and 27. Team t's flag is item 62 + t, so 62 belongs to
    // slot 0 and 63 to slot 1.
    for (std::size_t t = 0; t < 4; ++t) flag_home_cells[t] = cell(3 + 8 * int(t), 3);
    gen::set_item(3, 3, 62);  // the local team's flag (slot 0) at home
  }
  // Keeps only the two message types that announce a result, in the order they were sent, so other
  // traffic does not disturb the checks.
  std::vector<sent_message> results() const {
    std::vector<sent_message> r;
    for (const auto& m : sent_messages())
      if (m.type == 145 || m.type == 146) r.push_back(m);
    return r;
  }
};

TEST_F(FlagGame, AnotherTeamsFlagBroughtHomeWins) {
  unit_record& u = gen::add_unit(0, 0, 18, 14);
  u.status_icon = 63;  // team 1's flag
  steps(1);
  EXPECT_EQ(score_counters[0][7], 1);
  EXPECT_EQ(u.status_icon, 0);
  EXPECT_EQ(item_plane[flag_home_cells[1]], 63);
  const auto r = results();
  // An assertion that stops the test, since the lines below index both messages.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].type, 145u);
  EXPECT_EQ(r[0].destination, 255);
  EXPECT_TRUE(r[0].payload.empty());
  EXPECT_EQ(r[1].type, 146u);
  EXPECT_EQ(r[1].destination, 254);
}

// Points and victory are separate: a flag brought in while the own flag is away scores but does
// not win, and an owner that is no slot wins without anyone scoring.
TEST_F(FlagGame, CapturesThatScoreOrDoNot) {
  struct {
    const char* name;
    std::uint8_t carried;
    std::int32_t owner;
    bool own_flag_home;
    int x;
    int points;
    bool won;
  } cases[] = {
      {"own flag scores nothing", 62, 0, true, 18, 0, false},
      {"a parley mark is no flag", 101, 0, true, 18, 0, false},
      {"outside the zone", 64, 0, true, 30, 0, false},
      {"own flag not at home: a point, no win", 64, 0, false, 18, 1, false},
      {"owner of another slot scores for it", 65, 2, true, 18, 0, true},
      {"an owner that is no slot scores nothing", 65, 77, true, 18, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages pile up over the cases, and results() would count those of an earlier win
    // again.
    sent_messages().clear();
    for (auto& r : score_counters) r.fill(0);
    // A capture puts the flag back on its home cell, so all homes are emptied before the case
    // decides whether the own flag is there.
    for (std::size_t t = 0; t < 4; ++t) item_plane[flag_home_cells[t]] = 0;
    if (c.own_flag_home) item_plane[flag_home_cells[0]] = 62;
    unit_record& u = gen::add_unit(0, 0, c.x, 14);
    u.status_icon = c.carried;
    u.owner = c.owner;
    steps(1);
    EXPECT_EQ(score_counters[0][7], c.points);
    // The point goes to the owner's slot and not to the carrier's: slot 0 stays at 0 and slot 2
    // gets 1.
    if (c.owner == 2) {
      EXPECT_EQ(score_counters[2][7], 1);
    }
    EXPECT_EQ(results().size(), c.won ? 2u : 0u);
  }
}

}  // namespace
