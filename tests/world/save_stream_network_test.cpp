// A saved network game: the block of slot owners, machines and the fog
// store's sight planes after the fixed part. Loading finds this machine by its computer name and
// takes its slot's sight; a block that does not fit is refused whole.
#include <cstdlib>
#include <cstring>

#include "net/machine_table.h"
#include "net/network.h"
#include "state_fixture.h"
#include "net/game_end.h"

namespace {

constexpr std::int64_t N = campaign_cells;
constexpr std::int64_t block_at = stream_fixed_bytes(N);
constexpr std::size_t name_at(int machine) { return std::size_t(block_at + 4 + 36 * machine + 4); }

}  // namespace

class NetworkSave : public StateFolder {
 protected:
  void SetUp() override {
    StateFolder::SetUp();
    load_level(1);
    network_mode = 2;
    reset_machine_table();
    set_machine_name(machine_table[0], "HOTE");
    machine_table[0].flags = 1;
    set_machine_name(machine_table[1], "INVITE");
    machine_table[1].slot = 1;
    slot_owner_table = {0, 1, SLOT_FREE, SLOT_FREE};
    // This machine plays slot 2 when it writes: a load that finds no
    // record of it keeps that.
    set_local_side(2);
    plane = std::size_t(map_width * map_height);
    // The four sight planes the master gathered: plane k holds 10 + k.
    for (std::size_t k = 0; k < 4; ++k) std::memset(gathered_sight_planes.data() + k * plane, int(10 + k), plane);
    std::memset(visibility_plane, 70, std::size_t(plane_cell_capacity));
    ::setenv("KSN_COMPUTERNAME", "INVITE", 1);
  }
  void TearDown() override {
    ::unsetenv("KSN_COMPUTERNAME");
    network_mode = 0;
    reset_machine_table();
    set_local_side(0);
    gathered_sight_planes.fill(0);
    StateFolder::TearDown();
  }
  // The raw stream of a full save and the same packed as the slot file.
  std::vector<std::uint8_t> raw_save() {
    EXPECT_EQ(save_game_file(path("saves\\net.sav").c_str(), 1), 1);
    return raw_of("saves/net.sav");
  }
  int load_image(const std::vector<std::uint8_t>& image) {
    const std::vector<std::uint8_t> packed = squeeze_bytes(image.data(), image.size());
    folder.write("saves/net.sav", packed);
    return load_game_file(path("saves\\net.sav").c_str(), 1);
  }
  bool sight_is(std::uint8_t v) const {
    for (std::size_t i = 0; i < plane; ++i)
      if (visibility_plane[i] != v) return false;
    return true;
  }
  std::size_t plane = 0;
};

TEST_F(NetworkSave, SaveAndLoadKeepTheGameAndFindThisMachine) {
  const std::vector<std::uint8_t> s1 = raw_save();
  ASSERT_EQ(s1[1], 100);  // a network save always carries the cave byte
  EXPECT_EQ(std::memcmp(s1.data() + name_at(1), "INVITE", 7), 0);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(s1[std::size_t(block_at) + network_block_fixed_bytes + k * plane], 10 + k);
  std::memset(visibility_plane, 0, plane);
  ASSERT_EQ(load_game_file(path("saves\\net.sav").c_str(), 1), 1);
  EXPECT_EQ(own_player_byte(), 1);
  EXPECT_TRUE(sight_is(11));  // slot 1's plane
  EXPECT_EQ(level_number, 1);
  EXPECT_EQ(map_width, 40);
  // Saved and loaded again, the stream stays the same.
  for (std::size_t k = 0; k < 4; ++k) std::memset(gathered_sight_planes.data() + k * plane, int(10 + k), plane);
  const std::vector<std::uint8_t> s2 = raw_save();
  ASSERT_EQ(load_game_file(path("saves\\net.sav").c_str(), 1), 1);
  for (std::size_t k = 0; k < 4; ++k) std::memset(gathered_sight_planes.data() + k * plane, int(10 + k), plane);
  const std::vector<std::uint8_t> s3 = raw_save();
  EXPECT_TRUE(s2 == s3);
}

// Names are compared within the record's 19 characters; a record whose
// name fills its field without an end is read no further than the field.
TEST_F(NetworkSave, ThisMachineIsFoundByTheNameItsRecordCanHold) {
  const char* long_name = "UNE-MACHINE-AU-NOM-TRES-LONG";
  struct {
    const char* computer;
    const char* record;  // machine 1's name as written; null: 20 letters without an end
    int slot;
  } cases[] = {
      {"INVITE", "INVITE", 1},
      {"HOTE", "INVITE", 0},
      {long_name, long_name, 1},
      {"INVIT", "INVITE", 2},
      {"INVITEE", "INVITE", 2},
      {"AAAAAAAAAAAAAAAAAAAAAAAA", nullptr, 2},
      {"AAAAAAAAAAAAAAAAAAAA", nullptr, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.computer);
    set_machine_name(machine_table[1], c.record ? c.record : "");
    set_local_side(2);
    std::memset(visibility_plane, 70, plane);
    std::vector<std::uint8_t> image;
    ASSERT_TRUE(encode_save_stream(1, image));
    if (!c.record) std::memset(image.data() + name_at(1), 'A', 20);
    ::setenv("KSN_COMPUTERNAME", c.computer, 1);
    std::memset(visibility_plane, 0, plane);
    ASSERT_EQ(load_image(image), 1);
    EXPECT_EQ(own_player_byte(), c.slot);
    // Found, the slot's sight plane; not found, the saved sight.
    EXPECT_TRUE(sight_is(c.slot == 2 ? 70 : std::uint8_t(10 + c.slot)));
  }
}

// A map the planes cannot hold, a block cut short or sized for another
// map: refused, nothing changed.
TEST_F(NetworkSave, ABlockThatDoesNotFitIsRefusedWhole) {
  std::vector<std::uint8_t> image;
  ASSERT_TRUE(encode_save_stream(1, image));
  std::vector<std::uint8_t> wide = image;
  put_le32(wide.data() + 5 * N + 56, 300);
  put_le32(wide.data() + 5 * N + 60, 200);  // 60000 cells
  std::vector<std::uint8_t> other_map = image;
  put_le32(other_map.data() + 5 * N + 56, 200);
  put_le32(other_map.data() + 5 * N + 60, 200);  // fits the planes, not the stream
  std::vector<std::uint8_t> cut(image.begin(), image.begin() + block_at + 100);
  const std::vector<std::uint8_t> rosters = bytes("man_data/man3.dat");
  // The world now is another level, played from slot 2.
  network_mode = 0;
  load_level(2);
  network_mode = 2;
  set_local_side(2);
  const std::vector<std::uint8_t> before = world_image();
  struct {
    const char* name;
    const std::vector<std::uint8_t>* image;
  } cases[] = {
      {"map larger than the planes", &wide},
      {"block cut short", &cut},
      {"block of another map", &other_map},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxRecorder::shown().clear();
    EXPECT_EQ(load_image(*c.image), 0);
    EXPECT_FALSE(BoxRecorder::shown().empty());
    EXPECT_TRUE(world_image() == before);
    EXPECT_EQ(own_player_byte(), 2);
    EXPECT_EQ(bytes("man_data/man3.dat"), rosters);
  }
  // The sound image loads.
  EXPECT_EQ(load_image(image), 1);
  EXPECT_EQ(level_number, 1);
}
