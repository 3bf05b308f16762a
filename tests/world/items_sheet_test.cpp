// A character's pick-up seen on its character sheet: the bag page open for
// the character shows the side's purse and the bag as they are after it.
#include <algorithm>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "platform/surface.h"
#include "program_fixture.h"
#include "ui/character_window.h"
#include "ui/panel_openers.h"
#include "world/items.h"
#include "world/unit_table.h"

namespace {

constexpr int coin = 5, shovel = 13, bag_page = 3, characteristics_page = 1;

class ItemsSheet : public GameProgram {
 protected:
  void SetUp() override {
    GameProgram::SetUp();
    call_log = &calls;
  }
  void TearDown() override {
    if (window_exists(character_window_id)) close_floating_window(character_window_id, 1);
    character_page = 0;
    GameProgram::TearDown();
  }
  static void open_sheet(int unit, int page) {
    if (window_exists(character_window_id)) close_floating_window(character_window_id, 1);
    character_page = std::uint8_t(page);
    character_window_unit = unit;
    open_character_window();
  }
  // The sheet's window as the player sees it, once painted.
  static std::vector<std::uint8_t> sheet() {
    run_for(100);
    const plat::Surface* s = plat::headless_window_image(window_handle(character_window_id));
    return s != nullptr ? s->pixels : std::vector<std::uint8_t>{};
  }
  int openings() const {
    return int(std::count_if(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("open_character_window", 0) == 0; }));
  }
};

TEST_F(ItemsSheet, TheBagPageShowsWhatItsCharacterPicksUp) {
  for (int kind : {coin, shovel}) {
    SCOPED_TRACE(kind);
    open_sheet(0, bag_page);
    const std::vector<std::uint8_t> before = sheet();
    ASSERT_TRUE(give_item(0, kind, 0));  // as a pick-up gives it
    const std::vector<std::uint8_t> after = sheet();
    EXPECT_NE(after, before);
    open_sheet(0, bag_page);
    EXPECT_EQ(sheet(), after);  // what a sheet opened now shows
  }
}

// The sheet of another character, another page, and the quiet gifts of the
// bag's own drags (which draw the sheet themselves) are left as they are.
TEST_F(ItemsSheet, OtherSheetsAndQuietGiftsAreLeftAlone) {
  struct {
    const char* name;
    int shown_unit, page, quiet;
  } cases[] = {
      {"another character's bag", 1, bag_page, 0},
      {"the characteristics", 0, characteristics_page, 0},
      {"a quiet gift", 0, bag_page, 1},
  };
  ASSERT_EQ(unit_table[1].side, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_sheet(c.shown_unit, c.page);
    const int opened = openings();
    ASSERT_TRUE(give_item(0, coin, c.quiet));
    EXPECT_EQ(openings(), opened);
  }
}

}  // namespace
