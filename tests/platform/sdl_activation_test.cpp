// The program's activation in the real window (SDL's dummy video driver).
// Like the game, the frame here minimises itself when the application is
// deactivated and restores itself when it is activated again. Another
// window of the real desktop takes the keyboard; the player then clicks in
// the program's window. With no window manager that click brings no focus
// event, yet the player expects the program back: what the window presents
// is read from the SDL window's own surface.
#include "platform/dialog.h"
#include "platform/wm_internal.h"
#include "sdl_fixture.h"

using namespace sdl_test;

namespace {

// Colours as the high-colour display shows them (5 bits a channel widened).
constexpr std::uint32_t shown(std::uint32_t c) {
  std::uint32_t r = 0;
  for (int shift : {16, 8, 0}) {
    const std::uint32_t v = (c >> shift) & 0xF8;
    r |= (v | (v >> 5)) << shift;
  }
  return r;
}
constexpr std::uint32_t kDesktop = shown(0x008080);
constexpr std::uint32_t kGame = shown(0xC02010);
constexpr std::uint32_t kNextScreen = shown(0x2040A0);

LResult minimising_frame_proc(Hwnd h, std::uint32_t m, WParam wp, LParam lp) {
  if (m == MSG_ACTIVATEAPP) {
    record(h, m, wp, lp);
    send_message(h, MSG_SYSCOMMAND, wp != 0 ? SC_RESTORE : SC_MINIMIZE, 0);
    return 0;
  }
  return frame_proc(h, m, wp, lp);
}

// The pixel the real window shows at (x, y); the window is the desktop's
// size, so it shows the desktop 1:1.
std::uint32_t presented_at(int x, int y) {
  SDL_Surface* s = SDL_GetWindowSurface(static_cast<SDL_Window*>(wm::sdl_window_handle()));
  if (!s || x >= s->w || y >= s->h) return 0xFFFFFFFFu;
  SDL_LockSurface(s);
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch);
  std::uint32_t px = 0;
  std::memcpy(&px, row + std::size_t(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_UnlockSurface(s);
  std::uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(px, s->format, &r, &g, &b);
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

void paint(Hwnd child, std::uint32_t colour) {
  Hdc dc = get_dc(child);
  Hbrush b = create_solid_brush(rgb(int(colour >> 16), int(colour >> 8) & 255, int(colour) & 255));
  fill_rect(dc, Rect{0, 0, 640, 480}, b);
  delete_object(b);
  release_dc(child, dc);
}

void show_now() {
  drain();
  wm::present_if_needed(true);
}

class SdlActivation : public ::testing::Test {
 protected:
  Hwnd frame = nullptr, child = nullptr;
  void SetUp() override {
    if (!start_sdl()) GTEST_SKIP() << "no SDL video driver";
    WindowClass fc;
    fc.proc = minimising_frame_proc;
    fc.class_name = "SdlGameFrame";
    ASSERT_TRUE(register_class(fc));
    frame = create_window(0, "SdlGameFrame", "F", STYLE_CLIPCHILDREN, 0, 0, 640, 480, nullptr, 0, nullptr, nullptr);
    set_window_long(frame, WL_STYLE, long(STYLE_CLIPCHILDREN));
    child = create_mdi_window("SdlChild", "c", STYLE_VISIBLE, 0, 0, 640, 480, client(), nullptr, 0);
    show_window(frame, SHOW_NORMAL);
    paint(child, kGame);
    // The pointer came into the window: the desktop gave it the keyboard.
    push({window_event(SDL_WINDOWEVENT_FOCUS_GAINED)});
    show_now();
    ASSERT_EQ(presented_at(320, 400), kGame);
    // Another program's window takes the keyboard: the game minimises.
    push({window_event(SDL_WINDOWEVENT_FOCUS_LOST)});
    show_now();
    ASSERT_FALSE(is_app_active());
    ASSERT_EQ(presented_at(320, 400), kDesktop);
    seen().clear();
  }
  void TearDown() override { platform_shutdown(); }
};

Hdlg g_dialog = 0;
int g_commands = 0;

void lobby_proc(Hdlg d, std::uint32_t message, int id, int) {
  if (message == DLG_OPEN) {
    g_dialog = d;
    const Rect r = dialog_rect(d);
    const int x = (r.left + r.right) / 2, y = r.bottom - 10;
    push({motion_event(x, y), button_event(true, x, y), button_event(false, x, y)});
  }
  if (message == DLG_COMMAND && id == 1) {
    ++g_commands;
    end_dialog(d, 1);
  }
}

// The host's lobby is up while another window has the keyboard; the player
// clicks its button, and the screen that follows shows in the window.
TEST_F(SdlActivation, AClickOnAModalDialogBringsTheProgramBackWithItsNextScreen) {
  g_dialog = 0;
  g_commands = 0;
  DlgTemplate t;
  t.caption = "Partie";
  t.width = 200;
  t.height = 100;
  t.items = {{1, DlgItemKind::button, {0, 0, 200, 100}, "&Jouer", true}};
  EXPECT_EQ(dialog_box(frame, t, lobby_proc), 1);
  EXPECT_EQ(g_commands, 1) << "the click reached the button once";
  paint(child, kNextScreen);
  show_now();
  EXPECT_TRUE(is_app_active());
  EXPECT_FALSE(is_iconic(frame));
  EXPECT_EQ(presented_at(320, 400), kNextScreen);
}

// Without a dialog: the press reaches the game's view after the program came
// back, and a second press changes nothing more.
TEST_F(SdlActivation, APressInTheViewActivatesFirstAndStillReachesTheView) {
  push({motion_event(100, 120), button_event(true, 100, 120), button_event(false, 100, 120)});
  show_now();
  EXPECT_TRUE(is_app_active());
  EXPECT_EQ(presented_at(320, 400), kGame);
  const auto acts = of(frame, MSG_ACTIVATEAPP, MSG_ACTIVATEAPP);
  ASSERT_EQ(acts.size(), 1u);
  EXPECT_EQ(acts[0].wp, 1u);
  bool activated_before_press = false, pressed = false;
  for (const Seen& s : seen()) {
    if (s.hwnd == frame && s.msg == MSG_ACTIVATEAPP) activated_before_press = !pressed;
    if (s.hwnd == child && s.msg == MSG_LBUTTONDOWN) pressed = true;
  }
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(activated_before_press);
  seen().clear();
  push({button_event(true, 100, 120), button_event(false, 100, 120)});
  show_now();
  EXPECT_TRUE(of(frame, MSG_ACTIVATEAPP, MSG_ACTIVATEAPP).empty());
  EXPECT_EQ(count(child, MSG_LBUTTONDOWN), 1);
}

}  // namespace
