// The footprints as the player sees them on level 1: member 0 tracks an
// enemy across the map and, standing, sees its track on the cells he sees.
// (Until the tracking skill's button exists the countdown is set here.)
#include "app/interface_images.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "program_fixture.h"
#include "tools/art/art.h"
#include "ui/selection_markers.h"
#include "view/view_geometry.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class TrackingShot : public GameProgram {
 protected:
  void SetUp() override { start("1 0"); }
  // Pixels of the view in the prints' colour.
  static int print_pixels() {
    const std::uint16_t ink = colour_table[gen::ramp_wood + 1];
    int n = 0;
    for (int y = 0; y < view_height; ++y)
      for (int x = 0; x < view_width; ++x) n += back_buffer[y * surface_pitch + x] == ink ? 1 : 0;
    return n;
  }
};

TEST_F(TrackingShot, AStandingTrackerSeesTheTrackOnTheCellsHeSees) {
  run_for(500);
  const int before = print_pixels();
  unit_record& t = unit_table[0];
  t.skill_active[4] = 40;
  t.skill_marker = 50;  // an enemy to the north-east
  follow_markers_display = 1;
  run_for(600);
  EXPECT_GT(print_pixels(), before + 10);
  EXPECT_TRUE(plat::headless_shot(scratch_.path() + "/tracks.png"));
  EXPECT_LT(t.skill_active[4], 40);
  EXPECT_EQ(t.x, 8 * 25);  // he stands where he was
}

}  // namespace
