// The briefing track editor: its switch, panel buttons, clicks and status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/call_log.h"
#include "app/folders.h"
#include "missions/briefing_tracks.h"
#include "missions/orders_screen.h"
#include "missions/track_editor.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "world/level_state.h"

namespace {

// Each test starts from cleared globals, since the editor keeps its tracks, indices and switches
// outside the fixture. A test drives it through press (panel buttons) or orders_mouse_keys (keys
// and clicks), then reads the same globals back.
class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_briefing_tracks();
    briefing_tracks.fill(briefing_track{});
    current_track = current_track_point = 0;
    editor_status_counter = 0;
    track_editor_on = 0;
    developer_mode = 1;
    base_mode = 0;
    level_number = 3;
    orders_window = orders_full_screen;
    call_log = &calls;
  }
  void TearDown() override {
    // The log points at a member vector, so it is detached before the fixture and its vector are
    // destroyed.
    call_log = nullptr;
    track_editor_on = 0;
    developer_mode = 0;
  }
  // The event defaults to 1, a plain button press; the typed fields take their text only on event
  // 2.
  static void press(int id, int event = 1) { track_editor_input(0, id, event); }
  static void click(int x, int y) {
    // A mouse message packs x in the low 16 bits and y in the high 16: click(112, 80) sends 80 *
    // 65536 + 112 = 5242992.
    orders_mouse_keys(plat::MSG_LBUTTONUP, 0, plat::LParam((std::uint32_t(y) << 16) | std::uint32_t(x)));
  }
  int called(const std::string& n) const { return int(std::count(calls.begin(), calls.end(), n)); }

  std::vector<std::string> calls;
  BoxRecorder boxes;
};

TEST_F(Editor, HSwitchesTheEditorOnlyInDeveloperMode) {
  developer_mode = 0;
  orders_mouse_keys(plat::MSG_KEYUP, 0x48, 0);
  EXPECT_EQ(track_editor_on, 0);
  developer_mode = 1;
  orders_mouse_keys(plat::MSG_KEYDOWN, 0x48, 0);  // on the release only
  EXPECT_EQ(track_editor_on, 0);
  orders_mouse_keys(plat::MSG_KEYUP, 0x48, 0);
  EXPECT_EQ(track_editor_on, 1);
  EXPECT_EQ(called("open_track_editor"), 1);
  orders_mouse_keys(plat::MSG_KEYUP, 0x48, 0);
  EXPECT_EQ(track_editor_on, 0);
  // Still one call: switching off does not open the panel again.
  EXPECT_EQ(called("open_track_editor"), 1);
  // Off, clicks place nothing.
  briefing_tracks[0].type = 1;
  click(100, 100);
  EXPECT_EQ(briefing_tracks[0].icon_x, 0);
}

TEST_F(Editor, ButtonsTypeStepAndResetTheTracks) {
  press(3);
  EXPECT_EQ(briefing_tracks[0].type, 3);
  EXPECT_EQ(briefing_tracks[0].icon_x, 10);
  // Ids from 200 carry the direction in their last digit, so 205 asks for direction 5, which only
  // a line track accepts.
  press(205);  // an arrow on an icon track: nothing
  EXPECT_EQ(briefing_tracks[0].points[0].direction, 0);
  press(42);
  EXPECT_EQ(current_track, 0);
  // 42 steps back and 41 forward, both stopping at the ends: 25 presses from track 0 end on 19,
  // the last of twenty.
  for (int i = 0; i < 25; ++i) press(41);
  EXPECT_EQ(current_track, 19);
  press(11);
  EXPECT_EQ(briefing_tracks[19].type, 11);
  EXPECT_EQ(briefing_tracks[19].points[0].x, -1);
  press(205);
  EXPECT_EQ(briefing_tracks[19].points[0].direction, 5);
  press(52);  // no point before the first
  EXPECT_EQ(current_track_point, 0);
  // Moving on also extends the track: last_point follows the current point, and 120 presses stop
  // at 99.
  for (int i = 0; i < 120; ++i) press(50);
  EXPECT_EQ(current_track_point, 99);
  EXPECT_EQ(briefing_tracks[19].last_point, 99);
  press(52);
  EXPECT_EQ(current_track_point, 98);
  // A non-zero duration makes the reset visible: 102 clears the settings but keeps the type, while
  // 101 clears the type too.
  briefing_tracks[19].duration = 7;
  press(102);
  EXPECT_EQ(briefing_tracks[19].type, 11);
  EXPECT_EQ(briefing_tracks[19].points[0].direction, 0);
  EXPECT_EQ(briefing_tracks[19].duration, 0);
  press(101);
  EXPECT_EQ(briefing_tracks[19].type, 0);
  // Typed delays and durations, kept to 16 bits.
  std::snprintf(track_editor_field(43), 12, "%s", "-40");
  press(43, 1);  // not yet entered
  EXPECT_EQ(briefing_tracks[19].anim_delay, 0);
  press(43, 2);
  EXPECT_EQ(briefing_tracks[19].anim_delay, -40);
  // The value is clamped, not cut: keeping only the low 16 bits of 99999 would give -31073 instead
  // of 32767.
  std::snprintf(track_editor_field(44), 12, "%s", "99999");
  press(44, 2);
  EXPECT_EQ(briefing_tracks[19].duration, 32767);
}

TEST_F(Editor, ClicksPlaceTheIconOrThePoint) {
  track_editor_on = 1;
  briefing_tracks[0].type = 4;
  // The stored x is the click's less 12, so 112 becomes 100, while y is kept as it is. Line points
  // below are shifted the same way, 62 to 50.
  click(112, 80);
  EXPECT_EQ(briefing_tracks[0].icon_x, 100);
  EXPECT_EQ(briefing_tracks[0].icon_y, 80);
  briefing_tracks[0].type = 19;
  current_track_point = 3;
  click(62, 70);
  EXPECT_EQ(briefing_tracks[0].points[3].x, 50);
  EXPECT_EQ(briefing_tracks[0].points[3].y, 70);
  // The x of 100 left by the first click shows that this one changed nothing.
  briefing_tracks[0].type = 5;  // no icon, no line
  click(200, 200);
  EXPECT_EQ(briefing_tracks[0].icon_x, 100);
}

TEST_F(Editor, TheStatusLineByType) {
  struct Row {
    int type;
    const char* text;
  };
  // The texts are compared whole, and their labels differ from type to type. Icon rows end with
  // the duration (9); line rows show the current point (1) and its direction instead, 5 being NE.
  // Type 5 has no text.
  const Row rows[] = {{0, "4,c a=2,t=VIDE, a_d=-3, h l=9"},
                      {1, "4,c_a=2,t=POINT_DEPART, a_d=-3, f l=9"},
                      {2, "4,current_anim=2,type=OBJECTIF_MISSION, anim_delay=-3, for how long=9"},
                      {3, "4,c_a=2,t=POINT_ARRIVEE, a_d=-3, f l=9"},
                      {4, "4,c_a=2,t=DRAPEAU_BRITANNIQUE, a_d=-3, f l=9"},
                      {7, "4,c_a=2,t=DRAPEAU_FRANCAIS, a_d=-3, f l=9"},
                      {10, "4,c_a=2,t=FLECHE_REBOND, a_d=-3, f l=9"},
                      {11, "4,c_a=2,t=LIGNE_POINTILLEE_NOUS, d n=1, a_d=-3, d=NE"},
                      {19, "4,ct_a=2,t=LIGNE_POINTILLEE_EUX, d n=1, a_d=-3, d=NE"},
                      {5, ""}};
  editor_status_counter = 4;
  current_track = 2;
  current_track_point = 1;
  for (const Row& r : rows) {
    briefing_track& t = briefing_tracks[2];
    t.type = std::uint8_t(r.type);
    t.anim_delay = -3;
    t.duration = 9;
    t.points[1].direction = 5;
    EXPECT_EQ(track_editor_status(), r.text) << r.type;
  }
  // From a file: a direction beyond the eight, a track beyond the twenty.
  briefing_tracks[2].type = 11;
  briefing_tracks[2].points[1].direction = 9;
  EXPECT_NE(track_editor_status().find("d=?"), std::string::npos);
  // An index past the table falls back to track 0, the only one holding type 3 here.
  current_track = 55;
  briefing_tracks[0].type = 3;
  EXPECT_NE(track_editor_status().find("POINT_ARRIVEE"), std::string::npos);
  press(3);
  EXPECT_EQ(briefing_tracks[0].type, 3);
}

TEST_F(Editor, SavingWritesTheWholeFile) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "anim");
  game_folder = folder.path();
  install_folder.clear();
  ASSERT_TRUE(plat::set_current_folder(game_folder));
  briefing_tracks[1].type = 4;
  press(47);
  // The name comes from level_number, which SetUp sets to 3.
  const std::string file = folder / "anim/level3.ani";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 12244u);
  // Changed in memory only, so the 4 seen after button 46 must have been read from the file.
  briefing_tracks[1].type = 0;
  press(46);
  EXPECT_EQ(briefing_tracks[1].type, 4);
  game_folder.clear();
}

}  // namespace
