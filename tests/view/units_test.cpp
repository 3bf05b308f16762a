// Drawing one unit: its frame, clipping, concealment, swimmers and sinkers,
// shadows, marks and the boxes put back.
#include "net/setup_state.h"
#include "net/team_flags.h"
#include "sound/sound_effects.h"
#include "sound/sound_request_log.h"
#include "view/unit_drawing.h"
#include <set>
#include <string>
#include <vector>

#include "view_fixture.h"
#include "world/tile_attributes.h"

namespace {

// Places units in the global tables, sets the fields of their records by hand, runs one drawing
// routine and reads back what it left: its return value, the sprite box, the pixels of the back
// buffer or the counters in the record. Some inputs are globals too, so sprite_frame is set before
// draw_unit and the sprite box before the marks are checked in the buffer. Several routines
// advance a counter at each call, which is why tests repeat a call an exact number of times and
// look at the record on both sides of the limit.
class Units : public MapView {};

TEST_F(Units, WalkingCycleByStep) {
  unit_record& u = add_unit(0, 0, 1, 100, 100, 5);
  u.action = 1;
  u.moving = 1;
  u.stepped = 1;
  // Each facing has three walking frames, so facing 5 starts at 5 * 3 = 15; the cycle runs up to
  // 17 and back, one step per call.
  for (int want : {15, 16, 17, 16, 15}) EXPECT_EQ(unit_animation_frame(0, 0), want);
  // Own units advance their step in the movement code; others that did
  // not step keep their last frame.
  u.stepped = 0;
  u.anim_counter = 2;
  EXPECT_EQ(unit_animation_frame(0, 0), keep_last_frame);
  u.side = 0;
  // Frame 15 plus counter 2. For side 0 the call only reads the counter, which the next check
  // confirms.
  EXPECT_EQ(unit_animation_frame(0, 0), 17);
  EXPECT_EQ(u.anim_counter, 2);
  EXPECT_EQ(unit_animation_frame(0, 1), keep_last_frame);
  // A nonzero value holds the unit on the first frame of its facing: the counter is still 2, yet
  // the result is 15 and not 17.
  u.boat_plus_one = 1;
  EXPECT_EQ(unit_animation_frame(0, 0), 15);
}

TEST_F(Units, FiringAndActionFrames) {
  struct Case {
    int type, action, firing_step, order, counter, facing;
    // With facing 4, type 0 fires with 80 + 4 = 84 through step 9 and shows 64 + 4 = 68 at step
    // 10. Type 5 shows 68 while still firing. Actions 0 and 12 give the first walking frame, 7 * 3
    // = 21, whatever the counter of 3 says.
    int frame;
    bool firing;
  } cases[] = {{0, 3, 0, 0, 0, 4, 84, true},    {0, 3, 9, 0, 0, 4, 84, true},   {0, 3, 10, 0, 0, 4, 68, false},
               {0, 3, 11, 50, 0, 4, 68, false}, {0, 3, 11, 0, 0, 4, 99, false}, {5, 3, 2, 0, 0, 4, 68, true},
               {0, 4, 0, 0, 20, 0, 49, false},  {0, 4, 0, 0, 10, 0, 48, false}, {0, 4, 0, 0, 5, 0, 99, false},
               {0, 4, 0, 0, 40, 13, 63, false}, {0, 0, 0, 0, 3, 7, 21, false},  {0, 12, 0, 0, 3, 7, 21, false}};
  for (const Case& c : cases) {
    unit_record& u = add_unit(0, c.type, 1, 100, 100, c.facing);
    u.action = std::uint8_t(c.action);
    u.firing_step = std::uint8_t(c.firing_step);
    u.order_code = std::uint8_t(c.order);
    u.anim_counter = std::uint8_t(c.counter);
    // A global, cleared so that a flag raised by the case before cannot pass for this one's.
    firing_flag = 0;
    EXPECT_EQ(unit_animation_frame(0, 0), c.frame) << c.type << " action " << c.action << " step " << c.firing_step;
    EXPECT_EQ(firing_flag != 0, c.firing);
  }
}

TEST_F(Units, SkillCycleFrames) {
  add_unit(0, 0, 0, 100, 100);
  std::vector<int> got;
  // One call more than the highest count, so the last value is the one given after the wrap to 0.
  for (int i = 0; i < 41; ++i) got.push_back(skill_frame_cycle(0));
  // Counter 1 to 40, then back to 0.
  const std::vector<int> want = {1, 0, 1, 0, 1, 0, 1, 2, 2, 3, 2, 2, 3, 2, 2, 3, 0, 1, 2, 2, 3,
                                 0, 1, 2, 2, 3, 0, 1, 2, 2, 3, 0, 1, 2, 2, 3, 2, 2, 3, 0, 0};
  EXPECT_EQ(got, want);
}

TEST_F(Units, ClippingAtTheViewsEdges) {
  struct Case {
    int x, y, task;
    // The view ends at x 761 and y 565: from x 750 there are 11 columns left, from y 550 there are
    // 15 rows. Task 57 draws a strip only 10 rows high, 5 rows lower, from frame 8.
    int drawn_w, drawn_h;  // 0: not drawn
  } cases[] = {{-10, 100, 0, 15, 25}, {-25, 100, 0, 0, 0},  {-24, 100, 0, 1, 25},  {750, 100, 0, 11, 25},
               {761, 100, 0, 0, 0},   {100, -3, 0, 25, 22}, {100, 550, 0, 25, 15}, {100, 100, 57, 25, 10}};
  for (const Case& c : cases) {
    unit_record& u = add_unit(0, 0, 0, c.x, c.y);
    u.task = std::uint8_t(c.task);
    sprite_frame = 0;
    const int drawn = draw_unit(0);
    EXPECT_EQ(drawn != 0, c.drawn_w > 0) << c.x << "," << c.y;
    if (!drawn) continue;
    // sprite_clip_left counts the columns skipped on the left, so the part drawn is the
    // difference: 25 - 10 = 15 at x -10.
    EXPECT_EQ(sprite_width - sprite_clip_left, c.drawn_w) << c.x << "," << c.y;
    EXPECT_EQ(sprite_height - sprite_clip_top, c.drawn_h) << c.x << "," << c.y;
    if (c.task == 57) {
      EXPECT_EQ(sprite_y, c.y + 5);
      EXPECT_EQ(sprite_frame, 8);
    }
  }
}

TEST_F(Units, ConcealedEnemiesStillAreInvisibleAndOwnUnitsDithered) {
  unit_record& u = add_unit(0, 0, 1, 100, 100);
  u.skill_active[3] = 1;
  EXPECT_EQ(draw_unit(0), 0);
  u.moving = 1;
  EXPECT_EQ(draw_unit(0), 1);
  // An own unit in hiding shows every other pixel of its frame.
  u.side = 0;
  u.moving = 0;
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  sprite_frame = 0;
  ASSERT_EQ(draw_unit(0), 1);
  const auto frame = gen::unit_frame(0, 0);
  // Zero bytes of the frame are transparent and count for neither side; only pixels the frame
  // would paint are compared.
  int drawn = 0, skipped = 0;
  for (int i = 0; i < 625; ++i)
    if (frame[std::size_t(i)] != 0) (back(100 + i % 25, 100 + i / 25) != 0 ? drawn : skipped)++;
  EXPECT_GT(drawn, 0);
  EXPECT_GT(skipped, 0);
  // The holes in the frame keep the split from being exactly even. With 100 pixels drawn, a
  // difference of 27 is allowed.
  EXPECT_NEAR(drawn, skipped, drawn / 4 + 2);
}

TEST_F(Units, ADiverSurfacesAtItsDestinationAnotherSinkerDrowns) {
  unit_record& diver = add_unit(0, 0, 0, 100, 100);
  diver.skill_active[10] = 3;
  // Action 12 with a destination is all that sets the diver apart from the sinker; both are in
  // water state 3.
  diver.action = 12;
  diver.dest_x = 200;
  diver.dest_y = 150;
  unit_record& sinker = add_unit(1, 0, 0, 300, 100);
  sinker.skill_active[10] = 3;
  // Nineteen calls for each unit change neither state; the twentieth, made separately below,
  // decides the outcome.
  for (int frame = 1; frame <= 19; ++frame) {
    draw_swimming_unit(0);
    draw_swimming_unit(1);
  }
  EXPECT_EQ(diver.skill_active[10], 3);
  EXPECT_EQ(sinker.status, 0);
  draw_swimming_unit(0);
  EXPECT_EQ(diver.skill_active[10], 2);
  EXPECT_EQ(diver.action, 0);
  EXPECT_EQ(diver.x, 200);
  EXPECT_EQ(diver.y, 150);
  EXPECT_EQ(draw_swimming_unit(1), 0);
  EXPECT_EQ(sinker.health, 0);
  EXPECT_EQ(sinker.status, 2);
}

// What the view draws takes its numbers from a generator of its own: a
// swimmer's splash and a carried flag's frame leave the game's random state
// as it was, so what is on the screen never changes the course of a game.
// The splash still comes now and then and the flag still changes its frame.
TEST_F(Units, ASwimmersSplashAndAFlagsFrameTakeNoNumberFromTheGame) {
  unit_record& swimmer = add_unit(0, 0, 0, 100, 100);
  swimmer.skill_active[10] = 2;
  unit_record& bearer = add_unit(1, 0, 0, 200, 100);
  // Outside this mode draw_unit_marks would clear the flag icon and no frame would be chosen.
  points_only_mode = 1;
  // Each of the eight frames gets a colour of its own, so a single pixel tells which one was
  // drawn.
  for (int f = 0; f < 8; ++f) std::memset(flag_marker_sprites.data() + 625 * f, 140 + f, 625);
  set_random_state(1234);
  int splashes = 0;
  std::set<std::uint16_t> flag_frames;
  for (int i = 0; i < 100; ++i) {
    // Forgotten before each draw, or one splash would be counted again in every later pass.
    last_fx_request = nullptr;
    draw_swimming_unit(0);
    if (last_fx_request != nullptr && std::string(last_fx_request) == "FX_SWIM.WAV") ++splashes;
    bearer.status_icon = 63;
    set_sprite_box(200, 100, 25, 25);
    draw_unit_marks(1);
    flag_frames.insert(back(210, 110));
  }
  EXPECT_EQ(random_state(), 1234u);
  EXPECT_GT(splashes, 0);
  // About 10 are expected in 100 draws; the wide bounds allow for chance.
  EXPECT_LT(splashes, 30);  // one in ten
  EXPECT_EQ(flag_frames.size(), 2u);
  points_only_mode = 0;
}

TEST_F(Units, WhoCastsAShadow) {
  struct Case {
    int type, side;
    int water_state;
    int tile_below;
    bool shadow;
  } cases[] = {{0, 0, 0, 1, true},  {20, 2, 0, 1, false},  {36, 2, 0, 1, false},
               {0, 0, 2, 1, false}, {0, 0, 0, 430, false}, {19, 2, 0, 1, true}};
  for (const Case& c : cases) {
    unit_record& u = add_unit(0, c.type, c.side, 100, 100);
    u.skill_active[10] = std::uint8_t(c.water_state);
    // The ground that decides is one map row below the unit, hence the cell plus W. Tile 430 there
    // takes the shadow away, tile 1 does not.
    tile_plane[u.cell + W] = std::uint16_t(c.tile_below);
    EXPECT_EQ(unit_has_shadow(0) != 0, c.shadow) << c.type << " " << c.tile_below;
  }
  unit_record& u = add_unit(0, 0, 0, 100, (H - 1) * 25);
  EXPECT_EQ(unit_has_shadow(0), 0);  // the map's last row
  u.y = 100;
  u.building = 2;
  EXPECT_EQ(unit_has_shadow(0), 0);
}

TEST_F(Units, ACastShadowStaysInItsBoxAndTheView) {
  for (int x : {100, 740, 748, -20}) {
    reset_state();
    add_unit(0, 19, 2, x, 100, 4);
    // The shadow is drawn from the frame the unit last showed; 12 is the first walking frame of
    // facing 4.
    unit_table[0].last_frame = 12;
    std::fill_n(back_buffer, buffer_pixels, std::uint16_t(0x7FFF));
    const std::vector<std::uint16_t> before(back_buffer, back_buffer + buffer_pixels);
    ASSERT_EQ(draw_unit_shadow(0), 1) << x;
    const unit_side_record& side = unit_side_records[0];
    int changed = 0;
    // Goes over the whole buffer, including the columns beyond the view, so a stray pixel anywhere
    // is found.
    for (int y = 0; y < buffer_height; ++y)
      for (int px = 0; px < surface_pitch; ++px) {
        if (back_buffer[y * surface_pitch + px] == before[std::size_t(y * surface_pitch + px)]) continue;
        ++changed;
        EXPECT_GE(px, side.shadow_box_x);
        EXPECT_LT(px, side.shadow_box_x + 50);
        EXPECT_LT(px, view_width);
        EXPECT_GE(y, side.shadow_box_y);
        EXPECT_LT(y, side.shadow_box_y + 14);
      }
    // Without this the bounds above would hold trivially for a shadow that was never drawn.
    EXPECT_GT(changed, 0) << x;
  }
  // A bird's shadow falls 50 pixels away on open ground, 25 where the
  // ground there stops it.
  reset_state();
  add_unit(0, 22, 2, 100, 100);
  draw_unit_shadow(0);
  EXPECT_EQ(unit_side_records[0].shadow_box_x, 150);
  // One row down and one column right of cell_br. Region 2 there halves the offset, so the box
  // moves from 100 + 50 to 100 + 25.
  region_plane[unit_table[0].cell_br + W + 1] = 2;
  draw_unit_shadow(0);
  EXPECT_EQ(unit_side_records[0].shadow_box_x, 125);
}

TEST_F(Units, TheFootRowIsTheRowOfTheFramesLastDrawnPixel) {
  // Frame 1 of a two-frame strip; its last drawn byte on either side of
  // the 8-byte words the search reads, or none.
  struct Case {
    // The row is the byte's index divided by 25: 599 gives 23 and 600 gives 24. A frame of 625
    // bytes is 78 words of 8 and one byte over, so 624 lies outside the whole words while 623 and
    // 616 are the two ends of the last one.
    int last;  // -1: an empty frame
    int row;
  } cases[] = {{624, 24}, {623, 24}, {616, 24}, {615, 24}, {599, 23}, {600, 24},
               {25, 1},   {7, 0},    {8, 0},    {0, 0},    {-1, 0}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> strip(1250, 0);
    std::fill_n(strip.begin(), 625, std::uint8_t(9));  // frame 0 drawn all over
    if (c.last >= 0) strip[std::size_t(625 + c.last)] = 1;
    if (c.last >= 2) strip[std::size_t(625 + c.last / 2)] = 1;  // a pixel above it changes nothing
    sprite_frame = 1;
    EXPECT_EQ(frame_foot_row(sprite_strip(strip.data(), strip.size())), c.row) << c.last;
  }
}

TEST_F(Units, LastFramesBoxIsCutAtTheViewsEdges) {
  struct Case {
    int x, y;
    // The box put back reaches one pixel further than the drawing does: 12 columns at x 750 where
    // the unit paints 11, and 16 rows at y 550 where it paints 15. At x -10 the width stays 25,
    // since a cut on the left does not shorten sprite_width.
    int restored, w, h;
  } cases[] = {{100, 100, 1, 25, 25},
               {750, 100, 1, 12, 25},
               {-10, 100, 1, 25, 25},
               {-26, 100, 0, 0, 0},
               {100, 550, 1, 25, 16}};
  for (const Case& c : cases) {
    add_unit(0, 0, 0, c.x, c.y);
    EXPECT_EQ(restore_unit_background(0), c.restored) << c.x;
    if (!c.restored) continue;
    EXPECT_EQ(sprite_width, c.w) << c.x;
    EXPECT_EQ(sprite_height, c.h) << c.x;
  }
  // The unit still stands where its box was just put back, so the draw state alone makes the
  // difference.
  unit_table[0].draw_state = 0;
  EXPECT_EQ(restore_unit_background(0), 0);
}

TEST_F(Units, MarksHitFlashFlagAndGroup) {
  unit_record& u = add_unit(0, 0, 0, 100, 100);
  u.hit_flash = 110;
  // Twelve calls take the counter from 110 to 122; the thirteenth finds it past the range and
  // clears it.
  for (int i = 0; i < 12; ++i) draw_unit_marks(0);  // 110 to 121 shown
  EXPECT_EQ(u.hit_flash, 122);
  draw_unit_marks(0);
  EXPECT_EQ(u.hit_flash, 0);
  // Out of flag mode a carried flag is dropped from the drawing.
  u.status_icon = 63;
  draw_unit_marks(0);
  EXPECT_EQ(u.status_icon, 0);
  // In flag mode its frame is chosen at random, frame after frame.
  points_only_mode = 1;
  for (int f = 0; f < 8; ++f) std::memset(flag_marker_sprites.data() + 625 * f, 140 + f, 625);
  u.status_icon = 63;
  std::set<std::uint16_t> seen;
  for (int i = 0; i < 40; ++i) {
    set_sprite_box(100, 100, 25, 25);
    draw_unit_marks(0);
    seen.insert(back(110, 110));
  }
  // Colours 142 and 143 belong to frames 2 and 3 of the eight, the only two that icon 63 chooses
  // from.
  EXPECT_EQ(seen, (std::set<std::uint16_t>{colour_table[142], colour_table[143]}));
  // The icon is still 63, but out of flag mode the next call drops it, which leaves the group mark
  // as the only thing painted.
  points_only_mode = 0;
  // A mark takes 25 bytes, so group 2 starts at (2 - 1) * 25.
  std::memset(group_mark.data() + 25, 150, 25);
  u.group_number = 2;
  set_sprite_box(100, 100, 25, 25);
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  draw_unit_marks(0);
  EXPECT_EQ(back(101, 101), colour_table[150]);
  u.group_number = 3;  // no such mark
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  draw_unit_marks(0);
  EXPECT_EQ(back(101, 101), 0);
}

TEST_F(Units, AppearingUnitBecomesPresentAfterSixtySteps) {
  unit_record& u = add_unit(0, 0, 0, 100, 100);
  u.status = 2;
  u.action = 11;
  // Each draw is one step: the unit is still appearing after 59 and becomes present with the
  // sixtieth.
  for (int i = 0; i < 59; ++i) draw_unit(0);
  EXPECT_EQ(u.status, 2);
  draw_unit(0);
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.action, 0);
}

TEST_F(Units, FootstepsOnlyWithSoundEffectsOn) {
  unit_record& u = add_unit(0, 0, 1, 100, 100);
  u.moving = 1;
  tile_ground_types[1] = 0x20;  // stone under the unit
  for (int on : {0, 1}) {
    effects_enabled = std::uint8_t(on);
    // Both rounds start from 0, so the 6 counted with effects on are the six frames of that round.
    unit_side_records[0].footstep_counter = 0;
    clear_sound_request_log();
    for (int i = 0; i < 6; ++i) {
      u.stepped = 1;
      render_view(0);
    }
    EXPECT_EQ(unit_side_records[0].footstep_counter, on ? 6 : 0);
    const std::vector<logged_sound_request>& asked = sound_request_log();
    // Six steps ask for a single sound, so a request does not follow from every step.
    EXPECT_EQ(asked.size(), on ? 1u : 0u);
    if (!asked.empty()) {
      EXPECT_EQ(asked.back().file, ".\\fx\\wstone1.wav");
      EXPECT_EQ(asked.back().group_key, FOOTSTEP_GROUP);
    }
  }
  tile_ground_types[1] = 0;
}

}  // namespace
