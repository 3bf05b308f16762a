// The character window's words: the player's name on slot 0's page, tabs
// that keep to their places, and the help a right click on a highlighted
// word opens, clicked through the window as a player does.
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/control_state.h"
#include "app/control_table.h"
#include "gfx/text.h"
#include "panels_fixture.h"
#include "ui/character_window.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "world/level_start.h"
#include "world/unit_table.h"

namespace {

class CharacterWords : public PanelsProgram {
 protected:
  void TearDown() override {
    std::memcpy(player_name, kept_player, sizeof player_name);
    std::memcpy(hero_name, kept_hero, sizeof hero_name);
    std::memcpy(unit_table[1].name, kept_name, sizeof kept_name);
    PanelsProgram::TearDown();
  }
  void SetUp() override {
    PanelsProgram::SetUp();
    std::memcpy(kept_player, player_name, sizeof player_name);
    std::memcpy(kept_hero, hero_name, sizeof hero_name);
    std::memcpy(kept_name, unit_table[1].name, sizeof kept_name);
  }
  static void open_for(int unit, int page) {
    if (window_exists(3)) close_floating_window(3, 1);
    character_page = std::uint8_t(page);
    character_window_unit = unit;
    open_character_window();
  }
  // The name's band at the top of the page: (277, 16), 200 x 30.
  static std::vector<std::uint16_t> name_band() {
    std::vector<std::uint16_t> out;
    for (int y = 16; y < 46; ++y)
      for (int x = 277; x < 477; ++x) out.push_back(pixel(3, x, y));
    return out;
  }
  char kept_player[sizeof player_name]{};
  char kept_hero[sizeof hero_name]{};
  char kept_name[sizeof unit_record{}.name]{};
};

// Slot 0's page names the player as the name panel set him, not the side's
// hero; the same band as another character of that name shows.
TEST_F(CharacterWords, SlotZeroShowsThePlayersName) {
  std::strcpy(hero_name, "Wendell");
  std::strcpy(player_name, "Pryce");
  std::strcpy(unit_table[1].name, "Pryce");
  open_for(1, 1);
  const std::vector<std::uint16_t> pryce = name_band();
  open_for(0, 1);
  EXPECT_EQ(name_band(), pryce);
}

// On every page the three tabs stand 98 pixels apart: none covers the next
// one, and the last ends inside the window.
TEST_F(CharacterWords, TheTabsKeepToTheirPlaces) {
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    open_for(0, page);
    std::vector<const control_record*> tabs;
    for (int id = 30; id <= 33; ++id) {
      const int slot = find_control(3, id);
      if (slot != 0 && control_state(slot) != STATE_HIDDEN) tabs.push_back(&control_at(slot));
    }
    ASSERT_EQ(tabs.size(), 3u);
    std::sort(tabs.begin(), tabs.end(), [](const control_record* a, const control_record* b) { return a->x < b->x; });
    EXPECT_LE(tabs[0]->x + tabs[0]->w, tabs[1]->x);
    EXPECT_LE(tabs[1]->x + tabs[1]->w, tabs[2]->x);
    EXPECT_LE(tabs[2]->x + tabs[2]->w, 544);
    // A label fits its tab.
    for (const control_record* t : tabs) EXPECT_LE(text_width(t->text.data(), 0), t->w) << t->text.data();
  }
}

// A right click on a skill's word, through the window: the help of that
// skill, the one the pointer shows the help cursor over.
TEST_F(CharacterWords, ARightClickOnAWordOpensItsHelp) {
  unit_record& u = unit_table[0];
  for (auto& s : u.skill_state) s = 100;
  for (int skill : {0, 3, 5, 6}) u.skill_state[std::size_t(skill)] = 1;
  open_for(0, 0);
  ASSERT_GE(help_hotspot_next, 4);
  const int helps[4] = {21 + 0, 21 + 3, 21 + 5, 21 + 6};
  for (int entry = 0; entry < 4; ++entry) {
    SCOPED_TRACE(entry);
    const help_hotspot& h = help_hotspots[std::size_t(entry)];
    if (window_exists(message_window_id)) close_floating_window(message_window_id, 1);
    help_index = 0;
    // The word's middle, in the window: its page lies below the caption.
    click_in(3, (h.x0 + h.x1) / 2, caption_height + (h.y + h.y1) / 2, true);
    EXPECT_EQ(current_message_kind, 5);
    EXPECT_EQ(help_index, helps[entry]);
  }
}

}  // namespace
