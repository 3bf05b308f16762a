// The group move in a network game: the slave's message to the master and
// the master's plan, and the animal-control message on every machine; the
// messages of a hostile or confused peer change nothing.
#include "movement/player_orders.h"
#include "movement/unit_side_record.h"
#include "net/game_dispatch.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "orders_fixture.h"
#include "ui/animal_control.h"
#include "world/level_state.h"

namespace {

// Runs the group move and animal control with four machines in the game. Orders given here are
// read back from the list of sent messages, and orders from a peer are pushed through receive().
// Index 0 in own_machine_index is the master, and a test sets 1 or 2 there to act as a slave.
class NetworkOrders : public Orders {
 protected:
  void SetUp() override {
    Orders::SetUp();
    network_mode = 2;
    machine_table = {};
    // Machine m plays slot m, so in the tests below sender 1 speaks for the units whose owner byte
    // is 1.
    for (int m = 0; m < 4; ++m) machine_table[std::size_t(m)].slot = std::uint8_t(m);
  }
  void TearDown() override {
    machine_table = {};
    player_sides = {};
    Orders::TearDown();
  }
  // A person of player p (its owner byte) on cell (x, y).
  static unit_record& person(int slot, int player, int x, int y) {
    // Everyone is created on side 0 whichever player he belongs to; only the owner byte tells the
    // players' people apart.
    unit_record& u = gen::add_unit(slot, 0, x, y);
    u.owner = std::uint8_t(player);
    return u;
  }
  static void receive(std::uint32_t type, int sender, const std::vector<std::uint8_t>& body) {
    game_message_header h;
    h.type = type;
    h.sender = std::uint32_t(sender);
    // The header's length is taken from the real body, so in the malformed cases only the contents
    // of the body can be wrong, not the length announced for it.
    h.length = std::uint32_t(body.size());
    dispatch_game_message(h, body.data());
  }
};

TEST_F(NetworkOrders, ASlaveSendsTheOrderToTheMaster) {
  own_machine_index = 1;
  set_local_side(1);
  unit_record& a = person(25, 1, 2, 2);
  unit_record& b = person(27, 1, 4, 2);
  unit_record& eagle = gen::add_animal(100, 3, 4, 22, 25);
  unit_record& wild = gen::add_animal(101, 5, 5, 38);
  for (unit_record* u : {&a, &b, &eagle, &wild}) u->selected = 1;
  point_at(9, 7);
  order_group_move();
  ASSERT_EQ(sent_messages().size(), 1u);
  const sent_message& m = sent_messages()[0];
  EXPECT_EQ(m.type, 115u);
  EXPECT_EQ(m.destination, DEST_MASTER);
  // The count, the sender's slot, the goal, then the unit slots in ascending order. The wild
  // animal is selected too but has no hero, so the count is 3 and not 4.
  EXPECT_EQ(m.payload, words({3, 1, cell(9, 7), 25, 27, 100}));
  for (unit_record* u : {&a, &b, &eagle}) {
    EXPECT_EQ(u->move_state, 254);
    EXPECT_EQ(u->dest_x, 9 * 25);
    EXPECT_EQ(u->action, 1);
  }
  EXPECT_EQ(wild.move_state, 0);
  // The slave plans nothing itself.
  EXPECT_EQ(called("plan_path_from_position(25)"), 0);
  // The clicked cell is in dest_x at once, but target_cell is filled by planning, which has not
  // happened here.
  EXPECT_NE(a.target_cell, cell(9, 7));

  // Nobody selected: nothing to send.
  for (unit_record* u : {&a, &b, &eagle, &wild}) u->selected = 0;
  order_group_move();
  // Still the one message of the first order, as the list is not emptied in between.
  EXPECT_EQ(sent_messages().size(), 1u);
}

TEST_F(NetworkOrders, TheMasterPlansTheSendersUnits) {
  first_npc_slot = 100;
  unit_record& a = person(25, 1, 2, 2);
  a.formation_index = 1;
  unit_record& b = person(26, 1, 4, 2);
  unit_record& eagle = gen::add_animal(100, 3, 4, 22, 25);
  const std::int32_t a_cell = a.cell;
  // One walked a loop he drew, with "Avec Moi" as his standing order: the
  // move ends both, as the slave's own move did.
  a.order_code = 10;
  a.patrol_index = 1;
  a.last_waypoint = 3;
  note_drawn_route(25);
  receive(115, 1, words({3, 1, cell(9, 7), 25, 26, 100}));
  EXPECT_EQ(a.order_code, 0);
  EXPECT_EQ(a.patrol_index, 0);
  EXPECT_EQ(player_order_of(25), move_order);
  EXPECT_EQ(path_group_leader, 26);  // the smaller offset sum
  EXPECT_EQ(b.target_cell, cell(9, 7));
  // Its offset is 1 column and the leader's is 0, so its goal lies 9 + 1 = 10.
  EXPECT_EQ(a.target_cell, cell(10, 7));
  EXPECT_EQ(a.action, 1);
  EXPECT_EQ(called("plan_path_from_position(100)"), 0);
  // The tamed animal gets the clicked cell itself, in map units of 25 to a cell, without a planned
  // path or a formation offset.
  EXPECT_EQ(eagle.dest_x, 9 * 25);
  EXPECT_EQ(eagle.dest_y, 7 * 25);
  for (unit_record* u : {&a, &b, &eagle}) EXPECT_EQ(u->change_bits & 0x1000, 0x1000);
  // The plane holds the slot plus one, so 26 means unit 25, which still stands on its old cell
  // after planning.
  EXPECT_EQ(occupancy_plane[a_cell], 26);
  EXPECT_EQ(path_in_formation, 0);

  // A slave leaves the plan to the master.
  own_machine_index = 2;
  // Drops the calls logged while this machine was the master, so the count below is the slave's
  // alone.
  calls.clear();
  receive(115, 1, words({1, 1, cell(9, 7), 25}));
  EXPECT_EQ(called("plan_path_from_position(25)"), 0);
}

TEST_F(NetworkOrders, AGoalBeyond65535TravelsInTheSlotWordsHighByte) {
  gen::build_map(296, 296);
  reveal_whole_map();
  own_machine_index = 1;
  set_local_side(1);
  person(25, 1, 250, 280).selected = 1;
  view_cols = 16;
  scroll_x = 280;
  scroll_y = 280;
  click_cell(2, 5);  // (282, 285)
  const std::int32_t goal = 285 * 296 + 282;
  ASSERT_GT(goal, 65535);
  ASSERT_EQ(sent_messages().size(), 1u);
  const std::vector<std::uint8_t>& body = sent_messages()[0].payload;
  // The goal is 285 * 296 + 282 = 84642, or 65536 + 19106. The 1 goes into the high byte of the
  // slot word, and 19106 follows low byte first, as 162 and 74.
  EXPECT_EQ(body, (std::vector<std::uint8_t>{1, 0, 1, std::uint8_t(goal >> 16), std::uint8_t(goal),
                                             std::uint8_t(goal >> 8), 25, 0}));
  // The master reads the goal back whole.
  own_machine_index = 0;
  receive(115, 1, body);
  EXPECT_EQ(unit_table[25].target_cell, goal);
}

TEST_F(NetworkOrders, TheMasterDropsOrdersItCannotTrust) {
  // Each body is refused whole. In the last one the goal word says 200 and the high byte of the
  // slot word adds 65536, giving 65736; a reader that took the word alone would see the same goal
  // as the other cases.
  struct {
    const char* name;
    int sender;
    std::vector<std::uint8_t> body;
  } cases[] = {
      {"empty", 1, {}},
      {"shorter than its header", 1, {1, 0, 1, 0}},
      {"fewer indices than counted", 1, words({2, 1, 200, 25})},
      {"a count far beyond the body", 1, words({0xFFFF, 1, 200, 25})},
      {"another player's slot", 1, words({1, 2, 200, 50})},
      {"a slot beyond the four", 1, words({1, 7, 200, 25})},
      {"a sender beyond the four", 4, words({1, 1, 200, 25})},
      {"a goal off the map", 1, words({1, 1, W * H, 25})},
      {"a goal off the map through the high byte", 1, {1, 0, 1, 1, 200, 0, 25, 0}},
  };
  person(25, 1, 2, 2);
  // Unit 50 does belong to player 2, so in the case naming slot 2 the order fits its unit and only
  // the mismatch with sender 1 can stop it.
  person(50, 2, 3, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    receive(115, c.sender, c.body);
    EXPECT_EQ(called("plan_path_from_position(25)") + called("plan_path_from_position(50)"), 0);
    // An accepted order sets action to 1, so 0 shows that neither unit was ordered.
    EXPECT_EQ(unit_table[25].action, 0);
    EXPECT_EQ(unit_table[50].action, 0);
  }
}

TEST_F(NetworkOrders, TheMasterMovesOnlyTheSendersOwnUnits) {
  person(25, 1, 2, 2);
  person(26, 2, 3, 2);                                 // another player's person
  person(27, 1, 4, 2).status = 1;                      // gone
  gen::add_animal(100, 3, 4, 22, 25);                  // its hero's eagle
  gen::add_animal(101, 5, 4, 19, 26);                  // the other player's bear
  gen::add_animal(102, 6, 4, 38);                      // a wild wolf
  unit_record& fake = gen::add_animal(103, 7, 4, 21);  // not a companion at all
  // The field names the sender's hero, yet the order must still pass this animal by.
  fake.skill_active[11] = 25;
  // Good and bad slots share one message: the bad ones are skipped one by one and the rest of the
  // order is still carried out. The last two lie outside the unit table.
  const auto body = words({9, 1, cell(9, 7), 25, 26, 27, 100, 101, 102, 103, unit_slots, 0xFFFF});
  receive(115, 1, body);
  EXPECT_EQ(unit_table[25].target_cell, cell(9, 7));
  EXPECT_EQ(unit_table[100].dest_x, 9 * 25);
  for (int s : {26, 27}) EXPECT_EQ(called("plan_path_from_position(" + std::to_string(s) + ")"), 0) << s;
  // Animals run straight to the goal and are not planned for, so a missing plan would prove
  // nothing; a destination equal to their own position does.
  for (int s : {101, 102, 103}) {
    EXPECT_EQ(unit_table[std::size_t(s)].dest_x, unit_table[std::size_t(s)].x) << s;
    EXPECT_EQ(unit_table[std::size_t(s)].change_bits, 0) << s;
  }
}

TEST_F(NetworkOrders, AnimalControlArrivesFromTheHerosOwnerOnly) {
  // Draws the line between people and animals for the cases below: hero 60 is past it, and animal
  // 30 is short of it.
  people_count = 50;
  unit_record& hero = person(25, 1, 4, 4);
  gen::add_unit(26, 0, 6, 6).owner = 2;
  unit_record& absent = person(27, 1, 8, 8);
  absent.status = 1;
  gen::add_animal(100, 9, 9, 22);
  gen::add_animal(101, 10, 9, 19).status = 1;
  // A good body is exactly three words, hero, animal and skill, so five and seven bytes are both
  // refused.
  struct {
    const char* name;
    int sender;
    std::vector<std::uint8_t> body;
    bool applied;
  } cases[] = {
      {"too short", 1, {25, 0, 100, 0, 11}, false},
      {"too long", 1, {25, 0, 100, 0, 11, 0, 0}, false},
      {"another player's hero", 1, words({26, 100, 11}), false},
      {"an absent hero", 1, words({27, 100, 11}), false},
      {"a hero beyond the people", 1, words({60, 100, 11}), false},
      {"an animal among the people", 1, words({25, 30, 11}), false},
      {"an animal beyond the units", 1, words({25, 140, 11}), false},
      {"an absent animal", 1, words({25, 101, 12}), false},
      {"a skill that tames nothing", 1, words({25, 100, 3}), false},
      {"a negative skill", 1, words({25, 100, -1}), false},
      {"a sender beyond the four", 9, words({25, 100, 11}), false},
      {"the hero's owner", 1, words({25, 100, 11}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a skill accepted in one cannot show up in the next.
    unit_side_records[25] = {};
    unit_side_records[26] = {};
    unit_side_records[27] = {};
    hero.selected = 1;
    receive(165, c.sender, c.body);
    // The skill is stored plus one, 11 as 12, which leaves 0 to mean that none is pending.
    EXPECT_EQ(unit_side_records[25].pending_skill, c.applied ? 12 : 0);
    EXPECT_EQ(unit_side_records[26].pending_skill, 0);
    EXPECT_EQ(unit_side_records[27].pending_skill, 0);
    // Accepting the order also deselects the hero; a refused one leaves him selected.
    EXPECT_EQ(hero.selected, c.applied ? 0 : 1);
  }
  // Holds because the accepted case is the last in the table and nothing clears the record after
  // it.
  EXPECT_EQ(unit_side_records[25].skill_target, 100);
  // Applied on a slave too, and never sent on.
  own_machine_index = 2;
  unit_side_records[25] = {};
  receive(165, 1, words({25, 100, 12}));
  EXPECT_EQ(unit_side_records[25].pending_skill, 13);
  // Covers the whole test: neither the master nor the slave passed a message on.
  EXPECT_TRUE(sent_messages().empty());
}

}  // namespace
