// A player's path on the headless desktop, driven by script lines: a button
// of a test screen opens a pop-up menu, Down and Enter choose a row, and
// text typed into an edit field shows. The shots are kept with the test
// output for a person to look at.
#include <array>
#include <filesystem>
#include <string>

#include "app/memory_blocks.h"
#include "app/popup_menu.h"
#include "gfx/pcx.h"
#include "glyph_ink.h"
#include "resources/string_table.h"
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using namespace plat;

constexpr int MENU_BUTTON = 7, NAME_FIELD = 9;
constexpr int FIRST_ROW = 11000;

std::array<char, 21> name{};
int chosen = -2;

void menu_chosen(int, int item, int) {
  chosen = item;
  redraw_main_view(1);  // what lay under the menu
}
void play_draw() { load_pcx_picture(100, ".\\pcx\\back800.pcx", 0, 0, PCX_NO_PRESENT); }
void play_event(int slot, int id, int event) {
  controls_test::screen_event(slot, id, event);
  if (id == MENU_BUTTON && event == 2) open_control_menu(1, MENU_BUTTON, 5, FIRST_ROW, 3, -1, menu_chosen);
}

class Play : public WidgetsTest {
 protected:
  void build() {
    start(1280, 900);
    name = {};
    chosen = -2;
    install_main_view_handlers(play_draw, play_event, controls_test::screen_input, nullptr, nullptr);
    set_bevel_colours(1, 245, palette_rgb(236, 226, 196), palette_rgb(255, 255, 255), palette_rgb(90, 80, 60),
                      nullptr);
    ASSERT_EQ(create_text_button(MENU_BUTTON, 100, 100, 3, "Menu", 'm', 0, 0), 1);
    ASSERT_EQ(create_edit_field(NAME_FIELD, EDIT_LETTERS_DIGITS, 100, 200, 200, 20, 20, 1, name.data(),
                                int(name.size()), 0, 5, 2, 0),
              2);
    redraw_main_view(1);
    run();
  }
  static std::string at(int x, int y) {
    const Point p = desktop_point(main_view_window, x, y);
    return std::to_string(p.x) + " " + std::to_string(p.y);
  }
  static std::string shot_path(const char* name) { return std::string(KSN_TEST_BIN_DIR) + "/" + name; }
  static std::uint16_t desktop_pixel(int x, int y) {
    const std::vector<std::uint16_t> desktop = headless_desktop_555();
    const Point p = desktop_point(main_view_window, x, y);
    return desktop[std::size_t(p.y) * std::size_t(get_system_metrics(SM_CXSCREEN)) + std::size_t(p.x)];
  }
};

TEST_F(Play, AMenuFromAButtonAndTextTypedIntoAField) {
  build();
  const std::string menu_shot = shot_path("widgets_menu.png"), edit_shot = shot_path("widgets_edit.png");
  std::filesystem::remove(menu_shot);
  std::filesystem::remove(edit_shot);

  script("click " + at(120, 110));
  script("wait 100");
  script("key DOWN");
  script("wait 100");
  script("shot " + menu_shot);
  run();
  ASSERT_EQ(popup_menu_open, 1);
  EXPECT_EQ(popup_highlighted_row, 1);
  // The menu is on the screen, right of its button.
  const glyph_ink row = first_glyph_ink(font16_glyphs, static_cast<unsigned char>(res::find_string(FIRST_ROW + 2)[0]));
  EXPECT_EQ(desktop_pixel(popup_menu_state.x + 10 + row.x, popup_menu_state.y + POPUP_ROW_HEIGHT * 2 + 6 + row.y),
            colour_table[245]);

  script("key RETURN");
  script("click " + at(150, 210));
  for (const char* k : {"K", "E", "S", "T", "R", "A", "N", "E", "2"}) script(std::string("key ") + k);
  script("wait 100");
  script("shot " + edit_shot);
  run();
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(popup_menu_open, 0);
  EXPECT_STREQ(edit_buffer.data(), "kestrane2");
  // The first glyph shows in the field on the screen.
  const glyph_ink k = first_glyph_ink(font16_glyphs, 'k');
  EXPECT_EQ(desktop_pixel(105 + k.x, 202 + k.y), colour_table[245]);

  script("key RETURN");
  run();
  EXPECT_STREQ(name.data(), "kestrane2");
  EXPECT_TRUE(std::filesystem::exists(menu_shot));
  EXPECT_TRUE(std::filesystem::exists(edit_shot));
}

}  // namespace
}  // namespace widgets_test
