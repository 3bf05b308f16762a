// A game saved while smoke drifted and the ground burned, loaded by a program
// whose own ground burned nowhere: the smoke goes on drifting, and the fire
// kills the character standing in it.
#include <string>

#include "app/folders.h"
#include "program_fixture.h"
#include "view/overlay_animation.h"
#include "world/begin_play.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint8_t first_fire_frame = 128, smoke_frame = 50;

class LoadedOverlays : public GameProgram {};

TEST_F(LoadedOverlays, SmokeAndFireOfASavedGameGoOnAfterTheLoad) {
  const int member = 1;
  const unit_record& u = unit_table[member];
  ASSERT_EQ(u.status, 0);
  const std::int32_t burning = u.cell, smoking = u.cell + 3;
  overlay_plane[burning] = first_fire_frame;
  overlay_plane[smoking] = smoke_frame;
  const std::string slot = ::game_folder + "\\saves\\game9.sav";
  ASSERT_EQ(save_game_file(slot.c_str(), 1), 1);

  overlay_animation_active = 0;  // as a program that has burned nothing has it
  alloc_map_planes(0);
  ASSERT_EQ(load_game_file(slot.c_str(), 1), 1);
  begin_play(0);
  run_for(300);
  EXPECT_GT(overlay_plane[smoking], smoke_frame);
  EXPECT_EQ(unit_table[member].health, 0);
  EXPECT_NE(unit_table[member].status, 0);
}

}  // namespace
