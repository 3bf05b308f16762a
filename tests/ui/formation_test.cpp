// Formation placement: the patterns of the four formations by facing, the
// leader's facing, the group move that follows, the tutorial's step, the
// master's placement by owner, a slave's request (message 151) and the
// master's side of it, hostile rows included.
#include <climits>

#include "missions/tutorial_state.h"
#include "groups_fixture.h"
#include "ui/formation_window.h"

namespace {

// Checks how a party is laid out round its leader: first the bare offsets from formation_place,
// then their use by arrange_formation, by the OK button and by a network request. The leader is
// read from the global placement_leader, which must be set before a direct call to
// arrange_formation; the OK button and the request set it themselves. Results land in the unit
// records: the x offset in formation_index, the y offset in formation_leader, the arrival facing
// plus 1 in formation_state. For the request, one process plays the slave first and the master
// afterwards.
TEST(FormationPatterns, PlacesByFormationFacingAndFollower) {
  // The rows for formation 5 fit k / 2 steps along one direction plus k % 2 along another. With
  // facing 1 these are (1, 1) and (1, -1), so k = 3 gives (1, 1) + (1, -1) = (2, 0). The rows for
  // formation 6 divide by 3 instead: with facing 5, k = 4 gives (1, 1) + (1, -1) = (2, 0).
  struct {
    int f, d, n;
    std::vector<formation_offset> followers;  // k = 1, 2, ...
  } cases[] = {
      {4, 0, 4, {{1, 0}, {2, 0}, {3, 0}}},
      {4, 1, 4, {{1, 1}, {2, 2}, {3, 3}}},
      {4, 2, 4, {{0, 1}, {0, 2}, {0, 3}}},
      {4, 3, 4, {{-1, 1}, {-2, 2}, {-3, 3}}},
      {4, 6, 4, {{0, 1}, {0, 2}, {0, 3}}},
      {5, 0, 5, {{0, 1}, {1, 0}, {1, 1}, {2, 0}}},
      {5, 1, 5, {{1, -1}, {1, 1}, {2, 0}, {2, 2}}},  // the worked example
      {5, 2, 5, {{1, 0}, {0, 1}, {1, 1}, {0, 2}}},
      {5, 7, 5, {{1, 1}, {-1, 1}, {0, 2}, {-2, 2}}},
      {6, 0, 5, {{0, 1}, {0, 2}, {1, 0}, {1, 1}}},
      {6, 5, 5, {{1, -1}, {2, -2}, {1, 1}, {2, 0}}},
      {6, 2, 5, {{1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {6, 3, 5, {{1, 1}, {2, 2}, {-1, 1}, {0, 2}}},
      {7, 0, 8, {{1, 0}, {1, 1}, {1, 2}, {0, 2}, {-1, 2}, {-1, 1}, {-1, 0}}},  // s = 3
      {7, 5, 4, {{0, 1}, {-1, 1}, {-1, 0}}},                                   // s = 2
      {7, 2, 2, {{0, 1}}},
      {7, 0, 3, {{0, 1}, {-1, 1}}},  // s = 2 for three as well
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("formation " + std::to_string(c.f) + " facing " + std::to_string(c.d) + " of " + std::to_string(c.n));
    const formation_offset leader = formation_place(c.f, c.d, 0, c.n);
    EXPECT_EQ(leader.x, 0);
    EXPECT_EQ(leader.y, 0);
    for (std::size_t k = 0; k < c.followers.size(); ++k) {
      // The unit count matters to formation 7, whose followers go round the edge of a square of
      // side s. Eight units fill the 8 edge cells of s = 3, while three or four fit on the 4 cells
      // of s = 2.
      const formation_offset p = formation_place(c.f, c.d, int(k + 1), c.n);
      EXPECT_EQ(p.x, c.followers[k].x) << k + 1;
      EXPECT_EQ(p.y, c.followers[k].y) << k + 1;
    }
  }
}

class Formation : public PartyOrders {
 protected:
  void SetUp() override {
    PartyOrders::SetUp();
    placement_leader = -1;
  }
  void TearDown() override {
    // These are globals, so a tutorial step left armed here would carry over into the next test.
    tutorial_mode = tutorial_step = 0;
    placement_leader = -1;
    PartyOrders::TearDown();
  }
  // Returns the record itself so that a test can go on to change its owner, status or offsets.
  static unit_record& member(int slot, int x, int y, bool selected = true) {
    unit_record& u = gen::add_unit(slot, 0, x, y);
    u.selected = selected ? 1 : 0;
    return u;
  }
};

TEST_F(Formation, TwoUnitsInALineAndTheLeadersFacing) {
  struct {
    int f, d;
    int fx, fy, follower_facing, leader_facing;
  } cases[] = {
      {4, 2, 0, 1, 4, 4},                       // both face west on arrival
      {4, 6, 0, 1, 12, 4},                      // the follower east, the leader west
      {5, 1, 1, -1, 2, 2}, {7, 2, 0, 1, 4, 8},  // the square's leader faces north
      {7, 7, 0, 1, 14, 8},
  };
  for (const auto& c : cases) {
    // The trace number reads as two digits: 42 is formation 4, facing 2.
    SCOPED_TRACE(c.f * 10 + c.d);
    unit_record& a = member(0, 5, 5);
    unit_record& b = member(1, 12, 9);
    placement_leader = 0;
    arrange_formation(0, c.f, c.d);
    // The facing each takes on arrival, plus 1 (the walk turns them first).
    EXPECT_EQ(b.formation_index, c.fx);
    EXPECT_EQ(b.formation_leader, c.fy);
    // In these rows the follower's facing is twice the formation's, so facing 6 gives 12 and is
    // stored as 13. The leader's has to be listed apart, as it differs from the follower's in
    // three of the five rows.
    EXPECT_EQ(b.formation_state, c.follower_facing + 1);
    EXPECT_EQ(a.formation_index, 0);
    EXPECT_EQ(a.formation_state, c.leader_facing + 1);
    // The group move to the leader's cell keeps the offsets.
    EXPECT_EQ(a.target_cell, cell(5, 5));
    // The goal depends on the leader's cell and not on where the follower stood: in the first row
    // b leaves (12, 9) for (5, 5) + (0, 1) = (5, 6).
    EXPECT_EQ(b.target_cell, cell(5 + c.fx, 5 + c.fy));
    EXPECT_EQ(b.action, 1);
  }
}

// The 9 put into formation_index is a marker. No offset in this small party can be 9, so a unit
// that still holds it was not arranged.
TEST_F(Formation, WhoIsArrangedAndWhatElseHappens) {
  member(0, 5, 5);
  placement_leader = 0;
  // Enemies, absent and unselected units are left out in single play.
  member(1, 8, 8, false).formation_index = 9;
  gen::add_unit(2, 1, 9, 9).selected = 1;
  unit_table[2].formation_index = 9;
  member(3, 10, 10).status = 1;
  unit_table[3].formation_index = 9;
  unit_record& d = member(4, 11, 11);
  tutorial_mode = 1;
  // Arranging a formation is what completes step 16 of the tutorial, hence the flag cleared here
  // and expected to be 1 after the call.
  tutorial_step = 16;
  tutorial_step_done = 0;
  arrange_formation(0, 4, 0);
  for (int s : {1, 2, 3}) EXPECT_EQ(unit_table[std::size_t(s)].formation_index, 9) << s;
  // Followers are counted over the units that take part, not by slot: slot 4 is k = 1 and gets (1,
  // 0), since slots 1 to 3 drop out.
  EXPECT_EQ(d.formation_index, 1);  // the first follower
  EXPECT_EQ(tutorial_step_done, 1);

  // A leader that is not one of them, or values out of range: nothing.
  d.formation_index = 9;
  // In order: an unselected leader, no leader, formations just outside 4 to 7, and facings just
  // outside 0 to 7. If one were accepted, formation_index would no longer be 9.
  struct {
    int leader, f, d;
  } refused[] = {{1, 4, 0}, {-1, 4, 0}, {0, 3, 0}, {0, 8, 0}, {0, 4, 8}, {0, 4, -1}};
  for (const auto& r : refused) {
    placement_leader = r.leader;
    arrange_formation(0, r.f, r.d);
    EXPECT_EQ(d.formation_index, 9);
  }
}

TEST_F(Formation, OnTheMasterAllThePlayersUnitsSelectedOrNot) {
  network_mode = 2;
  own_machine_index = 0;
  member(0, 5, 5, false);
  member(1, 6, 5, false).owner = 1;
  member(2, 7, 5);
  member(3, 8, 5, false);
  // The leader is deliberately not the lowest slot. The count passes over it and over the other
  // player's unit, so slot 0 becomes k = 1 and slot 3 becomes k = 2.
  placement_leader = 2;
  arrange_formation(0, 4, 0);
  EXPECT_EQ(unit_table[0].formation_index, 1);
  EXPECT_EQ(unit_table[3].formation_index, 2);
  EXPECT_EQ(unit_table[1].formation_index, 0);  // another player's
  EXPECT_EQ(unit_table[2].formation_index, 0);
}

TEST_F(Formation, OkLaysTheSelectionOutRoundItsFirstUnit) {
  // Entry 0 holds the chosen formation and entries 4 to 7 the facing kept for each one, so this is
  // formation 5 with facing 1.
  formation_settings = {5, 0, 0, 0, 0, 1, 0, 0};
  member(3, 20, 20);
  formation_window_event(0, 1, 1);
  EXPECT_EQ(placement_leader, 3);
  EXPECT_EQ(unit_table[3].action, 0);  // one unit: nothing happens
  member(6, 4, 4);
  member(7, 5, 4);
  formation_window_event(0, 1, 1);
  EXPECT_EQ(placement_leader, 3);
  EXPECT_EQ(unit_table[6].formation_index, 1);
  EXPECT_EQ(unit_table[6].formation_leader, -1);
  EXPECT_EQ(unit_table[7].formation_leader, 1);
  // Slot 7 is the second follower, k = 2, with offset (1, 1) from the leader at (20, 20).
  EXPECT_EQ(unit_table[7].target_cell, cell(21, 21));
  // The fixture's TearDown does not restore the settings, so the test has to do it.
  formation_settings = {4, 0, 0, 0, 0, 0, 0, 0};
}

class RemoteFormation : public Formation {
 protected:
  // A slave's request: its selection round slot 25, formation 5, facing 1.
  std::vector<std::uint8_t> request() {
    // Network play with machine index 1 makes this process a slave, so the OK button sends a
    // message instead of placing units. The index goes back to 0 before returning, and the tests
    // continue as the master.
    network_mode = 2;
    own_machine_index = 1;
    for (int s : {25, 26, 27}) member(s, 5 + s - 25, 5).owner = 1;
    gen::add_animal(101, 9, 9, 22, 25).selected = 1;
    formation_settings = {5, 0, 0, 0, 0, 1, 0, 0};
    formation_window_event(0, 1, 1);
    // Reset before the master's turn: a master that used its own settings would place formation 4,
    // not the formation 5 named in the message.
    formation_settings = {4, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(sent_messages().size(), 1u);
    own_machine_index = 0;
    // An ASSERT cannot be used in a function that returns a value. An empty vector comes back when
    // nothing was sent, and the size check in the caller stops the test.
    return sent_messages().empty() ? std::vector<std::uint8_t>{} : sent_messages().back().payload;
  }
};

TEST_F(RemoteFormation, TheSlaveAsksTheMasterWhichPlacesAndMoves) {
  const std::vector<std::uint8_t> m = request();
  ASSERT_EQ(m.size(), 200u);
  EXPECT_EQ(sent_messages().back().type, 151u);
  EXPECT_EQ(sent_messages().back().destination, DEST_MASTER);
  const std::vector<int> w = sent_messages().back().words();
  // The words are leader, formation, facing, number of units, player slot, goal cell and then the
  // listed units. The animal in slot 101 is sent along and counted, which makes the number 4.
  EXPECT_EQ(std::vector<int>(w.begin(), w.begin() + 10),
            (std::vector<int>{25, 5, 1, 4, 1, cell(5, 5), 25, 26, 27, 101}));
  for (int s : {25, 26, 27}) EXPECT_EQ(unit_table[std::size_t(s)].formation_index, 0) << s;  // nothing here

  ASSERT_TRUE(arrange_formation_remote(m.data(), std::uint32_t(m.size()), 1));
  EXPECT_EQ(placement_leader, 25);
  EXPECT_EQ(unit_table[26].formation_index, 1);
  EXPECT_EQ(unit_table[26].formation_leader, -1);
  EXPECT_EQ(unit_table[27].formation_leader, 1);
  // Follower 1 has offset (1, -1) and follower 2 has (1, 1), both from the leader's cell (5, 5).
  EXPECT_EQ(unit_table[26].target_cell, cell(6, 4));  // the move of message 115
  EXPECT_EQ(unit_table[27].target_cell, cell(6, 6));
  EXPECT_EQ(unit_table[101].formation_index, 0);  // 101 and over are not followers
}

TEST_F(RemoteFormation, HostileRequestsChangeNothing) {
  const std::vector<std::uint8_t> good = request();
  ASSERT_EQ(good.size(), 200u);
  member(40, 2, 2).owner = 2;
  // Copies the good message and replaces one 16-bit word, low byte first. The conversion to
  // unsigned makes -1 the bytes FF FF.
  const auto with = [&](std::size_t word, int value) {
    std::vector<std::uint8_t> m = good;
    m[2 * word] = std::uint8_t(value);
    m[2 * word + 1] = std::uint8_t(unsigned(value) >> 8);
    return m;
  };
  // Each row spoils one thing in a request that is otherwise accepted. Sixteen bytes hold the six
  // leading words and only two of the four units; 200 bytes leave room for 94 units, so 95 cannot
  // fit.
  const hostile_message cases[] = {
      {"empty", {}, 1},
      {"shorter than its count", std::vector<std::uint8_t>(good.begin(), good.begin() + 16), 1},
      {"95 units", with(3, 95), 1},
      {"formation 3", with(1, 3), 1},
      {"formation 8", with(1, 8), 1},
      {"facing 8", with(2, 8), 1},
      {"facing -1", with(2, -1), 1},
      {"another player's slot", with(4, 2), 1},
      {"the slot of another sender", good, 2},
      {"a sender past the table", good, 4},
      {"a goal off the map", with(5, W * H + 3), 1},
      {"a leader not listed", with(0, 40), 1},
      {"the leader missing from the list", with(6, 40), 1},
      {"a leader that is no slot", with(0, 255), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Unit 40 belongs to a third player and is watched too, since some rows name it as leader or
    // list it.
    for (int s : {25, 26, 27, 40}) {
      unit_table[std::size_t(s)].formation_index = 9;
      unit_table[std::size_t(s)].action = 0;
    }
    EXPECT_FALSE(arrange_formation_remote(c.body.data(), std::uint32_t(c.body.size()), c.sender));
    for (int s : {25, 26, 27, 40}) {
      EXPECT_EQ(unit_table[std::size_t(s)].formation_index, 9) << s;
      EXPECT_EQ(unit_table[std::size_t(s)].action, 0) << s;
    }
  }
  // The leader alone faces south on arrival, whatever the formation.
  std::vector<std::uint8_t> alone = with(3, 1);
  // Writing the low byte is enough, because the high bytes of these small words are already 0.
  alone[2 * 1] = 6;
  alone[2 * 2] = 3;
  unit_table[25].formation_state = 0;
  ASSERT_TRUE(arrange_formation_remote(alone.data(), std::uint32_t(alone.size()), 1));
  EXPECT_EQ(unit_table[25].formation_state, 1);
  EXPECT_EQ(unit_table[25].formation_index, 0);
  // Slot 26 still stands in the message after the first unit, but a count of 1 ends the list
  // before it.
  EXPECT_EQ(unit_table[26].formation_index, 9);
  // Listed units that are not the sender's persons are left as they are.
  std::vector<std::uint8_t> m = with(3, 4);
  // Word 9 is the fourth listed unit, so 40 replaces the animal. A foreign unit among the
  // followers is skipped, whereas a foreign leader refuses the whole request.
  m[2 * 9] = 40;
  ASSERT_TRUE(arrange_formation_remote(m.data(), std::uint32_t(m.size()), 1));
  EXPECT_EQ(unit_table[40].formation_index, 9);
  EXPECT_EQ(unit_table[27].formation_index, 1);
}

}  // namespace
