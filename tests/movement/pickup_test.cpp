// The pick-up at the end of a walk to an item.
#include "movement_fixture.h"

namespace {

using PickUp = Movement;

// Slot 2 of the party has walked onto (10, 10) to pick up what lies there.
unit_record& picker(int slot = 2, int side = 0) {
  unit_record& u = gen::add_unit(slot, side, 10, 10);
  // Action 2 is what send_unit_to_pick_up_item sets, so the arrival treats the item here as the
  // unit's errand. A successful pick-up clears it, so a test that reuses the unit sets it again.
  u.moving = 1;
  u.action = 2;
  u.roster_id = 7;
  return u;
}

std::int32_t here() { return gen::cell_of(10, 10); }

// Copies the matching messages in the order they were sent, so the result stays good after the log
// is cleared.
std::vector<sent_message> of_type(std::uint32_t type) {
  std::vector<sent_message> out;
  for (const sent_message& m : sent_messages())
    if (m.type == type) out.push_back(m);
  return out;
}

// Adding 128 to an item code marks it as hidden: 7 + 128 lies on the map, a plain 7 lands in the
// inventory, and the find adds 1 to score_counters[0][5].
TEST_F(PickUp, AHiddenItemIsUncoveredCountedAndTaken) {
  unit_record& u = picker();
  gen::set_item(10, 10, 7 + 128);
  visibility_plane[here()] = 70;
  sight_owner_plane[here()] = 1;
  EXPECT_TRUE(arrive_at_waypoint(2));
  EXPECT_EQ(item_plane[here()], 0);
  EXPECT_EQ(u.inventory[0], 7);
  EXPECT_EQ(score_counters[0][5], 1);
  EXPECT_EQ(u.action, 0);
  EXPECT_EQ(u.moving, 0);
  EXPECT_EQ(called("play_unit_line(2,n)"), 1);
  EXPECT_EQ(visibility_plane[here()], 70 + 71);
  EXPECT_TRUE(sent_messages().empty());
}

// The mark is 71 added to the visibility value, and it needs a 1 in sight_owner_plane. The rows
// probe the edges: 2 becomes 73, while 0, 1 and 71 stay as they are. 70 stays here because its
// cell is not seen; with the 1 it becomes 141.
TEST_F(PickUp, TheRedrawMarkOnlyOnACellSeenNow) {
  struct {
    std::uint8_t visibility, seen;
    std::uint8_t want;
  } cases[] = {{70, 0, 70}, {1, 1, 1}, {2, 1, 73}, {71, 1, 71}, {0, 1, 0}};
  for (const auto& c : cases) {
    gen::build_map(W, H);
    picker();
    gen::set_item(10, 10, 7);
    visibility_plane[here()] = c.visibility;
    sight_owner_plane[here()] = c.seen;
    arrive_at_waypoint(2);
    EXPECT_EQ(visibility_plane[here()], c.want);
  }
}

// Item 41 is never taken, yet the arrival still strips the hidden flag and counts the find: 41 +
// 128 leaves a plain 41 and a count of 1, a bare 41 counts nothing. Either way the errand ends
// with action 0.
TEST_F(PickUp, ThePowderTrailStays) {
  for (std::uint16_t code : {std::uint16_t(41), std::uint16_t(41 + 128)}) {
    gen::build_map(W, H);
    calls.clear();
    for (auto& r : score_counters) r.fill(0);
    unit_record& u = picker();
    gen::set_item(10, 10, code);
    EXPECT_TRUE(arrive_at_waypoint(2));
    EXPECT_EQ(item_plane[here()], 41);
    EXPECT_EQ(u.inventory[0], 0);
    EXPECT_EQ(u.action, 0);
    EXPECT_EQ(called("play_unit_line(2,n)"), 0);
    EXPECT_EQ(score_counters[0][5], code == 41 ? 0 : 1);
  }
}

// The cell may be empty by the time the walker gets there; the errand still ends, without the
// spoken line.
TEST_F(PickUp, NothingThereIsNothingTaken) {
  unit_record& u = picker();
  EXPECT_TRUE(arrive_at_waypoint(2));
  EXPECT_EQ(u.action, 0);
  EXPECT_EQ(u.inventory[0], 0);
  EXPECT_EQ(called("play_unit_line(2,n)"), 0);
}

TEST_F(PickUp, AFullInventoryPutsTheItemBack) {
  for (int network : {0, 1}) {
    SCOPED_TRACE(network ? "network master" : "single play");
    gen::build_map(W, H);
    sent_messages().clear();
    calls.clear();
    network_mode = network ? 2 : 0;
    unit_record& u = picker();
    gen::fill_inventory(2, 9);
    u.order_code = 6;
    gen::set_item(10, 10, 7);
    EXPECT_TRUE(arrive_at_waypoint(2));
    EXPECT_EQ(item_plane[here()], 7);  // back where it lay
    // The refusal drops the pick-up order but leaves action at 2, unlike a successful pick-up,
    // which ends with action 0.
    EXPECT_EQ(u.order_code, 0);
    EXPECT_EQ(u.action, 2);
    EXPECT_EQ(called("play_unit_line(2,n)"), 0);
    // On a network the return of the item is announced once, by message 119; single play sends
    // nothing. Message 133, which goes with a completed pick-up, must not appear in either case.
    const auto put_down = of_type(119);
    ASSERT_EQ(put_down.size(), network ? 1u : 0u);
    if (network) {
      EXPECT_EQ(put_down[0].destination, 254);
      EXPECT_EQ(put_down[0].words(), (std::vector<int>{7, here(), 2}));
    }
    EXPECT_TRUE(of_type(133).empty());
  }
  network_mode = 0;
}

// Once item 63 is back on its cell, status_icon must read 0, or the unit would still pass for the
// carrier of a flag that lies on the ground.
TEST_F(PickUp, ATeamFlagPutBackLeavesTheCarrierEmptyHanded) {
  network_mode = 2;
  points_only_mode = 1;
  unit_record& u = picker();
  gen::fill_inventory(2, 9);
  gen::set_item(10, 10, 63);
  arrive_at_waypoint(2);
  EXPECT_EQ(item_plane[here()], 63);
  EXPECT_EQ(u.status_icon, 0);
  network_mode = 0;
  points_only_mode = 0;
}

// Under order 6 the first pick-up speaks and sets pickup_line_spoken[2]; the second finds it set
// and stays silent. The call log is not cleared between arrivals, so the counts are running
// totals: 1, 1, then 2.
TEST_F(PickUp, UnderThePickUpOrderTheLineIsSaidOnce) {
  unit_record& u = picker();
  u.order_code = 6;
  gen::set_item(10, 10, 7);
  arrive_at_waypoint(2);
  u.action = 2;
  u.moving = 1;
  gen::set_item(10, 10, 8);
  arrive_at_waypoint(2);
  EXPECT_EQ(u.inventory[1], 8);
  EXPECT_EQ(called("play_unit_line(2,n)"), 1);
  EXPECT_EQ(pickup_line_spoken[2], 1);
  // Without the order it is said every time.
  u.order_code = 0;
  // moving is left as the previous arrival set it: the pick-up goes by action.
  u.action = 2;
  gen::set_item(10, 10, 9);
  arrive_at_waypoint(2);
  EXPECT_EQ(called("play_unit_line(2,n)"), 2);
}

// Speech value 1 lets the line play; 0 and 2 both silence it. For another player's unit the master
// plays nothing itself and sends message 134 in its place.
TEST_F(PickUp, WhoSaysTheLine) {
  struct {
    const char* name;
    int slot, side;
    int network;
    std::int32_t owner;
    std::uint8_t speech;
    int lines, messages;
  } cases[] = {
      {"single play", 2, 0, 0, 0, 1, 1, 0},
      {"speech off", 2, 0, 0, 0, 0, 0, 0},
      {"speech group muted", 2, 0, 0, 0, 2, 0, 0},
      {"an enemy is silent", 60, 1, 0, 0, 1, 0, 0},
      {"network: this machine's unit", 2, 0, 1, 0, 1, 1, 0},
      {"network: another player's unit", 27, 0, 1, 1, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    calls.clear();
    sent_messages().clear();
    network_mode = c.network ? 2 : 0;
    speech_enabled = c.speech;
    unit_record& u = picker(c.slot, c.side);
    u.owner = c.owner;
    gen::set_item(10, 10, 7);
    arrive_at_waypoint(c.slot);
    EXPECT_EQ(called("play_unit_line(" + std::to_string(c.slot) + ",n)"), c.lines);
    const auto speech = of_type(134);
    ASSERT_EQ(int(speech.size()), c.messages);
    if (c.messages) {
      EXPECT_EQ(speech[0].words(), (std::vector<int>{c.slot, 13, 0}));
    }
    // Message 133 goes out for a network pick-up whoever owns the unit, so both network rows
    // expect one, also where the line is played on this machine.
    const auto given = of_type(133);
    ASSERT_EQ(given.size(), c.network ? 1u : 0u);
    if (c.network) {
      EXPECT_EQ(given[0].words(), (std::vector<int>{c.slot, 7, 0, 200, 200}));
    }
  }
  network_mode = 0;
}

// Single play counts the find in record 0 whatever the owner, here 3. On a network the owner picks
// the record, and 4 and -1 fall outside records 0 to 3, so no counter may change.
TEST_F(PickUp, HiddenItemsCountForTheirPlayer) {
  struct {
    int network;
    std::int32_t owner;
    int record;  // -1: nobody counts
  } cases[] = {{0, 3, 0}, {1, 0, 0}, {1, 3, 3}, {1, 4, -1}, {1, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.network) + "/" + std::to_string(c.owner));
    gen::build_map(W, H);
    for (auto& r : score_counters) r.fill(0);
    network_mode = c.network ? 2 : 0;
    unit_record& u = picker(2);
    u.owner = c.owner;
    gen::set_item(10, 10, 5 + 128);
    arrive_at_waypoint(2);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(score_counters[std::size_t(r)][5], r == c.record ? 1 : 0);
  }
  network_mode = 0;
}

// Step 2 goes by the item, 17, and needs no order; step 18 goes by the order, code 6, and accepts
// an item other than 17.
TEST_F(PickUp, TheTutorialNotesItsPickUps) {
  struct {
    const char* name;
    std::uint8_t step;
    std::uint16_t item;
    std::uint8_t order;
    std::uint8_t done;
  } cases[] = {
      {"the deer skin at step 2", 2, 17, 0, 1},
      {"another item at step 2", 2, 7, 0, 0},
      {"anything at step 18 under the pick-up order", 18, 7, 6, 1},
      {"at step 18 without it", 18, 7, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    tutorial_mode = 1;
    tutorial_step = c.step;
    // Cleared for each row, or the 1 left by the first would carry into the second, which expects
    // 0.
    tutorial_step_done = 0;
    unit_record& u = picker();
    u.order_code = c.order;
    gen::set_item(10, 10, c.item);
    arrive_at_waypoint(2);
    EXPECT_EQ(tutorial_step_done, c.done);
  }
  tutorial_mode = 0;
  tutorial_step_done = 0;
}

// The raider's choice varies from round to round, so the test repeats it 30 times on a new fort.
// The item is taken whether or not task 5 gives way to 0.
TEST_F(PickUp, AFortRaiderMayTurnHomeWithItsLoot) {
  int went_home = 0;
  for (int i = 0; i < 30; ++i) {
    gen::build_home_fort(1);
    calls.clear();
    unit_record& u = picker(60, 1);
    u.task = 5;
    gen::set_item(10, 10, 7);
    arrive_at_waypoint(60);
    EXPECT_EQ(u.inventory[0], 7);
    if (u.task == 0) {
      ++went_home;
      // Row 171, column 199 on a map 200 cells wide, which is cell 34399 on the east edge.
      EXPECT_EQ(path_target_cell, 171 * 200 + 199);
      EXPECT_EQ(called("plan_unit_path(60)"), 1);
    }
  }
  // Accepts 4 to 19 trips home out of 30: wide enough for chance, but a raider that always or
  // never turns back fails.
  EXPECT_GT(went_home, 3);
  EXPECT_LT(went_home, 20);
  base_mode = 0;
}

}  // namespace
