// The hazards: forced walks, the guard bear, snakes, springs, deep water,
// the twig alarm, oil, hiding holes, whirlpools, wells, arrow and rock traps
// and the rising monster.
#include <gtest/gtest.h>

#include "combat/projectiles.h"
#include "missions/trigger_fixture.h"
#include "movement/unit_side_record.h"
#include "projectile_launches.h"

// Puts a numbered hazard on a map cell, stands a unit on it and calls run_cell_trigger for that
// unit's slot, as if it had stepped there. What the hazard did is then read from the unit, from
// the trigger's entry, from the trigger plane and from the recorded launches and sounds. Calling
// again with the same trigger shows what it remembers: a counter, a phase, an occupant, or a cell
// wiped after use. Where a second cell is tied to a trigger with add_trigger_cell, the cell first
// given to put is the anchor the unit is drawn to.
TEST_F(Triggers, TheSpringHealsHalfAndNeverPastTheMaximum) {
  struct Case {
    int health, max, after;
  };
  // The gain is half the maximum in whole numbers, capped at the maximum: 10 + 50 = 60, 70 + 50
  // stops at 100, and 1 + 7 / 2 = 1 + 3 = 4.
  for (const Case c : {Case{10, 100, 60}, Case{70, 100, 100}, Case{100, 100, 100}, Case{1, 7, 4}}) {
    unit_record& u = gen::add_unit(0, 0, 5, 5);
    u.health = std::int16_t(c.health);
    u.max_health = std::int16_t(c.max);
    put(5, 5, 14);
    EXPECT_FALSE(run_cell_trigger(0));
    EXPECT_EQ(u.health, c.after) << c.health << "/" << c.max;
    clear_triggers();
  }
}

// The second call on the same cell leaves the health at 50, so a unit that stays or returns is not
// bitten again. Another unit on a snake of its own still loses its share.
TEST_F(Triggers, ASnakeBitesEachUnitOnce) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  put(5, 5, 11);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(u.health, 50);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(u.health, 50);
  unit_record& v = gen::add_unit(1, 0, 5, 6);
  put(5, 6, 11);
  EXPECT_FALSE(run_cell_trigger(1));
  EXPECT_EQ(v.health, 50);
}

// The trap counts steps in the entry's aux, and an arrow flies when the count stands at 0 before
// the step. The count belongs to the trap and not to the walker.
TEST_F(Triggers, TheArrowTrapFiresOnTheFirstStepAndEveryTenth) {
  calls.clear();
  gen::add_unit(0, 0, 5, 5);
  const int t = put(5, 5, 39);
  std::vector<int> fired;
  for (int step = 1; step <= 25; ++step) {
    // Emptied before each step, so that launched(11) speaks of this step alone.
    calls.clear();
    EXPECT_FALSE(run_cell_trigger(0));
    if (launched(11)) fired.push_back(step);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 11, 21}));
  EXPECT_EQ(trap_arrow_cell, cell(5, 5));
  EXPECT_EQ(fx(), "FX_ARRW2.WAV");
  // A later walker finds the phase where the first one left it.
  EXPECT_EQ(entry(t).aux, 5);
  gen::add_unit(1, 0, 5, 5);
  fired.clear();
  for (int step = 1; step <= 6; ++step) {
    calls.clear();
    run_cell_trigger(1);
    if (launched(11)) fired.push_back(step);
  }
  // The first walker's 25 steps are two full rounds of ten and five more. The second walker's
  // sixth step is therefore the trap's 31st, where the next arrow is due after 1, 11 and 21.
  EXPECT_EQ(fired, (std::vector<int>{6}));
}

// The whirl works over several calls: the first takes hold of the unit and notes its slot as
// occupant, later ones keep it while the counter is above 0, and at 0 it is carried to the anchor
// and the whirl is freed. A unit caught on the anchor itself has nowhere to be carried and dies.
TEST_F(Triggers, TheWhirlpoolSweepsToItsAnchorOrDrownsWhoStandsOnIt) {
  // Anchor at (10, 10); a second cell at (12, 10).
  const int t = put(10, 10, 31);
  gen::add_trigger_cell(12, 10, t);
  unit_record& u = gen::add_unit(0, 0, 12, 10);
  u.selected = 1;
  ASSERT_TRUE(run_cell_trigger(0));  // first contact
  EXPECT_EQ(u.selected, 0);
  EXPECT_EQ(occupant_slot(entry(t)), 0);
  entry(t).counter = 3;  // the drawing turns the whirl
  // With the counter at 3 the unit is still held on the cell where it was caught.
  ASSERT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(u.cell, cell(12, 10));
  entry(t).counter = 0;
  ASSERT_TRUE(run_cell_trigger(0));  // swept
  EXPECT_EQ(u.cell, cell(10, 10));
  EXPECT_EQ(u.x, 10 * 25);
  // The destination moves along with the position, or the unit would walk back to where it was
  // heading.
  EXPECT_EQ(u.dest_x, 10 * 25);
  EXPECT_EQ(u.health, 50);
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(unit_side_records[0].pending_skill, 32);
  EXPECT_EQ(occupant_slot(entry(t)), -1);
  // Still recovering: the whirl leaves it alone, and stays free.
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(occupant_slot(entry(t)), -1);

  // This unit stands on the anchor, so the same two calls end in death instead of the loss of
  // health the first one took.
  unit_record& v = gen::add_unit(1, 0, 10, 10);
  ASSERT_TRUE(run_cell_trigger(1));
  entry(t).counter = 0;
  ASSERT_TRUE(run_cell_trigger(1));
  EXPECT_EQ(v.health, 0);
  EXPECT_EQ(v.status, 2);
}

// Side 2 is the animals' side. The whirl neither holds such a unit nor notes it as occupant, so it
// stays free for others.
TEST_F(Triggers, AnimalsAreNotTakenByTheWhirlpool) {
  gen::add_unit(0, 2, 10, 10);
  const int t = put(10, 10, 31);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(occupant_slot(entry(t)), -1);
}

// Of two enemies, the one with ambush_wait set is sent after the walker; the other keeps its task
// of 0. The cell is wiped, so the second step finds nothing.
TEST_F(Triggers, TheTwigAlarmCallsTheWaitingEnemiesOnce) {
  first_npc_slot = 8;
  unit_record& walker = gen::add_unit(0, 0, 5, 5);
  unit_record& waiting = gen::add_unit(50, 1, 20, 20);
  waiting.ambush_wait = 1;
  unit_record& other = gen::add_unit(51, 1, 21, 20);
  put(5, 5, 18);
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(fx(), "FX_SNAP.WAV");
  EXPECT_EQ(waiting.ambush_wait, 0);
  EXPECT_EQ(waiting.action, 4);
  EXPECT_EQ(waiting.task, 1);
  EXPECT_EQ(waiting.target_unit, 0);
  // The target is where the walker stood when the twig snapped, along with its slot.
  EXPECT_EQ(waiting.target_cell, walker.cell);
  EXPECT_EQ(other.task, 0);
  EXPECT_EQ(trigger_plane[cell(5, 5)], 0);
  EXPECT_FALSE(run_cell_trigger(0));  // fired once
}

TEST_F(Triggers, TheNearestGuardingBearWakes) {
  gen::add_unit(0, 0, 5, 5);
  // The bears fill slots 100 to 102, just past the people.
  people_count = 100;
  unit_record& far = gen::add_unit(100, 2, 25, 5, 19);
  unit_record& near = gen::add_unit(101, 2, 8, 5, 19);
  unit_record& sleeping = gen::add_unit(102, 2, 6, 5, 19);
  // Task 2 marks a bear on guard. The one with task 0 is the closest of the three, 1 cell away
  // against 3 and 20, and is still passed over, so the task is tested as well as the distance.
  far.task = near.task = 2;
  sleeping.task = 0;
  put(5, 5, 7);
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(near.action, 4);
  EXPECT_EQ(near.target_unit, 0);
  EXPECT_EQ(far.action, 0);
  EXPECT_EQ(sleeping.action, 0);
  EXPECT_FALSE(run_cell_trigger(0));  // the cell is cleared
}

// With no bear to wake, the step returns false and the walker is not held up.
TEST_F(Triggers, NoBearNoHold) {
  gen::add_unit(0, 0, 5, 5);
  put(5, 5, 7);
  EXPECT_FALSE(run_cell_trigger(0));
}

// The unit steps on the tied cell (11, 10) but sinks at the anchor: its cell and destination both
// become column 10, 10 * 25 = 250. Action 12 marks it as sinking, and a further call must not
// start the sinking over.
TEST_F(Triggers, DeepWaterSinksTheUnitTowardTheAnchor) {
  const int t = put(10, 10, 15);
  gen::add_trigger_cell(11, 10, t);
  unit_record& u = gen::add_unit(0, 0, 11, 10);
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(u.action, 12);
  EXPECT_EQ(u.skill_active[10], 3);
  EXPECT_EQ(u.cell, cell(10, 10));
  EXPECT_EQ(u.dest_x, 250);
  EXPECT_FALSE(run_cell_trigger(0));  // already sinking
}

// The well kills whichever side steps in, but the message appears for the player's unit and not
// for the enemy's.
TEST_F(Triggers, TheWellKillsAndTellsOnlyThePlayer) {
  const int t = put(10, 10, 34);
  gen::add_trigger_cell(11, 10, t);
  unit_record& u = gen::add_unit(0, 0, 11, 10);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(u.status, 2);
  EXPECT_EQ(u.cell, cell(10, 10));
  EXPECT_EQ(current_message_kind, 10);
  // Set to a value that is no message, so that one raised by the enemy's fall would show.
  current_message_kind = -1;
  mission_end_code = 0;  // the leader's death ended the mission; the well goes on killing
  gen::add_unit(1, 1, 11, 10);
  EXPECT_FALSE(run_cell_trigger(1));
  EXPECT_EQ(unit(1).status, 2);
  EXPECT_EQ(current_message_kind, -1);
}

// The counter goes up with each step that is held, and at 4 the barrel has no more effect. It
// stays at 4 on the fifth step instead of counting on.
TEST_F(Triggers, TheOilBarrelHoldsFourSteps) {
  gen::add_unit(0, 0, 5, 5);
  const int t = put(5, 5, 29);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(run_cell_trigger(0)) << i;
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(entry(t).counter, 4);
  EXPECT_FALSE(run_cell_trigger(0));
}

TEST_F(Triggers, BurningOilAndTheOneShotCell) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  put(5, 5, 32);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(u.health, 90);
  // The burning oil is taken off the cell first, so that the one-shot trigger is tested by itself
  // there.
  clear_triggers();
  put(5, 5, 21);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(trigger_plane[cell(5, 5)], 0);
}

// The unit is deselected and given action 10, with the anchor 15 cells away as its path target.
// Its cell is wiped, so the walk is not ordered twice from there.
TEST_F(Triggers, AForcedWalkSendsTheUnitToTheAnchor) {
  const int t = put(20, 5, 6);
  gen::add_trigger_cell(5, 5, t);
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  u.selected = 1;
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(u.action, 10);
  EXPECT_EQ(u.selected, 0);
  EXPECT_EQ(path_target_cell, cell(20, 5));
  EXPECT_EQ(trigger_plane[cell(5, 5)], 0);
}

// The hole needs an enemy with status 1 to bring back. It puts that unit on the cell next to the
// walker, sunk by 25, and records its slot as occupant. The counter going to 1 is what stops a
// second raising.
TEST_F(Triggers, AHidingHoleRaisesASpentEnemyOnceForThePlayer) {
  gen::add_unit(0, 0, 5, 5);
  unit_record& spent = gen::add_unit(60, 1, 30, 20);
  spent.status = 1;
  const int t = put(5, 5, 30);
  gen::add_unit(1, 1, 5, 5);
  EXPECT_FALSE(run_cell_trigger(1));  // an enemy on it: nothing
  EXPECT_EQ(entry(t).counter, 0);
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(entry(t).counter, 1);
  EXPECT_EQ(occupant_slot(entry(t)), 60);
  EXPECT_EQ(unit(60).cell, cell(6, 5));
  EXPECT_EQ(unit(60).sink_depth, 25);
  EXPECT_FALSE(run_cell_trigger(0));  // once
}

// A spared side does not use the trap up: the rock fall put down once still works when the unit
// changes to side 0. The monster ignores sides 1 and 2 and rises for side 3, which sets aux to 1.
TEST_F(Triggers, RockFallAndRisingMonsterSpareTheirOwnSide) {
  gen::add_unit(0, 1, 5, 5);
  put(5, 5, 40);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(launched(9), 0);  // no rolling rock
  unit(0).side = 0;
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(launched(9), 1);
  EXPECT_EQ(fx(), "FX_ROCKS.WAV");
  EXPECT_EQ(trigger_plane[cell(5, 5)], 0);

  clear_triggers();
  const int t = put(5, 5, 41);
  for (const int side : {1, 2}) {
    unit(0).side = std::uint8_t(side);
    EXPECT_FALSE(run_cell_trigger(0));
    EXPECT_EQ(entry(t).aux, 0) << side;
  }
  unit(0).side = 3;
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(entry(t).aux, 1);
}
