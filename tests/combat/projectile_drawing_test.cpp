// The projectiles in the view: drawn only wholly in view, in the frame of
// their heading or animation, frames past a sheet left out, the rolling
// rock turning with its heading.
#include "app/interface_images.h"
#include "combat/projectiles.h"
#include "view/view_fixture.h"

namespace {

using namespace flying;

class CombatProjectileDrawing : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    clear_projectiles();
    // Frame f of each sheet is palette index 20 + f (the rocks 60 + f).
    for (std::size_t i = 0; i < arrow_frames.size(); ++i) arrow_frames[i] = std::uint8_t(20 + i / 625);
    for (std::size_t i = 0; i < axe_frames.size(); ++i) axe_frames[i] = std::uint8_t(20 + i / 625);
    for (std::size_t i = 0; i < rock_frames.size(); ++i) rock_frames[i] = std::uint8_t(60 + i / 625);
  }
  void TearDown() override {
    clear_projectiles();
    MapView::TearDown();
  }
  static projectile_record& put(int n, int kind, int x, int y) {
    projectile_record& p = projectile_records[std::size_t(n)];
    p = projectile_record{};
    p.kind = std::uint8_t(kind);
    p.x = p.old_x = x;
    p.y = p.old_y = y;
    p.cell = (y + 12) / 25 * W + (x + 12) / 25;
    return p;
  }
  static void render_passes() {
    mark_projectile_cells();
    draw_projectiles();
  }
};

TEST_F(CombatProjectileDrawing, WhollyInViewInItsFrame) {
  put(0, arrow, 100, 100).heading = 13;
  put(1, arrow, -5, 150).heading = 2;  // across the left edge
  put(2, axe, 200, 100).frame = 7;
  render_passes();
  EXPECT_EQ(back(112, 112), art_colour(20 + 13));
  EXPECT_EQ(projectile_records[1].drawn, 0);
  EXPECT_EQ(back(10, 160), 0);
  EXPECT_EQ(back(212, 112), art_colour(20 + 7));
  EXPECT_EQ(projectile_records[2].frame, 8);
  // Frame 8 of an axe lies past its sheet's eight: nothing drawn, and the
  // turn goes on from 0.
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  render_passes();
  EXPECT_EQ(back(212, 112), 0);
  EXPECT_EQ(projectile_records[2].frame, 0);
  // On a cell never explored nothing is drawn.
  visibility_plane[projectile_records[0].cell] = 0;
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  render_passes();
  EXPECT_EQ(back(112, 112), 0);
}

TEST_F(CombatProjectileDrawing, FinishedRecordsAreFreedAndBadOnesNeverDrawn) {
  put(0, finished, 100, 100);
  put(1, trap_arrow, 150, 100).heading = 40;  // a heading no frame has
  put(2, rock, 200, 100).frame = 200;         // past the sheet
  put(3, shadow, 250, 100).heading = 12;
  projectile_records[3].frame = 0;
  render_passes();
  EXPECT_EQ(projectile_records[0].kind, 0);
  EXPECT_EQ(back(162, 112), 0);
  EXPECT_EQ(back(212, 112), 0);
  // A shadow heading east rolls its frame back, wrapping below 0 to 4.
  EXPECT_EQ(projectile_records[3].frame, 4);
  EXPECT_EQ(back(262, 112), art_colour(60 + 5 + 4));
  projectile_records[3].heading = 4;
  render_passes();
  EXPECT_EQ(projectile_records[3].frame, 0);
}

}  // namespace
