// The multiplayer setup: message 129 carries every section of the set-up
// state and is applied only whole and sound; the setup screen's controls on
// the master and a slave, the gold field, "JOUER" and the units and level
// the set-up becomes.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/list_widgets.h"
#include "app/name_tables.h"
#include "frontend/leader_choice.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "net/random_monsters.h"
#include "net/setup_screen.h"
#include "net_program_fixture.h"
#include "resources/string_table.h"
#include "tools/levels/net_maps.h"
#include "ui/message_window.h"
#include "ui/selection.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

// The fields of each section, as numbers.
std::vector<int> section_fields(int s, int slot, int machine) {
  const network_start_slot& row = network_start_table[std::size_t(slot)];
  switch (s) {
    case 1: return std::vector<int>(character_claims.begin(), character_claims.end());
    case 2:
      return std::vector<int>(alliance_table[std::size_t(slot)].begin(), alliance_table[std::size_t(slot)].end());
    case 3: return {player_gold[std::size_t(slot)], std::atoi(player_gold_text[std::size_t(slot)].data())};
    case 4: return std::vector<int>(row.unit_counts.begin(), row.unit_counts.end());
    case 5: return std::vector<int>(row.claims.begin(), row.claims.end());
    case 17: {
      const auto& name = machine_table[std::size_t(machine)].name;
      return std::vector<int>(name.begin(), name.end());
    }
    default: return {setup_option(s)};
  }
}

std::map<int, std::vector<int>> snapshot(int slot, int machine) {
  std::map<int, std::vector<int>> m;
  for (int s = 1; s <= 17; ++s) m[s] = section_fields(s, slot, machine);
  return m;
}

// Every section of a slot's state set to values of its own.
void fill_state(int slot, int machine) {
  for (std::size_t i = 0; i < character_claims.size(); ++i) character_claims[i] = std::uint8_t(i % 3 == 0);
  alliance_table[std::size_t(slot)] = {1, 0, 1, 1};
  player_gold[std::size_t(slot)] = 123;
  player_gold_text[std::size_t(slot)] = {'1', '2', '3', 0};
  network_start_table[std::size_t(slot)].unit_counts = {1, 2, 3, 0, 4, 0, 5};
  network_start_table[std::size_t(slot)].claims = {3, 7, 45, 0, -1, -1, -1, -1};
  net_map_option = 9;
  net_conditions_option = 2;
  net_whole_map_option = 1;
  net_mission_option = 1;
  net_objects_option = 3;
  net_animals_option = 2;
  net_shop_option = 1;
  set_machine_name(machine_table[std::size_t(machine)], "Grand Chef");
}

void clear_state(int slot, int machine) {
  character_claims.fill(0);
  alliance_table[std::size_t(slot)] = {};
  player_gold[std::size_t(slot)] = 0;
  player_gold_text[std::size_t(slot)] = {'0', 0, 0, 0};
  network_start_table[std::size_t(slot)] = {};
  net_map_option = net_conditions_option = net_mission_option = net_objects_option = 0;
  net_animals_option = net_shop_option = 0;
  net_whole_map_option = 0;
  set_machine_name(machine_table[std::size_t(machine)], "");
}

std::uint32_t section_bytes(int s) { return s == 1 ? 46 : s == 2 ? 4 : s == 4 ? 7 : s == 5 ? 8 : s == 17 ? 20 : 1; }

// Where section s begins in a message of all sections.
std::uint32_t offset_in_all(int s) {
  std::uint32_t at = 2;
  for (int k = 1; k < s; ++k) at += section_bytes(k);
  return at;
}

class SetupMessages : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    become_master(3);
  }
  void TearDown() override {
    clear_state(0, 0);
    clear_state(1, 1);
    NetTest::TearDown();
  }
  // The payload of the 129 the own machine sends for a section.
  std::vector<std::uint8_t> sent_section(int section) {
    clear_sent();
    send_start_screen_info(section);
    for (const SentGame& g : sent_games())
      if (g.header.type == 129) return g.payload;
    ADD_FAILURE() << "no 129 sent";
    return {};
  }
};

// Each section alone and all of them (99) come back as they were sent; the
// sections a message does not name stay as they are.
TEST_F(SetupMessages, EverySectionRoundTrips) {
  std::vector<int> sections;
  for (int s = 1; s <= 17; ++s) sections.push_back(s);
  sections.push_back(99);
  for (int named : sections) {
    SCOPED_TRACE(named);
    fill_state(0, 0);
    const auto sent_state = snapshot(0, 0);
    const std::vector<std::uint8_t> p = sent_section(named);
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], named);
    EXPECT_EQ(p.size(), named == 99 ? offset_in_all(18) : 2 + section_bytes(named));
    clear_state(0, 0);
    const auto cleared = snapshot(0, 0);
    ASSERT_TRUE(receive_start_screen_info(p.data(), std::uint32_t(p.size()), 0));
    const auto got = snapshot(0, 0);
    for (int s = 1; s <= 17; ++s)
      EXPECT_EQ(got.at(s), named == 99 || named == s ? sent_state.at(s) : cleared.at(s)) << "section " << s;
  }
}

// A message is applied whole or not at all: a wrong slot, a section number
// that is none, a section cut short, options from a slave, a value out of
// range or a name without its end drop it, and nothing changes.
TEST_F(SetupMessages, UnsoundMessagesChangeNothing) {
  fill_state(0, 0);
  const std::vector<std::uint8_t> all = sent_section(99);
  fill_state(1, 1);
  std::vector<std::uint8_t> own_row = {1, 4, 2, 2, 2, 2, 2, 2, 2};  // slave 1's soldiers, 14 in all
  struct row {
    const char* what;
    std::vector<std::uint8_t> payload;
    int sender;
    bool applied;
  };
  auto with = [&](int section, std::uint32_t at, std::uint8_t v) {
    std::vector<std::uint8_t> p = all;
    p[offset_in_all(section) + at] = v;
    return p;
  };
  auto slave_all = all;
  slave_all[0] = 1;
  auto short_all = all;
  short_all.pop_back();
  auto section0 = all, section18 = all, section98 = all;
  section0[1] = 0;
  section18[1] = 18;
  section98[1] = 98;
  auto slave_map = std::vector<std::uint8_t>{1, 6, 3};
  auto unended = all;
  std::memset(unended.data() + offset_in_all(17), 'A', 20);
  auto many = own_row;
  many[8] = 6;  // 18 soldiers
  const std::vector<row> rows = {
      {"sound, all sections", all, 0, true},
      {"sound, a slave's own soldiers", own_row, 1, true},
      {"another slot than the sender's", all, 1, false},
      {"the sender's slot, not its message", slave_all, 0, false},
      {"section 0", section0, 0, false},
      {"section 18", section18, 0, false},
      {"section 98", section98, 0, false},
      {"one byte short", short_all, 0, false},
      {"all sections from a slave", slave_all, 1, false},
      {"the map from a slave", slave_map, 1, false},
      {"claim 2", with(1, 5, 2), 0, false},
      {"gold 201", with(3, 0, 201), 0, false},
      {"18 soldiers", many, 1, false},
      {"group place -2", with(5, 2, 0xFE), 0, false},
      {"group place 46", with(5, 7, 46), 0, false},
      {"map 36", with(6, 0, 36), 0, false},
      {"conditions 3", with(7, 0, 3), 0, false},
      {"placement 2", with(8, 0, 2), 0, false},
      {"mission 2", with(9, 0, 2), 0, false},
      {"objects 4", with(10, 0, 4), 0, false},
      {"computer players 1", with(11, 0, 1), 0, false},
      {"animals 4", with(12, 0, 4), 0, false},
      {"traps 1", with(13, 0, 1), 0, false},
      {"shop 2", with(14, 0, 2), 0, false},
      {"option 15", with(15, 0, 1), 0, false},
      {"option 16", with(16, 0, 1), 0, false},
      {"a name without its end", unended, 0, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    clear_state(0, 0);
    clear_state(1, 1);
    const auto before0 = snapshot(0, 0), before1 = snapshot(1, 1);
    EXPECT_EQ(receive_start_screen_info(r.payload.data(), std::uint32_t(r.payload.size()), r.sender), r.applied);
    if (r.applied) continue;
    EXPECT_EQ(snapshot(0, 0), before0);
    EXPECT_EQ(snapshot(1, 1), before1);
  }
}

// Through the wire a slave takes the master's options; a frame of another
// machine claiming the master's slot is dropped.
TEST_F(SetupMessages, ASlaveTakesTheMastersOptionsOnly) {
  fill_state(0, 0);
  std::vector<std::uint8_t> map = sent_section(6);
  TearDown();
  NetTest::SetUp();
  become_slave(1, 3);
  net_map_option = 0;
  deliver(nettest::PEER_ID + 2, nettest::game_frame(129, 2, map));
  EXPECT_EQ(net_map_option, 0);
  deliver(nettest::HOST_ID, nettest::game_frame(129, 0, map));
  EXPECT_EQ(net_map_option, 9);
}

// The screen itself, in the program on the test provider.
class SetupScreen : public netgame::NetProgram {
 protected:
  void TearDown() override {
    subtitles_on = 0;
    NetProgram::TearDown();
  }
  static bool shown(int id) {
    const int slot = find_control(100, id);
    return slot != 0 && control_state(slot) != STATE_HIDDEN;
  }
  std::vector<std::vector<std::uint8_t>> sent_129() const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const kept_message& m : kept())
      if (m.type == 129) out.push_back(m.payload);
    return out;
  }
};

TEST_F(SetupScreen, TheMasterChoosesTheOptions) {
  host_game(3);
  ASSERT_EQ(screen_mode, SETUP_SCREEN_MODE);
  EXPECT_TRUE(shown(SETUP_PLAY_BUTTON));
  EXPECT_TRUE(shown(SETUP_MAP_LIST));
  for (const setup_list& l : setup_lists) EXPECT_TRUE(shown(l.control)) << l.control;
  EXPECT_NE(find_control(100, SETUP_FIRST_GOLD), 0);
  EXPECT_EQ(find_control(100, SETUP_FIRST_GOLD + 1), 0);
  // A chosen option goes to the others as its section.
  set_control_value(100, SETUP_OBJECTS_LIST, 2);
  on_net_setup_control(0, SETUP_OBJECTS_LIST, 3);
  EXPECT_EQ(net_objects_option, 2);
  ASSERT_EQ(sent_129().size(), 1u);
  EXPECT_EQ(sent_129()[0], (std::vector<std::uint8_t>{0, 10, 2}));
}

TEST_F(SetupScreen, ASlaveSeesTheOptionsWithoutTheirLists) {
  join_game(1, 3);
  ASSERT_EQ(screen_mode, SETUP_SCREEN_MODE);
  EXPECT_FALSE(shown(SETUP_PLAY_BUTTON));
  EXPECT_EQ(find_control(100, SETUP_MAP_LIST), 0);
  for (const setup_list& l : setup_lists) EXPECT_EQ(find_control(100, l.control), 0) << l.control;
  EXPECT_NE(find_control(100, SETUP_FIRST_GOLD + 1), 0);
  // A slave's list would change nothing: the options are the master's.
  on_net_setup_control(0, SETUP_OBJECTS_LIST, 3);
  EXPECT_TRUE(sent_129().empty());
  from(0, 147, {});
  EXPECT_TRUE(shown(SETUP_PLAY_BUTTON));
}

TEST_F(SetupScreen, AnUnnamedLevelIsCarteN) {
  host_game(2);
  const std::array<char, 50> kept_name = level_names[10];
  level_names[10] = {};
  EXPECT_STREQ(setup_map_row(9), "Carte 10");
  level_names[10] = {'L', 'a', 'c'};
  EXPECT_STREQ(setup_map_row(9), "Lac");
  level_names[10] = kept_name;
}

// A program started by a lobby comes to the setup screen without the title
// or any other picture before it: the backdrop still shows in its colours,
// as it does after the title.
TEST_F(SetupScreen, TheBackdropShowsInItsColoursWhenNoPictureCameBefore) {
  host_game(2);
  auto pixel = [](int x, int y) { return back_buffer[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)]; };
  const struct { int x, y; } points[] = {{400, 5}, {50, 520}};  // a plank, the parchment
  std::vector<std::uint16_t> after_title;
  for (const auto& p : points) {
    after_title.push_back(pixel(p.x, p.y));
    EXPECT_NE(after_title.back(), 0) << p.x << ", " << p.y;
  }
  colour_table.fill(0);  // no picture loaded with its palette yet
  open_net_setup_screen();
  for (std::size_t i = 0; i < std::size(points); ++i)
    EXPECT_EQ(pixel(points[i].x, points[i].y), after_title[i]) << points[i].x << ", " << points[i].y;
}

TEST_F(SetupScreen, GoldAboveTwoHundredIsCut) {
  host_game(2);
  player_gold_text[0] = {'2', '5', '0', 0};
  on_net_setup_control(0, SETUP_FIRST_GOLD, 2);
  EXPECT_EQ(player_gold[0], 200);
  EXPECT_STREQ(player_gold_text[0].data(), "200");
  ASSERT_EQ(sent_129().size(), 1u);
  EXPECT_EQ(sent_129()[0], (std::vector<std::uint8_t>{0, 3, 200}));
}

// Emptying a group place (the other button) frees its character and tells
// the others; the places after it cannot be clicked until it is filled.
TEST_F(SetupScreen, AnEmptiedPlaceKeepsThePlacesAfterItOutOfReach) {
  host_game(2);
  network_start_table[0].claims = {1, 2, 3, 4, 5, -1, -1, -1};
  character_claims[4] = 1;
  on_net_setup_control(0, SETUP_FIRST_PLACE + 3, 4);
  EXPECT_EQ(network_start_table[0].claims[3], -1);
  EXPECT_EQ(character_claims[4], 0);
  ASSERT_EQ(sent_129().size(), 2u);
  EXPECT_EQ(sent_129()[0][1], 1);
  EXPECT_EQ(sent_129()[1][1], 5);
  EXPECT_EQ(sent_129()[1][2 + 3], 0xFF);
  on_net_setup_control(0, SETUP_FIRST_PLACE + 4, 3);
  on_net_setup_control(0, SETUP_FIRST_PLACE + 6, 3);
  EXPECT_EQ(screen_mode, SETUP_SCREEN_MODE);
  on_net_setup_control(0, SETUP_FIRST_PLACE + 3, 3);
  EXPECT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  EXPECT_EQ(selected_unit, 3);
}

// A winter map asks whether to play it in snow; "Oui" sets the conditions
// and tells the others.
TEST_F(SetupScreen, AWinterMapAsksForSnow) {
  host_game(2);
  set_list_selection(100, SETUP_MAP_LIST, 6);
  on_net_setup_control(0, SETUP_MAP_LIST, 3);
  EXPECT_EQ(net_map_option, 6);
  EXPECT_EQ(current_message_kind, 43);
  message_box_event(0, 12, 2);  // "Oui"
  EXPECT_EQ(net_conditions_option, 1);
  EXPECT_EQ(sent_129(), (std::vector<std::vector<std::uint8_t>>{{0, 6, 6}, {0, 7, 1}}));
}

// "JOUER" without a character in the group: the message, the screen stays.
// With one: the units of every slot, no soldier past the slot's last unit,
// then the shop.
TEST_F(SetupScreen, PlayNeedsACharacterThenMakesTheUnits) {
  host_game(2);
  subtitles_on = 1;
  on_net_setup_control(0, SETUP_PLAY_BUTTON, 2);
  EXPECT_STREQ(message_text, res::find_string(20550));
  EXPECT_EQ(screen_mode, SETUP_SCREEN_MODE);
  EXPECT_EQ(setup_started, 1);
  const std::vector<std::uint32_t> types = kept_types();
  EXPECT_EQ(std::count(types.begin(), types.end(), 147u), 1);
  EXPECT_EQ(start_net_game(0), 0);

  network_start_table[0].claims[0] = 1;
  network_start_table[0].unit_counts = {10, 10, 0, 0, 0, 0, 0};
  network_start_table[1].claims = {2, 3, -1, -1, -1, -1, -1, -1};
  network_start_table[1].unit_counts = {0, 0, 0, 0, 0, 0, 2};
  player_gold[0] = 120;
  player_gold[1] = 40;
  on_net_setup_control(0, SETUP_PLAY_BUTTON, 2);
  EXPECT_EQ(screen_mode, 15);  // the shop
  EXPECT_EQ(unit_table[0].status, 0);
  EXPECT_EQ(unit_table[0].roster_id, 1);
  EXPECT_EQ(unit_table[0].gold, 120);
  EXPECT_EQ(unit_table[25].gold, 40);
  for (int u = 8; u < 25; ++u) EXPECT_EQ(unit_table[std::size_t(u)].status, 0) << u;
  EXPECT_EQ(unit_table[25].roster_id, 2);
  EXPECT_EQ(unit_table[26].roster_id, 3);
  EXPECT_EQ(unit_table[33].status, 0);
  EXPECT_EQ(unit_table[34].status, 0);
  EXPECT_NE(unit_table[35].status, 0);
  EXPECT_NE(unit_table[27].status, 0);
  EXPECT_EQ(unit_table[30].owner, 1);
}

// The master's final start: the chosen map's level, its items and animals,
// and the start file written, squeezed and sent.
TEST_F(SetupScreen, TheFinalStartGeneratesTheSkirmish) {
  host_game(2);
  network_start_table[0].claims[0] = 1;
  network_start_table[1].claims[0] = 2;
  net_map_option = gen::skirmish_level - 1;
  net_objects_option = 2;
  net_animals_option = 2;
  ASSERT_EQ(start_net_game(1), 1);
  EXPECT_EQ(level_number, gen::skirmish_level);
  EXPECT_EQ(map_width, gen::skirmish_map_width);
  EXPECT_EQ(map_height, gen::skirmish_map_height);
  int animals = 0;
  for (int u = 100; u < 149; ++u) animals += unit_table[std::size_t(u)].status == 0;
  EXPECT_GE(animals, 20);
  EXPECT_TRUE(std::filesystem::exists(plat::resolve_path(".\\start.net")));
  EXPECT_TRUE(std::filesystem::exists(plat::resolve_path(".\\startsq.net")));
}

}  // namespace
