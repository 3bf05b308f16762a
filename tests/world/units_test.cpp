// The unit record's file layout, the random source, character creation and
// placement.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "world/cell_queries.h"
#include "world/characters.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

namespace {

// The first numbers of the original platform's generator from its start.
constexpr int platform_rand[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

// Where one field lies in unit_record, in bytes; the name serves only the failure messages.
struct field_span {
  const char* name;
  std::size_t offset;
  std::size_t size;
};

std::vector<field_span> all_fields() {
  std::vector<field_span> v;
  unit_record u{};
// Expands once for each field in KSN_UNIT_FIELDS, in list order, which the tiling test depends on.
// The record u is there only so that sizeof can measure array members whole.
#define KSN_SPAN(f) v.push_back({#f, offsetof(unit_record, f), sizeof(u.f)});
  KSN_UNIT_FIELDS(KSN_SPAN)
#undef KSN_SPAN
  return v;
}

TEST(UnitRecord, FieldsTileTheWholeRecordInOrder) {
  std::size_t next = 0;
  // Each field must begin where the one before ended, so padding, an overlap, a wrong order or a
  // field left out of the list fails here. The check after the loop catches one missing at the
  // end.
  for (const field_span& f : all_fields()) {
    EXPECT_EQ(f.offset, next) << f.name;
    next = f.offset + f.size;
  }
  EXPECT_EQ(next, std::size_t(unit_record_size));
}

TEST(UnitRecord, EachFieldLandsAtItsOffsetAndWidth) {
  for (const field_span& f : all_fields()) {
    unit_record u{};
    auto* raw = reinterpret_cast<std::uint8_t*>(&u);
    // The pattern runs from 0xA0 to 0xDC and then repeats, so it is never zero. A byte written
    // outside the field therefore can't pass for the zero expected there.
    for (std::size_t i = 0; i < f.size; ++i) raw[f.offset + i] = std::uint8_t(0xA0 + i % 61);
    std::uint8_t image[unit_record_size];
    encode_unit(u, image);
    for (std::size_t i = 0; i < std::size_t(unit_record_size); ++i) {
      const bool inside = i >= f.offset && i < f.offset + f.size;
      ASSERT_EQ(image[i], inside ? std::uint8_t(0xA0 + (i - f.offset) % 61) : 0) << f.name << " byte " << i;
    }
  }
}

TEST(UnitRecord, TypedValuesAreLittleEndian) {
  unit_record u{};
  u.x = -2;
  u.health = 0x1234;
  u.equip_bits = 0x400000;
  u.waypoints[1].wait = -3;
  u.companion_state = -10;
  u.last_waypoint = 24;
  std::uint8_t image[unit_record_size];
  encode_unit(u, image);
  // Two's complement, lowest byte first: -2 in 32 bits is FE FF FF FF.
  EXPECT_EQ(std::vector<int>(image + 32, image + 36), (std::vector<int>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(image[132], 0x34);
  EXPECT_EQ(image[133], 0x12);
  // 0x400000 has only bit 22 set, which falls in the third byte as 0x40.
  EXPECT_EQ(image[776 + 2], 0x40);
  // Waypoints start at 240 and take 16 bytes each, with wait at 12 inside: entry 1 has it at 268,
  // where -3 is FD FF.
  EXPECT_EQ(image[240 + 16 + 12], 0xFD);
  EXPECT_EQ(image[240 + 16 + 13], 0xFF);
  EXPECT_EQ(image[230], 0xF6);
  EXPECT_EQ(image[231], 0xFF);
  EXPECT_EQ(image[640], 24);
}

// Random bytes also give fields values the game may never store, so the codec must carry every
// byte unchanged, without clamping. The fixed seed repeats the same images on each run.
TEST(UnitRecord, RandomImagesRoundTripByteIdentical) {
  std::mt19937 gen(7);
  for (int round = 0; round < 20; ++round) {
    std::uint8_t in[unit_record_size], out[unit_record_size];
    for (auto& b : in) b = std::uint8_t(gen());
    unit_record u{};
    decode_unit(in, u);
    encode_unit(u, out);
    ASSERT_EQ(std::memcmp(in, out, sizeof in), 0) << "round " << round;
  }
}

TEST(Random, FollowsThePlatformSequence) {
  set_random_state(1);
  // A draw is scaled as draw * n / 32768, so n = 32768 returns the draw itself.
  for (int r : platform_rand) EXPECT_EQ(random_below(32768), r);
}

// A range below two has one possible answer, so the state must stay at 1 and the next real call
// still gets 41. An extra draw here would shift every later number.
TEST(Random, BelowTwoDrawsNothing) {
  set_random_state(1);
  EXPECT_EQ(random_below(1), 0);
  EXPECT_EQ(random_below(0), 0);
  EXPECT_EQ(random_below(-5), 0);
  EXPECT_EQ(random_state(), 1u);
  EXPECT_EQ(random_below(32768), 41);
}

// The draws are 41, 18467 and 6334; for n = 20 they give 0, 11 and 3. A quotient that turns
// negative comes out as 0: 39449 is -26087 in 16 bits. For n = 200000 the third, 6334 * 200000 /
// 32768 = 38659, is also past 32767.
TEST(Random, ScalesWrapsAndTruncatesLikeThePlatform) {
  struct {
    int n;
    int expected[3];
  } cases[] = {
      {20, {0, 11, 3}},
      {70000, {87, 0, 13530}},  // 18467 * 70000 / 32768 = 39449 is negative in 16 bits
      {200000, {250, 0, 0}},    // 18467 * 200000 wraps negative in 32 bits
  };
  for (const auto& c : cases) {
    set_random_state(1);
    for (int i = 0; i < 3; ++i) {
      const int expected = c.expected[i];
      EXPECT_EQ(random_below(c.n), expected) << "n " << c.n << " draw " << i;
    }
  }
  set_random_state(1);
  for (int i = 0; i < 200; ++i) {
    const int v = random_below(20);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 20);
  }
}

// Gives each test an empty 10 by 10 map, a zeroed unit table and the random sequence from its
// start. Cells are numbered y * 10 + x and are 25 units wide, which the expected positions rely
// on.
class Units : public ::testing::Test {
 protected:
  void SetUp() override {
    alloc_map_planes(0);
    // Tiles take two bytes a cell, regions one. The whole capacity is cleared, not just the 100
    // cells in use, since the planes outlast a test.
    std::memset(tile_plane, 0, std::size_t(plane_cell_capacity) * 2);
    std::memset(region_plane, 0, std::size_t(plane_cell_capacity));
    map_width = 10;
    map_height = 10;
    map_cell_count = 100;
    unit_table.fill(unit_record{});
    party_count = 2;
    first_npc_slot = 8;
    people_count = 60;
    unit_count = 100;
    set_random_state(1);
  }
};

TEST_F(Units, InitCharacterBritishRedcoat) {
  // Leftovers from an earlier holder of the slot, which init_character must clear.
  unit_table[10].inventory[3] = 12;
  unit_table[10].gold = 9;
  const int range = init_character(10, 0, 0);
  const unit_record& u = unit_table[10];
  EXPECT_STREQ(u.name, "Tunique Rouge");
  EXPECT_EQ(u.roster_id, 43);
  EXPECT_EQ(u.sprite_code, 24);
  // Rolls in order: strength, intelligence, stat 130, stat 137, experience, shooting.
  const int base = 30 - 10;
  // Each roll adds 0 to 19 to 20, so these six come to 20, 31, 23, 36, 31 and 29. Drawing them in
  // another order would change the values and break this test.
  EXPECT_EQ(u.strength_store, base + platform_rand[0] * 20 / 32768);
  EXPECT_EQ(u.intelligence, base + platform_rand[1] * 20 / 32768);
  EXPECT_EQ(u.stat_130, base + platform_rand[2] * 20 / 32768);
  EXPECT_EQ(u.stat_137, base + platform_rand[3] * 20 / 32768);
  EXPECT_EQ(u.experience, base + platform_rand[4] * 20 / 32768);
  EXPECT_EQ(u.shooting_store, base + platform_rand[5] * 20 / 32768);
  EXPECT_EQ(u.health, 1000);
  EXPECT_EQ(u.max_health, 1000);
  EXPECT_EQ(u.stat_136, 2);
  EXPECT_EQ(u.morale, 100);
  EXPECT_EQ(u.skill_state[16], 100);
  EXPECT_EQ(u.inventory[3], 0);
  EXPECT_EQ(u.gold, 0);
  EXPECT_EQ(u.body_class, 4);
  EXPECT_EQ(u.weapon_kind, 4);
  // A musket reaches 7 cells.
  EXPECT_EQ(range, 7);
  EXPECT_EQ(u.weapon_range, 7);
}

TEST_F(Units, InitCharacterClassesBySide) {
  init_character(20, 50, 1);
  EXPECT_STREQ(unit_table[20].name, "Tra\xEEtres");
  EXPECT_EQ(unit_table[20].roster_id, 99);
  EXPECT_EQ(unit_table[20].sprite_code, 31);
  // The British side has no class 50: identity stays.
  std::strcpy(unit_table[21].name, "Keep");
  unit_table[21].roster_id = 7;
  unit_table[21].sprite_code = 3;
  init_character(21, 50, 0);
  EXPECT_STREQ(unit_table[21].name, "Keep");
  EXPECT_EQ(unit_table[21].roster_id, 7);
  // A class whose sprite code equips an item: French soldier 5 (sprite 41, item 31).
  init_character(22, 5, 1);
  EXPECT_EQ(unit_table[22].sprite_code, 41);
  // Only bit 5 is set, so the class brings this one item and no other.
  EXPECT_EQ(unit_table[22].equip_bits, 0x20u);
}

TEST_F(Units, PlaceUnitAtCell43) {
  unit_record& u = unit_table[5];
  // Values that placement must reset, set beforehand so that the zeros checked below prove
  // something.
  u.status = 1;
  u.last_waypoint = 7;
  u.wait_counter = 9;
  u.task = 3;
  u.ai_mode = 1;
  place_unit(5, 3, 4, 8);
  // Column 3 and row 4 give x = 3 * 25 and y = 4 * 25, and cell 4 * 10 + 3 = 43. A unit aligned to
  // the grid has all four corners in that one cell.
  EXPECT_EQ(u.x, 75);
  EXPECT_EQ(u.y, 100);
  EXPECT_EQ(u.dest_x, 75);
  EXPECT_EQ(u.step_y, 100);
  for (std::int32_t c : {u.cell_tl, u.cell_tr, u.cell_bl, u.cell_br, u.cell, u.prev_cell}) EXPECT_EQ(c, 43);
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.last_waypoint, 0);
  EXPECT_EQ(u.wait_counter, 0);
  EXPECT_EQ(u.facing, 8);
  EXPECT_EQ(u.weapon_range, 5);
  EXPECT_EQ(u.target_slot, 99);
  EXPECT_EQ(u.skill_marker, 255);
  EXPECT_EQ(u.skill_charge[0], 100);
  EXPECT_EQ(u.cannon_index, 255);
  EXPECT_EQ(u.draw_state, 1);
  EXPECT_EQ(u.ai_mode, 0);  // has a task
}

TEST_F(Units, PlacementRulesBySlotAndState) {
  // Party slot: formation fields.
  place_unit(1, 0, 0, 8);
  // Slot 1 is below party_count, so it gets its own slot as its place in the formation, and -1 for
  // no leader.
  EXPECT_EQ(unit_table[1].formation_index, 1);
  EXPECT_EQ(unit_table[1].formation_leader, -1);
  // An enemy without a task keeps its AI mode.
  unit_table[60].ai_mode = 2;
  place_unit(60, 1, 1, 8);
  EXPECT_EQ(unit_table[60].ai_mode, 2);
  // Inside state 4 keeps the route.
  unit_table[61].inside_state = 4;
  unit_table[61].last_waypoint = 3;
  unit_table[61].wait_counter = 6;
  place_unit(61, 2, 2, 8);
  EXPECT_EQ(unit_table[61].last_waypoint, 3);
  EXPECT_EQ(unit_table[61].wait_counter, 6);
  // Roof flag from the top-left corner's tile.
  tile_plane[2 * 10 + 5] = 300;
  place_unit(62, 5, 2, 8);
  EXPECT_EQ(unit_table[62].under_roof[0], 1);
  tile_plane[2 * 10 + 6] = 428;
  // The same unit moves from cell 25 to 26, so the flag set by tile 300 must be cleared again, not
  // merely left unset.
  place_unit(62, 6, 2, 8);
  EXPECT_EQ(unit_table[62].under_roof[0], 0);
  // A unit placed on a building cell enters it, the eagle never does.
  region_plane[7 * 10 + 7] = 4;
  place_unit(63, 7, 7, 8);
  EXPECT_EQ(unit_table[63].building, 4);
  unit_table[64].sprite_code = 22;
  place_unit(64, 7, 7, 8);
  EXPECT_EQ(unit_table[64].building, 0);
}

TEST_F(Units, SpecialObjects) {
  // The chest takes its cell from the position already in the record, so x and y come first:
  // column 50 / 25 = 2 and row 75 / 25 = 3 give cell 32.
  unit_table[140].x = 50;
  unit_table[140].y = 75;
  create_treasure_chest(140, 255);
  EXPECT_STREQ(unit_table[140].name, "Coffre au Tr\xE9sor");
  EXPECT_EQ(unit_table[140].side, 54);
  EXPECT_EQ(unit_table[140].owner, -1);  // the owner byte is sign-extended
  EXPECT_EQ(unit_table[140].cell, 32);
  // The plane stores the slot number plus one, so even slot 0 leaves a non-zero mark.
  EXPECT_EQ(occupancy_plane[32], 141);
  create_team_marker(142, 3);
  EXPECT_EQ(unit_table[142].side, 4);
  EXPECT_EQ(unit_table[142].sprite_code, 56);
  create_team_marker(141, 0);
  EXPECT_EQ(unit_table[141].side, 6);
  create_cannon_unit(130);
  EXPECT_EQ(unit_table[130].side, 53);
  EXPECT_EQ(unit_table[130].firing_step, 50);
  EXPECT_EQ(unit_table[130].leader_slot, 199);
}

TEST_F(Units, CreateCreatureWolf) {
  create_creature(120, 38, 4, 6);
  const unit_record& u = unit_table[120];
  EXPECT_STREQ(u.name, "Loup");
  EXPECT_EQ(u.side, 2);
  EXPECT_EQ(u.x, 100);
  EXPECT_EQ(u.y, 150);
  EXPECT_EQ(u.cell, 64);
  EXPECT_EQ(u.strength_store, 30);
  EXPECT_EQ(u.health, 1000);
  EXPECT_EQ(u.is_object, 1);
  // The first two draws pick the target column and row, x before y: 41 gives column 0 and 18467
  // column 5, so dest_y is 125. The division must come before the 25 to land on a cell edge.
  EXPECT_EQ(u.dest_x, platform_rand[0] * 10 / 32768 * 25);
  EXPECT_EQ(u.dest_y, platform_rand[1] * 10 / 32768 * 25);
}

TEST(GameState, StartUpReset) {
  // Filled with -1 so that the 18 and the 0 checked below can only come from the reset.
  window_y_offset.fill(-1);
  reset_game_state();
  // Entries 0 to 7 are the ring at distance one and 8 to 23 the ring at distance two. Each starts
  // at a corner and ends beside it.
  EXPECT_EQ(neighbour_offsets[0], (std::array<std::int32_t, 2>{-1, -1}));
  EXPECT_EQ(neighbour_offsets[7], (std::array<std::int32_t, 2>{-1, 0}));
  EXPECT_EQ(neighbour_offsets[8], (std::array<std::int32_t, 2>{-2, -2}));
  EXPECT_EQ(neighbour_offsets[23], (std::array<std::int32_t, 2>{-2, -1}));
  EXPECT_EQ(window_y_offset[99], 18);
  EXPECT_EQ(window_y_offset[100], 0);
  EXPECT_EQ(bevel_colour_table[0].text_colour, 46);
  EXPECT_EQ(bevel_colour_table[0].dark, 0x2537FBFu);
}

}  // namespace
