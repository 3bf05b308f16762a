// The character window on level 3: its pages and tabs, the bars, the
// skills lists, the bag's drags onto a character or the ground, the coin,
// and the network messages 119 and 133 both ways.
#include "panels_fixture.h"

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/interface_images.h"
#include "missions/map_triggers.h"
#include "net/game_dispatch.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "tools/levels/map_builder.h"
#include "ui/character_window.h"
#include "ui/group_panel_layout.h"
#include "ui/group_panel_members.h"
#include "ui/panel_openers.h"
#include "ui/pause_view.h"
#include "ui/skill_bar.h"
#include "world/items.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class CharacterWindow : public PanelsProgram {
 protected:
  static void open_for(int unit, int page) {
    if (window_exists(3)) close_floating_window(3, 1);
    character_page = std::uint8_t(page);
    character_window_unit = unit;
    open_character_window();
  }
  static bool shown(int id) {
    const int slot = find_control(3, id);
    return slot != 0 && control_state(slot) != STATE_HIDDEN;
  }
  static int cx(int id) { return control_at(find_control(3, id)).x; }
  static int cy(int id) { return control_at(find_control(3, id)).y; }
  // Drags a control of window 3 by its middle onto a point of the window.
  static void drag(int id, int x, int y) {
    const int slot = find_control(3, id);
    ASSERT_NE(slot, 0);
    const control_record& c = control_at(slot);
    press_in(3, c.x + c.w / 2, c.y + c.h / 2);
    move_in(3, (c.x + c.w / 2 + x) / 2, (c.y + c.h / 2 + y) / 2);
    move_in(3, x, y);
    release_in(3, x, y);
  }
  static void drag_to_target(int id, int x, int y) { drag(id, x + 13, caption_height + y + 13); }
};

TEST_F(CharacterWindow, TabsOfEachPageAndTheSkillLists) {
  struct Case {
    int page;
    std::vector<int> tabs;  // left to right at x 240, 338, 436
    std::vector<int> lists;
    bool bag;
  } cases[] = {
      {0, {33, 32, 30}, {35}, false},
      {1, {33, 30, 31}, {}, false},
      {2, {30, 32, 31}, {}, false},
      {3, {33, 32, 31}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    open_for(0, c.page);
    ASSERT_TRUE(window_exists(3));
    EXPECT_STREQ(floating_windows[3].title.data(), "CARACT\xc9RISTIQUES");
    EXPECT_EQ(surface_width(3), 544);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(shown(c.tabs[i]));
      EXPECT_EQ(cx(c.tabs[i]), 240 + 98 * int(i));
      EXPECT_EQ(cy(c.tabs[i]), caption_height + 348);
    }
    int shown_tabs = 0;
    for (int id = 30; id <= 33; ++id) shown_tabs += shown(id) ? 1 : 0;
    EXPECT_EQ(shown_tabs, 3);
    EXPECT_EQ(shown(34), false);
    EXPECT_EQ(shown(35), c.lists.size() == 1);
    EXPECT_EQ(shown(1), c.bag);  // the telescope in the first slot
  }
  // The skills list switches and the tab back shows the other switch.
  open_for(0, 0);
  click_in(3, cx(35) + 5, cy(35) + 5);
  EXPECT_EQ(skills_subpage, 35);
  EXPECT_TRUE(shown(34));
  EXPECT_FALSE(shown(35));
  // Another page's tab resets the list; the page is kept between openings.
  click_in(3, cx(32) + 5, cy(32) + 5);
  EXPECT_EQ(character_page, 1);
  EXPECT_EQ(skills_subpage, 34);
  close_floating_window(3, 1);
  character_window_unit = 0;
  open_character_window();
  EXPECT_EQ(character_page, 1);
}

TEST_F(CharacterWindow, SingleAndNetworkPlayAndUnitsThatAreNone) {
  game_running = 1;
  open_for(0, 1);
  EXPECT_EQ(game_running, 0);  // single play pauses
  close_floating_window(3, 1);
  EXPECT_EQ(game_running, 1);
  network_mode = 2;
  open_for(0, 1);
  EXPECT_EQ(game_running, 1);
  close_floating_window(3, 1);
  network_mode = 0;
  // Nobody (199) and a boat (200 + b) show no character.
  for (int unit : {150, 199, 215, -1}) {
    open_for(unit, 1);
    EXPECT_FALSE(window_exists(3)) << unit;
  }
  EXPECT_EQ(game_running, 1);
  // The group panel's right click switches the window to its member, even
  // in a network game, where nothing pauses.
  network_mode = 2;
  open_for(0, 1);
  const int member = party_member_list[2];
  const panel_point o = group_cell_origin(group_panel_geometry_for(character_screen_layout, party_member_count), 2);
  click_in(1, o.x + 20, caption_height + o.y + 20, true);
  EXPECT_TRUE(window_exists(3));
  EXPECT_EQ(character_window_unit, member);
  EXPECT_EQ(game_running, 1);
}

TEST_F(CharacterWindow, CharacteristicBarsAndTheTrainingBound) {
  unit_record& u = unit_table[0];
  u.health = 50;
  u.max_health = 100;
  u.strength_store = 40;     // strength 60
  u.strength_training = 55;  // more than 40: lowered to 40
  u.shooting_store = 30;
  u.shooting_training = 10;
  u.morale = 250;  // held to 100
  u.weapon_kind = 2;
  open_for(0, 1);
  EXPECT_EQ(u.strength_training, 40);
  EXPECT_EQ(u.shooting_training, 10);
  const std::vector<std::uint8_t> icons(attribute_pictures.begin(), attribute_pictures.end());
  // Health 50: two whole icons and half of the third; then empty ones.
  EXPECT_TRUE(shows_frame(3, 345, 65, icons, 0, 30, 30));
  EXPECT_TRUE(shows_frame(3, 345 + 32, 65, icons, 0, 30, 30));
  EXPECT_TRUE(shows_frame(3, 345 + 96, 65, icons, 9, 30, 30));
  // Strength: the outer layer reaches 100, the base 60 over it.
  EXPECT_TRUE(shows_frame(3, 345 + 128, 65 + 32, icons, 18, 30, 30));
  EXPECT_TRUE(shows_frame(3, 345 + 64, 65 + 32, icons, 1, 30, 30));
  // Morale held to five whole icons.
  EXPECT_TRUE(shows_frame(3, 345 + 128, 65 + 5 * 32, icons, 7, 30, 30));
}

TEST_F(CharacterWindow, SkillListsNeverFillTheSkillBar) {
  unit_record& u = unit_table[0];
  for (int s = 0; s < skill_count; ++s) u.skill_state[s] = std::int16_t(s < 8 ? 1 : 99);
  u.intelligence = 100;
  const auto before = skill_button_skills;
  open_for(0, 0);
  EXPECT_EQ(skill_button_skills, before);
  // Eight known skills: seven in the left column, the eighth at the top of
  // the right one (its icon at (500, 80); its label covers a part of the
  // first icon of the left column).
  const std::vector<std::uint8_t> icons(skill_buttons.begin(), skill_buttons.end());
  EXPECT_TRUE(shows_frame(3, 375, 80 + 30, icons, 2 * 1 + 1, 29, 29));
  EXPECT_TRUE(shows_frame(3, 375, 80 + 6 * 30, icons, 2 * 6 + 1, 29, 29));
  EXPECT_TRUE(shows_frame(3, 500, 80, icons, 2 * 7 + 1, 29, 29));
  // Can learn: four known and intelligence plus training 40 is all it can.
  for (int s = 0; s < skill_count; ++s) u.skill_state[s] = std::int16_t(s < 4 ? 1 : s < 8 ? 99 : 100);
  u.intelligence = 35;
  intelligence_bonus[0] = 5;
  for (int s = 0; s < skill_count; ++s) u.skill_progress[s] = 0;
  skills_subpage = 35;
  redraw_floating_window(3, 1);
  EXPECT_FALSE(shows_frame(3, 375, 80, icons, 2 * 4 + 1, 29, 29));
  // One point more and the learnable skills are listed, the first at the top.
  u.intelligence = 45;
  redraw_floating_window(3, 1);
  EXPECT_TRUE(shows_frame(3, 375, 80, icons, 2 * 4 + 1, 29, 29));
  intelligence_bonus[0] = 0;
  EXPECT_EQ(skill_button_skills, before);
}

TEST_F(CharacterWindow, GivingAnItemToANearbyCharacter) {
  unit_record& u = unit_table[0];
  ASSERT_EQ(u.inventory[0], 15);  // the first hero's telescope
  u.skill_active[7] = 1;
  for (int i = 1; i < 8; ++i) u.inventory[i] = 0;
  u.inventory[3] = 0x7FFF;  // no item kind: no picture
  open_for(0, 3);
  EXPECT_EQ(find_control(3, 4), 0);
  // Units 1 and 2 stand 25 and 50 pixels away: their faces take items; 3
  // stands 75 away.
  EXPECT_NE(find_control(3, 101), 0);
  EXPECT_NE(find_control(3, 102), 0);
  EXPECT_EQ(find_control(3, 103), 0);
  for (int i = 0; i < 8; ++i) unit_table[1].inventory[i] = 0;
  drag_to_target(1, 320 + 39, 261);
  EXPECT_EQ(u.inventory[0], 0);
  EXPECT_EQ(unit_table[1].inventory[0], 15);
  EXPECT_EQ(u.skill_active[7], 0);  // no telescope left
  EXPECT_FALSE(shown(1));
  // A full bag takes nothing: the picture snaps back.
  u.inventory[1] = 7;
  for (int i = 0; i < 8; ++i) unit_table[2].inventory[i] = 3;
  open_for(0, 3);
  const int home_x = cx(2), home_y = cy(2);
  drag_to_target(2, 320 + 78, 261);
  EXPECT_EQ(u.inventory[1], 7);
  EXPECT_EQ(cx(2), home_x);
  EXPECT_EQ(cy(2), home_y);
  EXPECT_TRUE(shown(2));
}

TEST_F(CharacterWindow, TheGroundAndTheCoins) {
  unit_record& u = unit_table[0];
  for (int i = 0; i < 8; ++i) u.inventory[i] = 0;
  u.inventory[2] = 7;
  u.gold = 2;
  const std::int32_t cell = u.cell;
  // The coin on a cell of trigger 20 buys the unit's safety.
  const int x = cell % map_width, y = cell / map_width;
  const int t = gen::add_trigger(x, y, 20);
  ASSERT_GE(t, 0);
  gen::add_trigger_cell(x, y, t);
  u.level_flag_b = 0;
  open_for(0, 3);
  drag_to_target(9, 374, 213);
  EXPECT_EQ(u.gold, 1);
  EXPECT_EQ(u.level_flag_b, 1);
  EXPECT_TRUE(shown(9));
  // Elsewhere the last coin lies on the ground and its picture goes.
  map_triggers[std::size_t(t)] = map_trigger{};
  trigger_plane[cell] = 0;
  drag_to_target(9, 374, 213);
  EXPECT_EQ(u.gold, 0);
  EXPECT_FALSE(shown(9));
  // An item laid on the ground.
  drag_to_target(3, 374, 213);
  EXPECT_EQ(u.inventory[2], 0);
  bool found = false;
  for (std::int32_t c = 0; c < map_cell_count; ++c) found = found || item_plane[c] == 7;
  EXPECT_TRUE(found);
}

TEST_F(CharacterWindow, ASlaveTellsTheOthers) {
  network_mode = 2;
  own_machine_index = 1;
  unit_record& u = unit_table[0];
  for (int i = 0; i < 8; ++i) u.inventory[i] = 0;
  u.inventory[0] = 15;
  u.inventory[1] = 7;
  u.gold = 3;
  for (int i = 0; i < 8; ++i) unit_table[1].inventory[i] = 0;
  open_for(0, 3);
  drag_to_target(1, 320 + 39, 261);
  drag_to_target(9, 320 + 39, 261);
  drag_to_target(2, 374, 213);
  std::vector<sent_message> items;
  for (const sent_message& m : sent())
    if (m.type == 119 || m.type == 133) items.push_back(m);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].type, 133u);
  EXPECT_EQ(items[0].destination, 252);
  EXPECT_EQ(items[0].words(), (std::vector<int>{1, 15, 1, 0, 0}));
  EXPECT_EQ(items[1].words(), (std::vector<int>{1, 5, 1, 0, -1}));
  EXPECT_EQ(items[2].type, 119u);
  EXPECT_EQ(items[2].destination, 254);
  const std::vector<int> laid = items[2].words();
  ASSERT_EQ(laid.size(), 3u);
  EXPECT_EQ(laid[0], 7);
  EXPECT_EQ(item_plane[laid[1]], 7);
  EXPECT_EQ(laid[2], 0);
}

TEST_F(CharacterWindow, MessagesItemLaidAndItemGivenAreChecked) {
  auto receive = [](std::uint32_t type, std::uint32_t sender, std::vector<int> words, int extra_bytes = 0) {
    std::vector<std::uint8_t> p;
    for (int w : words) {
      p.push_back(std::uint8_t(w));
      p.push_back(std::uint8_t(w >> 8));
    }
    p.resize(p.size() + std::size_t(extra_bytes));
    if (extra_bytes < 0) p.resize(p.size() - 1);
    game_message_header h;
    h.type = type;
    h.sender = sender;
    h.length = std::uint32_t(p.size());
    dispatch_game_message(h, p.data());
  };
  machine_table[1].slot = 1;
  const std::int32_t cell = 5 * map_width + 5;
  item_plane[cell] = 0;
  // 119 from a slave for one of its player's units (25 to 49).
  receive(119, 1, {7, cell, 30});
  EXPECT_EQ(item_plane[cell], 7);
  item_plane[cell] = 0;
  unit_table[30].status_icon = 64;
  receive(119, 1, {64, cell, 30});  // a team flag: the unit no longer carries it
  EXPECT_EQ(unit_table[30].status_icon, 0);
  struct Hostile {
    const char* name;
    std::vector<int> words;
    int extra;
  } laid[] = {{"short", {7, cell}, 0},
              {"long", {7, cell, 30}, 2},
              {"odd length", {7, cell, 30}, -1},
              {"unit 150", {7, cell, 150}, 0},
              {"item 70", {70, cell, 30}, 0},
              {"item 0", {0, cell, 30}, 0},
              {"another player's unit", {7, cell, 3}, 0},
              {"cell off the map", {7, 0xFFFF, 30}, 0},
              {"high cell bits", {7 | 0x100, cell, 30}, 0}};
  for (const Hostile& h : laid) {
    item_plane[cell] = 0;
    receive(119, 1, h.words, h.extra);
    for (std::int32_t c = 0; c < map_cell_count; ++c)
      EXPECT_EQ(item_plane[c] == 7 || item_plane[c] == 70, false) << h.name;
  }

  // 133 on the master from slave 1 (player slot 1): its unit 26 gives to 27.
  unit_record& giver = unit_table[26];
  unit_record& taker = unit_table[27];
  for (int i = 0; i < 8; ++i) giver.inventory[i] = taker.inventory[i] = 0;
  giver.inventory[2] = 9;
  receive(133, 1, {27, 9, 1, 26, 2});
  EXPECT_EQ(giver.inventory[2], 0);
  EXPECT_EQ(taker.inventory[0], 9);
  const int gold_before = unit_table[0].gold;
  receive(133, 1, {27, 5, 1, 26, -1});  // a coin between two of one player's characters
  EXPECT_EQ(unit_table[0].gold, gold_before);
  giver.inventory[4] = 11;
  struct Given {
    const char* name;
    std::vector<int> words;
    int extra;
  } given[] = {{"short", {27, 11, 1, 26}, 0},
               {"long", {27, 11, 1, 26, 4}, 2},
               {"receiver 150", {150, 11, 1, 26, 4}, 0},
               {"item 70", {27, 70, 1, 26, 4}, 0},
               {"slot -2", {27, 11, 1, 26, -2}, 0},
               {"slot 8", {27, 11, 1, 26, 8}, 0},
               {"the slot holds another item", {27, 12, 1, 26, 4}, 0},
               {"another player's giver", {27, 11, 1, 3, 4}, 0},
               {"another player's receiver", {2, 11, 1, 26, 4}, 0},
               {"giver 199", {27, 11, 1, 199, 4}, 0}};
  for (const Given& g : given) {
    receive(133, 1, g.words, g.extra);
    EXPECT_EQ(giver.inventory[4], 11) << g.name;
    EXPECT_EQ(taker.inventory[1], 0) << g.name;
    EXPECT_EQ(unit_table[2].inventory[7] == 11, false) << g.name;
  }
  // Not on a slave.
  own_machine_index = 1;
  receive(133, 1, {27, 11, 1, 26, 4});
  EXPECT_EQ(giver.inventory[4], 11);
  own_machine_index = 0;
  // An arrival (giver 200) comes only from the master.
  receive(133, 1, {27, 11, 0, 200, 200});
  EXPECT_EQ(taker.inventory[1], 0);
  receive(133, 0, {27, 11, 0, 200, 200});
  EXPECT_EQ(taker.inventory[1], 11);
}

}  // namespace
