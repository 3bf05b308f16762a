// The animated tracks of the briefing map: their file image, their
// countdowns tick by tick and the flag of the fort's briefing.
#include <filesystem>
#include <string>
#include <vector>

#include "app/floating_windows.h"
#include "frontend/front_end_fixture.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "missions/briefing_tracks.h"
#include "missions/fort_plan_marks.h"
#include "missions/orders_screen.h"
#include "missions/track_editor.h"
#include "net/network.h"
#include "platform/headless.h"
#include "platform/wm_internal.h"
#include "png_picture.h"
#include "tools/art/art.h"
#include "world/base_state.h"
#include "world/level_state.h"

namespace {

class BriefingTracks : public FrontEnd {
 protected:
  void SetUp() override {
    start("");
    ASSERT_EQ(screen_mode, 8);
    orders_window = 100;
    track_editor_on = 0;
    network_mode = 0;
    tracks_drawn_whole = 0;
    briefing_tracks.fill(briefing_track{});
  }
  void TearDown() override {
    base_mode = 0;
    base_party_placed = 0;
    base_visit_kind = 0;
    FrontEnd::TearDown();
  }
  static void ticks(int n) {
    for (int i = 0; i < n; ++i) orders_animation_tick();
  }
};

TEST_F(BriefingTracks, TheFileImageIsTheTwentyTracksAndTheCurrentTrack) {
  briefing_track& t = briefing_tracks[1];
  t.type = TRACK_OUR_ROUTE;
  t.anim_delay = -3;
  t.duration = 40;
  t.last_point = 99;
  t.points[99] = {-7, 300, 5, 0};
  t.icon_x = 612;
  t.icon_y = -1;
  current_track = 19;
  const std::vector<std::uint8_t> image = encode_briefing_tracks();
  ASSERT_EQ(image.size(), 12244u);
  const std::uint8_t* p = image.data() + 612;
  EXPECT_EQ(p[0], 11);
  EXPECT_EQ(p[2], 0xFD);
  EXPECT_EQ(p[3], 0xFF);
  EXPECT_EQ(p[6], 99);
  EXPECT_EQ(p[8 + 6 * 99], 0xF9);  // point 99's x
  EXPECT_EQ(p[8 + 6 * 99 + 4], 5);
  EXPECT_EQ(p[608], 0x64);
  EXPECT_EQ(p[609], 0x02);
  EXPECT_EQ(p[610], 0xFF);
  EXPECT_EQ(image[12240], 19);

  briefing_tracks.fill(briefing_track{});
  current_track = 0;
  decode_briefing_tracks(image.data(), image.size());
  EXPECT_EQ(briefing_tracks[1].anim_delay, -3);
  EXPECT_EQ(briefing_tracks[1].points[99].x, -7);
  EXPECT_EQ(briefing_tracks[1].icon_x, 612);
  EXPECT_EQ(current_track, 19);

  // A short image: what is missing reads as zeros.
  decode_briefing_tracks(image.data(), 700);
  EXPECT_EQ(briefing_tracks[1].type, 11);
  EXPECT_EQ(briefing_tracks[1].points[99].x, 0);
  EXPECT_EQ(briefing_tracks[1].icon_x, 0);
  EXPECT_EQ(current_track, 0);
}

// Icon tracks count down twice a tick; a track ends when its countdown
// reaches minus its duration.
TEST_F(BriefingTracks, IconTracksShowAndEndByTheirCountdowns) {
  struct Case {
    std::uint8_t type;
    std::int16_t delay, duration;
    int ticks;
    std::uint8_t type_after;
    std::int16_t delay_after;
  };
  const Case cases[] = {
      {TRACK_MISSION_GOAL, 1, 0, 1, TRACK_EMPTY, -1},           // drawn and erased in one pass, then idle
      {TRACK_START_POINT, 0, 100, 1, TRACK_START_POINT, -2},    // below 0 from the first pass on
      {TRACK_BRITISH_FLAG, 10, 10, 9, TRACK_BRITISH_FLAG, -8},  // not yet at minus its duration
      {TRACK_BRITISH_FLAG, 10, 10, 10, TRACK_EMPTY, 0},
      {TRACK_BOUNCING_ARROW, 0, -5, 500, TRACK_BOUNCING_ARROW, -1000},  // never erased
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    briefing_tracks.fill(briefing_track{});
    briefing_tracks[0].type = c.type;
    briefing_tracks[0].anim_delay = c.delay;
    briefing_tracks[0].duration = c.duration;
    briefing_tracks[0].icon_x = 100;
    briefing_tracks[0].icon_y = 100;
    ticks(c.ticks);
    EXPECT_EQ(briefing_tracks[0].type, c.type_after);
    if (c.type_after != TRACK_EMPTY) {
      EXPECT_EQ(briefing_tracks[0].anim_delay, c.delay_after);
    }
  }
}

// A line draws its first point at once and a point every five ticks after,
// and ends on the tick after its last point; a last point past the hundred points stops at the hundredth, and
// once the whole set was drawn lines no longer change.
TEST_F(BriefingTracks, LinesGrowPointByPointAndEnd) {
  struct Case {
    std::int16_t last_point;
    int ticks_to_end;
  };
  for (const Case c : {Case{2, 11}, Case{0, 1}, Case{300, 496}}) {
    SCOPED_TRACE(c.last_point);
    briefing_tracks.fill(briefing_track{});
    briefing_track& t = briefing_tracks[3];
    t.type = TRACK_THEIR_ROUTE;
    t.last_point = c.last_point;
    t.points[0] = {-1, 10, 0, 0};  // as the editor leaves it: never drawn
    for (int k = 1; k < briefing_track_points; ++k) t.points[std::size_t(k)] = {std::int16_t(5 * k), 40, 3, 0};
    ticks(c.ticks_to_end - 1);
    EXPECT_EQ(t.type, TRACK_THEIR_ROUTE);
    ticks(1);
    EXPECT_EQ(t.type, TRACK_EMPTY);
  }
  briefing_tracks[3].type = TRACK_OUR_ROUTE;
  briefing_tracks[3].last_point = 5;
  tracks_drawn_whole = 1;
  ticks(100);
  EXPECT_EQ(briefing_tracks[3].type, TRACK_OUR_ROUTE);
  EXPECT_EQ(briefing_tracks[3].last_point, 5);
}

// The fort's briefing puts the own side's flag at the edge the party left
// by, whatever its file says for track 0; away from the fort the level's
// file is read; without a file every track is empty.
TEST_F(BriefingTracks, TheFortFlagAndTheFilesRead) {
  ::game_folder = game_folder_->path();
  base_mode = 1;
  orders_fresh_placement = 0;
  base_party_placed = 1;
  base_visit_kind = 1;  // east
  set_local_side(0);
  orders_window = 4;
  EXPECT_STREQ(briefing_animation_file(), ".\\anim\\levelbrp.ani");
  EXPECT_EQ(load_briefing_animation(), 1);
  EXPECT_EQ(briefing_tracks[0].type, TRACK_BRITISH_FLAG);
  EXPECT_EQ(briefing_tracks[0].icon_x, 568);
  EXPECT_EQ(briefing_tracks[0].icon_y, 163);
  orders_window = 100;
  set_local_side(1);
  base_party_placed = 0;
  EXPECT_STREQ(briefing_animation_file(), ".\\anim\\levelfr.ani");
  EXPECT_EQ(load_briefing_animation(), 1);
  EXPECT_EQ(briefing_tracks[0].type, TRACK_FRENCH_FLAG);
  EXPECT_EQ(briefing_tracks[0].icon_x, 300);
  EXPECT_EQ(briefing_tracks[0].icon_y, 227);
  set_local_side(0);

  base_mode = 0;
  level_number = 1;
  EXPECT_STREQ(briefing_animation_file(), ".\\anim\\level1.ani");
  EXPECT_EQ(load_briefing_animation(), 1);
  int tracks = 0;
  for (const briefing_track& t : briefing_tracks) tracks += t.type != TRACK_EMPTY ? 1 : 0;
  EXPECT_GT(tracks, 0);
  level_number = 77;  // no such file
  EXPECT_EQ(load_briefing_animation(), 0);
  for (const briefing_track& t : briefing_tracks) EXPECT_EQ(t.type, TRACK_EMPTY);
  network_mode = 2;  // nothing is read in a network game
  level_number = 1;
  EXPECT_EQ(load_briefing_animation(), 0);
  network_mode = 0;
}

// On the fort, the "Ordres" window's plan shows the side's flag where the
// party leaves, once opened and while its animation runs: the icon's red
// cloth is in the window at the flag's place for the edge, and no frame the
// window presents shows the flag's box without its flag.
TEST_F(BriefingTracks, TheFortPlanWindowShowsTheExitFlag) {
  ::game_folder = game_folder_->path();
  base_mode = 1;
  orders_fresh_placement = 0;
  base_party_placed = 1;
  set_local_side(0);
  for (const int edge : {1, 3}) {
    SCOPED_TRACE(edge);
    base_visit_kind = std::uint8_t(edge);
    ASSERT_EQ(open_orders_screen(4, ORDERS_FROM_GAME), 1);
    const fort_plan_place at = fort_flag_places[fort_plan_window4][0][edge];
    const std::uint16_t cloth = colour_table[gen::ramp_red + 5];
    auto cloth_pixels = [&] {
      const std::uint16_t* bits = window_bits(4);
      const int w = surface_width(4);
      int n = 0;
      for (int y = at.y; y < at.y + 25; ++y)
        for (int x = at.x; x < at.x + 25; ++x) n += bits[(y + 18) * w + x] == cloth ? 1 : 0;
      return n;
    };
    EXPECT_GT(cloth_pixels(), 10) << "opened";
    // The first frame the real window shows during a tick (a frame being due
    // as it starts) is the picture the tick leaves: the flag's box is never
    // shown bare between two of its pictures.
    const std::string frame_shot = game_folder_->path() + "/frame.png";
    const std::string final_shot = game_folder_->path() + "/final.png";
    int frames_seen = 0;
    bool shot_waiting = false;  // a tick that presents nothing leaves it to the next
    for (int t = 1; t <= 40; ++t) {
      plat::headless_advance(100);
      if (!shot_waiting) plat::wm::shot_at_frame(frame_shot, 1);
      shot_waiting = true;
      orders_animation_tick();
      EXPECT_GT(cloth_pixels(), 10) << "tick " << t;
      if (!std::filesystem::exists(frame_shot)) continue;
      shot_waiting = false;
      ++frames_seen;
      ASSERT_TRUE(plat::headless_shot(final_shot));
      Png shown, left;
      ASSERT_TRUE(read_png(frame_shot, &shown));
      ASSERT_TRUE(read_png(final_shot, &left));
      EXPECT_TRUE(shown.rgb == left.rgb) << "tick " << t << ": a frame showed the flag's box half drawn";
      std::filesystem::remove(frame_shot);
    }
    EXPECT_GE(frames_seen, 4);
    orders_command(0, 51, 2);  // OK closes the window
  }
}

}  // namespace
