// The control-layer tests run the program's start-up on a generated game
// folder (headless desktop), then install a test screen whose handlers
// record every control event and every message that reaches the input
// handler.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/control_input.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/handlers.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "app/startup.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "startup_fixture.h"
#include "ui/game_screen.h"
#include "world/settings.h"

namespace controls_test {

// One control event: the handler that got it ('m' the screen's, 'w' a
// window's), the slot, the user id and the event number.
struct Event {
  char who;
  int slot, id, event;
  bool operator==(const Event&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << e.who << "(" << e.slot << "," << e.id << "," << e.event << ")";
}
struct Input {
  std::uint32_t message;
  plat::WParam wparam;
  plat::LParam lparam;
};

inline std::vector<Event>& events() {
  static std::vector<Event> log;
  return log;
}
inline std::vector<Input>& inputs() {
  static std::vector<Input> log;
  return log;
}
inline std::vector<int> event_numbers() {
  std::vector<int> out;
  for (const Event& e : events()) out.push_back(e.event);
  return out;
}

inline void screen_event(int slot, int id, int event) { events().push_back({'m', slot, id, event}); }
inline void window_event(int slot, int id, int event) { events().push_back({'w', slot, id, event}); }
inline void screen_input(std::uint32_t m, plat::WParam w, plat::LParam l) { inputs().push_back({m, w, l}); }
inline void window_input(std::uint32_t m, plat::WParam w, plat::LParam l) { inputs().push_back({m, w, l}); }

// A generated game folder that a suite's tests share.
class GameFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new TempFolder;
    ASSERT_TRUE(generate_game_folder(game_->path()));
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }

 public:
  static TempFolder* game_;
  static int instance_marker_;
};

inline TempFolder* GameFolderTest::game_ = nullptr;
inline int GameFolderTest::instance_marker_ = 0;

class ControlsTest : public GameFolderTest {
 protected:
  void SetUp() override { start(); }

 public:
  void start(int w = 1024, int h = 768) {
    fresh_headless_layer(headless_config(w, h));
    plat::registry_use_memory();
    ASSERT_TRUE(plat::set_current_folder(game_->path()));
    screen_mode = 0;
    window_positions = {};
    window_open_flags = {};
    ASSERT_EQ(init_application(&instance_marker_, nullptr, plat::SHOW_NORMAL, ""), 1);
    // Until a picture is loaded every colour is black: index i becomes the
    // pixel 0x100 + i, so that what was drawn can be told apart.
    for (int i = 0; i < 256; ++i) colour_table[std::size_t(i)] = std::uint16_t(0x100 + i);
    // Text buttons of numbered tiles: every pixel of tile n is 10 + n, so
    // that a test reads which tile covers a point.
    for (std::size_t i = 0; i < standard_button_sheet.size(); ++i)
      standard_button_sheet[i] = std::uint16_t(10 + i / (32 * 22));
    current_control = hovered_control = pressed_control = 0;
    open_drop_down = active_edit_field = 0;
    repeat_control = 0;
    repeat_running = 0;
    hover_event_sent = 0;
    install_test_screen();
    events().clear();
    inputs().clear();
  }
  // A screen of the main view with recording handlers and no controls.
  static void install_test_screen() {
    install_main_view_handlers(nullptr, screen_event, screen_input, nullptr, nullptr);
  }
  // A floating window with recording handlers (and a minimise button when
  // asked); 1 when created.
  static int open_window(int id, int x, int y, int w, int h, bool minimise = false, const char* title = "Test") {
    return create_floating_window(id, title, x, y, w, h, 0, nullptr, window_event, window_input, nullptr, nullptr,
                                  nullptr,
                                  std::uint32_t(plat::STYLE_BORDER) | (minimise ? FLOATING_MINIMISE_FLAG : 0u));
  }

  // Messages straight to a window procedure, at client coordinates.
  static void send(plat::Hwnd hwnd, std::uint32_t message, int x, int y, plat::WParam wparam = 0) {
    plat::send_message(hwnd, message, wparam, plat::make_lparam(x, y));
  }
  static void view_move(int x, int y, bool held = false) {
    send(main_view_window, plat::MSG_MOUSEMOVE, x, y, held ? plat::WParam(plat::MK_LBUTTON) : plat::WParam(0));
  }
  static void view_click(int x, int y) {
    send(main_view_window, plat::MSG_LBUTTONDOWN, x, y, plat::MK_LBUTTON);
    send(main_view_window, plat::MSG_LBUTTONUP, x, y);
  }
  // The desktop point of a client point of a window, for script lines.
  static plat::Point desktop_point(plat::Hwnd hwnd, int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(hwnd, &p);
    return p;
  }
  static void script(const std::string& line) { plat::headless_script_line(line); }
  static void run() { plat::headless_run(); }
};

}  // namespace controls_test

namespace controls_test {

// A pixel of the main view's back buffer and of a window's front surface
// (raw rows, caption included).
inline std::uint16_t view_pixel(int x, int y) {
  return back_buffer[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)];
}
inline std::uint16_t window_pixel(int id, int x, int y) {
  return window_bits(id)[std::size_t(y) * std::size_t(surface_width(id)) + std::size_t(x)];
}
// A pixel of what a window shows (its retained client image).
inline std::uint16_t shown_pixel(plat::Hwnd hwnd, int x, int y) {
  const plat::Surface* s = plat::headless_window_image(hwnd);
  return s != nullptr ? plat::display_pixel_to_555(*s, x, y) : 0;
}

}  // namespace controls_test
