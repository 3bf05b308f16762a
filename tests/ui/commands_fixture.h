// The program on its game screen (level 3, British side) for the commands:
// the calls of the routines still to be built and the game messages sent
// are kept, and the controls' states and greying depths can be compared.
#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/pause_view.h"

struct kept_message {
  std::uint32_t type;
  std::uint8_t destination;
  std::vector<std::uint8_t> payload;
};

inline std::vector<kept_message>& kept_messages() {
  static std::vector<kept_message> list;
  return list;
}

// Every control's shown state and greying depth, by slot; the slots a
// closed window left behind count as empty.
struct control_look {
  std::int16_t state;
  std::int32_t greyed;
  bool operator==(const control_look&) const = default;
};
inline std::vector<control_look> control_looks() {
  std::vector<control_look> out;
  for (const control_record& c : control_table) {
    const bool left_behind = c.owner_kind == OWNER_WINDOW && window_exists(c.owner_window) == 0;
    out.push_back(left_behind ? control_look{STATE_NORMAL, 0} : control_look{c.state, c.greyed});
  }
  return out;
}
inline int greyed_controls() {
  int n = 0;
  for (const control_record& c : control_table) n += c.user_id != EMPTY_USER_ID && c.greyed != 0 ? 1 : 0;
  return n;
}

class Commands : public GameProgram {
 protected:
  void SetUp() override {
    GameProgram::SetUp();
    call_log = &calls;
    kept_messages().clear();
    game_message_tap = [](std::uint32_t type, std::uint8_t destination, const void* payload, std::uint32_t length) {
      const auto* p = static_cast<const std::uint8_t*>(payload);
      kept_messages().push_back(
          {type, destination, p ? std::vector<std::uint8_t>(p, p + length) : std::vector<std::uint8_t>{}});
    };
    slot_states_ = player_slot_state;
    plat::headless_clear_box_log();
  }
  void TearDown() override {
    game_message_tap = nullptr;
    network_mode = 0;
    own_machine_index = 0;
    developer_mode = 0;
    player_slot_state = slot_states_;
    GameProgram::TearDown();
  }
  int called(const std::string& name) const { return int(std::count(calls.begin(), calls.end(), name)); }
  // The calls noted whose names are in `names`, in order.
  std::vector<std::string> calls_of(std::initializer_list<const char*> names) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      for (const char* n : names)
        if (c.rfind(n, 0) == 0) out.push_back(c);
    return out;
  }
  static void script(const std::string& line) { plat::headless_script_line(line); }
  // A click at a point of the main view, delivered by the window layer.
  static void click(int x, int y, bool right = false) {
    plat::Point p{x, y};
    plat::client_to_screen(main_view_window, &p);
    script("click " + std::to_string(p.x) + " " + std::to_string(p.y) + (right ? " right" : ""));
    plat::headless_run();
  }
  static void toolbar_click(int id) { game_screen_event(find_control(100, id), id, 2); }
  // A floating window of the tests: its surface filled with one pixel value.
  static bool test_window(int id, int w = 200, int h = 100, std::uint16_t fill = 0x7C00) {
    // Play opens the group and map panels of the stored layout.
    if (window_exists(id)) close_floating_window(id, 1);
    if (!create_floating_window(id, "Test", 10 + 5 * id, 10 + 5 * id, w, h, 0, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, plat::STYLE_BORDER))
      return false;
    if (std::uint16_t* bits = window_bits(id))
      std::fill(bits, bits + std::size_t(surface_width(id)) * std::size_t(surface_height(id)), fill);
    return true;
  }
  // Whether window id still shows nothing but test_window's fill.
  static bool shows_test_fill(int id, std::uint16_t fill = 0x7C00) {
    const std::uint16_t* bits = window_bits(id);
    if (bits == nullptr) return false;
    const std::size_t n = std::size_t(surface_width(id)) * std::size_t(surface_height(id));
    return std::all_of(bits, bits + n, [fill](std::uint16_t v) { return v == fill; });
  }
  // Play opens the group and map panels of the stored layout: closed, the
  // keys that toggle them open them.
  static void close_panels() {
    for (int id : {1, 2})
      if (window_exists(id)) close_floating_window(id, 1);
  }
  // New controls go to the main view again, after the panels that play
  // opened made theirs.
  static void create_on_main_view() {
    current_owner_kind = OWNER_MAIN_VIEW;
    new_control_window = MAIN_VIEW_WINDOW;
    const control_slot_range& range = control_ranges[MAIN_VIEW_RANGE];
    next_control_slot = range.first;
    while (next_control_slot < range.end - 1 && control_table[std::size_t(next_control_slot)].user_id != EMPTY_USER_ID)
      ++next_control_slot;
  }
  std::array<std::int8_t, 4> slot_states_{};
};
