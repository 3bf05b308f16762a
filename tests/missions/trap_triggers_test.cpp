// The traps that catch and hold: quicksand, the mantrap, the twig pit and
// its digging, the rope snare and the bog.
#include <gtest/gtest.h>

#include "combat/damage.h"
#include "missions/trigger_fixture.h"
#include "missions/tutorial_state.h"

namespace {

// The messages sent, less the damage reports (118) of the hurt a trap does.
std::vector<sent_message> without_damage(const std::vector<sent_message>& sent) {
  std::vector<sent_message> rest;
  for (const sent_message& m : sent)
    if (m.type != 118) rest.push_back(m);
  return rest;
}

}  // namespace

TEST_F(Triggers, QuicksandWoundsCentresAndSinksItsOneVictim) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  // The 7 pixels let the test see the victim pulled back to the corner, from 132 to 125.
  u.x += 7;  // off the cell's corner
  u.moving = 1;
  const int t = put(5, 5, 1);
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(u.health, 50);
  EXPECT_EQ(u.x, 5 * 25);
  EXPECT_EQ(u.sink_depth, 1);
  EXPECT_EQ(u.moving, 0);
  EXPECT_EQ(occupant_slot(entry(t)), 0);
  EXPECT_TRUE(run_cell_trigger(0));
  // Each hit costs 50 of the unit's 100 health, and the sinking still advances on the run that
  // kills.
  EXPECT_EQ(u.status, 2);  // the second hit kills
  EXPECT_EQ(u.sink_depth, 2);
}

// A second unit reaching a trap that holds somebody is neither hit nor held.
TEST_F(Triggers, AnOccupiedTrapLeavesOthersAlone) {
  for (const int type : {1, 2, 4, 5, 17, 31}) {
    clear_triggers();
    gen::add_unit(0, 0, 5, 5);
    gen::add_unit(1, 0, 6, 5);
    const int t = put(5, 5, std::uint8_t(type));
    // Both cells lead to the same trigger entry, so the second unit meets the occupied trap
    // without sharing a cell with the first. Unit 0 has to run first to become the occupant.
    gen::add_trigger_cell(6, 5, t);
    ASSERT_TRUE(run_cell_trigger(0)) << type;
    EXPECT_FALSE(run_cell_trigger(1)) << type;
    EXPECT_EQ(unit(1).health, 100) << type;
    EXPECT_EQ(unit(1).sink_depth, 0) << type;
    EXPECT_EQ(occupant_slot(entry(t)), 0) << type;
  }
}

TEST_F(Triggers, TheMantrapSnapsOnceAndStopsSinkingAtEleven) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  // Enough health to outlast all the hits, so that the limit on sinking is reached before death.
  u.health = u.max_health = 10000;
  const int t = put(5, 5, 2);
  ASSERT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(fx(), "FX_MTRAP.WAV");
  // Cleared so that a second snap would show up as a new request.
  last_fx_request = nullptr;
  // With the run above this makes twenty. The counter and the depth stop at 11, but the victim
  // still loses 50 on each run.
  for (int i = 1; i < 20; ++i) ASSERT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(last_fx_request, nullptr);
  EXPECT_EQ(entry(t).counter, 11);
  EXPECT_EQ(u.sink_depth, 11);
  EXPECT_EQ(u.health, 10000 - 20 * 50);
}

TEST_F(Triggers, ThePitIsDugInEighteenStepsAndTheDiggerStepsOut) {
  tutorial_mode = 1;
  tutorial_step = 12;
  tutorial_step_done = 0;
  network_mode = 1;
  gen::add_unit(0, 0, 10, 10);
  unit(0).skill_active[5] = 1;
  const int t = put(10, 10, 4);
  // aux holds the digging steps left, and the digger is entered as occupant by hand. While it is
  // above zero the trigger returns false: the digger works there but is not held.
  entry(t).aux = 18;
  set_occupant(entry(t), 0);
  for (int i = 0; i < 17; ++i) ASSERT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(entry(t).aux, 1);
  EXPECT_EQ(entry(t).counter, 2);
  EXPECT_EQ(unit(0).cell, cell(10, 10));
  EXPECT_EQ(tutorial_step_done, 0);
  EXPECT_FALSE(run_cell_trigger(0));
  EXPECT_EQ(entry(t).aux, 0);
  EXPECT_EQ(entry(t).counter, 0);
  EXPECT_EQ(occupant_slot(entry(t)), -1);
  // Finishing ends the digger's skill and moves the unit off the cell, where the pit would now
  // catch it as it does the victim in the next test.
  EXPECT_EQ(unit(0).skill_state[5], 1);
  EXPECT_EQ(unit(0).skill_active[5], 0);
  EXPECT_NE(unit(0).cell, cell(10, 10));
  EXPECT_EQ(tutorial_step_done, 1);
  EXPECT_EQ(height_plane[cell(9, 9)], 10);
  EXPECT_EQ(height_plane[cell(11, 11)], 10);
  // Each step told the others how far the digging got, the last one the pit.
  ASSERT_EQ(sent_messages().size(), 19u);
  // Eighteen progress messages (163) and the closing 157 make the nineteen.
  EXPECT_EQ(sent_messages()[0].type, 163u);
  EXPECT_EQ(sent_messages()[0].destination, 254);
  const sent_message& done = sent_messages().back();
  EXPECT_EQ(done.type, 157u);
  EXPECT_EQ(done.words(), (std::vector<int>{cell(10, 10), t, 0}));
  tutorial_mode = 0;
}

TEST_F(Triggers, AVictimFallsIntoAFinishedPitAndStaysHeld) {
  network_mode = 1;
  unit_record& u = gen::add_unit(3, 0, 10, 10);
  u.health = u.max_health = 10000;
  // No digging steps are set, so the pit counts as finished and catches whoever enters.
  const int t = put(10, 10, 4);
  ASSERT_TRUE(run_cell_trigger(3));
  EXPECT_EQ(u.sink_depth, 1);
  EXPECT_EQ(height_plane[cell(10, 10)], -10);
  // The others hear of the hurt (118) and of the fall.
  const std::vector<sent_message> told = without_damage(sent_messages());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].type, 161u);
  // The message names the trigger first, then the victim's slot.
  EXPECT_EQ(told[0].words(), (std::vector<int>{t, 3}));
  // The counter stops at 17 however long the victim stays, and the run keeps returning true
  // because it is still held.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_cell_trigger(3));
  EXPECT_EQ(entry(t).counter, 17);
  EXPECT_EQ(height_plane[cell(10, 10)], -10);  // lowered once
}

TEST_F(Triggers, TheSnareLiftsItsVictimTenPixelsAndHangsOn) {
  network_mode = 1;
  unit_record& u = gen::add_unit(0, 0, 10, 10);
  u.health = u.max_health = 10000;
  u.selected = 1;
  const int t = put(10, 10, 5);
  // Five runs more than the lift needs: depth, height and messages all stop at ten, while the
  // victim remains caught.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(u.selected, 0);
  EXPECT_EQ(u.sink_depth, 10);
  EXPECT_EQ(entry(t).counter, 9);
  EXPECT_EQ(height_plane[cell(10, 10)], -10);
  EXPECT_EQ(without_damage(sent_messages()).size(), 10u);  // one per pixel lifted
}

TEST_F(Triggers, TheBogKillsOnTheNineteenthStepAndIsFreeAgain) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  // High health shows that the nineteenth step itself kills: the unit is still alive after
  // eighteen, then its health drops straight to 0.
  u.health = u.max_health = 10000;
  const int t = put(5, 5, 17);
  for (int i = 0; i < 18; ++i) ASSERT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.sink_depth, 18);
  EXPECT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(u.status, 2);
  EXPECT_EQ(u.health, 0);
  // The counter and occupant are reset with the death, so the bog can take another victim.
  EXPECT_EQ(entry(t).counter, 0);
  EXPECT_EQ(occupant_slot(entry(t)), -1);
}
