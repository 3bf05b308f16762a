// Unit replication: what a machine sends after a world step, how a
// received update is applied (and what of it is refused), and the easing
// of walking units on a slave.
#include "app/call_log.h"
#include "combat/skill_messages.h"
#include "combat/smoke_puffs.h"
#include "world/game_options.h"
#include "combat/npc_stepping.h"
#include "movement/player_orders.h"
#include "movement/unit_cells.h"
#include "movement/unit_side_record.h"
#include "movement/unit_stepping.h"
#include "net/unit_replication.h"
#include "net_world_fixture.h"
#include "tools/levels/map_builder.h"
#include "view/unit_facing.h"
#include "world/map_planes.h"

namespace netgame {
namespace {

class Replication : public NetWorld {
 protected:
  // The master's first update carries every destination; after it the
  // world is as the others know it.
  void settle() {
    send_unit_updates();
    sent_messages().clear();
  }
  static std::vector<std::uint8_t> sent_121() {
    const std::vector<sent_message> m = sent_of(121);
    return m.empty() ? std::vector<std::uint8_t>{} : m.back().payload;
  }
};

// A 121 as a peer lays it out.
struct Updates {
  std::vector<std::uint8_t> bytes{0, 0, 0};
  Updates& entry(int slot, std::uint16_t bits, const std::vector<std::uint8_t>& fields = {}) {
    bytes.push_back(std::uint8_t(slot));
    bytes.push_back(std::uint8_t(bits));
    bytes.push_back(std::uint8_t(bits >> 8));
    bytes.insert(bytes.end(), fields.begin(), fields.end());
    ++bytes[0];
    return *this;
  }
  // The length field as declared: the true length unless given.
  std::vector<std::uint8_t> message(int declared = -1) const {
    std::vector<std::uint8_t> m = bytes;
    const int n = declared < 0 ? int(m.size()) : declared;
    m[1] = std::uint8_t(n);
    m[2] = std::uint8_t(n >> 8);
    return m;
  }
};

std::vector<std::uint8_t> position(int sequence, int x, int y) {
  return {std::uint8_t(sequence), std::uint8_t(x), std::uint8_t(x >> 8), std::uint8_t(y), std::uint8_t(y >> 8)};
}

TEST_F(Replication, AStepWithoutChangesSendsNothing) {
  master();
  settle();
  send_unit_updates();
  EXPECT_TRUE(sent_of(121).empty());
  EXPECT_TRUE(sent_of(122).empty());
  // A slave sends nothing either until something of its own changes.
  close_network_windows();
  slave(1);
  send_unit_updates();
  EXPECT_TRUE(sent_of(121).empty());
}

// One entry of 13 bytes: every field group at once.
TEST_F(Replication, TheFullEntryAsTheWireCarriesIt) {
  master();
  settle();
  unit_record& u = unit(25);
  u.x = 0x0123;
  u.y = 0x0116;
  u.draw_offset_y = -6;
  u.facing = 9;
  u.action = 3;
  u.sent_action = 3;
  u.firing_step = 42;
  u.dest_x = 14 * 25;
  u.dest_y = 15 * 25;
  u.change_bits = change_position | change_action | change_reload;
  unit_side_records[25].net_sequence = 7;
  send_unit_updates();
  // Cell 464 = 15 x 30 + 14.
  const std::vector<std::uint8_t> expected = {1,    16,   0,    25, 0x0D, 0x14, 7,    0x23,
                                              0x01, 0x10, 0x01, 3,  9,    42,   0xD0, 0x01};
  EXPECT_EQ(sent_121(), expected);
  EXPECT_EQ(sent_of(121)[0].destination, DEST_OTHERS);
  EXPECT_EQ(unit_side_records[25].net_sequence, 8);
  EXPECT_EQ(u.change_bits, 0);
  EXPECT_EQ(u.sent_facing, 9);
  // The same bytes applied on a slave give the unit those values.
  close_network_windows();
  gen::build_duel_map();
  slave(1);
  from(0, 121, expected);
  EXPECT_EQ(u.x, 0x0123);
  EXPECT_EQ(u.y, 0x0110);  // the y sent holds the drawing offset
  EXPECT_EQ(u.facing, 9);
  EXPECT_EQ(u.action, 3);
  EXPECT_EQ(u.firing_step, 42);
  EXPECT_EQ(u.dest_x, 14 * 25);
  EXPECT_EQ(u.dest_y, 15 * 25);
  EXPECT_EQ(u.moving, 1);
  EXPECT_EQ(unit_side_records[25].net_sequence, 7);
  EXPECT_EQ(u.change_bits, 0);
}

// Facing and action changed in one step: the facing goes first.
TEST_F(Replication, ATurnGoesBeforeTheAction) {
  master();
  settle();
  unit(26).facing = 4;
  unit(26).action = 2;
  send_unit_updates();
  EXPECT_EQ(sent_121(), (std::vector<std::uint8_t>{1, 7, 0, 26, change_facing, 0, 4}));
  sent_messages().clear();
  send_unit_updates();
  EXPECT_EQ(sent_121(), (std::vector<std::uint8_t>{1, 7, 0, 26, change_action, 0, 2}));
}

// Only the master looks for new destinations; a slave sends the bit when
// other code raised it.
TEST_F(Replication, TheMasterSendsANewDestinationOfItsOwnAccord) {
  master();
  settle();
  unit(27).dest_x += 25;
  send_unit_updates();
  const std::int32_t cell = gen::cell_of(unit(27).dest_x / 25, unit(27).dest_y / 25);
  EXPECT_EQ(sent_121(),
            (std::vector<std::uint8_t>{1, 8, 0, 27, 0, 0x10, std::uint8_t(cell), std::uint8_t(cell >> 8)}));
  close_network_windows();
  slave(1);
  unit(25).dest_x += 25;
  send_unit_updates();
  EXPECT_TRUE(sent_of(121).empty());
  unit(25).change_bits = change_destination;
  send_unit_updates();
  EXPECT_EQ(sent_of(121).size(), 1u);
}

// On the 296 x 296 map a cell from 65536 travels as its low 16 bits with
// the far-cell bit.
TEST_F(Replication, ACellBeyond65535BothWays) {
  gen::build_map(296, 296);
  gen::add_unit(25, 0, 80, 269).owner = 1;
  master();
  unit(25).owner = 1;
  settle();
  unit(25).dest_x = 80 * 25;
  unit(25).dest_y = 270 * 25;  // cell 80000
  send_unit_updates();
  const std::uint16_t bits = change_destination | change_far_cell;
  const std::vector<std::uint8_t> m = {1, 8, 0, 25, std::uint8_t(bits), std::uint8_t(bits >> 8), 0x80, 0x38};
  EXPECT_EQ(sent_121(), m);
  close_network_windows();
  slave(1);
  unit(25).dest_x = unit(25).dest_y = 0;
  from(0, 121, m);
  EXPECT_EQ(unit(25).dest_x, 80 * 25);
  EXPECT_EQ(unit(25).dest_y, 270 * 25);
}

TEST_F(Replication, StalePositionsAreSkippedAndAWrappedCounterIsTaken) {
  slave(1);
  struct Row {
    int stored, received;
    bool taken;
  } rows[] = {{7, 5, false},     {7, 7, true},    {7, 9, true},   {7, 2, true},     {7, 0, true},
              {200, 150, false}, {200, 3, false}, {255, 1, true}, {128, 127, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored * 1000 + r.received);
    unit_side_records[30].net_sequence = std::uint8_t(r.stored);
    unit(30).x = 100;
    from(0, 121, Updates().entry(30, change_position, position(r.received, 125, 100)).message());
    EXPECT_EQ(unit(30).x, r.taken ? 125 : 100);
    EXPECT_EQ(unit_side_records[30].net_sequence, r.taken ? r.received : r.stored);
  }
}

// Several order bits: the fixed order decides, the last wins.
TEST_F(Replication, OrderBitsTogether) {
  slave(1);
  struct Row {
    std::uint16_t bits;
    int code;
  } rows[] = {{order_on_the_spot, 3},
              {order_on_the_spot | order_charge, 4},
              {order_on_the_spot | order_volley, 49},
              {order_with_me | order_charge, 10},
              {order_take | order_with_me, 6},
              {order_none | order_take | order_on_the_spot, 0}};
  for (const Row& r : rows) {
    unit(51).order_code = 77;
    from(0, 121, Updates().entry(51, r.bits).message());
    EXPECT_EQ(unit(51).order_code, r.code) << r.bits;
  }
}

// A slave's player gave his unit 25 a standing order while it walked a move
// of his (a route, a plan parked): the master, which moves every unit, ends
// that walk where the unit stands as the slave did, on the order's bit or
// the stop bit that goes with those that have none ("Chasser", "A Revers",
// "Itinéraire"). Volley fire, a fire setting, and other changes leave the
// walk.
TEST_F(Replication, ASlavesStandingOrderEndsTheWalkOnTheMaster) {
  struct Row {
    const char* name;
    std::uint16_t bits;
    bool ends;
  } rows[] = {{"no order", order_none, true},  {"stand", order_on_the_spot, true},
              {"charge", order_charge, true},  {"with me", order_with_me, true},
              {"take", order_take, true},      {"an order without a bit", change_stop, true},
              {"volley", order_volley, false}, {"a turn", change_facing, false}};
  const std::int32_t goal = gen::cell_of(20, 12);
  master();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    unit_record& u = unit(25);
    u.x = u.step_x = 5 * 25;
    u.y = u.dest_y = u.step_y = 12 * 25;
    set_unit_cells(u);
    u.action = 1;
    u.moving = 1;
    u.dest_x = 9 * 25;
    u.step_x = 20 * 25;
    u.target_cell = goal;
    u.last_waypoint = 2;
    note_move_order(25);
    unit_side_records[25].pending_path = 1;
    unit_side_records[25].pending_goal = goal;
    std::vector<std::uint8_t> fields;
    if (r.bits & change_facing) fields.push_back(3);
    from(1, 121, Updates().entry(25, r.bits, fields).message());
    EXPECT_EQ(player_order_of(25), r.ends ? no_player_order : move_order);
    EXPECT_EQ(u.target_cell, r.ends ? u.cell : goal);
    EXPECT_EQ(u.step_x, r.ends ? 5 * 25 : 20 * 25);
    EXPECT_EQ(u.dest_x, r.ends ? 5 * 25 : 9 * 25);
    EXPECT_EQ(u.last_waypoint, r.ends ? 0 : 2);
    EXPECT_EQ(unit_side_records[25].pending_path, r.ends ? 0 : 1);
    unit_side_records[25] = unit_side_record{};
  }
}

// The master keeps its own reload count (the byte is read past); a slave
// takes the master's.
TEST_F(Replication, AReloadCountIsKeptOnlyBySlaves) {
  master();
  unit(25).firing_step = 5;
  from(1, 121, Updates().entry(25, change_reload | change_facing, {7, 30}).message());
  EXPECT_EQ(unit(25).firing_step, 5);
  EXPECT_EQ(unit(25).facing, 7);
  close_network_windows();
  slave(2);
  from(0, 121, Updates().entry(25, change_reload, {30}).message());
  EXPECT_EQ(unit(25).firing_step, 30);
}

// The end mark stops the message at once: what came before it stays, its
// own entry and the rest are not read, and nothing of it is kept to be sent
// back.
TEST_F(Replication, TheEndMarkStopsReading) {
  slave(1);
  const std::vector<std::uint8_t> m = Updates()
                                          .entry(26, change_facing, {5})
                                          .entry(27, change_end | change_facing, {6})
                                          .entry(28, change_facing, {7})
                                          .message(999);
  from(0, 121, m);
  EXPECT_EQ(unit(26).facing, 5);
  EXPECT_EQ(unit(27).facing, 0);
  EXPECT_EQ(unit(28).facing, 0);
  EXPECT_EQ(unit(27).change_bits, 0);
  EXPECT_EQ(corrupt_message_flag, 0);
}

// What a malformed update may not do: each row against the same unit 26,
// after an entry for unit 25 that must be applied.
TEST_F(Replication, MalformedEntriesAreReadPastOrStopTheMessage) {
  slave(2);
  struct Row {
    const char* what;
    std::vector<std::uint8_t> entry;  // appended after unit 25's facing entry
    int declared_extra;               // bytes declared beyond the true length
    bool corrupt;
    int facing26, x26, dest26;
  };
  const int x = 250, dest = 10 * 25;
  std::vector<Row> rows = {
      {"a cut entry", {26, 0x01, 0x00, 3, 10}, 0, true, 0, x, dest},
      {"a slot from 150 with every field", {150, 0x0D, 0x10, 1, 0, 1, 0, 1, 1, 8, 0, 0}, 0, false, 0, x, dest},
      {"a facing above 15", {26, change_facing, 0, 16}, 0, false, 0, x, dest},
      {"a position off the map", {26, change_position, 0, 9, 0x20, 0x03, 0xF0, 0xFF}, 0, false, 0, x, dest},
      {"a destination off the map", {26, 0, 0x10, 0xFF, 0xFF}, 0, false, 0, x, dest},
      {"a declared length too long", {26, change_facing, 0, 4}, 1, true, 4, x, dest},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    corrupt_message_flag = 0;
    unit(25).facing = 0;
    unit(26).facing = 0;
    unit(26).x = x;
    unit(26).dest_x = dest;
    Updates u;
    u.entry(25, change_facing, {3});
    u.bytes.insert(u.bytes.end(), r.entry.begin(), r.entry.end());
    ++u.bytes[0];
    from(0, 121, u.message(int(u.bytes.size()) + r.declared_extra));
    EXPECT_EQ(unit(25).facing, 3);
    EXPECT_EQ(corrupt_message_flag, r.corrupt ? 1 : 0);
    EXPECT_EQ(unit(26).facing, r.facing26);
    EXPECT_EQ(unit(26).x, r.x26);
    EXPECT_EQ(unit(26).dest_x, r.dest26);
    EXPECT_EQ(unit(26).change_bits, 0);
  }
  // A count above 150 raises the flag; the entries there are still applied.
  corrupt_message_flag = 0;
  Updates many;
  many.entry(25, change_facing, {6});
  many.bytes[0] = 151;
  from(0, 121, many.message());
  EXPECT_EQ(corrupt_message_flag, 1);
  EXPECT_EQ(unit(25).facing, 6);
}

// A slave speaks for its own player's units only: the rest of its message
// is read past and the message logged once.
TEST_F(Replication, ASlavesEntriesForOtherPlayersUnitsAreReadPast) {
  master();
  const std::uint32_t dropped = net_messages_dropped;
  from(1, 121,
       Updates().entry(0, change_facing, {5}).entry(25, change_facing, {6}).entry(50, change_facing, {7}).message());
  EXPECT_EQ(unit(0).facing, 0);
  EXPECT_EQ(unit(25).facing, 6);
  EXPECT_EQ(unit(50).facing, 0);
  EXPECT_EQ(net_messages_dropped, dropped + 1);
  EXPECT_EQ(corrupt_message_flag, 0);
}

// The path state follows the updates: a unit away from its destination
// walks, one reported there stops, as does a stop order or action 0.
TEST_F(Replication, ThePathStateFollowsTheUpdates) {
  slave(1);
  unit_record& u = unit(30);
  const int cx = u.x, cy = u.y;
  from(0, 121, Updates().entry(30, change_destination | change_action, {1, 0xFF, 0x00}).message());  // cell 255
  EXPECT_EQ(u.moving, 1);
  EXPECT_EQ(u.stepped, 1);
  from(0, 121, Updates().entry(30, change_position, position(1, u.dest_x, u.dest_y)).message());
  EXPECT_EQ(u.moving, 0);
  EXPECT_EQ(u.cell, 255);
  from(0, 121, Updates().entry(30, change_position, position(2, cx, cy)).message());
  EXPECT_EQ(u.moving, 1);
  from(0, 121, Updates().entry(30, change_stop).message());
  EXPECT_EQ(u.moving, 0);
  from(0, 121, Updates().entry(30, change_position, position(3, cx + 1, cy)).message());
  EXPECT_EQ(u.moving, 1);
  from(0, 121, Updates().entry(30, change_action, {0}).message());
  EXPECT_EQ(u.moving, 0);
}

// Easing on a slave: every second step a walking unit takes a step toward
// its destination, within one step it is snapped onto it, and the next
// update that reports it there ends its path.
TEST_F(Replication, EasingStepsWalkersEverySecondStep) {
  slave(1);
  unit_record& u = unit(50);
  u.dest_x = u.x;
  u.dest_y = u.y + 100;
  u.moving = 1;
  u.action = 1;
  const int y0 = u.y;
  move_remote_units();
  EXPECT_EQ(u.y, y0);
  const std::uint8_t seq = unit_side_records[50].net_sequence;
  move_remote_units();
  EXPECT_GT(u.y, y0);
  EXPECT_EQ(u.facing, 0);
  EXPECT_EQ(unit_side_records[50].net_sequence, std::uint8_t(seq + 1));
  EXPECT_EQ(u.anim_counter, 1);
  // Within one step: snapped.
  u.y = u.dest_y - 2;
  move_remote_units();
  move_remote_units();
  EXPECT_EQ(u.y, u.dest_y);
  EXPECT_EQ(u.moving, 1);
  from(0, 121, Updates().entry(50, change_position, position(seq + 10, u.x, u.dest_y)).message());
  EXPECT_EQ(u.moving, 0);
}

// An animal steps along its own facing, a person in its heading; a step
// into a blocked cell is taken back.
TEST_F(Replication, EasingByKindAndIntoAWall) {
  slave(1);
  gen::add_unit(100, 2, 15, 12, 21);
  unit_count = 101;
  for (int slot : {100, 51}) {
    SCOPED_TRACE(slot);
    unit_record& u = unit(slot);
    u.x = 15 * 25;
    u.y = 12 * 25;
    u.dest_x = u.x - 60;
    u.dest_y = u.y - 30;
    u.moving = 1;
    u.move_state = 1;
    unit_record expected = u;
    unit_record saved = u;
    // What the step routine of its kind makes of the same start.
    update_unit_facing(slot);
    set_move_speed(slot);
    if (slot == 100) step_along_facing(slot);
    else step_in_direction(u.facing, slot);
    expected.x = u.x;
    expected.y = u.y;
    u = saved;
    move_remote_units();
    EXPECT_EQ(u.x, expected.x);
    EXPECT_EQ(u.y, expected.y);
  }
  // Into the wall of column 7 from the left: its centre still in column 6,
  // one step puts it in the wall's column.
  unit_record& w = unit(51);
  w.x = 7 * 25 - 12 - 1;
  w.y = 5 * 25;
  w.dest_x = 12 * 25;
  w.dest_y = w.y;
  w.moving = 1;
  w.move_state = 1;
  move_remote_units();
  EXPECT_EQ(w.x, 7 * 25 - 13);
  EXPECT_EQ(w.moving, 1);
}

// 122: the master's new gun smoke, sent once, and the puffs a slave makes
// of it; kinds outside 1 to 3 and places off the map are skipped.
TEST_F(Replication, NewGunSmokeFromTheMaster) {
  master();
  settle();
  smoke_enabled = 1;
  clear_smoke_puffs();
  unit(0).x = 0x0102;
  unit(0).y = 0x0034;
  spawn_smoke_at_unit(0);
  spawn_smoke_at_cell(gen::cell_of(5, 5));  // not a shot's: not sent
  send_unit_updates();
  ASSERT_EQ(sent_of(122).size(), 1u);
  EXPECT_EQ(sent_of(122)[0].payload, (std::vector<std::uint8_t>{1, 0x02, 0x01, 0x34, 0x00, 1}));
  EXPECT_EQ(sent_of(122)[0].destination, DEST_OTHERS);
  sent_messages().clear();
  send_unit_updates();
  EXPECT_TRUE(sent_of(122).empty());
  close_network_windows();
  slave(1);
  clear_smoke_puffs();
  from(0, 122, {4, 100, 0, 50, 0, 1, 110, 0, 60, 0, 4, 0x20, 0x03, 50, 0, 2, 120, 0, 70, 0, 3});
  std::vector<std::pair<int, int>> made;
  for (const smoke_puff& p : smoke_puffs)
    if (p.kind != 0) made.push_back({p.x, p.kind});
  EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{100, 1}, {120, 3}}));
  // A count the message cannot hold: nothing made.
  clear_smoke_puffs();
  const std::uint32_t dropped = net_messages_dropped;
  from(0, 122, {2, 100, 0, 50, 0, 1});
  EXPECT_EQ(net_messages_dropped, dropped + 1);
  for (const smoke_puff& p : smoke_puffs) EXPECT_EQ(p.kind, 0);
  smoke_enabled = 0;
}

// The skills' messages reach their receivers: a slave speaks for its own
// units only.
TEST_F(Replication, SkillStatesReachTheirReceiver) {
  master();
  from(1, 127, words({25, 3, 1}));
  EXPECT_EQ(unit(25).skill_active[3], 1);
  const std::uint32_t dropped = net_messages_dropped;
  from(1, 127, words({50, 3, 1}));
  EXPECT_EQ(unit(50).skill_active[3], 0);
  EXPECT_EQ(net_messages_dropped, dropped + 1);
}

}  // namespace
}  // namespace netgame
