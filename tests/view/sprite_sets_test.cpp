// The unit sprite sets: read at their sizes from a generated folder, the
// extra blocks only when the level needs them, the activation cycle.
#include <gtest/gtest.h>

#include "app/folders.h"
#include "movement/boats.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/global_memory.h"
#include "platform/headless.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "tools/art/art.h"
#include "view/unit_sprite_sets.h"
#include "world/unit_table.h"

namespace {

// Builds a generated world in a temporary folder, makes it the game folder and clears the unit and
// boat tables, so that each test sets up only the level contents it needs. A test then calls
// allocate_unit_sprites or load_unit_sprites and compares the global sets, blocks and flags with
// the bytes the generator gives and with the message boxes BoxRecorder caught. The blocks, flags
// and faults are globals that outlive the fixture, so teardown frees or resets them before the
// next test.
class SpriteSets : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless_reset();
    ASSERT_TRUE(gen::write_world(folder.path()));
    game_folder = folder.path();
    install_folder.clear();
    ASSERT_TRUE(plat::set_current_folder(game_folder));
    unit_table.fill(unit_record{});
    unit_count = 0;
    disable_all_boats();
    // At 1, load_unit_sprites reports success without reading a file; 0 stands for a level in
    // play.
    sprite_sets_unloaded = 0;
    BoxRecorder::shown().clear();
  }
  void TearDown() override {
    free_unit_sprites();
    plat::set_global_move_debug(false);
    plat::fault_clear_all();
    sprite_sets_unloaded = 1;
  }
  TempFolder folder;
  BoxRecorder boxes;
};

TEST_F(SpriteSets, EveryTypeIsReadAtItsSizeWhateverTheLevelHolds) {
  ASSERT_EQ(allocate_unit_sprites(), 1);
  for (int t = 0; t < unit_type_count; ++t) {
    const auto& set = unit_sprite_sets[std::size_t(t)];
    // Has to stop the test on a mismatch: the three-iterator std::equal below takes its length
    // from set alone and would run past the end of want if set were longer.
    ASSERT_EQ(set.size(), unit_set_bytes(t)) << t;
    const auto want = gen::unit_set(t, unit_set_bytes(t));
    EXPECT_TRUE(std::equal(set.begin(), set.end(), want.begin())) << t;
  }
  EXPECT_EQ(unit_sprite_sets[38].size(), 113125u);  // the wolf's, with no wolf on the level
  EXPECT_EQ(unit_set_bytes(53), 15000u);
  EXPECT_TRUE(canoe_sprites.empty());
  EXPECT_TRUE(cannon_fire_sprites.empty());
  const auto chest = gen::unit_frame(54, 0);
  EXPECT_TRUE(std::equal(chest.begin(), chest.end(), chest_sprite.begin()));
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

// Nothing is freed between the cases, so each allocation must also drop what the one before it
// left: the second case ends with 160000 bytes of canoes and the third, with no boat, must end
// with 0.
TEST_F(SpriteSets, BoatAndCannonBlocksOnlyWhenTheLevelNeedsThem) {
  struct Case {
    bool boat_in_use;
    int cannon_status;  // -1 no cannon
    bool canoes, fire;
  } cases[] = {{false, -1, false, false}, {true, -1, true, false}, {false, 0, false, true}, {false, 1, false, false}};
  for (const Case& c : cases) {
    disable_all_boats();
    if (c.boat_in_use) boat_records[3].disabled = 0;
    unit_table.fill(unit_record{});
    unit_count = 0;
    if (c.cannon_status >= 0) {
      // The cannon is known by its side, 53; the type is left blank. Status 0 brings the fire
      // block, status 1 does not. The count is one past the highest slot in use, so slot 7 needs
      // 8.
      unit_table[7].side = 53;
      unit_table[7].status = std::uint8_t(c.cannon_status);
      unit_count = 8;
    }
    ASSERT_EQ(allocate_unit_sprites(), 1);
    EXPECT_EQ(canoes_needed != 0, c.canoes);
    EXPECT_EQ(canoe_sprites.size(), c.canoes ? 160000u : 0u);
    EXPECT_EQ(indian_canoe_sprites.size(), c.canoes ? 19600u : 0u);
    EXPECT_EQ(vasker_canoe_sprites.size(), c.canoes ? 19600u : 0u);
    EXPECT_EQ(cannon_fire_sprites.size(), c.fire ? 225000u : 0u);
  }
}

// The next level's allocation clears the flags before it frees: the old
// boat and cannon blocks must go all the same.
TEST_F(SpriteSets, FreeingTakesTheBoatAndCannonBlocksWhateverTheFlags) {
  boat_records[0].disabled = 0;
  unit_table[0].side = 53;
  unit_count = 1;
  ASSERT_EQ(allocate_unit_sprites(), 1);
  // Copies of the handles, because freeing sets the globals to null; only through the copies can
  // the sizes be asked for afterwards.
  const plat::Hglobal canoe = canoe_block, fire = cannon_fire_block;
  ASSERT_NE(canoe, nullptr);
  ASSERT_NE(fire, nullptr);
  canoes_needed = 0;
  cannon_fire_needed = 0;
  free_unit_sprites();
  EXPECT_EQ(canoe_block, nullptr);
  EXPECT_EQ(cannon_fire_block, nullptr);
  EXPECT_EQ(plat::global_size(canoe), 0u);  // freed, not forgotten
  EXPECT_EQ(plat::global_size(fire), 0u);
  EXPECT_TRUE(canoe_sprites.empty());
}

TEST_F(SpriteSets, ActivationBeforePlayReadsNothingAndInPlayRereadsAll) {
  sprite_sets_unloaded = 1;
  EXPECT_EQ(load_unit_sprites(), 1);
  for (const auto& set : unit_sprite_sets) EXPECT_TRUE(set.empty());
  EXPECT_TRUE(BoxRecorder::shown().empty());
  // In play: the moving-memory mode catches a stale address; the sets are
  // read again from disk at every activation.
  sprite_sets_unloaded = 0;
  plat::set_global_move_debug(true);
  ASSERT_EQ(allocate_unit_sprites(), 1);
  // Unlocking empties the sets but is not the same as freeing: the load below fills them again,
  // while after free_unit_sprites it leaves them empty.
  unlock_unit_sprites();
  for (const auto& set : unit_sprite_sets) EXPECT_TRUE(set.empty());
  // 60625 bytes are 97 frames of 25 by 25. The file changes only after the first read, so a 77 at
  // byte 300 must come from a second one.
  auto changed = gen::unit_set(0, 60625);
  changed[300] = 77;
  folder.write("men/redcoats.vgk", changed);
  ASSERT_EQ(load_unit_sprites(), 1);
  ASSERT_EQ(unit_sprite_sets[0].size(), 60625u);
  EXPECT_EQ(unit_sprite_sets[0][300], 77);
  // One lock exactly: a load that locked again without the unlock before it would count 2.
  EXPECT_EQ(plat::global_lock_count(unit_set_blocks[0]), 1);
  // After the sets are freed an activation reads nothing.
  free_unit_sprites();
  ASSERT_EQ(load_unit_sprites(), 1);
  for (const auto& set : unit_sprite_sets) EXPECT_TRUE(set.empty());
}

TEST_F(SpriteSets, ShortOrMissingFilesLeaveTheSetTransparent) {
  // Bytes 0 to 999 come from the file and the rest of the set must be 0, the transparent value.
  folder.write("men/redcoats.vgk", std::vector<std::uint8_t>(1000, 9));
  std::filesystem::remove(folder / "men/bat.vgk");
  ASSERT_EQ(allocate_unit_sprites(), 1);
  const auto& reds = unit_sprite_sets[0];
  EXPECT_EQ(reds[999], 9);
  EXPECT_TRUE(std::all_of(reds.begin() + 1000, reds.end(), [](std::uint8_t b) { return b == 0; }));
  const auto& bats = unit_sprite_sets[35];
  EXPECT_TRUE(std::all_of(bats.begin(), bats.end(), [](std::uint8_t b) { return b == 0; }));
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);  // the missing file only, the short one silently
  EXPECT_NE(BoxRecorder::shown()[0].text.find("bat.vgk"), std::string::npos);
}

TEST_F(SpriteSets, FailedBlocksAreReportedAndStayEmpty) {
  struct Case {
    int type;
    const char* caption;
  } cases[] = {{0, "Err GMA"}, {53, ""}};
  for (const Case& c : cases) {
    BoxRecorder::shown().clear();
    plat::fault_set(plat::Fault::global_alloc, c.type, 1);  // types are allocated in order
    ASSERT_EQ(allocate_unit_sprites(), 1);
    // Cleared here so that the next case starts from its own fault alone.
    plat::fault_clear_all();
    ASSERT_EQ(BoxRecorder::shown().size(), 1u) << c.type;
    EXPECT_EQ(BoxRecorder::shown()[0].text, "0");
    EXPECT_EQ(BoxRecorder::shown()[0].caption, c.caption);
    EXPECT_TRUE(unit_sprite_sets[std::size_t(c.type)].empty());
    // A neighbour must still be read in full: type 1 when type 0 failed, type 0 when type 53
    // failed.
    EXPECT_EQ(unit_sprite_sets[std::size_t(c.type == 0 ? 1 : 0)].size(), 60625u);
  }
}

}  // namespace
