// The program on the headless desktop for the menu tests: on its game screen
// (level 3, British side) or on its title screen, on a generated game folder
// whose saves and hall of fame come back as generated before every test.
// Clicks go where a player clicks: the middle of a control of the main view
// or of a floating window, delivered by the window layer.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/message_loop.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/system_info.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"

// Every control's state and greying depth, by slot; the slots a closed
// window left behind count as empty, and slot 0 (no control: what is done
// to a missing control lands there) is left out.
struct menu_control_look {
  std::int16_t state;
  std::int32_t greyed;
  bool operator==(const menu_control_look&) const = default;
};
inline std::vector<menu_control_look> menu_control_looks() {
  std::vector<menu_control_look> out;
  for (std::size_t s = 0; s < control_table.size(); ++s) {
    const control_record& c = control_table[s];
    const bool left_behind = s == 0 || (c.owner_kind == OWNER_WINDOW && window_exists(c.owner_window) == 0);
    out.push_back(left_behind ? menu_control_look{STATE_NORMAL, 0} : menu_control_look{c.state, c.greyed});
  }
  return out;
}

// What the fixtures share: the saves and the hall back as generated, a fixed
// date and time, clicks on controls.
struct MenuDriving {
  static void keep_pristine_saves(const std::string& game) {
    namespace fs = std::filesystem;
    pristine_saves() = game + "-pristine-saves";
    fs::remove_all(pristine_saves());
    fs::copy(game + "/saves", pristine_saves(), fs::copy_options::recursive);
  }
  static void restore_saves(const std::string& game) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(game + "/saves", ec);
    fs::remove_all(game + "/fame", ec);
    fs::remove_all(game + "/prints", ec);
    fs::remove(game + "/SaveGame.Net", ec);
    fs::copy(pristine_saves(), game + "/saves", fs::copy_options::recursive);
  }
  static void drop_pristine_saves() {
    std::error_code ec;
    std::filesystem::remove_all(pristine_saves(), ec);
  }
  static std::string& pristine_saves() {
    static std::string path;
    return path;
  }

  static void script(const std::string& line) { plat::headless_script_line(line); }
  static void pump() { plat::headless_run(); }
  // The script line of a click in the middle of a control; empty when the
  // control is missing.
  static std::string click_line(int window, int id) {
    const int slot = find_control(window, id);
    if (slot == 0) return {};
    const control_record& c = control_at(slot);
    plat::Point p{c.x + c.w / 2, c.y + c.h / 2};
    const plat::Hwnd hwnd = window == 100 ? main_view_window : window_handle(window);
    if (hwnd == nullptr || !plat::client_to_screen(hwnd, &p)) return {};
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y);
  }
  // A click in the middle of a control; false when the control is missing.
  static bool click_control(int window, int id) {
    const std::string line = click_line(window, id);
    if (line.empty()) return false;
    plat::headless_advance(1000);  // apart from the click before: never a double click
    script(line);
    pump();
    return true;
  }
  static void answer(const char* a) {
    script(std::string("answer ") + a);
    pump();
  }
  static std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static const plat::LocalTime& christmas() {
    static const plat::LocalTime t{1997, 12, 4, 25, 14, 5, 9, 0};
    return t;
  }
};

// On the game screen of level 3, British side.
class MenusInGame : public GameProgram, public MenuDriving {
 protected:
  static void SetUpTestSuite() {
    GameProgram::SetUpTestSuite();
    keep_pristine_saves(game_folder_->path());
  }
  static void TearDownTestSuite() {
    drop_pristine_saves();
    GameProgram::TearDownTestSuite();
  }
  void SetUp() override {
    restore_saves(game_folder_->path());
    plat::set_local_time_override(&christmas());
    plat::set_flush_to_disk(false);
    last_chosen_file.clear();
    current_save_slot = -1;
    GameProgram::SetUp();
    call_log = &calls;
    plat::headless_clear_box_log();
  }
  // The load and save menu as a player opens it: the pause first, whose
  // toolbar holds the window buttons.
  static bool open_menu() {
    if (game_paused == 0 && !click_control(100, 200)) return false;
    const bool clicked = click_control(100, 208);
    return clicked && window_exists(10);
  }
  void TearDown() override {
    plat::fault_clear_all();
    plat::set_local_time_override(nullptr);
    GameProgram::TearDown();
  }
  std::string game(const std::string& rel) const { return game_folder_->path() + "/" + rel; }
  std::vector<std::uint8_t> game_file(const std::string& rel) const { return read_file(game(rel)); }
  int called(const std::string& name) const { return int(std::count(calls.begin(), calls.end(), name)); }
};
