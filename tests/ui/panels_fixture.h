// The program on its game screen (level 3, British side) with the panels of
// the default layout open: tests feed the windows real pointer messages at
// desktop pixels, as a player's mouse does, and read the windows' pixels.
#pragma once
#include <string>
#include <vector>

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "gfx/colour_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "gfx/surfaces.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "script_pump.h"
#include "program_fixture.h"
#include "tools/art/panels.h"
#include "world/settings.h"

// A game message the program sent, its payload read as 16-bit words.
struct sent_message {
  std::uint32_t type = 0;
  std::uint8_t destination = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<int> words() const {
    std::vector<int> w;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) w.push_back(std::int16_t(bytes[i] | (bytes[i + 1] << 8)));
    return w;
  }
};

class PanelsProgram : public GameProgram {
 protected:
  void SetUp() override {
    GameProgram::SetUp();
    plat::headless_clear_box_log();
    calls.clear();
    call_log = &calls;
    sent().clear();
    game_message_tap = record_sent;
  }
  void TearDown() override {
    game_message_tap = nullptr;
    network_mode = 0;
    own_machine_index = 0;
    GameProgram::TearDown();
  }
  static std::vector<sent_message>& sent() {
    static std::vector<sent_message> messages;
    return messages;
  }
  static void record_sent(std::uint32_t type, std::uint8_t destination, const void* payload, std::uint32_t length) {
    const auto* p = static_cast<const std::uint8_t*>(payload);
    sent().push_back(sent_message{type, destination, std::vector<std::uint8_t>(p, p + length)});
  }

  // The messages waiting, dispatched until the script is played out and the
  // queue is empty.
  static void pump() { pump_script_messages(); }
  // A point of a floating window's client area (its caption included) on
  // the desktop.
  static std::string at(int window, int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(window_handle(window), &p);
    return std::to_string(p.x) + " " + std::to_string(p.y);
  }
  // Script lines played at once; clicks are kept a second apart so that two
  // never make a double click.
  static void script(const std::string& line) {
    plat::headless_script_line(line);
    pump();
  }
  static void click_in(int window, int x, int y, bool right = false) {
    plat::headless_advance(1000);
    script("click " + at(window, x, y) + (right ? " right" : ""));
  }
  static void move_in(int window, int x, int y) { script("move " + at(window, x, y)); }
  static void press_in(int window, int x, int y, bool right = false) {
    plat::headless_advance(1000);
    script("press " + at(window, x, y) + (right ? " right" : ""));
  }
  static void release_in(int window, int x, int y, bool right = false) {
    script("release " + at(window, x, y) + (right ? " right" : ""));
  }

  // A pixel of a window's front surface, (x, y) below its caption.
  static std::uint16_t pixel(int window, int x, int y) {
    const std::uint16_t* bits = window_bits(window);
    if (bits == nullptr) return 0xFFFF;
    return bits[std::size_t(y + caption_height) * std::size_t(surface_width(window)) + std::size_t(x)];
  }
  // Whether the window shows, at (x, y), frame `frame` of a w x h sheet the
  // generator paints, its transparent pixels left out; the first pixel that
  // differs is named.
  static ::testing::AssertionResult shows_frame(int window, int x, int y, const std::vector<std::uint8_t>& sheet,
                                                int frame, int w, int h, int rows = -1) {
    if (rows < 0) rows = h;
    const std::size_t base = std::size_t(frame) * std::size_t(w * h);
    if (base + std::size_t(w * h) > sheet.size()) return ::testing::AssertionFailure() << "no frame " << frame;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < w; ++c) {
        const std::uint8_t index = sheet[base + std::size_t(r * w + c)];
        if (index == 0) continue;
        const std::uint16_t want = colour_table[index], got = pixel(window, x + c, y + r);
        if (got != want)
          return ::testing::AssertionFailure()
                 << "frame " << frame << " pixel (" << c << ", " << r << "): " << got << " instead of " << want;
      }
    return ::testing::AssertionSuccess();
  }
  static int called(const std::vector<std::string>& log, const std::string& name) {
    int n = 0;
    for (const std::string& c : log) n += c == name ? 1 : 0;
    return n;
  }
  int called(const std::string& name) const { return called(calls, name); }
  static void reopen(int window, void (*open)()) {
    if (window_exists(window)) close_floating_window(window, 1);
    open();
  }
};
