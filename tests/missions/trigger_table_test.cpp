// The trigger table: its stored form, the dispatch of run_cell_trigger and
// the units it leaves alone, laying a mantrap, the snakes' drawing entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/projectiles.h"
#include "missions/trigger_fixture.h"

// Exercises the trigger table through its two halves: map_triggers holds the entries, and
// trigger_plane holds one byte per cell that names an entry. The byte is one-based, so 0 means no
// trigger and 1 means entry(0). Most tests place entries with put, which returns the entry's
// index, call one function and then look at both halves, because laying, converting and clearing
// must keep them in step. Table, plane and units are shared state, so tests that loop over cases
// call clear_triggers before each one.
TEST(TriggerEntry, EightLittleEndianBytes) {
  const map_trigger t{31, -3, no_occupant, 18, 0x01020304};
  std::uint8_t b[trigger_entry_bytes];
  encode_trigger(t, b);
  // The counter is signed: -3 is stored as 256 - 3 = 253, or 0xfd. The cell fills the last four
  // bytes, lowest byte first.
  const std::uint8_t expected[] = {31, 0xfd, 255, 18, 4, 3, 2, 1};
  EXPECT_TRUE(std::equal(b, b + 8, expected));
  map_trigger back{};
  decode_trigger(b, back);
  EXPECT_EQ(back.type, 31);
  EXPECT_EQ(back.counter, -3);
  EXPECT_EQ(back.occupant, 255);
  EXPECT_EQ(back.aux, 18);
  EXPECT_EQ(back.cell, 0x01020304);
  // An occupant is stored as slot + 1, so 150 gives slot 149, and 255 stands for nobody.
  EXPECT_EQ(occupant_slot(back), -1);
  back.occupant = 151;  // no slot a file could name: counts as none
  EXPECT_EQ(occupant_slot(back), -1);
  back.occupant = 150;
  EXPECT_EQ(occupant_slot(back), 149);
}

TEST_F(Triggers, PlaneBytesPastTheTableOrFreedEntriesDoNothing) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  // Being one-based, 101 would name entry 100; the lookup has to answer nullptr instead of
  // indexing past the table.
  trigger_plane[u.cell] = 101;
  EXPECT_EQ(trigger_at_cell(u.cell), nullptr);
  EXPECT_FALSE(run_cell_trigger(0));
  trigger_plane[u.cell] = 1;  // entry 0 is free
  EXPECT_FALSE(run_cell_trigger(0));
  entry(0).type = 99;  // a type no handler knows
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(trigger_at_cell(-1), nullptr);
  EXPECT_EQ(trigger_at_cell(plane_cell_capacity), nullptr);
  EXPECT_FALSE(run_cell_trigger(-1));
  EXPECT_FALSE(run_cell_trigger(unit_slots));
}

// The scan for marked cells steps several cells at once: marks at either
// side of a step, in the last cell, ends short of and past the plane.
TEST_F(Triggers, NextMarkedCellFindsEveryMarkInOrder) {
  std::fill(trigger_plane, trigger_plane + plane_cell_capacity, std::uint8_t(0));
  const std::int32_t last = plane_cell_capacity - 1;
  // Cells 7 and 8 lie on either side of a multiple of eight, and 15 and 17 on either side of 16,
  // where a scan by blocks could skip or repeat a mark.
  for (const std::int32_t c : {0, 7, 8, 15, 17, 40, last}) trigger_plane[c] = 3;
  const auto marks = [](std::int32_t from, std::int32_t end) {
    std::vector<std::int32_t> found;
    // A marked starting cell is itself returned, hence c + 1 to move on; a result equal to end
    // means nothing more was found.
    for (std::int32_t c = next_marked_cell(from, end); c < end; c = next_marked_cell(c + 1, end)) found.push_back(c);
    return found;
  };
  EXPECT_EQ(marks(0, plane_cell_capacity), (std::vector<std::int32_t>{0, 7, 8, 15, 17, 40, last}));
  // A negative start counts as cell 0, and the end is exclusive, so the mark in cell 40 is left
  // out.
  EXPECT_EQ(marks(-20, 40), (std::vector<std::int32_t>{0, 7, 8, 15, 17}));
  EXPECT_EQ(marks(9, 17), (std::vector<std::int32_t>{15}));
  EXPECT_EQ(marks(41, plane_cell_capacity + 100), (std::vector<std::int32_t>{last}));
  trigger_plane[last] = 0;
  // With no mark left the caller's own end comes back, even when it lies past the plane, so a loop
  // testing c < end still stops.
  EXPECT_EQ(next_marked_cell(41, plane_cell_capacity + 100), plane_cell_capacity + 100);
  EXPECT_EQ(next_marked_cell(16, 17), 17);
  EXPECT_EQ(next_marked_cell(30, 20), 20);
  // With no plane the scan must also return its end. The pointer is put back afterwards because
  // the other tests use the same plane.
  std::uint8_t* const plane = trigger_plane;
  trigger_plane = nullptr;
  EXPECT_EQ(next_marked_cell(0, 50), 50);
  trigger_plane = plane;
}

TEST_F(Triggers, TypesWithoutAStepHandlerNeverHold) {
  for (const int type : {3, 8, 13, 16, 20, 23, 27, 35, 36, 37, 38, 42, 43}) {
    clear_triggers();
    gen::add_unit(0, 0, 5, 5);
    put(5, 5, std::uint8_t(type));
    EXPECT_FALSE(run_cell_trigger(0)) << type;
    EXPECT_EQ(unit(0).health, 100) << type;
  }
}

TEST_F(Triggers, AHoldingCellHoldsForEver) {
  gen::add_unit(0, 0, 5, 5);
  const int t = put(5, 5, 9);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(run_cell_trigger(0));
  // Holding neither frees the entry nor takes its mark off the plane, however often it runs.
  EXPECT_EQ(trigger_at_cell(unit(0).cell), &entry(t));
}

TEST_F(Triggers, CannonsChestsOtherPlayersLedUnitsAndThoseInsideAreLeftAlone) {
  struct Case {
    const char* what;
    // A plain function pointer is enough here, since none of the lambdas captures anything.
    void (*set)(unit_record&);
    bool affected;
  };
  const Case cases[] = {
      {"plain", [](unit_record&) {}, true},
      {"type 22", [](unit_record& u) { u.sprite_code = 22; }, false},
      {"cannon", [](unit_record& u) { u.sprite_code = 53; }, false},
      {"chest", [](unit_record& u) { u.sprite_code = 54; }, false},
      {"another player", [](unit_record& u) { u.side = 4; }, false},
      {"chasing", [](unit_record& u) { u.ai_mode = 1; }, true},
      {"captured", [](unit_record& u) { u.ai_mode = 2; }, false},
      {"led", [](unit_record& u) { u.ai_mode = 3; }, false},
      {"in a building", [](unit_record& u) { u.inside_state = 1; }, false},
      {"at a door", [](unit_record& u) { u.inside_state = 2; }, false},
      {"leaving", [](unit_record& u) { u.inside_state = 3; }, true},
  };
  for (const Case& c : cases) {
    clear_triggers();
    // Each case relies on add_unit giving slot 0 fresh values: the first case leaves health at 50,
    // and the next expects 100.
    c.set(gen::add_unit(0, 0, 5, 5));
    put(5, 5, 1);  // quicksand
    EXPECT_EQ(run_cell_trigger(0), c.affected) << c.what;
    // Quicksand takes health from 100 to 50 as well as holding, so an exempt unit must show
    // neither effect.
    EXPECT_EQ(unit(0).health, c.affected ? 50 : 100) << c.what;
  }
}

TEST_F(Triggers, AMantrapIsLaidOnAFreeCellAndItsLayerStepsOff) {
  gen::add_unit(0, 0, 10, 10);
  const std::int32_t c = cell(10, 10);
  ASSERT_EQ(add_trap_trigger(c, 0), 1);
  const map_trigger* t = trigger_at_cell(c);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->type, 2);
  EXPECT_EQ(t->cell, c);
  EXPECT_EQ(occupant_slot(*t), -1);
  EXPECT_NE(unit(0).cell, c);
  // The first ring cell (north-west) was free.
  EXPECT_EQ(unit(0).cell, cell(9, 9));
  // The pixel position has to move along with the cell, at 25 pixels a cell.
  EXPECT_EQ(unit(0).x, 9 * 25);
}

TEST_F(Triggers, NoMantrapWhereATriggerIsOrTheTableIsFull) {
  gen::add_unit(0, 0, 10, 10);
  put(10, 10, 21);
  EXPECT_EQ(add_trap_trigger(cell(10, 10), 0), 0);
  EXPECT_EQ(unit(0).cell, cell(10, 10));  // did not move
  EXPECT_EQ(add_trap_trigger(-5, 0), 0);
  // W * H is the first cell number after the map's last one.
  EXPECT_EQ(add_trap_trigger(W * H, 0), 0);
  // Starts at 1, counting on put having taken entry 0; any type other than 0 marks an entry as
  // taken.
  for (int i = 1; i < trigger_slots; ++i) entry(i).type = 21;
  EXPECT_EQ(add_trap_trigger(cell(3, 3), 0), 0);
  // A refusal must not leave a mark on the plane that names no trap.
  EXPECT_EQ(trigger_plane[cell(3, 3)], 0);
  EXPECT_EQ(unit(0).cell, cell(10, 10));
}

TEST_F(Triggers, LayingAMantrapInTheMiddleOfTheRoundKeepsTheLayerWhenAllIsTaken) {
  // Every ring cell blocked: the trap is laid, the layer stays on it.
  gen::add_unit(0, 0, 10, 10);
  gen::fill_tiles(8, 8, 12, 12, gen::wall_tile);
  // Must follow the fill, which also walls in the layer's own cell.
  gen::set_tile(10, 10, gen::grass_tile);
  ASSERT_EQ(add_trap_trigger(cell(10, 10), 0), 1);
  EXPECT_EQ(unit(0).cell, cell(10, 10));
}

TEST_F(Triggers, SnakesGetADrawingEntryToTheirLeft) {
  put(6, 4, 11);
  // Cell (0, 7) is number 7 * W, so the one before it is 7 * W - 1, which is (W - 1, 6).
  const int b = put(0, 7, 11);  // a row's first cell: the entry goes to the row above's last
  convert_type11_triggers();
  const map_trigger* left = trigger_at_cell(cell(5, 4));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->type, 43);
  EXPECT_EQ(left->cell, cell(5, 4));
  EXPECT_EQ(trigger_at_cell(cell(6, 4))->type, 11);  // the snake keeps its own entry
  const map_trigger* wrapped = trigger_at_cell(cell(W - 1, 6));
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->type, 43);
  EXPECT_EQ(trigger_at_cell(cell(0, 7)), &entry(b));
}

TEST_F(Triggers, SnakeCellsAreDroppedWhenTheTableIsFull) {
  put(6, 4, 11);
  for (int i = 1; i < trigger_slots; ++i) entry(i).type = 21;
  convert_type11_triggers();
  // A snake that cannot get its drawing entry loses its own mark too, so no half of the pair stays
  // on the plane.
  EXPECT_EQ(trigger_plane[cell(6, 4)], 0);
  EXPECT_EQ(trigger_plane[cell(5, 4)], 0);
}

TEST_F(Triggers, ClearingEmptiesTableAndPlane) {
  put(3, 3, 2);
  put(4, 4, 31);
  clear_triggers();
  for (const map_trigger& t : map_triggers) {
    EXPECT_EQ(t.type, 0);
    EXPECT_EQ(occupant_slot(t), -1);
  }
  EXPECT_EQ(trigger_plane[cell(3, 3)], 0);
  EXPECT_EQ(trigger_plane[cell(4, 4)], 0);
}

TEST_F(Triggers, TheWorldStepHoldsAUnitOnATrigger) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  put(5, 5, 9);
  send_to(u, 15, 5);
  steps(10);
  EXPECT_EQ(u.cell, cell(5, 5));
  // Comparing x as well catches a unit that creeps within its cell without leaving it.
  EXPECT_EQ(u.x, 5 * 25);
}

TEST_F(Triggers, AFreshStartSeedsEachQuicksandAtItsOwnFrame) {
  for (int i = 0; i < 40; ++i) put(i, 3, 1);
  create_trap_projectiles();
  bool differ = false;
  for (int i = 0; i < 40; ++i) {
    EXPECT_GE(entry(i).counter, 0);
    EXPECT_LE(entry(i).counter, 18);
    // The range check alone would pass if all forty counters were equal; one that differs from the
    // first shows they are seeded separately.
    differ = differ || entry(i).counter != entry(0).counter;
  }
  EXPECT_TRUE(differ);
}
