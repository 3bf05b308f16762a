// The widgets in the real window (SDL without a display): SDL mouse and key
// events open a pop-up menu from a button and choose a row with the keys,
// and type into an edit field, keypad digits with Num Lock included.
#include <array>

#include "app/popup_menu.h"
#include "real_window_fixture.h"
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using namespace plat;

constexpr int MENU_BUTTON = 7, FIELD = 9;

std::array<char, 16> text{};
int chosen = -2;

void menu_chosen(int, int item, int) { chosen = item; }
void screen_event(int slot, int id, int event) {
  controls_test::screen_event(slot, id, event);
  if (id == MENU_BUTTON && event == 2) open_control_menu(1, MENU_BUTTON, 4, 11000, 3, -1, menu_chosen);
}

class RealWindow : public controls_test::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    text = {};
    chosen = -2;
    current_control = active_edit_field = 0;
    install_main_view_handlers(nullptr, screen_event, controls_test::screen_input, nullptr, nullptr);
    ASSERT_EQ(create_text_button(MENU_BUTTON, 100, 100, 3, "Menu", 'm', 0, 0), 1);
    ASSERT_EQ(create_edit_field(FIELD, EDIT_ANY, 100, 200, 200, 20, 10, 0, text.data(), int(text.size()), 0, 5, 2, 0),
              2);
    redraw_main_view(1);
    drain();
    events().clear();
  }
  void TearDown() override {
    close_popup_menu();
    RealWindowTest::TearDown();
  }
  static void click(int x, int y) {
    const Point p = on(main_view_window, x, y);
    push_move(p, false);
    push_button(p, true);
    push_button(p, false);
    drain();
  }
  // Down and up arrive together, as a quick stroke does: a loaded machine
  // must not hold the key past the layer's repeat delay between the two.
  static void key(SDL_Scancode scancode, SDL_Keycode sym, std::uint16_t mod = KMOD_NUM) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.scancode = scancode;
      e.key.keysym.sym = sym;
      e.key.keysym.mod = mod;
      SDL_PushEvent(&e);
    }
    drain();
  }
};

TEST_F(RealWindow, AMenuChosenWithTheKeysAndTextTypedIntoAField) {
  click(120, 110);
  ASSERT_EQ(popup_menu_open, 1);
  key(SDL_SCANCODE_DOWN, SDLK_DOWN);
  key(SDL_SCANCODE_DOWN, SDLK_DOWN);
  EXPECT_EQ(popup_highlighted_row, 2);
  key(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(popup_menu_open, 0);

  click(150, 210);
  ASSERT_EQ(active_edit_field, 2);
  key(SDL_SCANCODE_K, SDLK_k);
  key(SDL_SCANCODE_S, SDLK_s);
  key(SDL_SCANCODE_N, SDLK_n);
  key(SDL_SCANCODE_KP_5, SDLK_KP_5);
  key(SDL_SCANCODE_KP_6, SDLK_KP_6, 0);  // without Num Lock the keypad moves the caret
  key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  key(SDL_SCANCODE_1, SDLK_1);
  EXPECT_STREQ(edit_buffer.data(), "ksn1");
  key(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_STREQ(text.data(), "ksn1");
  EXPECT_EQ(events().back(), (Event{'m', 2, FIELD, 2}));
}

}  // namespace
}  // namespace widgets_test
