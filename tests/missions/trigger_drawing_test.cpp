// What happens while trigger objects are shown: the quicksand's and the
// mantrap's kills, the creatures' stances and bites, the oil spill, the
// risings and the snake. No surface is up: only the effects are seen.
#include <gtest/gtest.h>

#include "missions/trigger_fixture.h"
#include "missions/trigger_objects.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/view_random.h"
#include "view/view_geometry.h"
#include "world/level_graphics.h"
#include "world/random.h"

namespace {

class TriggerDrawing : public Triggers {
 protected:
  void SetUp() override {
    Triggers::SetUp();
    scroll_x = scroll_y = 0;
    view_cols = 20;
    view_rows = 15;
  }
  // A unit standing on (x, y), as the world step leaves the occupancy plane.
  static unit_record& stand(int slot, int x, int y) {
    unit_record& u = gen::add_unit(slot, 0, x, y);
    occupancy_plane[cell(x, y)] = std::uint8_t(slot + 1);
    return u;
  }
  // One rendered frame of the trigger on (x, y).
  static int draw(int x, int y) {
    set_sprite_box(x * 25, y * 25, 25, 25);
    return draw_trigger_object(trigger_plane[cell(x, y)] - 1);
  }
};

}  // namespace

TEST_F(TriggerDrawing, TheQuicksandTakesItsVictimAtTheBottom) {
  const int t = put(5, 5, 1);
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  set_occupant(entry(t), 0);
  u.sink_depth = 24;
  entry(t).counter = 18;
  EXPECT_EQ(draw(5, 5), 1);
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(entry(t).counter, 0);  // the sand turns round
  u.sink_depth = 25;
  EXPECT_EQ(draw(5, 5), 1);
  EXPECT_EQ(u.status, 2);
  EXPECT_EQ(occupant_slot(entry(t)), -1);
  EXPECT_EQ(entry(t).counter, 1);
}

TEST_F(TriggerDrawing, ASprungMantrapKillsWhoIsStillInIt) {
  const int t = put(5, 5, 2);
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  EXPECT_EQ(draw(5, 5), 0);  // not sprung: not drawn
  ASSERT_TRUE(run_cell_trigger(0));
  EXPECT_EQ(draw(5, 5), 1);
  EXPECT_EQ(u.status, 2);
  EXPECT_EQ(u.sink_depth, 0);
  (void)t;
}

TEST_F(TriggerDrawing, TheSpiderAttacksIdlesAndStartsAfreshOnANewVictim) {
  const int t = put(5, 5, 38);
  creature_sheet_frames = 17;
  calls.clear();
  for (int i = 0; i < 40; ++i) draw(5, 5);
  EXPECT_EQ(creature_sheet_frames, 17);
  EXPECT_EQ(entry(t).counter, 40 % 34);
  unit_record& u = stand(0, 5, 5);
  EXPECT_EQ(draw(5, 5), 1);
  EXPECT_EQ(creature_sheet_frames, 12);
  EXPECT_EQ(entry(t).counter, 0);
  for (int i = 0; i < 10; ++i) draw(5, 5);
  // The victim steps off before the bite: the spider idles again.
  unit_table[0] = unit_record{};
  occupancy_plane[cell(5, 5)] = 0;
  draw(5, 5);
  EXPECT_EQ(creature_sheet_frames, 17);
  EXPECT_EQ(entry(t).counter, 0);
  unit_record& v = stand(1, 5, 5);
  for (int i = 0; i < 24; ++i) draw(5, 5);
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(entry(t).counter, 23);
  draw(5, 5);
  EXPECT_EQ(v.status, 2);
  EXPECT_EQ(entry(t).counter, 0);
  (void)u;
}

TEST_F(TriggerDrawing, TheSquidRoarsAsItSeizes) {
  put(5, 5, 36);
  creature_sheet_frames = 9;
  stand(0, 5, 5);
  draw(5, 5);
  EXPECT_EQ(creature_sheet_frames, 26);
  EXPECT_EQ(fx(), "FX_ROAR8.WAV");
  for (int i = 0; i < 51; ++i) draw(5, 5);
  EXPECT_EQ(unit(0).status, 0);
  draw(5, 5);
  EXPECT_EQ(unit(0).status, 2);
}

TEST_F(TriggerDrawing, TheOilSpillsOnceTwoRowsAboveTheBarrel) {
  const int t = put(10, 10, 29);
  entry(t).counter = 4;
  EXPECT_EQ(draw(10, 10), 0);
  for (int dx = -1; dx <= 1; ++dx) {
    const map_trigger* s = trigger_at_cell(cell(10 + dx, 8));
    ASSERT_NE(s, nullptr) << dx;
    EXPECT_EQ(s->type, 32);
    EXPECT_EQ(s->counter, 6 + dx);
  }
  int spills = 0;
  draw(10, 10);
  draw(10, 10);
  for (const map_trigger& e : map_triggers) spills += e.type == 32;
  EXPECT_EQ(spills, 3);
}

TEST_F(TriggerDrawing, TheRisingMonsterComesUpAboveItsCell) {
  const int t = put(10, 10, 41);
  entry(t).aux = 1;
  int frames = 0;
  while (entry(t).aux == 1 && frames < 100) {
    EXPECT_EQ(draw(10, 10), 1);
    ++frames;
  }
  EXPECT_EQ(frames, 14);
  EXPECT_EQ(entry(t).counter, 26);
  EXPECT_EQ(unit(99).cell, cell(10, 9));
  EXPECT_EQ(unit(99).side, 1);
  EXPECT_EQ(unit(99).needs_update, 1);
  EXPECT_EQ(draw(10, 10), 0);  // the last pose stays
}

TEST_F(TriggerDrawing, TheHiddenEnemyRisesAndTheHoleCloses) {
  gen::add_unit(0, 0, 5, 5);
  unit_record& spent = gen::add_unit(60, 1, 30, 20);
  spent.status = 1;
  put(5, 5, 30);
  ASSERT_TRUE(run_cell_trigger(0));
  for (int i = 0; i < 24; ++i) draw(5, 5);
  EXPECT_EQ(unit(60).sink_depth, 1);
  EXPECT_NE(trigger_plane[cell(5, 5)], 0);
  draw(5, 5);
  EXPECT_EQ(unit(60).sink_depth, 0);
  EXPECT_EQ(trigger_plane[cell(5, 5)], 0);
}

TEST_F(TriggerDrawing, TheSnakeMovesOnlyWhileItsCellIsTaken) {
  put(6, 5, 11);
  convert_type11_triggers();
  const int t = trigger_plane[cell(5, 5)] - 1;
  draw(5, 5);
  EXPECT_EQ(entry(t).counter, 0);
  stand(0, 6, 5);
  for (int i = 0; i < 12; ++i) draw(5, 5);
  EXPECT_EQ(entry(t).counter, 2);  // 0 to 9 and round
}

TEST_F(TriggerDrawing, TheLakeMonsterBitesEverySeventeenFrames) {
  put(5, 5, 23);
  unit_record& u = stand(0, 5, 5);
  u.health = u.max_health = 1000;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(draw(5, 5), 1);
  EXPECT_EQ(u.health, 1000);
  draw(5, 5);
  EXPECT_EQ(u.health, 950);
  EXPECT_EQ(fx(), "FX_ROAR7.WAV");
  unit_table[0] = unit_record{};
  occupancy_plane[cell(5, 5)] = 0;
  EXPECT_EQ(draw(5, 5), 0);
}

// The fish's and the whirlpool's water sounds come one time in twenty, from
// the view's own numbers: drawing them leaves the game's random state as it
// was, so what is on the screen never changes the course of a game.
TEST_F(TriggerDrawing, TheWaterSoundsOfTheFishAndTheWhirlTakeNoNumberFromTheGame) {
  const struct {
    std::uint8_t type;
    const char* sound;
  } cases[] = {{14, "FX_WATR1.WAV"}, {31, "FX_WATR2.WAV"}};
  for (const auto& c : cases) {
    clear_triggers();
    put(5, 5, c.type);
    set_random_state(4321);
    int sounds = 0;
    for (int i = 0; i < 200; ++i) {
      last_fx_request = nullptr;
      draw(5, 5);
      sounds += fx() == c.sound;
    }
    EXPECT_EQ(random_state(), 4321u) << int(c.type);
    EXPECT_GT(sounds, 0) << int(c.type);
    EXPECT_LT(sounds, 30) << int(c.type);
    // The sound follows the view's generator: a state whose next draw is 5.
    std::uint32_t s = 1;
    for (;; ++s) {
      set_view_random_state(s);
      if (view_random_below(20) == 5) break;
    }
    set_view_random_state(s);
    last_fx_request = nullptr;
    draw(5, 5);
    EXPECT_EQ(fx(), c.sound) << int(c.type);
  }
}
