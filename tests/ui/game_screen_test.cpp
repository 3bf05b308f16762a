// The game screen of the running program: the toolbar in its modes, the
// corner and skill buttons, hints under the pointer, the buttons' actions,
// the sizing of the main view and the frame round the view.
#include <algorithm>
#include <set>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/handlers.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/icon_slots.h"
#include "app/popup_menu.h"
#include "app/system_metrics.h"
#include "gfx/surfaces.h"
#include "combat/sight_fog.h"
#include "combat/unit_update_state.h"
#include "missions/tutorial_state.h"
#include "movement/world_update.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "tools/art/graphics.h"
#include "ui/panel_openers.h"
#include "ui/pause_view.h"
#include "ui/selection.h"
#include "ui/selection_markers.h"
#include "view/scroll_position.h"
#include "view/view_state.h"
#include "world/begin_play.h"
#include "view/view_geometry.h"
#include "world/level_state.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

class Screen : public GameProgram {
 protected:
  void SetUp() override {
    GameProgram::SetUp();
    call_log = &calls;
    slot_states_ = player_slot_state;
  }
  void TearDown() override {
    network_mode = 0;
    developer_mode = 0;
    player_slot_state = slot_states_;
    GameProgram::TearDown();
  }
  static bool shown(int id) {
    const int slot = find_control(100, id);
    return slot != 0 && control_state(slot) != STATE_HIDDEN;
  }
  static std::set<int> shown_toolbar() {
    std::set<int> out;
    for (int id : {200, 201, 202, 203, 204, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216})
      if (shown(id)) out.insert(id);
    return out;
  }
  static void script(const std::string& line) { plat::headless_script_line(line); }
  // Moves the pointer to a point of the main view and lets the window layer
  // deliver it.
  static void pointer_to(int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(main_view_window, &p);
    script("move " + std::to_string(p.x) + " " + std::to_string(p.y));
    plat::headless_run();
  }
  static void click(int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(main_view_window, &p);
    script("click " + std::to_string(p.x) + " " + std::to_string(p.y));
    plat::headless_run();
  }
  int called(const std::string& name) const { return int(std::count(calls.begin(), calls.end(), name)); }
  std::array<std::int8_t, 4> slot_states_{};
};

TEST_F(Screen, ToolbarModes) {
  const std::set<int> play = {200, 209, 210, 213, 214, 215, 216};
  const std::set<int> paused = {200, 201, 202, 203, 204, 207, 208};
  EXPECT_EQ(shown_toolbar(), play);  // entering the screen: mode 0, no group defined
  update_toolbar_buttons(1, 0);
  EXPECT_EQ(toolbar_mode, 1);
  EXPECT_EQ(shown_toolbar(), paused);
  EXPECT_EQ(is_control_pressed(100, 200), 0);
  update_toolbar_buttons(3, 0);  // the orders menu: the play buttons go
  EXPECT_EQ(shown_toolbar(), (std::set<int>{201, 202, 203, 204, 207, 208}));
  update_toolbar_buttons(0, 0);
  EXPECT_EQ(shown_toolbar(), play);
  range_display = 1;
  update_toolbar_buttons(0, 0);
  EXPECT_EQ(is_control_pressed(100, 209), 1);
  range_display = 0;
  // A network player without a slot in play sees no toolbar at all.
  network_mode = 2;
  player_slot_state[0] = -1;
  for (int mode : {0, 1}) {
    update_toolbar_buttons(mode, 0);
    EXPECT_TRUE(shown_toolbar().empty()) << mode;
  }
  player_slot_state[0] = 1;
  update_toolbar_buttons(0, 0);
  EXPECT_EQ(shown_toolbar(), play);
}

TEST_F(Screen, ToolbarButtonsStandAlongTheRightEdge) {
  const int x = view_client_width - 38;
  for (const auto& [id, y] : std::vector<std::pair<int, int>>{{200, 0},
                                                              {209, 48},
                                                              {216, 106},
                                                              {213, 154},
                                                              {210, 192},
                                                              {214, 230},
                                                              {215, 268},
                                                              {211, 311},
                                                              {212, 349},
                                                              {201, 48},
                                                              {202, 86},
                                                              {203, 124},
                                                              {204, 172},
                                                              {207, 220},
                                                              {208, 258}}) {
    const control_record& c = control_at(find_control(100, id));
    EXPECT_EQ(c.x, x) << id;
    EXPECT_EQ(c.y, y) << id;
    EXPECT_EQ(c.w, 38) << id;
    EXPECT_EQ(c.h, 38) << id;
  }
  EXPECT_EQ(control_at(find_control(100, 209)).subtype, SUBTYPE_CHECK);
  EXPECT_EQ(control_at(find_control(100, 202)).subtype, SUBTYPE_TEXT);
}

TEST_F(Screen, CornerAndSkillButtonsStartHidden) {
  const int w = view_client_width, h = view_client_height;
  for (int id = 11; id <= 20; ++id) {
    const int slot = find_control(100, id);
    ASSERT_NE(slot, 0) << id;
    EXPECT_FALSE(shown(id)) << id;
    EXPECT_EQ(control_at(slot).x, 261 + 33 * (id - 11));
    EXPECT_EQ(control_at(slot).y, h - 29);
  }
  for (const auto& [id, x, y] :
       std::vector<std::tuple<int, int, int>>{{51, w - 32, h - 30}, {52, w - 32, h - 60}, {54, w - 32, h - 90}}) {
    const int slot = find_control(100, id);
    ASSERT_NE(slot, 0) << id;
    EXPECT_FALSE(shown(id)) << id;
    EXPECT_EQ(control_at(slot).x, x) << id;
    EXPECT_EQ(control_at(slot).y, y) << id;
  }
  EXPECT_EQ(dynamite_button_down, 0);
}

TEST_F(Screen, TheShopButtonOnlyWhereItMayStand) {
  struct {
    const char* name;
    int network;
    std::uint8_t developer;
    std::uint8_t slot;
    bool exists;
    int frame;
  } cases[] = {
      {"single play", 0, 0, 0, false, 0},
      {"single play, developer mode 2", 0, 2, 0, false, 0},
      {"single play, developer mode 3", 0, 3, 0, true, 0},
      {"network slot 1", 2, 0, 1, true, 0},
      {"network slot 2", 2, 0, 2, true, 2},
      {"network slot 3", 2, 0, 3, true, 2},
      {"network slot past the four", 2, 0, 9, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    network_mode = c.network;
    developer_mode = c.developer;
    player_sides[0][0] = c.slot;
    player_slot_state.fill(1);
    enter_game_screen();
    const int slot = find_control(100, 53);
    EXPECT_EQ(slot != 0, c.exists);
    if (slot == 0) continue;
    EXPECT_FALSE(shown(53));
    EXPECT_EQ(control_at(slot).colour, c.frame);
    EXPECT_EQ(control_at(slot).x, view_client_width - 62);
  }
  player_sides[0][0] = 0;
}

TEST_F(Screen, TheHintOfTheButtonUnderThePointer) {
  const int x = view_client_width - 38 + 19, h = view_client_height;
  status_hint_id = 0;
  pointer_to(x, 48 + 19);  // button 209
  EXPECT_EQ(status_hint_id, 209);
  // The text stands in the status line over the panel kept in the save buffer.
  int drawn = 0;
  for (int y = h - 23; y < h - 3; ++y)
    for (int px = 11; px < 150; ++px)
      drawn += back_buffer[y * surface_pitch + px] != save_buffer[y * surface_pitch + px] ? 1 : 0;
  EXPECT_GT(drawn, 20);
  // While it stands no other hint replaces it; moving on inside the other
  // button clears it and the other's hint comes.
  pointer_to(x, 106 + 19);  // button 216
  EXPECT_EQ(status_hint_id, 209);
  pointer_to(x + 2, 106 + 21);
  EXPECT_EQ(status_hint_id, 216);
  // Over a corner button its own string.
  status_hint_id = 0;
  show_control(100, 52, 0);
  pointer_to(view_client_width - 32 + 10, h - 60 + 10);
  EXPECT_EQ(status_hint_id, 52);
}

TEST_F(Screen, OneHawkPressOpensOneMissingView) {
  ASSERT_GE(people_count, 3);
  // Views of the first two members exist already; the third is missing.
  for (int k : {0, 1})
    ASSERT_EQ(create_floating_window(11 + k, "Aigle", 10 + 150 * k, 10, 144, 162, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, 0x800000),
              1);
  calls.clear();
  game_screen_event(find_control(100, 203), 203, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"open_hawk_window(2)"}));
  // The existing ones were closed on the way.
  EXPECT_FALSE(window_exists(11));
  EXPECT_FALSE(window_exists(12));
}

TEST_F(Screen, WindowButtonsOpenCloseAndRestore) {
  // Play opens the group panel of the stored layout; it is closed first.
  ASSERT_TRUE(window_exists(1));
  close_floating_window(1, 1);
  calls.clear();
  game_screen_event(find_control(100, 202), 202, 2);
  EXPECT_EQ(called("open_group_panel"), 1);
  ASSERT_TRUE(window_exists(1));
  calls.clear();
  minimise_floating_window(1);
  game_screen_event(find_control(100, 202), 202, 2);
  EXPECT_TRUE(window_exists(1));  // restored, not opened again
  EXPECT_EQ(floating_windows[1].minimised, 0);
  EXPECT_EQ(called("open_group_panel"), 0);
  game_screen_event(find_control(100, 202), 202, 2);
  EXPECT_FALSE(window_exists(1));
  // Options and the load and save menu grey the view around their window.
  game_screen_event(find_control(100, 207), 207, 2);
  EXPECT_EQ(called("open_options_window(1)"), 1);
  EXPECT_EQ(game_running, 0);
  game_running = 1;
  game_screen_event(find_control(100, 208), 208, 2);
  EXPECT_EQ(called("open_load_save_menu"), 1);
  game_running = 1;
}

TEST_F(Screen, ThePauseButtonSwitchesTheToolbar) {
  const int x = view_client_width - 38 + 19;
  click(x, 19);
  EXPECT_EQ(game_paused, 1);
  EXPECT_EQ(game_running, 0);
  EXPECT_EQ(toolbar_mode, 1);
  EXPECT_EQ(shown_toolbar(), (std::set<int>{200, 201, 202, 203, 204, 207, 208}));
  script("wait 600");  // not a double click
  click(x, 19);
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(toolbar_mode, 0);
  EXPECT_EQ(shown_toolbar(), (std::set<int>{200, 209, 210, 213, 214, 215, 216}));
}

TEST_F(Screen, CornerButtons) {
  selected_unit = 1;
  for (int id : {51, 52, 54}) show_control(100, id, 0);
  game_screen_event(find_control(100, 51), 51, 2);
  EXPECT_EQ(dynamite_button_down, 1);
  EXPECT_EQ(is_control_pressed(100, 51), 1);
  game_screen_event(find_control(100, 51), 51, 2);
  EXPECT_EQ(dynamite_button_down, 0);
  EXPECT_EQ(is_control_pressed(100, 51), 0);
  calls.clear();
  game_screen_event(find_control(100, 52), 52, 2);
  EXPECT_EQ(character_window_unit, 1);
  EXPECT_EQ(called("open_character_window(1)"), 1);
  level_number = 4;
  demolition_countdown = 201;
  const int presses = fuse_button_count;
  game_screen_event(find_control(100, 54), 54, 2);
  EXPECT_EQ(demolition_countdown, 200);
  EXPECT_EQ(level_event_code, 54);
  EXPECT_EQ(fuse_button_count, presses + 1);
  EXPECT_EQ(called("redraw_skill_bar"), 1);
  level_event_code = 0;
  selected_unit = no_unit;
}

TEST_F(Screen, TheOrdersMenuOpensOnlyWithSomethingToOffer) {
  const int x = view_client_width - 38 + 19, y = 106 + 19;
  for (unit_record& u : unit_table) u.selected = 0;
  click(x, y);
  EXPECT_EQ(popup_menu_open, 0);  // nobody selected
  EXPECT_EQ(toolbar_mode, 0);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(is_control_pressed(100, 216), 0);
  // With a party member selected the menu opens and the world stops.
  unit_table[1].selected = 1;
  selected_unit = 1;
  script("wait 600");  // not a double click
  click(x, y);
  EXPECT_EQ(popup_menu_open, 1);
  EXPECT_EQ(popup_menu_state.owner_id, 1);
  EXPECT_EQ(popup_menu_state.item_count, 14);
  EXPECT_EQ(popup_menu_state.first_string_id, 1003);
  EXPECT_EQ(toolbar_mode, 3);
  EXPECT_EQ(game_running, 0);
  EXPECT_EQ(game_paused, 1);
  EXPECT_FALSE(shown(216));
  // A click outside closes it: the world runs again with the play toolbar.
  script("wait 600");
  click(200, 200);
  EXPECT_EQ(popup_menu_open, 0);
  EXPECT_EQ(called("popup_menu_command(1)"), 1);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(toolbar_mode, 0);
  EXPECT_EQ(shown_toolbar(), (std::set<int>{200, 209, 210, 213, 214, 215, 216}));
  EXPECT_EQ(is_control_pressed(100, 216), 0);
  unit_table[1].selected = 0;
  selected_unit = no_unit;
}

TEST_F(Screen, SizingTheMainView) {
  struct {
    const char* name;
    std::uint8_t first_size;
    std::int32_t stored_w, stored_h;
  } cases[] = {{"the stored size", 1, 700, 500},
               {"none stored: the client less 150 x 25", 1, -1, -1},
               {"otherwise the view at the corner", 0, 700, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::move_window(main_view_window, 20, 30, 640, 480, false);
    plat::Rect before{}, after{}, client{};
    plat::get_window_rect(main_view_window, &before);
    plat::get_client_rect(mdi_client_window, &client);
    apply_stored_view_size = c.first_size;
    stored_view_width = c.stored_w;
    stored_view_height = c.stored_h;
    size_main_window();
    plat::get_window_rect(main_view_window, &after);
    int w = 0, hh = 0;
    if (c.first_size == 0) {
      w = view_client_width + 2 * system_metrics[plat::SM_CXBORDER];
      hh = view_client_height + 2 * system_metrics[plat::SM_CYBORDER];
      plat::Point corner{0, 0};
      plat::client_to_screen(mdi_client_window, &corner);
      EXPECT_EQ(after.left, corner.x);
      EXPECT_EQ(after.top, corner.y);
    } else {
      w = c.stored_w >= 1 ? c.stored_w : client.width() - 150;
      hh = c.stored_w >= 1 ? c.stored_h : client.height() - 25;
      EXPECT_EQ(after.left, before.left);  // in place
      EXPECT_EQ(after.top, before.top);
    }
    EXPECT_EQ(after.width(), w);
    EXPECT_EQ(after.height(), hh);
    EXPECT_EQ(stored_view_width, w);  // kept for the settings
    EXPECT_EQ(stored_view_height, hh);
    EXPECT_EQ(apply_stored_view_size, 0);
  }
}

TEST_F(Screen, EnteringZoomedCentresOnlyOnAUnit) {
  view_zoom = 50;
  for (const int sel : {int(no_unit), 200 + 3}) {
    selected_unit = sel;
    scroll_x = scroll_y = 0;
    enter_game_screen();
    EXPECT_EQ(scroll_x, 0) << sel;
    EXPECT_EQ(scroll_y, 0) << sel;
  }
  selected_unit = 0;
  scroll_x = scroll_y = 0;
  enter_game_screen();
  EXPECT_GE(scroll_x + scroll_y, 1);
  view_zoom = 25;
  selected_unit = no_unit;
}

// The frame at a client size: the bottom picture, its tiles, the side tiles
// and the side pieces, over a back buffer of one sentinel colour.
class Frame : public Screen {
 protected:
  static constexpr std::uint16_t sentinel = 0x1111;
  void draw(int w, int h) {
    view_client_width = w;
    view_client_height = h;
    ASSERT_EQ(resize_back_buffers(w / 8 * 8 + 8, h / 8 * 8 + 8), 1);
    std::fill_n(back_buffer, buffer_pixels, sentinel);
    draw_game_frame();
  }
  std::uint16_t at(int x, int y) const { return back_buffer[y * surface_pitch + x]; }
  // Every pixel of a piece's frame placed at (x0, y0), for rows y_from to
  // y_to of the piece: its colour, or what lies under where it has 992.
  void expect_piece(gen::frame_piece p, int frame, int x0, int y0, int y_from, int y_to, bool keyed,
                    std::uint16_t under) {
    const auto& info = gen::frame_piece_of(p);
    for (int y = y_from; y < y_to; ++y)
      for (int x = 0; x < info.w; ++x) {
        const std::uint16_t v = gen::frame_piece_pixel(p, frame, x, y);
        const std::uint16_t want = (keyed && v == 992) ? under : v;
        ASSERT_EQ(at(x0 + x, y0 + y), want) << "piece " << p << " frame " << frame << " at " << x << "," << y;
      }
  }
};

// Round the view the frame is brown wood, as a player sees it: below the
// toolbar in the right column and along the bottom strip, every pixel's red
// above its green above its blue, whatever the client size.
TEST_F(Frame, TheFrameIsWood) {
  for (const auto& [w, h] : {std::pair{800, 600}, {938, 700}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    draw(w, h);
    auto brown = [](std::uint16_t v) {
      const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      return r > g && g > b;
    };
    int not_wood = 0;
    for (int y = 450; y < h; ++y)
      for (int x = w - 38; x < w; ++x) not_wood += brown(at(x, y)) ? 0 : 1;
    for (int y = h - 34; y < h; ++y)
      for (int x = 0; x < w - 38; ++x) {
        const bool status_box = x >= gen::status_box.x0 && x < gen::status_box.x1 &&
                                y - (h - 34) >= gen::status_box.y0 && y - (h - 34) < gen::status_box.y1;
        if (!status_box && at(x, y) != sentinel) not_wood += brown(at(x, y)) ? 0 : 1;
      }
    EXPECT_EQ(not_wood, 0);
  }
}

TEST_F(Frame, PiecesAtThreeClientSizes) {
  struct {
    int w, h;
    int bottom_w;
    int tiles;  // whole bottom tiles after the picture
  } cases[] = {{800, 600, 600, 6}, {938, 600, 750, 6}, {938, 700, 750, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    draw(c.w, c.h);
    // The bottom picture: a pixel of the generated pattern.
    const auto pattern = gen::bottom_panel_pixels(c.bottom_w);
    int matched = 0;
    for (int x = 0; x < 40; ++x) {
      const std::uint16_t v = pattern[std::size_t(5 * c.bottom_w + x)];
      if ((v & 0x8000) == 0) matched += at(x, c.h - 34 + 5) == v ? 1 : 0;
      else matched += 1;
    }
    EXPECT_EQ(matched, 40);
    // The bottom tiles, frames 0, 1, 2, 3 in turn, over nothing.
    for (int i = 0; i < c.tiles; ++i)
      expect_piece(gen::PIECE_BOTTOM_TILE, i % 4, c.bottom_w + 25 * i, c.h - 34, 0, 34, true, sentinel);
    if (c.bottom_w + 25 * c.tiles < c.w - 38) {
      EXPECT_EQ(at(c.bottom_w + 25 * c.tiles, c.h - 20), sentinel);  // no part tile
    }
    const int x0 = c.w - 38;
    // The full side over nothing, then the side piece drawn whole.
    expect_piece(gen::PIECE_FULLSIDE, 0, x0, 0, 0, 426, true, sentinel);
    expect_piece(gen::PIECE_SIDE, 0, x0, 426, 0, 99, false, 0);
    // Side tiles from y 525 in frames 1, 2, 3, 0 down to the corner piece.
    const int corner_top = c.h - 35;
    for (int i = 0; 525 + 25 * i + 25 <= c.h; ++i) {
      const int top = 525 + 25 * i;
      if (top >= corner_top) break;
      expect_piece(gen::PIECE_SIDE_TILE, (i + 1) % 4, x0, top, 0, std::min(25, corner_top - top), true, sentinel);
    }
    // The corner piece lets the tile under it show through its holes.
    const auto& corner = gen::frame_piece_of(gen::PIECE_CORNER);
    for (int y = 0; y < corner.h; ++y)
      for (int x = 0; x < corner.w; ++x) {
        const std::uint16_t v = gen::frame_piece_pixel(gen::PIECE_CORNER, 0, x, y);
        const int sy = corner_top + y;
        const int tile = (sy - 525) / 25;
        const std::uint16_t under = gen::frame_piece_pixel(gen::PIECE_SIDE_TILE, (tile + 1) % 4, x, (sy - 525) % 25);
        ASSERT_EQ(at(x0 + x, sy), v == 992 ? (under == 992 ? sentinel : under) : v) << x << "," << y;
      }
  }
}

}  // namespace

namespace {

TEST_F(Screen, PausingGreysTheViewAndResumingDrawsItAgain) {
  reveal_whole_map();  // the corner of the view in sight: drawn as saved
  const int at = 10 * surface_pitch + 10;
  back_buffer[at] = 0x7C00;      // red (31, 0, 0)
  back_buffer[at + 1] = 0x7FFF;  // white
  back_buffer[at + 2] = 0;       // black
  back_buffer[at + 3] = 0x1CE7;  // (7, 7, 7)
  pause_game_view(100);
  EXPECT_EQ(back_buffer[at], (10 << 10) | (10 << 5) | 10);
  EXPECT_EQ(back_buffer[at + 1], 0x7FFF);
  EXPECT_EQ(back_buffer[at + 2], 0);
  EXPECT_EQ(back_buffer[at + 3], 0x1CE7);
  EXPECT_EQ(game_running, 0);
  EXPECT_EQ(game_paused, 1);
  resume_game_view(100);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(back_buffer[at], save_buffer[at]);  // the view drawn again
  // A second resume without a greying changes nothing.
  game_running = 0;
  resume_game_view(100);
  EXPECT_EQ(game_running, 0);
  game_running = 1;
}

TEST_F(Screen, ALoadedGameSettlesItsMapBeforePlay) {
  // The party stands on its start cells, inside the exit zone: once a first
  // contact was made the level is won as soon as the world steps.
  unit_alert_flag = 1;
  calls.clear();
  EXPECT_EQ(begin_play(0), 1);  // the mission end code
  EXPECT_EQ(called("update_world"), 1);
  EXPECT_EQ(mission_outcome, 0);
  EXPECT_EQ(silent_world_update, 0);
  // A fresh start settles nothing and enters play.
  mission_end_code = 0;
  calls.clear();
  EXPECT_EQ(begin_play(1), 1);
  EXPECT_EQ(called("update_world"), 0);
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(mission_end_code, 0);
  unit_alert_flag = 0;
}

TEST_F(Screen, TheHomeFortStartsTheNextMissionAtOnce) {
  base_mode = 1;
  base_party_placed = 1;
  // Another screen up: the step goes on.
  screen_mode = 8;
  calls.clear();
  EXPECT_TRUE(update_world());
  EXPECT_EQ(called("end_mission(0)"), 0);
  screen_mode = GAME_SCREEN;
  calls.clear();
  EXPECT_TRUE(update_world());
  EXPECT_EQ(called("end_mission(0)"), 1);
  EXPECT_EQ(mission_end_code, 0);  // play began again
  EXPECT_EQ(current_handlers.timer, game_screen_tick);
  base_mode = base_party_placed = 0;
}

}  // namespace
