// Drawing into the program's own back buffer (level 3 on the game screen):
// the briefing's tracks with their frames at their places, trigger objects
// at their offsets, the whirlpool's victim turning with it, and the
// hourglass beside the view. Drawing the expected frames over the result
// changes nothing; pixels outside the expected boxes stay as they were.
#include <algorithm>
#include <tuple>
#include <vector>

#include "app/interface_images.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "missions/briefing_tracks.h"
#include "missions/map_triggers.h"
#include "missions/mission_clock.h"
#include "missions/orders_screen.h"
#include "missions/trigger_objects.h"
#include "program_fixture.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// No colour of the 5-5-5 table has the top bit.
constexpr std::uint16_t untouched = 0x8000;

std::vector<std::uint16_t> whole() { return std::vector<std::uint16_t>(back_buffer, back_buffer + buffer_pixels); }
void clear_back_buffer() { std::fill(back_buffer, back_buffer + buffer_pixels, untouched); }
std::uint16_t at(int x, int y) { return back_buffer[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)]; }

struct box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // x1, y1 past the end
  bool empty() const { return x1 < 0; }
  bool within(int x, int y, int w, int h) const { return x0 >= x && y0 >= y && x1 <= x + w && y1 <= y + h; }
};

// The box of the pixels drawn since the buffer was cleared.
box drawn_box() {
  box b;
  for (int y = 0; y < buffer_height; ++y)
    for (int x = 0; x < surface_pitch; ++x) {
      if (at(x, y) == untouched) continue;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x + 1);
      b.y1 = std::max(b.y1, y + 1);
    }
  return b;
}

class Surfaces : public GameProgram {
 protected:
  // A trigger of a type on the cell (cx, cy) of the view; its index.
  static int put_in_view(int cx, int cy, std::uint8_t type, std::int8_t counter, int occupant = -1) {
    const std::int32_t cell = (scroll_y + cy) * map_width + scroll_x + cx;
    int t = 0;
    while (t < trigger_slots && map_triggers[std::size_t(t)].type != 0) ++t;
    map_trigger& e = map_triggers[std::size_t(t)];
    e = map_trigger{type, counter, 0, 0, cell};
    set_occupant(e, occupant);
    trigger_plane[cell] = std::uint8_t(t + 1);
    return t;
  }
  static int draw_in_view(int t, int cx, int cy) {
    set_sprite_box(cx * 25, cy * 25, 25, 25);
    return draw_trigger_object(t);
  }
};

}  // namespace

TEST_F(Surfaces, TheBriefingsTracksAreDrawnWithTheirFramesAtTheirPlaces) {
  orders_window = 100;
  for (briefing_track& t : briefing_tracks) t = briefing_track{};
  struct icon {
    std::uint8_t type;
    int x, y, frame;
  };
  const icon icons[] = {{TRACK_START_POINT, 100, 100, 2},   {TRACK_MISSION_GOAL, 200, 100, 1},
                        {TRACK_ARRIVAL_POINT, 300, 100, 0}, {TRACK_BRITISH_FLAG, 400, 100, 3},
                        {TRACK_FRENCH_FLAG, 500, 100, 6},   {TRACK_BOUNCING_ARROW, 600, 100, 9}};
  for (std::size_t i = 0; i < std::size(icons); ++i) {
    briefing_tracks[i].type = icons[i].type;
    briefing_tracks[i].icon_x = std::int16_t(icons[i].x);
    briefing_tracks[i].icon_y = std::int16_t(icons[i].y);
  }
  // A route of five points: the third has no place (x 0), the fifth lies
  // past the last point.
  briefing_track& route = briefing_tracks[10];
  route.type = TRACK_OUR_ROUTE;
  const briefing_point points[] = {{100, 300, 0, 0},
                                   {130, 300, 2, 0},
                                   {0, 300, 1, 0},
                                   {190, 300, 6, 0},
                                   {220, 300, 1, 0}};
  std::copy(std::begin(points), std::end(points), route.points.begin());
  route.last_point = 3;
  clear_back_buffer();
  draw_briefing_animation(0);
  const std::vector<std::uint16_t> drawn = whole();
  for (const icon& i : icons) {
    SCOPED_TRACE(int(i.type));
    blit_frame8(100, i.frame, i.x, i.y, 25, 25, briefing_icons.data());
  }
  for (int n : {0, 1, 3})
    blit_frame8(100, TRACK_OUR_ROUTE - 1 + points[n].direction, points[n].x, points[n].y, 25, 25,
                briefing_icons.data());
  EXPECT_TRUE(whole() == drawn);
  // Nothing at the fifth point, nor at the left edge for the third.
  for (int y = 300; y < 325; ++y)
    for (int x : {0, 10, 220, 235}) EXPECT_EQ(at(x, y), untouched) << x << "," << y;
  for (const icon& i : icons) {
    bool any = false;
    for (int y = i.y; y < i.y + 25; ++y)
      for (int x = i.x; x < i.x + 25; ++x) any = any || at(x, y) != untouched;
    EXPECT_TRUE(any) << int(i.type);
  }
}

// The pit covers the cells around its own; the squid stands on its cell
// and the row above, the spider a column left and two rows up; the lake
// monster shows one cell right of its trigger; a snake in the view's last
// column is not drawn.
TEST_F(Surfaces, TriggerObjectsAreDrawnAtTheirOffsets) {
  const int cx = 8, cy = 6;  // a cell well inside the view
  const int px = cx * 25, py = cy * 25;
  struct Case {
    const char* name;
    std::uint8_t type;
    std::int8_t counter;
    bool occupied;
    int x, y, w, h;  // the expected box in view pixels; w 0: nothing drawn
  };
  const Case cases[] = {
      {"pit", 4, 7, false, px - 25, py - 25, 75, 75},     {"squid", 36, 0, false, px, py - 25, 75, 75},
      {"spider", 38, 0, false, px - 25, py - 50, 75, 75}, {"lake monster", 23, 3, true, px, py, 50, 25},
      {"whirlpool", 31, 0, false, px, py, 25, 25},        {"snake in the last column", 43, 0, false, 0, 0, 0, 0},
  };
  // The level's effect sheet (the lake monster's) in solid frames, so that
  // every frame shows.
  level_effect_sprites.assign(20 * 625, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_triggers();
    const int x = c.type == 43 ? view_cols - 1 : cx;
    const std::int32_t cell = (scroll_y + cy) * map_width + scroll_x + x;
    if (c.occupied) occupancy_plane[cell] = 1;
    const int t = put_in_view(x, cy, c.type, c.counter);
    clear_back_buffer();
    draw_in_view(t, x, cy);
    const box b = drawn_box();
    if (c.w == 0) {
      EXPECT_TRUE(b.empty());
    } else {
      ASSERT_FALSE(b.empty());
      EXPECT_TRUE(b.within(c.x, c.y, c.w, c.h)) << b.x0 << "," << b.y0 << " to " << b.x1 << "," << b.y1;
      if (c.w > 25) EXPECT_TRUE(b.x1 - b.x0 > 25 || b.y1 - b.y0 > 25);  // past its own cell
      if (c.type == 23) EXPECT_GT(b.x1, px + 25);
    }
    if (c.type == 4) {
      // The pit's frame (counter - 1) / 3 of its 75 x 75 sheet, over the cells around.
      const std::vector<std::uint16_t> drawn = whole();
      target_back_buffer();
      set_sprite_box(px - 25, py - 25, 75, 75);
      sprite_frame = (7 - 1) / 3;
      if (clip_sprite_to_view()) blit_sprite75(sprite_strip(pit_sprites.data(), pit_sprites.size()));
      EXPECT_TRUE(whole() == drawn);
    }
    occupancy_plane[cell] = 0;
  }
}

// A squid's or a spider's frame covers nine cells: what the back buffer
// held on them (a unit drawn there a frame before) does not go into the
// static layer with it; each cell gets its ground first.
TEST_F(Surfaces, ACreaturesFrameKeepsOnlyTheGroundUnderIt) {
  const int cx = 8, cy = 6;
  constexpr std::uint16_t unit_colour = 0x7C1F;  // no tile of the sheets has it
  const std::vector<std::uint8_t> sheet = pit_sprites;
  std::fill(pit_sprites.begin(), pit_sprites.end(), std::uint8_t(0));  // a frame all see-through
  for (const auto& [type, dx, dy] : {std::tuple{36, 0, -1}, {38, -1, -2}}) {
    SCOPED_TRACE(type);
    clear_triggers();
    const int t = put_in_view(cx, cy, std::uint8_t(type), 0);
    std::fill(back_buffer, back_buffer + buffer_pixels, unit_colour);
    draw_in_view(t, cx, cy);
    int kept = 0;
    for (int y = (cy + dy) * 25; y < (cy + dy + 3) * 25; ++y)
      for (int x = (cx + dx) * 25; x < (cx + dx + 3) * 25; ++x)
        kept += save_buffer[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)] == unit_colour ? 1 : 0;
    EXPECT_EQ(kept, 0);
  }
  pit_sprites = sheet;
}

// The whirlpool's victim is drawn sunk with the whirl's own frame.
TEST_F(Surfaces, TheWhirlpoolsVictimTurnsWithIt) {
  const int cx = 8, cy = 6;
  unit_record& u = unit_table[0];
  ASSERT_EQ(u.status, 0);
  u.x = (scroll_x + cx) * 25;
  u.y = (scroll_y + cy) * 25;
  u.sink_depth = 6;
  clear_triggers();
  const int t = put_in_view(cx, cy, 31, 0, 0);
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    map_triggers[std::size_t(t)].counter = std::int8_t(frame - 1);  // advanced before drawing
    clear_back_buffer();
    draw_in_view(t, cx, cy);
    ASSERT_EQ(map_triggers[std::size_t(t)].counter, frame);
    const std::vector<std::uint16_t> drawn = whole();
    auto body = [&](int f) {
      ASSERT_TRUE(place_unit_sprite(0, u.sink_depth / 2));
      sprite_frame = f;
      sprite_height = 25 - u.sink_depth;
      target_back_buffer();
      if (clip_sprite_to_view()) draw_unit_body(0);
    };
    body(frame);
    EXPECT_TRUE(whole() == drawn);
    body(8);
    EXPECT_FALSE(whole() == drawn);  // frame 8 would have shown
  }
}

// The hourglass: its box at (212, view height + 4) restored from the save
// buffer, the frame of the share left drawn two rows lower.
TEST_F(Surfaces, TheHourglassStandsBesideTheView) {
  const int y = view_height + 4;
  for (int r = y; r < y + 25; ++r)
    std::fill(save_buffer + std::size_t(r) * std::size_t(surface_pitch) + 212,
              save_buffer + std::size_t(r) * std::size_t(surface_pitch) + 237, std::uint16_t(0x0421));
  mission_end_code = 0;
  mission_time_limit = 1000;
  for (const std::int32_t countdown : {500, 100}) {
    SCOPED_TRACE(countdown);
    mission_countdown = countdown;
    clear_back_buffer();
    draw_hourglass();
    const box b = drawn_box();
    EXPECT_TRUE(b.within(212, y, 25, 27)) << b.x0 << "," << b.y0 << " to " << b.x1 << "," << b.y1;
    for (int x = 212; x < 237; ++x) EXPECT_EQ(at(x, y), 0x0421);  // restored, not drawn over
    const std::vector<std::uint16_t> drawn = whole();
    blit_frame8(100, hourglass_frame(countdown, 1000), 212, y + 2, 25, 25, hourglass_frames.data());
    EXPECT_TRUE(whole() == drawn);
  }
  EXPECT_NE(hourglass_frame(500, 1000), hourglass_frame(100, 1000));
}
