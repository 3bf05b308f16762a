// What the shop shows once a box or the exchange is gone, and the
// information box's two-line names, on the desktop as the player sees it.
#include <vector>

#include "frontend/shop_text.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "resources/cp1252.h"
#include "resources/string_table.h"
#include "shop_fixture.h"
#include "ui/item_exchange.h"

namespace {

// The 800 x 600 client of the main view on the 1024 x 768 desktop.
constexpr int client_left = 112, client_top = 84;

// The desktop's pixels in a rectangle of the main view's client.
std::vector<std::uint16_t> view_pixels(int x, int y, int w, int h) {
  const std::vector<std::uint16_t> desk = plat::headless_desktop_555();
  std::vector<std::uint16_t> out;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      out.push_back(desk[std::size_t(client_top + y + r) * 1024 + std::size_t(client_left + x + c)]);
  return out;
}

std::vector<std::uint16_t> control_pixels(int id) {
  const control_record& c = control_at(find_control(100, id));
  return view_pixels(c.x, c.y, c.w, c.h);
}

class ShopRedraw : public Shop {
 protected:
  static constexpr int buttons[4] = {1, 2, 5, 500};  // the arrows, "Quitter", "OBJETS"
  void keep_buttons() {
    for (int i = 0; i < 4; ++i) kept[i] = control_pixels(buttons[i]);
  }
  void expect_buttons_kept(const char* after) {
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(control_pixels(buttons[i]), kept[i]) << "button " << buttons[i] << " after " << after;
  }
  std::vector<std::uint16_t> kept[4];
};

// The buy and sell boxes' "Oui" redraw the shop under the box while its
// greying hides the buttons; the exchange window's closing the same.
TEST_F(ShopRedraw, TheButtonsAreDrawnAgainAfterATradeOrTheExchange) {
  unit_record& hero = unit_table[0];
  for (auto& item : hero.inventory) item = 0;
  hero.inventory[3] = 17;
  hero.gold = 40;
  keep_buttons();

  click_item(4);  // "Eau"
  ASSERT_EQ(message_kind(), 11);
  answer("yes");
  pump();
  ASSERT_EQ(message_kind(), -1);
  expect_buttons_kept("buying");

  click_bag(3);
  ASSERT_EQ(message_kind(), 12);
  answer("yes");
  pump();
  expect_buttons_kept("selling");

  const control_record& objects = control_at(find_control(100, 500));
  click(objects.x + objects.w / 2, objects.y + objects.h / 2);
  ASSERT_TRUE(window_exists(item_exchange_window));
  close_floating_window(item_exchange_window, 1);  // what its OK does
  pump();
  expect_buttons_kept("the exchange");
}

// The two-line names are the shop's own texts: their accented letters are
// drawn as the font's letters, one glyph each, as every other text is.
TEST_F(ShopRedraw, TwoLineNamesShowTheirAccentedLetters) {
  constexpr int box_x = 457, box_y = 478, box_w = 96, box_h = 73;
  struct {
    int kind;
    const char* name;
  } cases[] = {{28, res::cp1252_literal<"Précision~Mousquet">.bytes},
               {36, res::cp1252_literal<"Vêtements~Propres">.bytes},
               {38, res::cp1252_literal<"Méthode de~Français">.bytes}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_NE(find_control(100, 10 + c.kind), 0);
    const int x = layout_field(c.kind, 4) + layout_field(c.kind, 8) / 2;
    const int y = layout_field(c.kind, 6) + layout_field(c.kind, 10) / 2;
    plat::headless_script_line("move " + std::to_string(view_left + x) + " " + std::to_string(view_top + y));
    pump();
    const std::vector<std::uint16_t> shown = view_pixels(box_x, box_y, box_w, box_h);
    // The box as it must read.
    restore_rect(100, box_x, box_y, box_w, box_h, 1);
    draw_text(100, c.name, 475, 482, 0);
    draw_string_centred(100, fill_first_number(string_resource(20839), item_buy_price(c.kind)).c_str(), 503, 514, 0,
                        0);
    present_rect(100, box_x, box_y, box_w, box_h);
    pump();
    EXPECT_EQ(shown, view_pixels(box_x, box_y, box_w, box_h));
    plat::headless_script_line("move " + std::to_string(view_left + 10) + " " + std::to_string(view_top + 10));
    pump();
  }
}

}  // namespace
