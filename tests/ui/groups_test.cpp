// The party's two groups and the formation kept by the selection: who
// joins and leaves, the defined flags behind toolbar buttons 211 and 212,
// selecting and centring, the offsets, and the slave's message 164 with
// the master's side of it.
#include <climits>

#include "groups_fixture.h"
#include "ui/game_screen.h"
#include "ui/groups.h"
#include "ui/toolbar_state.h"

namespace {

class Groups : public PartyOrders {
 protected:
  void SetUp() override {
    PartyOrders::SetUp();
    toolbar_state.fill(0);
  }
  void TearDown() override {
    toolbar_state.fill(0);
    PartyOrders::TearDown();
  }
  static unit_record& member(int slot, int x, int y, bool selected, int group = 0) {
    unit_record& u = gen::add_unit(slot, 0, x, y);
    u.selected = selected ? 1 : 0;
    u.group_number = std::uint8_t(group);
    return u;
  }
  static std::vector<int> groups_of(std::initializer_list<int> slots) {
    std::vector<int> g;
    for (int s : slots) g.push_back(unit_table[std::size_t(s)].group_number);
    return g;
  }
};

TEST_F(Groups, AssigningMakesTheSelectionTheGroup) {
  member(0, 2, 2, true);
  member(1, 3, 2, false, 1);               // leaves group 1
  member(2, 4, 2, true, 2);                // moves from group 2
  member(3, 5, 2, false, 2);               // stays in group 2
  gen::add_unit(4, 1, 6, 2).selected = 1;  // an enemy: never
  member(5, 7, 2, true).status = 1;        // absent: never
  toolbar_state = {1, 1};
  assign_group(1);
  EXPECT_EQ(groups_of({0, 1, 2, 3, 4, 5}), (std::vector<int>{1, 0, 1, 2, 0, 0}));
  EXPECT_TRUE(group_defined(1));
  EXPECT_TRUE(group_defined(2));

  // The last member of group 2 taken: group 2 is no longer defined.
  unit_table[3].selected = 1;
  assign_group(1);
  EXPECT_EQ(unit_table[3].group_number, 1);
  EXPECT_FALSE(group_defined(2));

  // Nothing selected: group 1 empties and its button goes.
  for (int s : {0, 2, 3}) unit_table[std::size_t(s)].selected = 0;
  assign_group(1);
  EXPECT_EQ(groups_of({0, 2, 3}), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(group_defined(1));

  // Groups other than 1 and 2 are nothing.
  unit_table[0].selected = 1;
  for (int g : {0, 3, 7, -1}) {
    assign_group(g);
    select_group(g, 1);
    EXPECT_FALSE(group_defined(g));
  }
  EXPECT_EQ(unit_table[0].group_number, 0);
  EXPECT_EQ(unit_table[0].selected, 1);
}

TEST_F(Groups, SelectingAGroupOrOnlyCentringOnIt) {
  member(0, 2, 2, true);
  member(1, 30, 25, false, 2);
  member(2, 31, 25, false, 2);
  member(3, 32, 25, false, 1);
  gen::add_unit(4, 1, 33, 25).group_number = 2;  // an enemy keeps its byte
  unit_table[4].selected = 1;
  selected_unit = 0;
  // A right release on button 212: the view goes there, the selection stays.
  game_screen_event(0, 212, 1);
  EXPECT_GT(scroll_x, 10);
  EXPECT_GT(scroll_y, 10);
  EXPECT_EQ(unit_table[0].selected, 1);
  EXPECT_EQ(unit_table[1].selected, 0);

  scroll_x = scroll_y = 0;
  game_screen_event(0, 212, 2);
  EXPECT_EQ(unit_table[0].selected, 0);
  EXPECT_EQ(unit_table[1].selected, 2);  // the group's number
  EXPECT_EQ(unit_table[2].selected, 2);
  EXPECT_EQ(unit_table[3].selected, 0);
  EXPECT_EQ(unit_table[4].selected, 1);
  EXPECT_EQ(selected_unit, 0);
  EXPECT_GT(scroll_x, 10);

  // An empty group deselects and leaves the view.
  unit_table[3].status = 1;
  scroll_x = scroll_y = 3;
  select_group(1, 1);
  EXPECT_EQ(unit_table[1].selected, 0);
  EXPECT_EQ(scroll_x, 3);
}

TEST_F(Groups, TheSelectionKeepsItsLayoutFromItsFirstUnit) {
  member(0, 2, 2, false);
  member(3, 10, 10, true);
  member(4, 12, 9, true);
  member(5, 7, 14, true);
  gen::add_unit(6, 1, 1, 1).selected = 1;
  unit_table[6].formation_index = 9;
  set_formation_from_selection();
  EXPECT_EQ(unit_table[3].formation_index, 0);
  EXPECT_EQ(unit_table[3].formation_leader, 0);
  EXPECT_EQ(unit_table[4].formation_index, 2);
  EXPECT_EQ(unit_table[4].formation_leader, -1);
  EXPECT_EQ(unit_table[5].formation_index, -3);
  EXPECT_EQ(unit_table[5].formation_leader, 4);
  EXPECT_EQ(unit_table[6].formation_index, 9);
  EXPECT_EQ(unit_table[0].formation_index, 0);
}

TEST_F(Groups, ASlaveSendsItsSelectionAndTheMasterKeepsTheLayout) {
  network_mode = 2;
  own_machine_index = 1;
  for (int s : {26, 28, 30}) member(s, 2 * s - 40, 5 + s % 3, true).owner = 1;
  unit_table[30].formation_index = 7;
  set_formation_from_selection();
  ASSERT_EQ(sent_messages().size(), 1u);
  const sent_message& m = sent_messages()[0];
  EXPECT_EQ(m.type, 164u);
  EXPECT_EQ(m.destination, DEST_MASTER);
  EXPECT_EQ(m.payload, (std::vector<std::uint8_t>{3, 26, 28, 30}));
  EXPECT_EQ(unit_table[30].formation_index, 7);  // nothing changes here

  own_machine_index = 0;
  ASSERT_TRUE(apply_remote_formation(m.payload.data(), std::uint32_t(m.payload.size()), 1));
  EXPECT_EQ(unit_table[28].formation_index, 4);
  EXPECT_EQ(unit_table[28].formation_leader, -1);  // rows 7 and 6
  EXPECT_EQ(unit_table[30].formation_index, 8);
}

TEST_F(Groups, HostileFormationMessagesChangeNothing) {
  network_mode = 2;
  for (int s : {26, 28}) member(s, s - 20, 5, true).owner = 1;
  member(29, 5, 9, true).owner = 2;
  member(27, 5, 8, true).owner = 1;
  unit_table[27].status = 1;
  const hostile_message cases[] = {
      {"empty", {}, 1},
      {"no units", {0}, 1},
      {"shorter than its count", {3, 26, 28}, 1},
      {"a first unit of another player", {2, 29, 26}, 1},
      {"an absent first unit", {2, 27, 26}, 1},
      {"a first unit past the people", {2, 149, 26}, 1},
      {"a first unit 255", {2, 255, 26}, 1},
      {"a sender past the table", {2, 26, 28}, 4},
      {"a negative sender", {2, 26, 28}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int s : {26, 28, 29}) unit_table[std::size_t(s)].formation_index = 9;
    EXPECT_FALSE(apply_remote_formation(c.body.data(), std::uint32_t(c.body.size()), c.sender));
    for (int s : {26, 28, 29}) EXPECT_EQ(unit_table[std::size_t(s)].formation_index, 9) << s;
  }
  // Other listed units not the sender's persons are left out.
  const std::vector<std::uint8_t> m{4, 26, 29, 200, 28};
  EXPECT_TRUE(apply_remote_formation(m.data(), std::uint32_t(m.size()), 1));
  EXPECT_EQ(unit_table[29].formation_index, 9);
  EXPECT_EQ(unit_table[28].formation_index, 2);
}

}  // namespace
