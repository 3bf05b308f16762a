// The widget tests run on the control-layer fixture (start-up on a generated
// game folder, a recording test screen) and add keys: messages straight to
// a window procedure, and lock keys toggled as the keyboard toggles them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/control_builders.h"
#include "app/control_keys.h"
#include "app/control_state.h"
#include "app/list_widgets.h"
#include "controls_fixture.h"
#include "gfx/text.h"
#include "platform/messages.h"
#include "platform/wm_internal.h"

namespace widgets_test {

using controls_test::ControlsTest;
using controls_test::Event;
using controls_test::events;
using controls_test::inputs;

class WidgetsTest : public ControlsTest {
 public:
  static void key_down(plat::Hwnd hwnd, int vk) { plat::send_message(hwnd, plat::MSG_KEYDOWN, plat::WParam(vk), 1); }
  static void key_up(plat::Hwnd hwnd, int vk) {
    plat::send_message(hwnd, plat::MSG_KEYUP, plat::WParam(vk), plat::LParam(0xC0000001u));
  }
  static void key(plat::Hwnd hwnd, int vk) {
    key_down(hwnd, vk);
    key_up(hwnd, vk);
  }
  static void keys(plat::Hwnd hwnd, std::initializer_list<int> vks) {
    for (int vk : vks) key(hwnd, vk);
  }
  // Typed on the main view: letters and digits as their keys.
  static void type(const std::string& text) {
    for (char c : text) key(main_view_window, c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  // Num Lock and Caps Lock as the keyboard's lights show them.
  static void lock_keys(bool num_lock, bool caps_lock) { plat::wm::set_lock_keys(num_lock, caps_lock); }
  // Insert toggles like the lock keys; its key messages go through the
  // queue like a player's.
  static void toggle_insert() {
    plat::wm::key_event(plat::VK_INSERT, true);
    plat::wm::key_event(plat::VK_INSERT, false);
    run();
  }
  static bool insert_on() { return (plat::get_key_state(plat::VK_INSERT) & 1) != 0; }
  // A player's click on the main view: the pointer moves there first.
  static void click(int x, int y) {
    view_move(x, y);
    view_click(x, y);
  }
  static int event_count(int event) {
    int n = 0;
    for (const Event& e : events()) n += e.event == event ? 1 : 0;
    return n;
  }
};

}  // namespace widgets_test
