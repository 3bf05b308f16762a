// Gun smoke: the option, the full table, rising and ageing, the pictures
// clipped at the view's edge, the marks the puffs leave, bad records, and
// what goes to the other machines.
#include "combat/smoke_puffs.h"
#include "combat/unit_step.h"
#include "view/view_fixture.h"
#include "world/level_graphics.h"

namespace {

class CombatSmoke : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    clear_smoke_puffs();
    // Gun smoke frames whose pixel (column, row) is palette index 10 +
    // column, frame by frame; large smoke all index 200.
    for (std::size_t f = 0; f < 32; ++f)
      for (std::size_t p = 0; p < 2500; ++p) gun_smoke_sprites[f * 2500 + p] = std::uint8_t(10 + p % 50);
    std::fill(cannon_smoke_frames.begin(), cannon_smoke_frames.end(), std::uint8_t(200));
  }
  void TearDown() override {
    clear_smoke_puffs();
    MapView::TearDown();
  }
  static int used() {
    int n = 0;
    for (const smoke_puff& p : smoke_puffs) n += p.kind != 0;
    return n;
  }
};

TEST_F(CombatSmoke, NothingWhileTheOptionIsOff) {
  add_unit(2, 0, 0, 100, 100);
  smoke_enabled = 0;
  spawn_smoke_at_unit(2);
  spawn_smoke_at_cell(5);
  spawn_smoke_at_point(10, 10, 3);
  EXPECT_EQ(used(), 0);
  smoke_enabled = 1;
  spawn_smoke_at_unit(2);
  smoke_enabled = 0;
  update_smoke_puffs();
  EXPECT_EQ(smoke_puffs[0].y, 100);  // not moved
  EXPECT_EQ(smoke_puffs[0].age, 0);
  // A shot leaves its puff only while the option is on.
  smoke_enabled = 1;
  clear_smoke_puffs();
  unit_record& u = add_unit(2, 0, 0, 100, 100);
  u.weapon_kind = 4;
  u.target_unit = no_unit;
  u.firing_step = 60;
  step_unit(2, 1);
  EXPECT_EQ(used(), 1);
  EXPECT_EQ(smoke_puffs[0].to_send, 1);
  smoke_enabled = 0;
  u.firing_step = 60;
  step_unit(2, 1);
  EXPECT_EQ(used(), 1);
}

TEST_F(CombatSmoke, TheHundredAndFirstIsDropped) {
  for (int i = 0; i < 101; ++i) spawn_smoke_at_point(i, 7, 1 + i % 3);
  EXPECT_EQ(used(), 100);
  EXPECT_EQ(smoke_puffs[99].x, 99);
  // Only a shot's puff is to be sent; kinds other than 1 to 3 are refused.
  clear_smoke_puffs();
  add_unit(2, 0, 0, 75, 50);
  spawn_smoke_at_unit(2);
  spawn_smoke_at_cell(2 * W + 3);
  spawn_smoke_at_point(5, 6, 3);
  spawn_smoke_at_point(5, 6, 4);
  spawn_smoke_at_point(5, 6, 0);
  EXPECT_EQ(used(), 3);
  EXPECT_EQ(smoke_puffs[0].to_send, 1);
  EXPECT_EQ(smoke_puffs[1].to_send, 0);
  EXPECT_EQ(smoke_puffs[1].x, 75);
  EXPECT_EQ(smoke_puffs[1].y, 50);
  EXPECT_EQ(smoke_puffs[2].to_send, 0);
  spawn_smoke_at_cell(-1);
  spawn_smoke_at_cell(W * H);
  EXPECT_EQ(used(), 3);
}

TEST_F(CombatSmoke, RisingAndAgeing) {
  for (int rise = 0; rise < 6; ++rise) {
    clear_smoke_puffs();
    spawn_smoke_at_point(40, 300, 1);
    std::uint32_t s = 1;
    for (;; ++s) {
      set_random_state(s);
      if (random_below(6) == rise) break;
    }
    set_random_state(s);
    update_smoke_puffs();
    EXPECT_EQ(smoke_puffs[0].y, 300 - (rise + 2));
    EXPECT_EQ(smoke_puffs[0].old_y, 300);
    EXPECT_EQ(smoke_puffs[0].age, 5);
  }
  // A shot's puff lives 32 steps, large smoke 30.
  for (const int kind : {1, 2, 3}) {
    clear_smoke_puffs();
    spawn_smoke_at_point(40, 300, kind);
    int steps = 0;
    while (smoke_puffs[0].age != 200 && steps < 100) {
      update_smoke_puffs();
      ++steps;
    }
    EXPECT_EQ(steps, kind == 3 ? 30 : 32) << kind;
    erase_smoke_puffs();
    EXPECT_EQ(smoke_puffs[0].kind, 0) << kind;  // freed by the erase pass
  }
}

TEST_F(CombatSmoke, ClippedAtTheViewsLeftEdge) {
  spawn_smoke_at_point(-10, 100, 1);  // ten pixels off the view's left edge
  draw_smoke_puffs();
  // The frame's column 10 at the view's first pixel.
  EXPECT_EQ(back(0, 120), art_colour(10 + 10));
  EXPECT_EQ(back(39, 120), art_colour(10 + 49));
  EXPECT_EQ(back(40, 120), 0);
  EXPECT_EQ(back(0, 99), 0);
  EXPECT_EQ(back(0, 149), art_colour(20));
  // Its cells are marked and the overlay told to follow them.
  EXPECT_EQ(overlay_animation_active, 1);
  EXPECT_GE(visibility_plane[4 * W + 0], 71);
  // The erase pass puts the background back from the save buffer.
  update_smoke_puffs();
  erase_smoke_puffs();
  EXPECT_TRUE(cell_restored(0, 4));
}

TEST_F(CombatSmoke, RisingCellSmokeMarksItsEmptyOverlayCells) {
  overlay_plane[3 * W + 4] = 130;  // rubble stays
  spawn_smoke_at_point(100, 75, 2);
  draw_smoke_puffs();
  for (const int col : {4, 5}) {
    for (const int row : {3, 4}) {
      const std::int32_t c = row * W + col;
      EXPECT_EQ(overlay_plane[c], c == 3 * W + 4 ? 130 : 255) << col << "," << row;
      EXPECT_GE(visibility_plane[c], 71);
    }
  }
  EXPECT_EQ(overlay_plane[5 * W + 4], 0);  // below the box
  // A frame past the sheet (aged 160 to 199, 32 and more) is not drawn.
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  smoke_puffs[0].age = 160;
  draw_smoke_puffs();
  EXPECT_EQ(back(110, 85), 0);
}

TEST_F(CombatSmoke, LargeSmokeMarksFourByFour) {
  spawn_smoke_at_point(200, 100, 3);
  draw_smoke_puffs();
  EXPECT_EQ(back(250, 150), art_colour(200));
  for (int row = 4; row < 8; ++row)
    for (int col = 8; col < 12; ++col) EXPECT_GE(visibility_plane[row * W + col], 71) << col << "," << row;
  EXPECT_EQ(visibility_plane[8 * W + 8], 70);
}

TEST_F(CombatSmoke, BadRecordsAreFreedAndNeverDrawn) {
  smoke_puffs[0] = smoke_puff{100, 100, 100, 100, 0, 7, 0, 0};            // no such kind
  smoke_puffs[1] = smoke_puff{0, 0, INT32_MAX, INT32_MIN, 250, 1, 0, 0};  // far off, old
  smoke_puffs[2] = smoke_puff{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 199, 3, 0, 0};
  draw_smoke_puffs();
  EXPECT_EQ(back(110, 110), 0);
  update_smoke_puffs();
  EXPECT_EQ(smoke_puffs[0].kind, 0);
  EXPECT_EQ(smoke_puffs[1].y, INT32_MIN);  // kept at the limit
  EXPECT_EQ(smoke_puffs[1].age, 200);
  EXPECT_EQ(smoke_puffs[2].age, 200);
  erase_smoke_puffs();
  draw_smoke_puffs();
  EXPECT_EQ(smoke_puffs[1].kind, 0);
  EXPECT_EQ(smoke_puffs[2].kind, 0);
}

TEST_F(CombatSmoke, TheSavedBytes) {
  const smoke_puff p{-3, 0x01020304, 77, -1000, 45, 2, 1, 9};
  std::uint8_t bytes[smoke_puff_size];
  encode_smoke_puff(p, bytes);
  const std::uint8_t want[smoke_puff_size] = {0xFD, 0xFF, 0xFF, 0xFF, 4,    3,    2,  1, 77, 0,
                                              0,    0,    0x18, 0xFC, 0xFF, 0xFF, 45, 2, 1,  9};
  EXPECT_EQ(std::memcmp(bytes, want, sizeof want), 0);
  smoke_puff back_again{};
  decode_smoke_puff(bytes, back_again);
  EXPECT_EQ(std::memcmp(&back_again, &p, sizeof p), 0);
}

}  // namespace
