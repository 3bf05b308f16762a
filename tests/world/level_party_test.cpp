// Campaign levels whose map fills every slot of the unit table, the last
// one too, taken into play as a player takes them (leader, briefing, party,
// shop): the party stands alone on its side and every other unit is the
// level's own, before and after a saved game is loaded.
#include <string>
#include <vector>

#include "full_level_map.h"
#include "program_fixture.h"
#include "world/begin_play.h"
#include "world/level_start.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/save_stream.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

namespace {

// Where a campaign level file (30800 cells) keeps its unit records.
constexpr std::size_t level_records = 7 * 30800 + 140;

class LevelParty : public GameProgram {
 protected:
  void SetUp() override {}

  // Side 0 holds the party only; past the party each unit is the one the
  // level's file holds (the side's hero aside, whom the start puts in the
  // slot the level marks for him), wherever its first steps took it.
  static void expect_level_units(const std::vector<std::uint8_t>& file) {
    ASSERT_GE(file.size(), level_records + std::size_t(unit_slots) * unit_record_size);
    ASSERT_EQ(unit_count, unit_slots);
    for (int s = 0; s < unit_slots; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status == 0 && u.side == 0) EXPECT_LT(s, party_count) << "slot " << s << ", " << u.name;
      if (s < 8 || (hero_placed && u.roster_id == hero_roster_id)) continue;
      unit_record f{};
      decode_unit(file.data() + level_records + std::size_t(s) * unit_record_size, f);
      // Bats keep to the caves: above ground the start takes them off.
      EXPECT_EQ(u.status, f.sprite_code == 35 ? 1 : f.status) << s;
      // The campaign's characters by their roster ids (play names the
      // level's own people by kind).
      const auto character = [](const unit_record& r) { return r.roster_id < roster_size ? int(r.roster_id) : -1; };
      EXPECT_EQ(character(u), character(f)) << s;
      EXPECT_EQ(u.side, f.side) << s;
    }
  }
};

TEST_F(LevelParty, TheFullMapsStartWithThePartyAloneOnItsSide) {
  for (int level : {6, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(fill_every_slot(*game_folder_, "leveldat/level" + std::to_string(level) + ".lev"));
    ASSERT_NO_FATAL_FAILURE(start((std::to_string(level) + " 0").c_str()));
    const std::vector<std::uint8_t> file = game_folder_->read("leveldat/level" + std::to_string(level) + ".lev");
    expect_level_units(file);
    // Saved at once and loaded again: the same units.
    const std::string slot = ::game_folder + "\\saves\\game8.sav";
    ASSERT_EQ(save_game_file(slot.c_str(), 1), 1);
    std::vector<unit_record> saved(unit_table.begin(), unit_table.end());
    alloc_map_planes(0);
    ASSERT_EQ(load_game_file(slot.c_str(), 1), 1);
    for (int s = 0; s < unit_slots; ++s) {
      EXPECT_EQ(unit_table[std::size_t(s)].status, saved[std::size_t(s)].status) << s;
      EXPECT_EQ(unit_table[std::size_t(s)].side, saved[std::size_t(s)].side) << s;
      EXPECT_EQ(unit_table[std::size_t(s)].cell, saved[std::size_t(s)].cell) << s;
    }
    begin_play(0);
    expect_level_units(file);
    stop_in_process_program();
  }
}

}  // namespace
