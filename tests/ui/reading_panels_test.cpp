// The sign, altar and legend panels, the gravestone and the shopkeeper's
// talking head on level 3.
#include "panels_fixture.h"

#include <algorithm>
#include <cstring>

#include "app/control_table.h"
#include "app/main_windows.h"
#include "app/memory_blocks.h"
#include "app/control_state.h"
#include "gfx/text.h"
#include "resources/string_table.h"
#include "sound/sound_engine.h"
#include "tools/art/art.h"
#include "tools/art/graphics.h"
#include "tools/media/wave.h"
#include "tools/levels/map_builder.h"
#include "ui/game_screen.h"
#include "ui/gravestone_window.h"
#include "ui/message_window.h"
#include "ui/reading_panels.h"
#include "ui/talking_head.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

class Reading : public PanelsProgram {
 protected:
  static std::string message() {
    std::string s = message_text;
    std::replace(s.begin(), s.end(), '~', ' ');
    return s;
  }
  static std::string text_of(int id) { return res::find_string(id); }
  static std::string name_of(int unit) {
    return std::string(unit_table[std::size_t(unit)].name, strnlen(unit_table[std::size_t(unit)].name, 20));
  }
  static int pixels_of(int window, int x0, int y0, int x1, int y1, int index) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pixel(window, x, y) == colour_table[std::size_t(index)] ? 1 : 0;
    return n;
  }
  static int greyed_toolbar() { return control_at(find_control(100, 200)).greyed; }
  // The calligraphic sheet is the ordinary one, the generator's.
  static bool ordinary_calligraphy() {
    static const gen::bytes ordinary = gen::calig_sheet();
    return std::memcmp(calig_glyphs, ordinary.data(), calig_sheet_size) == 0;
  }
};

TEST_F(Reading, TheSignOnASnowyMapReadInCarvedLetters) {
  // A sign beside the leader, right-clicked in the view.
  terrain_variant = 1;
  const unit_record& u = unit_table[0];
  const int cx = u.cell % map_width + 1, cy = u.cell / map_width;
  gen::set_tile(cx, cy, 852);
  sight_owner_plane[cy * map_width + cx] = 1;  // in sight
  scroll_x = std::max(0, cx - 5);
  scroll_y = std::max(0, cy - 5);
  plat::Point p{(cx - scroll_x) * 25 + 12, (cy - scroll_y) * 25 + 12};
  plat::client_to_screen(main_view_window, &p);
  plat::headless_advance(1000);
  script("click " + std::to_string(p.x) + " " + std::to_string(p.y) + " right");
  ASSERT_TRUE(window_exists(21));
  EXPECT_STREQ(floating_windows[21].title.data(), "Panneau");
  EXPECT_EQ(game_running, 0);
  EXPECT_EQ(map_input_blocked, 1);
  EXPECT_GT(greyed_toolbar(), 0);
  // The snowy picture: a pale sky over snow.
  EXPECT_EQ(pixel(21, 5, 5), colour_table[gen::ramp_water + 6]);
  EXPECT_EQ(pixel(21, 5, 210), colour_table[gen::ramp_snow + 6]);
  // The text in the carved letters, and the ordinary ones back at once.
  EXPECT_GT(pixels_of(21, 50, 115, 400, 146, gen::ramp_wood + 0), 20);
  EXPECT_EQ(pixels_of(21, 50, 115, 400, 146, 200), 0);
  EXPECT_TRUE(ordinary_calligraphy());
  // "OK" closes it: the world, the map and the toolbar come back.
  const int ok = find_control(21, 1);
  ASSERT_NE(ok, 0);
  click_in(21, control_at(ok).x + 5, control_at(ok).y + 5);
  EXPECT_FALSE(window_exists(21));
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(map_input_blocked, 0);
  EXPECT_EQ(greyed_toolbar(), 0);
  terrain_variant = 2;
}

TEST_F(Reading, TheAltarAndTheLegendBook) {
  open_altar_panel();
  ASSERT_TRUE(window_exists(29));
  EXPECT_STREQ(floating_windows[29].title.data(), "Autel");
  EXPECT_EQ(surface_width(29), 200);
  close_floating_window(29, 1);
  EXPECT_EQ(map_input_blocked, 0);
  open_legend_panel();
  ASSERT_TRUE(window_exists(30));
  EXPECT_STREQ(floating_windows[30].title.data(), "Loup-Garou");
  const int ok = find_control(30, 1);
  click_in(30, control_at(ok).x + 5, control_at(ok).y + 5);
  EXPECT_FALSE(window_exists(30));
  EXPECT_EQ(current_message_kind, 30);
  EXPECT_EQ(std::string(message_title), text_of(20882));
  EXPECT_EQ(message(), text_of(20883));
  // Its close box opens nothing.
  close_floating_window(5, 1);
  open_legend_panel();
  current_message_kind = -1;
  close_floating_window(30, 1);
  EXPECT_EQ(current_message_kind, -1);
  EXPECT_EQ(greyed_toolbar(), 0);
}

TEST_F(Reading, TheStoneNamesTheCharacterThatSteppedOnTheGrave) {
  game_running = 1;
  open_gravestone_window(2);
  ASSERT_TRUE(window_exists(26));
  EXPECT_STREQ(floating_windows[26].title.data(), "Pierre Tombale");
  EXPECT_EQ(game_running, 1);  // the world goes on
  // "OK" stands 10 pixels in from the bottom-right corner.
  const int ok = find_control(26, 50);
  ASSERT_NE(ok, 0);
  EXPECT_EQ(control_at(ok).x + control_at(ok).w, surface_width(26) - 10);
  EXPECT_EQ(control_at(ok).y + control_at(ok).h, surface_height(26) - 10);
  EXPECT_NE(text_file_words(".\\textfren\\grave.txt").find(name_of(2)), std::string::npos);
  EXPECT_EQ(text_file_words(".\\textfren\\grave.txt").find(name_of(0)), std::string::npos);
  EXPECT_TRUE(ordinary_calligraphy());
  EXPECT_EQ(map_input_blocked, 1);
  script("key RETURN");  // the default button closes the stone
  EXPECT_FALSE(window_exists(26));
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(std::string(message_title), text_of(20216));
  EXPECT_NE(message().find(name_of(2)), std::string::npos);
  EXPECT_EQ(message().find(name_of(0)), std::string::npos);
  // The fright's message greys the others until it closes; then all is back.
  close_floating_window(5, 1);
  EXPECT_EQ(greyed_toolbar(), 0);
  EXPECT_EQ(map_input_blocked, 0);
  // A name of 20 characters without its terminator stays within its 20.
  std::fill(std::begin(unit_table[3].name), std::end(unit_table[3].name), 'N');
  open_gravestone_window(3);
  EXPECT_EQ(std::string(hero_name + 20, strnlen(hero_name + 20, 20)).size(), 19u);
  close_floating_window(26, 1);
  open_gravestone_window(150);
  EXPECT_FALSE(window_exists(26));
}

TEST_F(Reading, TheTalkingHeadMovesWithTheSpeechAndStopsOffTheShop) {
  screen_mode = 15;
  terrain_variant = 0;
  set_local_side(1);  // the French shopkeeper: four frames
  start_talking_head();
  const std::uintptr_t first = talking_head_timer;
  ASSERT_NE(first, 0u);
  EXPECT_EQ(talking_head_frame_count, 4);
  // A start while it runs stops the running one first.
  start_talking_head();
  EXPECT_NE(talking_head_timer, 0u);
  EXPECT_FALSE(plat::kill_timer(nullptr, first));
  // Silent: the closed mouth.
  talking_head_frame = 2;
  run_for(100);
  EXPECT_EQ(talking_head_frame, 0);
  // Speaking: 1, 2, 3, 3, 2, 1, 0, 1 apart from the random reversals.
  gen::WaveRecipe speech;
  speech.frames = 22050 * 10;
  speech.content = gen::WaveContent::tone;
  speech.value = 3000;
  ASSERT_TRUE(gen::write_file(game_folder_->path(), "waves/shopkeeper.wav", gen::wave_file(speech)));
  // A program started again in this process finds its device closed.
  ASSERT_EQ(init_direct_sound(), 1);
  ASSERT_NE(play_sound(".\\waves\\shopkeeper.wav", 5000, 109, 0), 0);
  ASSERT_NE(sound_group_playing(109), 0);
  talking_head_frame = 0;
  talking_head_step = 1;
  // The reversals are the view's numbers: the game's are left alone, however
  // long the shopkeeper talks.
  set_random_state(777);
  for (int i = 0; i < 12; ++i) {
    const int before = talking_head_frame, step = talking_head_step;
    talking_head_tick();
    int want = before + step;
    if (want < 0) want = 1;
    if (want >= 4) want = 3;
    EXPECT_EQ(talking_head_frame, want) << i;
  }
  EXPECT_EQ(random_state(), 777u);
  stop_sound_group(109);
  // Off the shop the next tick stops it.
  screen_mode = GAME_SCREEN;
  run_for(100);
  EXPECT_EQ(talking_head_timer, 0u);
  stop_talking_head();  // safe when nothing runs
  set_local_side(0);
}

}  // namespace
