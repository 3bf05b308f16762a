// What the shop shows once a box or the exchange is gone, on the desktop as
// the player sees it.
#include <vector>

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
    for (int c = 0; c < w; ++c) out.push_back(desk[std::size_t(client_top + y + r) * 1024 + std::size_t(client_left + x + c)]);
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
    for (int i = 0; i < 4; ++i) EXPECT_EQ(control_pixels(buttons[i]), kept[i]) << "button " << buttons[i] << " after " << after;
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

}  // namespace
