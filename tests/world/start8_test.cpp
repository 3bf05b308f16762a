// Level start in the 256-colour program: its own, smaller tile sets.
#include <cstring>

#include "world/level_graphics.h"
#include "world/level_start.h"
#include "world_folder.h"

namespace {

class Start8 : public WorldFolder {
 protected:
  bool with_sheets() const override { return true; }
};

TEST_F(Start8, NightLevelAsksForThe8BitSets) {
  unit_table.fill(unit_record{});
  leader_roster_id = 1;
  level_number = 3;
  ASSERT_EQ(start_level(), 1);
  bool ground = false;
  for (const graphics_read& r : level_graphics_reads) {
    // 1625 frames of 25 x 25 at one byte a pixel make 1015625, half the size of the 16-bit sheet.
    if (r.name == ".\\tiles\\nitetile.vgk") ground = r.bytes == 1015625;
    EXPECT_EQ(r.name.find("16bitvgk"), std::string::npos) << r.name;
  }
  EXPECT_TRUE(ground);
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST_F(Start8, Level22HasNoSecondFile) {
  // Side 1 is the French side, yet level 22 still gets the plain file name. Only the name is
  // checked; no level is loaded.
  set_local_side(1);
  level_number = 22;
  EXPECT_STREQ(mission_level_file(), ".\\leveldat\\level22.lev");
}

}  // namespace
