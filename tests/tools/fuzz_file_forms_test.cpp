// The level file and sub-map fuzz targets' input form: edits to files kept
// in memory. Each base reads whole with its own choices, the places lie on
// the fields the readers take, and a few edits reach each refusal.
#include "state_fixture.h"
#include "missions/map_triggers.h"
#include "tools/testfiles/file_edits.h"
#include "world/submap_state.h"

namespace {

// The choices byte comes first and the edits follow it in order; with none given, the input is
// that single byte and names an unedited base.
gen::bytes input(std::uint8_t choices, std::initializer_list<gen::bytes> edits) {
  gen::bytes b{choices};
  for (const gen::bytes& e : edits) b.insert(b.end(), e.begin(), e.end());
  return b;
}

// The base's number sits above two low bits that stay free for flips: 1 reverses the reader's
// choice and 2 the fort's. Kind 3 gives 12, and 12 | 2 = 14 names the same base with its fort
// choice reversed.
std::uint8_t base(std::uint8_t kind) { return std::uint8_t(kind << 2); }

}  // namespace

class FileBases : public StateFolder {
 protected:
  // base_mode is a global that a test leaves at whatever its last file needed, so it goes back to
  // 0 here, or the next test would start with the fort's setting.
  void TearDown() override {
    base_mode = 0;
    StateFolder::TearDown();
  }
  // Builds the input's file; the reader's choices come back.
  gen::bytes edited(const std::vector<gen::file_base>& bases, const gen::bytes& in, std::uint8_t& choice,
                    std::uint8_t& fort) {
    gen::bytes out;
    EXPECT_TRUE(gen::apply_file_edits(bases, in.data(), in.size(), out, choice, fort));
    return out;
  }
  // The same for a case that names the choices it expects; the fort's is
  // taken as base_mode, for the reader.
  gen::bytes edited_as(const std::vector<gen::file_base>& bases, const gen::bytes& in, std::uint8_t choice,
                       std::uint8_t fort) {
    // The cases expect 0 or 1, so starting from 9 makes a call that leaves a choice unset fail the
    // comparison below.
    std::uint8_t got_choice = 9, got_fort = 9;
    gen::bytes out = edited(bases, in, got_choice, got_fort);
    EXPECT_EQ(got_choice, choice);
    EXPECT_EQ(got_fort, fort);
    base_mode = got_fort;
    return out;
  }
};

TEST_F(FileBases, LevelPlacesLieOnTheirFieldsAndEditsReachEachRefusal) {
  const std::vector<gen::file_base> bases = gen::fuzz_level_bases(folder.path() + "/bases");
  ASSERT_EQ(bases.size(), 4u);
  for (const gen::file_base& b : bases) {
    SCOPED_TRACE(int(&b - bases.data()));
    const auto at = [&](gen::level_place p, std::int64_t plus = 0) { return b.file.data() + b.places[p].at + plus; };
    EXPECT_EQ(b.places[gen::lv_file].length, std::int64_t(b.file.size()));
    EXPECT_EQ(std::int64_t(b.file.size()), level_file_size(b.fort ? base_level_cells : level_cells));
    base_mode = b.fort;
    // Choice 0 has the reader take the units from the file, even for the base whose own choice
    // keeps them; otherwise unit_table[9] below would not come from this file. ASSERT, because the
    // lines that follow compare the globals this call fills.
    ASSERT_EQ(decode_level_file(b.file, 0), level_decode::ok);
    EXPECT_EQ(get_le32(at(gen::lv_map_size)), map_width);
    EXPECT_EQ(get_le32(at(gen::lv_map_size, 4)), map_height);
    EXPECT_EQ(get_le32(at(gen::lv_unit_counts)), party_count);
    // The file stores one more than unit_count: a stored 20 reads as 19. A stored 0 would mean -1,
    // and a case below expects it refused.
    EXPECT_EQ(get_le32(at(gen::lv_unit_counts, 12)), unit_count + 1);
    EXPECT_EQ(get_le16(at(gen::lv_tiles, 2 * 5)), tile_plane[5]);
    EXPECT_EQ(*at(gen::lv_regions, 7), region_plane[7]);
    EXPECT_EQ(get_le16(at(gen::lv_items, 2 * 9)), item_plane[9]);
    gen::bytes record(unit_record_size);
    encode_unit(unit_table[9], record.data());
    EXPECT_TRUE(std::equal(record.begin(), record.end(), at(gen::lv_units, 9 * unit_record_size)));
    EXPECT_EQ(*at(gen::lv_after_boats, 15), terrain_variant);
    EXPECT_EQ(b.places[gen::lv_triggers].at + b.places[gen::lv_triggers].length, std::int64_t(b.file.size()));
    EXPECT_EQ(b.places[gen::lv_end].at, std::int64_t(b.file.size()));
  }
  base_mode = 0;
  const std::uint32_t small_size = std::uint32_t(bases[gen::level_small].file.size());
  // keep_units and fort are the choices expected after the flips, not the flips themselves: the
  // campaign base has a 1 of its own, and setting bit 1 in its input gives 0.
  struct Case {
    const char* name;
    gen::bytes in;
    std::uint8_t keep_units, fort;
    level_decode result;
  };
  // The cut cases pin down how much of the file is required: it may end inside the trigger plane
  // or right at its start, but not a byte sooner. That last one erases from terrain_variant, byte
  // 15 of its place, and asks for 1 << 20 bytes to take the rest of the file too. In the size case
  // the bytes 0, 0, 1, 0 are little-endian 65536.
  const Case cases[] = {
      {"small", input(base(gen::level_small), {}), 0, 0, level_decode::ok},
      {"level 1 kept units", input(base(gen::level_campaign), {}), 1, 0, level_decode::ok},
      {"its units read", input(base(gen::level_campaign) | 1, {}), 0, 0, level_decode::ok},
      {"fort", input(base(gen::level_fort), {}), 0, 1, level_decode::ok},
      {"lake", input(base(gen::level_lake), {}), 0, 0, level_decode::ok},
      {"the fort read as a campaign map", input(base(gen::level_fort) | 2, {}), 0, 0, level_decode::bad_file},
      {"a campaign map read as the fort", input(base(gen::level_small) | 2, {}), 0, 1, level_decode::bad_file},
      {"cut in the trigger plane", input(base(gen::level_small), {gen::edit_cut(gen::lv_file, small_size - 20000)}), 0,
       0, level_decode::ok},
      {"cut before it", input(base(gen::level_small), {gen::edit_cut(gen::lv_trigger_plane, 0)}), 0, 0,
       level_decode::ok},
      {"cut a byte before it", input(base(gen::level_small), {gen::edit_erase(gen::lv_after_boats, 15, 1 << 20)}), 0,
       0, level_decode::bad_file},
      {"wider than the planes",
       input(base(gen::level_small), {gen::edit_overwrite(gen::lv_map_size, 0, {0, 0, 1, 0})}), 0, 0,
       level_decode::bad_file},
      {"no unit count", input(base(gen::level_campaign), {gen::edit_overwrite(gen::lv_unit_counts, 12, {0, 0, 0, 0})}),
       1, 0, level_decode::bad_file},
      {"the party past the people", input(base(gen::level_small), {gen::edit_add(gen::lv_unit_counts, 0, 100)}), 0, 0,
       level_decode::bad_file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gen::bytes file = edited_as(bases, c.in, c.keep_units, c.fort);
    EXPECT_EQ(decode_level_file(file, c.keep_units), c.result);
  }
  // A trigger section cut inside trigger 3's record: the bytes there are
  // read, the rest of it and the later records are zero.
  const gen::file_base& campaign = bases[gen::level_campaign];
  const std::int64_t third = campaign.places[gen::lv_triggers].at + 3 * 8;
  gen::bytes marked = campaign.file;
  // Triggers 3 to 7 get the rising bytes 0x40 to 0x67. None of them is zero, so bytes the reader
  // clears can be told from bytes it reads.
  for (int k = 0; k < 8 * 5; ++k) marked[std::size_t(third + k)] = std::uint8_t(0x40 + k);
  base_mode = 0;
  ASSERT_EQ(decode_level_file(marked, 1), level_decode::ok);
  const map_trigger whole_third = map_triggers[3];
  std::uint8_t keep_units = 0, fort = 0;
  // The edits run in order: the overwrite puts the marked records into the base, then the cut
  // keeps 3 * 8 + 5 = 29 bytes of the section, five of them from trigger 3. base_mode is still 0
  // from above, as this helper does not set it.
  const gen::bytes cut =
      edited(bases,
             input(base(gen::level_campaign),
                   {gen::edit_overwrite(gen::lv_triggers, 3 * 8,
                                        gen::bytes(marked.begin() + third, marked.begin() + third + 40)),
                    gen::edit_cut(gen::lv_triggers, 3 * 8 + 5)}),
             keep_units, fort);
  ASSERT_EQ(std::int64_t(cut.size()), third + 5);
  ASSERT_EQ(decode_level_file(cut, keep_units), level_decode::ok);
  gen::bytes head(8), read(8);
  encode_trigger(whole_third, head.data());
  encode_trigger(map_triggers[3], read.data());
  EXPECT_TRUE(std::equal(head.begin(), head.begin() + 5, read.begin()));
  EXPECT_EQ(read[5] | read[6] | read[7], 0);
  // Trigger 4 was 0x48 to 0x4F in the marked file decoded before, so zeros here also show that
  // nothing lingers from that load.
  encode_trigger(map_triggers[4], read.data());
  EXPECT_EQ(read, gen::bytes(8, 0));
}

TEST_F(FileBases, SubmapPlacesLieOnTheirFieldsAndEditsReachEachRefusal) {
  const std::vector<gen::file_base> bases = gen::fuzz_submap_bases(folder.path() + "/bases");
  ASSERT_EQ(bases.size(), 4u);
  for (const gen::file_base& b : bases) {
    SCOPED_TRACE(int(&b - bases.data()));
    const auto at = [&](gen::submap_place p, std::int64_t plus = 0) { return b.file.data() + b.places[p].at + plus; };
    base_mode = b.fort;
    EXPECT_EQ(std::int64_t(b.file.size()), submap_bytes(b.choice));
    // Each base is read with its own choice, because here the choice names the file's form: it
    // decides the length checked above and where the units lie.
    ASSERT_TRUE(decode_submap_state(b.file, b.choice));
    EXPECT_EQ(get_le16(at(gen::sm_tiles, 2 * 11)), tile_plane[11]);
    EXPECT_EQ(*at(gen::sm_occupancy, 13), occupancy_plane[13]);
    EXPECT_EQ(*at(gen::sm_trigger_plane, 17), trigger_plane[17]);
    EXPECT_EQ(*at(gen::sm_visibility, 19), visibility_plane[19]);
    gen::bytes trigger(8);
    encode_trigger(map_triggers[1], trigger.data());
    EXPECT_TRUE(std::equal(trigger.begin(), trigger.end(), at(gen::sm_triggers, 8)));
    // The record the reader puts on the first slot after the party.
    gen::bytes record(unit_record_size);
    encode_unit(unit_table[std::size_t(first_npc_slot)], record.data());
    // In the level form (choice 1) 42 records come before the one that lands on first_npc_slot; in
    // the state form that one opens the section.
    const std::int64_t first_moved = b.choice ? 42 * unit_record_size : 0;
    EXPECT_TRUE(std::equal(record.begin(), record.end(), at(gen::sm_units, first_moved)));
    EXPECT_EQ(b.places[gen::sm_projectiles].length, b.choice ? 0 : 4800);
    EXPECT_EQ(b.places[gen::sm_end].at, std::int64_t(b.file.size()));
    EXPECT_EQ(b.places[gen::sm_file].length, std::int64_t(b.file.size()));
  }
  struct Case {
    const char* name;
    gen::bytes in;
    std::uint8_t level_form, fort;
    bool read;
  };
  // A byte missing or extra is refused, yet the last case passes: it erases one unit byte and
  // appends one at the end, so the length is right again although everything after the erased byte
  // has moved by one. A true result therefore does not show that the fields are where they belong.
  const Case cases[] = {
      {"cave", input(base(gen::submap_cave), {}), 1, 0, true},
      {"surface", input(base(gen::submap_surface), {}), 0, 0, true},
      {"fort", input(base(gen::submap_fort), {}), 0, 1, true},
      {"small cave", input(base(gen::submap_small_cave), {}), 1, 0, true},
      {"a cave read in the state form", input(base(gen::submap_cave) | 1, {}), 0, 0, false},
      {"the surface read in the level form", input(base(gen::submap_surface) | 1, {}), 1, 0, false},
      {"the fort read as a campaign map", input(base(gen::submap_fort) | 2, {}), 0, 0, false},
      {"cut", input(base(gen::submap_small_cave), {gen::edit_cut(gen::sm_file, 300000)}), 1, 0, false},
      {"a byte short", input(base(gen::submap_surface), {gen::edit_erase(gen::sm_projectiles, 0, 1)}), 0, 0, false},
      {"a byte too many", input(base(gen::submap_surface), {gen::edit_insert(gen::sm_end, 0, 1, 0)}), 0, 0, false},
      {"one moved, one more",
       input(base(gen::submap_cave), {gen::edit_erase(gen::sm_units, 0, 1), gen::edit_insert(gen::sm_end, 0, 1, 0)}),
       1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gen::bytes image = edited_as(bases, c.in, c.level_form, c.fort);
    EXPECT_EQ(decode_submap_state(image, c.level_form), c.read);
  }
}

TEST_F(FileBases, PackedPlacesAreItsBlocksAndItsEnd) {
  const gen::file_base b = gen::fuzz_squeezed_base(folder.path());
  ASSERT_FALSE(b.file.empty());
  EXPECT_EQ(b.places[gen::sq_file].length, std::int64_t(b.file.size()));
  // The blocks as the file has them.
  std::vector<gen::stream_span> blocks;
  // A block is 'X', a 16-bit little-endian length and that many bytes, so a length of 100 makes a
  // span of 103 and puts the next tag 103 bytes on. The walk ends at the first other tag, which is
  // checked to be 'Z' below.
  for (std::int64_t at = 0; b.file[std::size_t(at)] == 'X'; at += blocks.back().length)
    blocks.push_back({at, 3 + get_le16(b.file.data() + at + 1)});
  ASSERT_GT(blocks.size(), 14u) << "a full save: places for the first 13 blocks, and one for the rest";
  for (std::size_t k = 0; k < 13; ++k) {
    EXPECT_EQ(b.places[gen::sq_block_1 + k].at, blocks[k].at) << k;
    EXPECT_EQ(b.places[gen::sq_block_1 + k].length, blocks[k].length) << k;
  }
  const std::int64_t end_tag = blocks.back().at + blocks.back().length;
  EXPECT_EQ(b.places[gen::sq_later_blocks].at, blocks[13].at);
  EXPECT_EQ(b.places[gen::sq_later_blocks].at + b.places[gen::sq_later_blocks].length, end_tag);
  EXPECT_EQ(b.places[gen::sq_end].at, end_tag);
  EXPECT_EQ(b.file[std::size_t(end_tag)], 'Z');
  EXPECT_EQ(end_tag + 1, std::int64_t(b.file.size()));
  // A whole file: it expands to the stream the slot holds.
  EXPECT_EQ(unsqueeze_bytes(b.file.data(), b.file.size()), raw_of("saves/game0.sav"));
  // The second block cut short: the file ends 400 bytes into it.
  gen::bytes out;
  // This edit goes straight to apply_edits, so no choice byte stands before it. The 400 bytes
  // count from the block's tag: 3 of tag and length, then 397 of data.
  const gen::bytes cut = gen::edit_cut(gen::sq_block_1 + 1, 400);
  gen::apply_edits(b.file, b.places, cut.data(), cut.size(), out, b.limit);
  EXPECT_EQ(std::int64_t(out.size()), blocks[1].at + 400);
}
