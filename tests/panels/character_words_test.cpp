// The character window's words: the player's name on slot 0's page, and
// tabs that keep to their places.
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/control_state.h"
#include "app/control_table.h"
#include "gfx/text.h"
#include "panels_fixture.h"
#include "ui/character_window.h"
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

}  // namespace
