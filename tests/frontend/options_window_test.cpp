// The options window and the layout window, from the title and from the
// game: each control placed and showing its setting, what each click
// changes, the selection marks that never both go, the zoom applied once at
// the closing, the fog radios of developer mode, the network's speed, and
// the layout window's way back to the options.
#include <algorithm>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/list_widgets.h"
#include "frontend/options_window.h"
#include "frontend/title_screen.h"
#include "menus_fixture.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "sound/music.h"
#include "sound/sound_engine.h"
#include "ui/panel_openers.h"
#include "ui/map_panel.h"
#include "world/game_options.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "view/view_geometry.h"
#include "view/view_state.h"

namespace {

constexpr int options = 8, layout = 9;

class Options : public MenusInGame {
 protected:
  void SetUp() override {
    MenusInGame::SetUp();
    game_speed = 2;
    scroll_speed_step = 6;
    effects_volume = 10;
    music_volume = 3;
    view_zoom_level = 1;
    health_bar_option = 1;
    selection_box_option = 0;
    subtitles_on = 0;
    scrolling_map_option = 1;
    smoke_enabled = 1;
    effects_enabled = 1;
    music_enabled = 0;
    centre_on_select_option = 1;
    follow_selected_option = 0;
    intro_movies_enabled = 1;
  }
  void TearDown() override {
    network_mode = 0;
    own_machine_index = 0;
    developer_mode = 0;
    MenusInGame::TearDown();
  }
  static bool open_from_game() {
    if (game_paused == 0 && !click_control(100, 200)) return false;
    return click_control(100, 207) && window_exists(options);
  }
  static bool shown(int id) {
    const int slot = find_control(options, id);
    return slot != 0 && control_state(slot) != STATE_HIDDEN;
  }
  static bool down(int id) { return is_control_pressed(options, id) != 0; }
};

TEST_F(Options, EachControlShowsItsSettingAtItsPlace) {
  ASSERT_TRUE(open_from_game());
  EXPECT_EQ(options_from_game, 1);
  const struct {
    int id, x, y, position;
  } sliders[] = {{2, 188, 223, 3}, {6, 188, 273, 2}, {19, 188, 101, 9}, {25, 188, 143, 3}};
  for (const auto& s : sliders) {
    SCOPED_TRACE(s.id);
    const int slot = find_control(options, s.id);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(control_at(slot).x, s.x);
    EXPECT_EQ(control_at(slot).y - caption_height, s.y);
    EXPECT_EQ(list_top_row(options, s.id), s.position);
  }
  EXPECT_TRUE(down(29));   // zoom
  EXPECT_TRUE(down(15));   // health bars
  EXPECT_FALSE(down(16));  // selection boxes
  // The pairs: the button of the option's state shows, the other is hidden.
  const struct {
    int shown, hidden;
  } pairs[] = {{32, 31}, {50, 49}, {13, 14}, {17, 18}, {24, 23}, {45, 46}, {34, 33}, {51, 52}};
  for (const auto& p : pairs) {
    EXPECT_TRUE(shown(p.shown)) << p.shown;
    EXPECT_FALSE(shown(p.hidden)) << p.hidden;
  }
  // Without developer mode no fog radios.
  for (int id : {10, 11, 12}) EXPECT_EQ(find_control(options, id), 0) << id;
}

// A click on the shown button of a pair turns its option over and shows the
// other button.
TEST_F(Options, EachPairTurnsItsOptionOverAndSwaps) {
  ASSERT_TRUE(open_from_game());
  const struct {
    int click;
    std::uint8_t* option;
    std::uint8_t after;
    int now_shown;
  } rows[] = {
      {32, &subtitles_on, 1, 31},           {50, &scrolling_map_option, 0, 49}, {13, &smoke_enabled, 0, 14},
      {17, &effects_enabled, 0, 18},        {24, &music_enabled, 1, 23},        {45, &centre_on_select_option, 0, 46},
      {34, &follow_selected_option, 1, 33}, {51, &intro_movies_enabled, 0, 52},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.click);
    ASSERT_TRUE(click_control(options, r.click));
    EXPECT_EQ(*r.option, r.after);
    EXPECT_TRUE(shown(r.now_shown));
    EXPECT_FALSE(shown(r.click));
  }
  // And back again.
  ASSERT_TRUE(click_control(options, 31));
  EXPECT_EQ(subtitles_on, 0);
  EXPECT_TRUE(shown(32));
}

TEST_F(Options, TheSelectionMarksNeverBothGo) {
  ASSERT_TRUE(open_from_game());
  ASSERT_TRUE(click_control(options, 15));  // health bars off: the boxes come on
  EXPECT_EQ(health_bar_option, 0);
  EXPECT_EQ(selection_box_option, 1);
  EXPECT_TRUE(down(16));
  EXPECT_FALSE(down(15));
  ASSERT_TRUE(click_control(options, 16));  // boxes off: the bars come back
  EXPECT_EQ(selection_box_option, 0);
  EXPECT_EQ(health_bar_option, 1);
  EXPECT_TRUE(down(15));
  ASSERT_TRUE(click_control(options, 16));  // both on
  EXPECT_EQ(selection_box_option, 1);
  EXPECT_EQ(health_bar_option, 1);
}

// The zoom check flips 25 and 50; the view is fitted once, at the closing.
TEST_F(Options, TheZoomChangesAtOnceAndTheViewFollowsAtTheClosing) {
  ASSERT_TRUE(open_from_game());
  ASSERT_TRUE(click_control(options, 29));
  EXPECT_EQ(view_zoom_level, 0);
  EXPECT_EQ(view_zoom, 25);
  EXPECT_EQ(zoom_changed, 1);
  ASSERT_TRUE(click_control(options, 29));
  EXPECT_EQ(view_zoom_level, 1);
  EXPECT_EQ(view_zoom, 50);
  ASSERT_TRUE(click_control(options, 1));
  EXPECT_FALSE(window_exists(options));
  EXPECT_EQ(view_zoom, 50);
}

// The fog radios in developer mode: full fog 0, none 70, partial 1 in every
// cell of the visibility plane.
TEST_F(Options, TheFogRadiosOfDeveloperModeFillTheVisibilityPlane) {
  developer_mode = 1;
  fog_of_war_mode = 0;
  ASSERT_TRUE(open_from_game());
  ASSERT_NE(visibility_plane, nullptr);
  ASSERT_GT(plane_cell_capacity, 0);
  EXPECT_TRUE(down(10));
  const struct {
    int id;
    std::uint8_t mode, cell;
  } rows[] = {{11, 1, 70}, {12, 2, 1}, {10, 0, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    ASSERT_TRUE(click_control(options, r.id));
    EXPECT_EQ(fog_of_war_mode, r.mode);
    const std::uint8_t* end = visibility_plane + plane_cell_capacity;
    EXPECT_TRUE(std::all_of(static_cast<const std::uint8_t*>(visibility_plane), end,
                            [&](std::uint8_t v) { return v == r.cell; }));
  }
}

// The sliders' left arrows. A slave may not change the speed: a message,
// and the slider goes back.
TEST_F(Options, TheSlidersAndASlavesRefusedSpeed) {
  ASSERT_TRUE(open_from_game());
  network_mode = 1;
  own_machine_index = 1;
  ASSERT_TRUE(click_control(options, 2));
  EXPECT_EQ(game_speed, 2);
  EXPECT_EQ(list_top_row(options, 2), 3);
  EXPECT_EQ(current_message_kind, 10);
  network_mode = 0;
  own_machine_index = 0;
  if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
  ASSERT_TRUE(click_control(options, 2));
  EXPECT_EQ(list_top_row(options, 2), 2);
  EXPECT_EQ(game_speed, 3);
  ASSERT_TRUE(click_control(options, 6));
  EXPECT_EQ(scroll_speed_step, 9);
  ASSERT_TRUE(click_control(options, 25));
  EXPECT_EQ(music_volume, 2);
}

// "Par Défaut" from the game: the defaults, the window closed and the game's
// windows back.
TEST_F(Options, DefaultsCloseTheWindowWithTheSettingsOfAFreshInstall) {
  ASSERT_TRUE(open_from_game());
  ASSERT_TRUE(click_control(options, 44));
  EXPECT_FALSE(window_exists(options));
  EXPECT_EQ(centre_on_select_option, 0);
  EXPECT_EQ(selection_box_option, 1);
  EXPECT_EQ(screen_mode, GAME_SCREEN);
}

// The layout button swaps the options for the layout window; the layout
// window's close box brings the options back.
TEST_F(Options, TheLayoutWindowLeadsBackToTheOptions) {
  ASSERT_TRUE(open_from_game());
  ASSERT_TRUE(click_control(options, 148));
  EXPECT_FALSE(window_exists(options));
  ASSERT_TRUE(window_exists(layout));
  close_floating_window(layout, 0);
  EXPECT_FALSE(window_exists(layout));
  EXPECT_TRUE(window_exists(options));
}

const sound_group* group_of(std::int32_t key) {
  for (const sound_group& g : sound_groups)
    if (g.key == key && key != 0) return &g;
  return nullptr;
}
bool muted(std::int32_t key) { return group_of(key) != nullptr && group_of(key)->muted != 0; }

// The effects pair mutes the four effect groups (and only them), the music
// pair the music; the sliders set their groups' volumes.
TEST_F(Options, TheSoundPairsMuteTheirGroupsAndTheSlidersTheirVolumes) {
  ASSERT_TRUE(open_from_game());
  const std::int32_t effects[] = {EFFECTS_GROUP, MUSKET_GROUP, CANNON_GROUP, EXPLOSION_GROUP};
  const std::int32_t others[] = {SPEECH_GROUP, INTERFACE_GROUP, FOOTSTEP_GROUP, MUSIC_KEY};
  for (std::int32_t g : effects) ASSERT_NE(group_of(g), nullptr) << g;
  for (std::int32_t g : others) ASSERT_NE(group_of(g), nullptr) << g;
  unmute_sound_group(MUSIC_KEY);
  ASSERT_TRUE(click_control(options, 17));  // effects off
  for (std::int32_t g : effects) EXPECT_TRUE(muted(g)) << g;
  for (std::int32_t g : others) EXPECT_FALSE(muted(g)) << g;
  ASSERT_TRUE(click_control(options, 18));  // and on
  for (std::int32_t g : effects) EXPECT_FALSE(muted(g)) << g;

  ASSERT_TRUE(click_control(options, 24));  // music on
  EXPECT_FALSE(muted(MUSIC_KEY));
  ASSERT_TRUE(click_control(options, 23));  // music off
  EXPECT_TRUE(muted(MUSIC_KEY));
  EXPECT_EQ(sound_group_playing(MUSIC_KEY), 0);
  for (std::int32_t g : effects) EXPECT_FALSE(muted(g)) << g;

  // The sliders' left arrows: one step louder... the top row is the
  // loudest; each group of the slider takes the level's volume.
  ASSERT_TRUE(click_control(options, 19));
  EXPECT_EQ(effects_volume, 8);
  for (std::int32_t g : effects) EXPECT_EQ(group_of(g)->volume, volume_of_level(8)) << g;
  EXPECT_NE(group_of(SPEECH_GROUP)->volume, volume_of_level(8));
  ASSERT_TRUE(click_control(options, 25));
  EXPECT_EQ(music_volume, 2);
  EXPECT_EQ(group_of(MUSIC_KEY)->volume, volume_of_level(2));
}

// The map pair changes the map panel's look: the panel is made again at the
// closing only when it is open and the option changed.
TEST_F(Options, TheMapPanelIsMadeAgainOnlyWhenOpenAndChanged) {
  const struct {
    const char* what;
    bool open, change;
    int reopened;
  } rows[] = {{"open, changed", true, true, 1},
              {"open, changed and back", true, false, 0},
              {"closed, changed", false, true, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.open && !window_exists(2)) open_map_panel();
    if (!r.open && window_exists(2)) close_floating_window(2, 0);
    ASSERT_EQ(window_exists(2) != 0, r.open);
    ASSERT_TRUE(open_from_game());
    const std::uint8_t before = scrolling_map_option;
    ASSERT_TRUE(click_control(options, before != 0 ? 50 : 49));
    if (!r.change) ASSERT_TRUE(click_control(options, before != 0 ? 49 : 50));
    EXPECT_EQ(scrolling_map_option != before, r.change);
    calls.clear();
    ASSERT_TRUE(click_control(options, 1));
    EXPECT_EQ(called("open_map_panel"), r.reopened);
    EXPECT_EQ(window_exists(2) != 0, r.open);
  }
}

// Window 9: a new layout makes the group panel again only when it is open.
TEST_F(Options, ANewLayoutRemakesTheGroupPanelOnlyWhenOpen) {
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    if (open && !window_exists(1)) open_group_panel();
    if (!open && window_exists(1)) close_floating_window(1, 0);
    ASSERT_EQ(window_exists(1) != 0, open);
    ASSERT_TRUE(open_from_game());
    ASSERT_TRUE(click_control(options, 148));
    ASSERT_TRUE(window_exists(layout));
    const int next = character_screen_layout == 1 ? 2 : 1;
    calls.clear();
    ASSERT_TRUE(click_control(layout, 3 + next));
    EXPECT_EQ(character_screen_layout, next);
    EXPECT_EQ(called("open_group_panel"), open ? 1 : 0);
    ASSERT_TRUE(click_control(layout, 3 + next));  // the same again: nothing
    EXPECT_EQ(called("open_group_panel"), open ? 1 : 0);
    ASSERT_TRUE(click_control(layout, 7));
    EXPECT_FALSE(window_exists(layout));
    ASSERT_TRUE(window_exists(options));
    ASSERT_TRUE(click_control(options, 1));
  }
}

TEST_F(Options, FromTheTitleTheOptionsOpenAndCloseOverIt) {
  show_title_screen();
  pump();
  ASSERT_EQ(screen_mode, TITLE_SCREEN);
  const auto before = menu_control_looks();
  ASSERT_TRUE(click_control(100, 3));  // "OPTIONS"
  ASSERT_TRUE(window_exists(options));
  EXPECT_EQ(options_from_game, 0);
  ASSERT_TRUE(click_control(options, 1));
  EXPECT_FALSE(window_exists(options));
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
  EXPECT_TRUE(menu_control_looks() == before);
}

}  // namespace
