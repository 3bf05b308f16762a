// What the master decided, repeated on the others: hits, projectiles, shot
// marks and craters, ground items taken, traps sprung; what a slave asks of
// the master: unequipping, cells cleared; shop trades; the network save's
// gathering of the fog; and the verdict at the end of a network game.
#include <cstring>

#include "combat/projectiles.h"
#include "combat/unit_step.h"
#include "frontend/shop_trade.h"
#include "missions/map_triggers.h"
#include "net/game_end.h"
#include "net/item_messages.h"
#include "net_world_fixture.h"
#include "projectile_launches.h"
#include "tools/levels/map_builder.h"
#include "ui/formation_window.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "view/overlay_animation.h"
#include "world/game_options.h"
#include "world/items.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"

namespace netgame {
namespace {

class Actions : public NetWorld {};

TEST_F(Actions, AHitFromTheMasterSetsBothUnits) {
  slave(1);
  unit(26).health = 80;
  unit(51).health = 90;
  // The golden message: victim 26 hurt by nobody (201).
  from(0, 118, words({26, 201, 60, 77, 9, 3}));
  EXPECT_EQ(unit(26).health, 60);
  EXPECT_EQ(unit(26).hit_flash, 9);
  EXPECT_EQ(unit(26).status, 0);
  // A named attacker gets its health and mark; healths are signed.
  from(0, 118, words({26, 51, 0xFFFB, 55, 4, 6}));
  EXPECT_LT(unit(26).health, 1);
  EXPECT_EQ(unit(51).health, 55);
  EXPECT_EQ(unit(51).hit_flash, 6);
}

TEST_F(Actions, HitsThatAreRefused) {
  slave(1);
  unit(27).status = 1;
  struct Row {
    const char* what;
    int from;
    std::vector<std::uint8_t> payload;
  } rows[] = {
      {"from a slave", 2, words({26, 201, 1, 1, 1, 1})},
      {"short of 12 bytes", 0, std::vector<std::uint8_t>(11, 0)},
      {"a victim from 150", 0, words({150, 201, 1, 1, 1, 1})},
      {"a victim not present", 0, words({27, 201, 1, 1, 1, 1})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    unit(26).health = 80;
    const std::uint32_t dropped = net_messages_dropped;
    from(r.from, 118, r.payload);
    EXPECT_EQ(unit(26).health, 80);
    EXPECT_EQ(net_messages_dropped, dropped + 1);
  }
}

TEST_F(Actions, AProjectileFromTheMaster) {
  slave(1);
  from(0, 152, words({3, 25, 1, 50}));
  EXPECT_EQ(unit(25).target_unit, 50);
  EXPECT_EQ(launched(3), 1);
  from(0, 152, words({4, 26, 0, no_unit}));
  EXPECT_EQ(unit(26).target_unit, no_unit);
  // Kinds 5 and 11 carry the cell they aim at.
  from(0, 152, words({11, 27, 1, 51, 77}));
  EXPECT_EQ(trap_arrow_cell, 77);
  from(0, 152, words({5, 27, 1, 51, 78}));
  EXPECT_EQ(throw_target_cell, 78);
  calls.clear();
  const std::uint32_t dropped = net_messages_dropped;
  for (const std::vector<std::uint8_t>& bad :
       {words({11, 27, 1, 51}), words({5, 27, 1, 51, 600}), words({3, 150, 1, 51}), words({3, 27, 1, 150}),
        std::vector<std::uint8_t>(7, 0)})
    from(0, 152, bad);
  from(2, 152, words({3, 25, 1, 50}));
  EXPECT_EQ(launched(3), 0);
  EXPECT_EQ(net_messages_dropped, dropped + 6);
}

// 135: a shot's burn mark only from the master, a crater from anyone, any
// other code nothing.
TEST_F(Actions, MarksAndCraters) {
  slave(1);
  const std::int32_t seen = gen::cell_of(12, 12), dark = gen::cell_of(13, 12);
  visibility_plane[seen] = 30;
  visibility_plane[dark] = 0;
  overlay_animation_active = 0;
  from(0, 135, words({104, seen}));
  from(0, 135, words({104, dark}));
  EXPECT_EQ(overlay_animation_active, 1);
  EXPECT_EQ(overlay_plane[seen], 104);
  EXPECT_EQ(visibility_plane[seen], 30 + 71);
  EXPECT_EQ(overlay_plane[dark], 104);
  EXPECT_EQ(visibility_plane[dark], 0);
  from(2, 135, words({104, gen::cell_of(14, 12)}));
  EXPECT_EQ(overlay_plane[gen::cell_of(14, 12)], 0);
  // A crater received: its four quarters, and nothing sent back.
  sent_messages().clear();
  from(2, 135, words({200, gen::cell_of(5, 6)}));
  EXPECT_EQ(overlay_plane[gen::cell_of(5, 6)], 200);
  EXPECT_EQ(overlay_plane[gen::cell_of(6, 6)], 201);
  EXPECT_EQ(overlay_plane[gen::cell_of(5, 7)], 202);
  EXPECT_EQ(overlay_plane[gen::cell_of(6, 7)], 203);
  EXPECT_TRUE(sent_of(135).empty());
  const std::vector<std::uint8_t> planes(overlay_plane, overlay_plane + map_cell_count);
  from(0, 135, words({7, gen::cell_of(15, 12)}));
  EXPECT_TRUE(std::equal(planes.begin(), planes.end(), overlay_plane));
}

// 124: the master took a ground item; the unit may carry a team flag.
TEST_F(Actions, AGroundItemTheMasterTook) {
  slave(1);
  gen::set_item(8, 8, 62);
  from(0, 124, words({gen::cell_of(8, 8), 26, 62}));
  EXPECT_EQ(item_plane[gen::cell_of(8, 8)], 0);
  EXPECT_EQ(unit(26).status_icon, 62);
  gen::set_item(9, 8, 12);
  const std::uint32_t dropped = net_messages_dropped;
  for (const std::vector<std::uint8_t>& bad : {words({gen::cell_of(9, 8), 150, 0}), words({gen::cell_of(9, 8), 26, 5}),
                                               words({600, 26, 0}), words({gen::cell_of(9, 8), 26 | 0x100, 0})})
    from(0, 124, bad);
  from(2, 124, words({gen::cell_of(9, 8), 26, 0}));
  EXPECT_EQ(item_plane[gen::cell_of(9, 8)], 12);
  EXPECT_EQ(net_messages_dropped, dropped + 5);
}

// A cell's bits 16 and up ride in the unit word's high byte of 124, as the
// master sends them on the 296 x 296 map.
TEST_F(Actions, AGroundItemBeyondCell65535) {
  gen::build_map(296, 296);
  gen::add_unit(30, 0, 79, 270);
  master();
  const std::int32_t cell = 270 * 296 + 80;  // 80000
  item_plane[cell] = 12;
  take_item_from_tile(cell, 30);
  const std::vector<sent_message> sent = sent_of(124);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].words(), (std::vector<int>{80000 - 65536, 30 | 0x100, 0}));
  close_network_windows();
  slave(1);
  item_plane[cell] = 12;
  from(0, 124, sent[0].payload);
  EXPECT_EQ(item_plane[cell], 0);
}

// 126 and the trades: a player's own units only, known kinds and prices.
TEST_F(Actions, UnequippingAndTradesOfTheSendersOwnUnits) {
  master();
  unit(25).equip_bits = 0xFFFFFFFF;
  from(1, 126, words({25, 38}));
  EXPECT_NE(unit(25).equip_bits, 0xFFFFFFFFu);
  unit(0).equip_bits = 0xFFFFFFFF;
  from(1, 126, words({0, 38}));
  from(1, 126, words({25, 70}));
  EXPECT_EQ(unit(0).equip_bits, 0xFFFFFFFFu);
  std::fill(std::begin(unit(25).inventory), std::end(unit(25).inventory), 0);
  std::fill(std::begin(unit(26).inventory), std::end(unit(26).inventory), 0);
  unit(26).inventory[5] = 9;
  unit(26).inventory[6] = 9;
  from(1, 136, words({25, 12, 7}));
  from(1, 137, words({26, 8, 9, 5}));
  EXPECT_EQ(unit(25).inventory[0], 7);
  EXPECT_EQ(unit(26).inventory[5], 0);
  EXPECT_EQ(unit(26).inventory[6], 9);
  // Another machine's trades are not announced again.
  EXPECT_TRUE(sent_of(136).empty());
  EXPECT_TRUE(sent_of(137).empty());
  std::fill(std::begin(unit(25).inventory), std::end(unit(25).inventory), 0);
  unit(26).inventory[6] = 0;
  const std::uint32_t dropped = net_messages_dropped;
  from(1, 136, words({0, 12, 7}));
  from(1, 136, words({25, 201, 7}));
  from(1, 136, words({25, 12, 0}));
  from(1, 137, words({25, 8, 9, 8}));
  from(1, 137, words({25, 8, 9}));
  for (std::int16_t k : unit(25).inventory) EXPECT_EQ(k, 0);
  EXPECT_EQ(net_messages_dropped, dropped + 5);
}

// The master's trap triggers repeated: the twig pit (161, 163) and the rope
// snare (162), each only on a trigger of its type.
TEST_F(Actions, TrapCountersFromTheMaster) {
  slave(1);
  map_trigger& pit = map_triggers[gen::duel_pit_trigger];
  map_trigger& snare = map_triggers[gen::duel_snare_trigger];
  unit_record& u = unit(50);
  u.moving = 1;
  from(0, 161, words({gen::duel_pit_trigger, 50}));
  EXPECT_EQ(pit.counter, 1);
  EXPECT_EQ(u.sink_depth, 1);
  EXPECT_EQ(pit.occupant, 51);
  EXPECT_EQ(u.moving, 1);
  pit.counter = 17;
  u.sink_depth = 25;
  from(0, 161, words({gen::duel_pit_trigger, 50}));
  EXPECT_EQ(pit.counter, 17);
  EXPECT_EQ(u.moving, 0);
  EXPECT_EQ(u.sink_depth, 25);
  snare.counter = 9;
  u.sink_depth = 9;
  from(0, 162, words({gen::duel_snare_trigger, 50}));
  EXPECT_EQ(snare.counter, 9);
  EXPECT_EQ(height_plane[snare.cell], -10);
  EXPECT_EQ(u.sink_depth, 10);
  from(0, 162, words({gen::duel_snare_trigger, 50}));
  EXPECT_EQ(u.sink_depth, 10);
  pit.aux = 3;
  from(0, 163, words({gen::duel_pit_trigger}));
  EXPECT_EQ(pit.counter, 3);
  EXPECT_EQ(pit.aux, 2);
  pit.aux = 0;
  pit.counter = 4;
  from(0, 163, words({gen::duel_pit_trigger}));
  EXPECT_EQ(pit.counter, 4);
  EXPECT_EQ(pit.aux, 0);
  const map_trigger before_pit = pit, before_snare = snare;
  const std::uint32_t dropped = net_messages_dropped;
  from(0, 161, words({gen::duel_snare_trigger, 50}));
  from(0, 162, words({gen::duel_pit_trigger, 50}));
  from(0, 163, words({gen::duel_snare_trigger}));
  from(0, 161, words({100, 50}));
  from(0, 161, words({gen::duel_pit_trigger, 150}));
  from(2, 161, words({gen::duel_pit_trigger, 50}));
  EXPECT_EQ(net_messages_dropped, dropped + 6);
  EXPECT_EQ(std::memcmp(&pit, &before_pit, sizeof pit), 0);
  EXPECT_EQ(std::memcmp(&snare, &before_snare, sizeof snare), 0);
}

// 170: a slave cleared a cell where one of its units stands near; other
// actions only redraw.
TEST_F(Actions, ACellASlaveClearedNearItsUnit) {
  master();
  const std::int32_t near = gen::cell_of(12, 4), far = gen::cell_of(20, 8);
  gen::set_item(12, 4, 12);
  gen::set_item(20, 8, 12);
  from(1, 170, words({near, 14}));
  EXPECT_EQ(item_plane[near], 0);
  const std::uint32_t dropped = net_messages_dropped;
  from(1, 170, words({far, 14}));
  EXPECT_EQ(item_plane[far], 12);
  from(0, 170, words({far, 14}));
  EXPECT_EQ(net_messages_dropped, dropped + 2);  // the master's own is not from a slave: dropped too
  from(1, 170, words({far, 18}));
  EXPECT_EQ(item_plane[far], 12);
}

// The master's save gathers each slave's fog once, puts its own in its
// slot and opens the save window after the last; the tile sheet is not
// touched. A game of one machine saves at once.
TEST_F(Actions, TheNetworkSaveGathersEverySlavesFog) {
  master();
  const std::size_t plane = std::size_t(map_width * map_height);
  std::memset(visibility_plane, 5, plane);
  gathered_sight_planes.fill(0);
  const std::vector<std::uint8_t> tiles = ground_tiles;
  start_network_save();
  ASSERT_EQ(sent_of(138).size(), 1u);
  EXPECT_EQ(sent_of(138)[0].destination, DEST_OTHERS);
  auto fog_of = [&](int slot, std::uint8_t v, std::size_t n) {
    std::vector<std::uint8_t> m(1 + n, v);
    m[0] = std::uint8_t(slot);
    return m;
  };
  const std::uint32_t dropped = net_messages_dropped;
  from(1, 139, fog_of(2, 21, plane));      // another slot
  from(1, 139, fog_of(1, 21, plane - 1));  // short
  from(1, 139, fog_of(1, 21, plane + 1));  // long
  EXPECT_EQ(net_messages_dropped, dropped + 3);
  from(1, 139, fog_of(1, 21, plane));
  from(1, 139, fog_of(1, 22, plane));  // twice
  EXPECT_EQ(called("open_save_slot_window(3)"), 0);
  from(2, 139, fog_of(2, 32, plane));
  EXPECT_EQ(called("open_save_slot_window(3)"), 1);
  EXPECT_EQ(net_messages_dropped, dropped + 4);
  EXPECT_EQ(gathered_sight_planes[0], 5);
  EXPECT_EQ(gathered_sight_planes[plane - 1], 5);
  EXPECT_EQ(gathered_sight_planes[plane], 21);
  EXPECT_EQ(gathered_sight_planes[2 * plane], 32);
  EXPECT_TRUE(ground_tiles == tiles);
  // No save under way: a plane is refused.
  from(2, 139, fog_of(2, 33, plane));
  EXPECT_EQ(gathered_sight_planes[2 * plane], 32);
  close_network_windows();
  master(1);
  start_network_save();
  EXPECT_EQ(called("open_save_slot_window(3)"), 1);
}

TEST_F(Actions, ASlaveAnswersTheSaveWithItsFog) {
  slave(2);
  const std::size_t plane = std::size_t(map_width * map_height);
  std::memset(visibility_plane, 44, plane);
  from(0, 138, {});
  const std::vector<sent_message> sent = sent_of(139);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].destination, DEST_MASTER);
  ASSERT_EQ(sent[0].payload.size(), 1 + plane);
  EXPECT_EQ(sent[0].payload[0], 2);
  EXPECT_EQ(sent[0].payload[plane], 44);
}

// The end of the game: the last player standing wins, the others lose; a
// player who lost while two play on watches.
TEST_F(Actions, TwoPlayersTheFirstToLoseLoses) {
  master(2);
  from(1, 144, std::vector<std::uint8_t>(40, 0));  // slot 0 is not machine 1's
  from(1, 144, {1});
  EXPECT_EQ(player_slot_state[1], 1);
  std::vector<std::uint8_t> lost(40, 0);
  lost[0] = 1;
  from(1, 144, lost);
  EXPECT_EQ(player_slot_state[1], 2);
  EXPECT_EQ(mission_end_code, 1);
  EXPECT_EQ(called("open_mission_result(0)"), 1);  // the master's own 145
  ASSERT_EQ(sent_of(146).size(), 1u);
  EXPECT_EQ(sent_of(146)[0].destination, 1);
  from(1, 144, lost);  // no longer playing
  EXPECT_EQ(sent_of(146).size(), 1u);
}

TEST_F(Actions, ThreePlayersTheFirstToLoseWatches) {
  master(3);
  std::vector<std::uint8_t> lost(40, 0);
  lost[0] = 2;
  from(2, 144, lost);
  EXPECT_EQ(mission_end_code, 0);
  ASSERT_EQ(sent_of(160).size(), 1u);
  EXPECT_EQ(sent_of(160)[0].destination, 2);
  EXPECT_TRUE(sent_of(145).empty());
  // The master itself losing next: two still play? No: only slot 1 is left.
  player_slot_state[0] = 0;
  check_last_player_standing(0);
  EXPECT_EQ(mission_end_code, 1);
  ASSERT_EQ(sent_of(145).size(), 1u);
  EXPECT_EQ(sent_of(145)[0].destination, 1);
  EXPECT_EQ(sent_of(146).size(), 2u);  // the master's own and machine 2's
}

TEST_F(Actions, TheMasterLosingFirstWatchesWithoutAWord) {
  master(3);
  fog_of_war_mode = 0;
  selected_unit = 0;
  player_slot_state[0] = 0;
  check_last_player_standing(0);
  EXPECT_TRUE(sent_messages().empty());
  EXPECT_EQ(fog_of_war_mode, 1);
  EXPECT_EQ(selected_unit, no_unit);
  EXPECT_EQ(player_slot_state[0], -1);
  EXPECT_EQ(mission_end_code, 0);
  // Slots and machines the verdict cannot name: nothing.
  check_last_player_standing(4);
  check_last_player_standing(-1);
  EXPECT_TRUE(sent_messages().empty());
}

// Results: a win only from the master (or this machine itself), a loss
// also from another player's capture in a flag game.
TEST_F(Actions, ResultsComeFromTheMasterOrACapture) {
  slave(1);
  from(2, 145, {});
  from(2, 146, {});
  EXPECT_EQ(called("open_mission_result(0)") + called("open_mission_result(1)"), 0);
  from(0, 145, {});
  EXPECT_EQ(called("open_mission_result(0)"), 1);
  points_only_mode = 1;
  from(2, 146, {});
  EXPECT_EQ(called("open_mission_result(1)"), 1);
  points_only_mode = 0;
  from(0, 160, {});
  EXPECT_EQ(fog_of_war_mode, 1);
}


// A slave's formations are laid out on the master, through the dispatcher:
// 164 keeps the layout of the listed persons, 151 lays them out round the
// leader and marches them to the goal. A slave's own copy never takes them.
TEST_F(Actions, ASlavesFormationsAreLaidOutOnTheMaster) {
  master();
  for (int s : {25, 26, 27}) unit(s).formation_index = unit(s).formation_leader = 9;
  from(1, 164, {3, 25, 26, 27});
  EXPECT_EQ(unit(26).formation_index, 0);  // (10, 4) below the first, (10, 3)
  EXPECT_EQ(unit(26).formation_leader, 1);
  EXPECT_EQ(unit(27).formation_index, 1);  // (11, 3)
  EXPECT_EQ(unit(27).formation_leader, 0);

  const std::int32_t goal = gen::cell_of(12, 10), unlisted = unit(27).target_cell;
  placement_leader = -1;
  from(1, 151, words({25, 5, 1, 2, 1, goal, 25, 26}));
  EXPECT_EQ(placement_leader, 25);
  EXPECT_EQ(unit(25).target_cell, goal);
  EXPECT_NE(unit(26).target_cell, goal);
  EXPECT_TRUE(cell_in_map(unit(26).target_cell));
  EXPECT_EQ(unit(27).target_cell, unlisted);

  close_network_windows();
  gen::build_duel_map();
  slave(1);
  const std::uint32_t dropped = net_messages_dropped;
  for (int s : {50, 51}) unit(s).formation_index = 9;
  const std::int32_t before = unit(50).target_cell;
  from(2, 164, {2, 50, 51});
  from(2, 151, words({50, 5, 1, 2, 2, goal, 50, 51}));
  EXPECT_EQ(net_messages_dropped, dropped + 2);
  EXPECT_EQ(unit(51).formation_index, 9);
  EXPECT_EQ(unit(50).target_cell, before);
}

}  // namespace
}  // namespace netgame
