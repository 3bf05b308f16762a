// The SDL backend without a display (SDL's dummy video driver): real SDL
// events become the layer's messages, letterbox positions clamp to the
// desktop's edges, and closing the real window asks the frame to close.
#include "sdl_fixture.h"

using namespace sdl_test;

namespace {

TEST_F(Sdl, ButtonEventsBecomeClientMessages) {
  push_button(true, 30, 40);
  push_button(false, 30, 40);
  drain();
  auto downs = of(child, MSG_LBUTTONDOWN, MSG_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(std::uint32_t(downs[0].lp), std::uint32_t(make_lparam(30, 40)));
  EXPECT_EQ(count(child, MSG_LBUTTONUP), 1);
}

TEST_F(Sdl, AWiderWindowShowsTheDesktopPillarboxedAndItsBarsClamp) {
  auto* win = static_cast<SDL_Window*>(wm::sdl_window_handle());
  ASSERT_NE(win, nullptr);
  SDL_SetWindowSize(win, 1280, 480);  // the desktop shows at x 320..960
  drain();
  push_button(true, 330, 10);
  push_button(false, 330, 10);
  drain();
  auto downs = of(child, MSG_LBUTTONDOWN, MSG_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(std::uint32_t(downs[0].lp), std::uint32_t(make_lparam(10, 10)));
  push_button(true, 100, 10);  // in the left bar: the desktop's left edge
  push_button(false, 100, 10);
  drain();
  Point p;
  get_cursor_pos(&p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 10);
}

TEST_F(Sdl, PositionsOutsideTheDesktopClampToItsEdges) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 5000;
  e.motion.y = -300;
  SDL_PushEvent(&e);
  drain();
  Point p;
  get_cursor_pos(&p);
  EXPECT_EQ(p.x, 639);
  EXPECT_EQ(p.y, 0);
}

TEST_F(Sdl, KeysAndTextBecomeKeyAndCharacterMessages) {
  set_focus(child);
  seen().clear();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_Q;
  e.key.keysym.sym = SDLK_a;  // a layout that puts A where Q is
  SDL_PushEvent(&e);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::snprintf(t.text.text, sizeof t.text.text, "%s", "\xC3\xA9");  // é
  SDL_PushEvent(&t);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
  Msg m;
  while (peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) {
    translate_message(&m);
    dispatch_message(&m);
  }
  auto downs = of(child, MSG_KEYDOWN, MSG_KEYDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].wp, WParam('A'));
  auto chars = of(child, MSG_CHAR, MSG_CHAR);
  ASSERT_EQ(chars.size(), 1u);  // the layout's character only, none from translation
  EXPECT_EQ(chars[0].wp, WParam(0xE9));
  EXPECT_EQ(count(child, MSG_KEYUP), 1);
}

// The real window's focus is the application's activation.
TEST_F(Sdl, FocusOfTheRealWindowActivatesTheApplication) {
  EXPECT_TRUE(is_app_active());  // the frame's first show
  for (auto ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = std::uint8_t(ev);
    SDL_PushEvent(&e);
    drain();
    EXPECT_EQ(is_app_active(), ev == SDL_WINDOWEVENT_FOCUS_GAINED);
  }
  auto acts = of(frame, MSG_ACTIVATEAPP, MSG_ACTIVATEAPP);
  ASSERT_EQ(acts.size(), 2u);
  EXPECT_EQ(acts[0].wp, 0u);
  EXPECT_EQ(acts[1].wp, 1u);
}

}  // namespace

TEST(SdlKeys, LettersByLayoutDigitsByPositionKeypadByNumLock) {
  struct Case {
    SDL_Scancode sc;
    SDL_Keycode sym;
    bool num;
    int vk;
  } cases[] = {
      {SDL_SCANCODE_Q, SDLK_a, false, 'A'},          // AZERTY: A where QWERTY has Q
      {SDL_SCANCODE_1, SDLK_AMPERSAND, false, '1'},  // AZERTY: & unshifted, still the 1 key
      {SDL_SCANCODE_0, SDLK_a + 200, false, '0'},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, true, VK_NUMPAD0 + 8},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, false, VK_UP},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, false, VK_INSERT},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, true, VK_DECIMAL},
      {SDL_SCANCODE_UP, SDLK_UP, true, VK_UP},
      {SDL_SCANCODE_F1, SDLK_F1, false, VK_F1},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, false, VK_SHIFT},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, false, VK_RETURN},
      {SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(wm::vk_from_sdl(c.sc, c.sym, c.num), c.vk) << SDL_GetScancodeName(c.sc);
}
