// The map blitters, the facings and the pixel tints.
#include <algorithm>
#include <vector>

#include "view/closeup_state.h"
#include "view/map_blitters.h"
#include "view/tint_pixel.h"
#include "plain_flicker.h"
#include "view/unit_facing.h"
#include "view_fixture.h"

namespace {

// Draws small made-up strips whose palette indices tell where a pixel came from, then reads the
// back buffer to see what was painted and where. Some tests use the position of unit 0, which the
// blitter looks up itself, while others set the sprite box and the frame number first. The back
// buffer is cleared before a check that something was not drawn, since 0 then stands for
// untouched.
class Blitters : public MapView {
 protected:
  // A 35 x 35 strip whose pixel (c, r) is palette index 150 + c.
  std::vector<std::uint8_t> columns35() {
    // Room for two frames of 35 * 35 = 1225 pixels; the second stays 0. In the first, pixel 45 is
    // column 10 of row 1 and holds 160, so a colour on the screen names its source column.
    std::vector<std::uint8_t> s(1225 * 2);
    for (int i = 0; i < 1225; ++i) s[std::size_t(i)] = std::uint8_t(150 + i % 35);
    return s;
  }
  // The first and last columns of the back buffer's row y in a colour of the strip.
  std::pair<int, int> drawn_columns(int y) const {
    // Both stay -1 when the row holds none of the strip's colours. Gaps between the first and the
    // last column are not noticed.
    int first = -1, last = -1;
    for (int x = 0; x < surface_pitch; ++x) {
      const std::uint16_t p = back(x, y);
      bool ours = false;
      for (int i = 150; i < 185 && !ours; ++i) ours = p == colour_table[std::size_t(i)];
      if (!ours) continue;
      if (first < 0) first = x;
      last = x;
    }
    return {first, last};
  }
};

// At x = -10 ten columns are cut off: drawing starts at 0 with source column 10 and is 25 wide. At
// x = -35 nothing is left. At 740 the view's edge leaves 21 columns. On surface 11 the same
// picture is cut to 29 columns and lies 18 rows lower.
TEST_F(Blitters, Sprite35ClipsAtTheViewAndTheCloseUp) {
  const auto strip = columns35();
  struct Case {
    int x, surface;
    int first_x, width, first_source_column;  // width 0: nothing
    int row_offset;
  } cases[] = {{-10, 100, 0, 25, 10, 0},
               {-35, 100, 0, 0, 0, 0},
               {740, 100, 740, 21, 0, 0},
               {100, 100, 100, 35, 0, 0},
               {70, 11, 70, 29, 0, 18}};
  for (const Case& c : cases) {
    std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
    add_unit(0, 11, 0, c.x, 50);
    // With the origin at 0 a unit's map position is also its place in the view.
    view_origin_x = view_origin_y = 0;
    blit_sprite35(sprite_strip(strip.data(), strip.size()), 0, c.surface);
    const auto [first, last] = drawn_columns(50 + c.row_offset);
    if (c.width == 0) {
      EXPECT_EQ(first, -1) << c.x;
      continue;
    }
    EXPECT_EQ(first, c.first_x) << c.x;
    EXPECT_EQ(last - first + 1, c.width) << c.x;
    // The width alone would not show which side was cut. The colour of the first pixel drawn has
    // to be that of the expected source column.
    EXPECT_EQ(back(first, 50 + c.row_offset), colour_table[std::size_t(150 + c.first_source_column)]) << c.x;
    EXPECT_EQ(sprite_drawn, 1);
  }
}

TEST_F(Blitters, RotatedFrameTurnsAboutItsCentre) {
  std::vector<std::uint8_t> strip(625);
  // The first and the last pixel of a 25 x 25 frame get different colours. After half a turn the
  // last one is found at the top left corner and the first one at the bottom right, at 40 + 24 =
  // 64.
  strip[624] = 150;
  strip[0] = 160;
  set_sprite_box(40, 40, 25, 25);
  sprite_frame = 0;
  blit_unit_frame_rotated(strip);
  EXPECT_EQ(back(40, 40), colour_table[150]);
  EXPECT_EQ(back(64, 64), colour_table[160]);
}

TEST_F(Blitters, DitheredFrameDrawsACheckerboard) {
  // The whole frame has one colour, so a pixel left at 0 was skipped by the pattern and not empty
  // in the strip.
  std::vector<std::uint8_t> strip(625, 150);
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  set_sprite_box(0, 0, 25, 25);
  sprite_frame = 0;
  blit_tile_dithered(strip);
  EXPECT_EQ(back(0, 0), colour_table[150]);
  EXPECT_EQ(back(1, 0), 0);
  EXPECT_EQ(back(0, 1), 0);  // 25 pixels a row: the parity carries over
  EXPECT_EQ(back(1, 1), colour_table[150]);
}

TEST_F(Blitters, FogFramesDrawOnlyBelow70AtNonNegativePositions) {
  struct Case {
    int frame, x, fog_mode;
    bool drawn;
  } cases[] = {{0, 10, 0, true}, {69, 10, 0, true}, {70, 10, 0, false}, {3, -1, 0, false}, {3, 10, 1, false}};
  // Frame 69 is the last one drawn and 70 the first one refused. The probe at (20, 20) lies inside
  // the box in every case: at x = -1 it still covers the columns up to 23, so an empty pixel means
  // that the whole tile was refused and not clipped.
  for (const Case& c : cases) {
    std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
    fog_of_war_mode = std::uint8_t(c.fog_mode);
    set_sprite_box(c.x, 10, 25, 25);
    sprite_frame = c.frame;
    blit_fog_tile();
    EXPECT_EQ(back(20, 20) != 0, c.drawn) << c.frame << " " << c.x << " " << c.fog_mode;
  }
}

TEST_F(Blitters, Tile16WritesBothBuffersAndRefusesFramesPastItsSheet) {
  const sprite_strip ground(ground_tiles.data(), ground_tiles.size());
  // The sheet holds the frames 0 to 1624, so both ends are tried, then the first one past it, a
  // very large one and a negative one.
  for (int frame : {0, 1624, 1625, 65535, -1}) {
    std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
    std::memset(save_buffer, 0, std::size_t(buffer_pixels) * 2);
    set_sprite_box(25, 25, 25, 25);
    sprite_frame = frame;
    blit_tile16(ground);
    const bool drawn = frame >= 0 && frame < 1625;
    // The box starts at 25, so the pixel at (30, 30) is column 5, row 5 of the frame.
    EXPECT_EQ(back(30, 30), drawn ? gen::tile_pixel("tiles/grass.vgk", frame, 5, 5) : 0) << frame;
    // Holds for the refused frames too: both buffers must then still be 0.
    EXPECT_EQ(saved(30, 30), back(30, 30)) << frame;
  }
}

// The sixteen facings go clockwise on the screen: 0 is down, 4 left, 8 up and 12 right. A way of
// 30 right and 10 down falls between right and the diagonal 14 and gives 13. With the destination
// at the unit's own position the facing stays at the 9 it started with.
TEST_F(Blitters, FacingFromPositionToDestination) {
  struct Case {
    int x, y, dx, dy, facing;
  } cases[] = {{100, 100, 130, 110, 13}, {100, 100, 110, 130, 15}, {100, 100, 100, 50, 8},   {100, 100, 100, 150, 0},
               {100, 100, 50, 100, 4},   {100, 100, 150, 100, 12}, {100, 100, 130, 130, 14}, {100, 100, 130, 70, 10},
               {100, 100, 70, 130, 2},   {100, 100, 70, 70, 6},    {100, 100, 130, 90, 11},  {100, 100, 110, 70, 9},
               {100, 100, 70, 90, 5},    {100, 100, 90, 70, 7},    {100, 100, 70, 110, 3},   {100, 100, 90, 130, 1},
               {100, 100, 100, 100, 9}};
  for (const Case& c : cases) {
    unit_record& u = add_unit(0, 0, 0, c.x, c.y, 9);
    u.dest_x = c.dx;
    u.dest_y = c.dy;
    update_unit_facing(0);
    EXPECT_EQ(u.facing, c.facing) << c.dx << "," << c.dy;
  }
  // The four straight facings 0, 4, 8 and 12 have the even rows 0, 2, 4 and 6, and the three
  // facings between two of them share the odd row in between. 16 is no direction and comes back as
  // it is.
  const int rows[17] = {0, 1, 1, 1, 2, 3, 3, 3, 4, 5, 5, 5, 6, 7, 7, 7, 16};
  for (int f = 0; f <= 16; ++f) EXPECT_EQ(facing16_to_row8(f), rows[f]) << f;
}

TEST_F(Blitters, BlockVisibilityAndTheCellsACannonMarks) {
  add_unit(0, 53, 53, 10, 10);
  ASSERT_EQ(is_block_visible(0, 100), 1);  // (10 - 25) / 25 truncates to 0
  EXPECT_EQ(sprite_x, 0);
  EXPECT_EQ(block_overlap_width, 75);
  // Cell 40 lies beyond the right edge of the view, so no part of the block is visible.
  unit_table[0].x = 40 * 25;
  EXPECT_EQ(is_block_visible(0, 100), 0);
  unit_table[0].x = 100;
  unit_table[0].y = 100;
  mark_cells_for_redraw(0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The unit stands at 100, so the marks start at cell (100 - 25) / 25 = 3 and cover 4 x 4
      // cells. The mark is added to the 70 already there, so the old value is not lost.
      const bool in = x >= 3 && x < 7 && y >= 3 && y < 7;
      EXPECT_EQ(visibility_plane[y * W + x], in ? 70 + redraw_mark : 70) << x << "," << y;
    }
  // A close-up uses its own 5 x 5 cells.
  current_closeup = 2;
  // The unit's block starts at cell 3. A close-up whose corner is at cell 10 misses it, while one
  // at cell 5 is still touched by it.
  closeup_left[2] = 10;
  closeup_top[2] = 10;
  EXPECT_EQ(is_block_visible(0, 13), 0);
  closeup_left[2] = 5;
  closeup_top[2] = 5;
  EXPECT_EQ(is_block_visible(0, 13), 1);
}

TEST_F(Blitters, FrameToBitmapWholeOrNothing) {
  // Two frames of 20 x 10 pixels, numbered 0 and 1, in one colour.
  std::vector<std::uint8_t> strip(20 * 10 * 2, 150);
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  blit_frame_to_bitmap(100, 1, 20, 10, 30, 40, 15, 10, 5, 2, strip);
  // Of the area starting at column 30, the first 5 columns and the first 2 rows are left out:
  // painting begins at column 35 and has ended before 45.
  EXPECT_EQ(back(30 + 5, 40 + 2), colour_table[150]);
  EXPECT_EQ(back(30 + 4, 40 + 2), 0);
  EXPECT_EQ(back(30 + 15, 40 + 2), 0);
  // Cleared once more, so that a pixel found below could come only from one of the three calls
  // that must be refused.
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  blit_frame_to_bitmap(100, 2, 20, 10, 30, 40, 15, 10, 5, 2, strip);   // no frame 2
  blit_frame_to_bitmap(100, 0, 20, 10, 790, 40, 15, 10, 5, 2, strip);  // past the surface
  blit_frame_to_bitmap(100, 0, 20, 10, 30, 40, 21, 10, 0, 0, strip);   // wider than the frame
  EXPECT_EQ(back(36, 42), 0);
  // 790 + 5 is the first column the second call would have painted had it been clipped at the
  // surface's edge and not refused.
  EXPECT_EQ(back(795, 42), 0);
}

// Operation 3 takes 4 from each channel and operation 5 takes 13, both stopping at 0, so 12, 13
// and 14 become 0, 0 and 1. Operation 1 drops the top bit of each channel, doubles the rest and
// adds 1: 0x1234 becomes 0x2469. Operation 4 turns white into red 8, green 15 and blue 15. An
// unknown operation returns the pixel unchanged.
TEST(TintPixel, Operations) {
  struct Case {
    std::uint16_t pixel;
    int op;
    std::uint16_t result;
  } cases[] = {
      {0x7FFF, 3, std::uint16_t((27 << 10) | (27 << 5) | 27)},
      {0x0C63, 3, 0},  // channels of 3 go to 0
      {std::uint16_t((4 << 10) | (5 << 5) | 31), 3, std::uint16_t((0 << 10) | (1 << 5) | 27)},
      {0x7FFF, 5, std::uint16_t((18 << 10) | (18 << 5) | 18)},
      {std::uint16_t((12 << 10) | (13 << 5) | 14), 5, 1},
      {0x1234, 1, std::uint16_t(((0x1234 & 0x3DEF) << 1) + 0x421)},
      {0x7FFF, 4, std::uint16_t(((0x7FFF >> 1) & 0x1DEF) + 0x400)},
      {0x5555, 9, 0x5555},
  };
  for (const Case& c : cases) EXPECT_EQ(tint_pixel(c.pixel, c.op), c.result) << std::hex << c.pixel << " op " << c.op;
}

TEST(TintPixel, FlickerLightsOnlyDarkPixelsWithTheViewsRandomNumbers) {
  set_view_random_state(7);
  EXPECT_EQ(tint_pixel(0x7C00, 2), 0x7C00);  // red above 100: left alone, nothing drawn
  EXPECT_EQ(view_random_state(), 7u);
  // The flicker also depends on whether the view is in a cave, so the numbers below need this set.
  underground = 0;
  const std::uint16_t dark = std::uint16_t((4 << 10) | (4 << 5) | 4);
  set_view_random_state(7);
  // Works out the expected lights with the same random numbers, red first and then green. A
  // channel of 4 is 32 in 8 bits; 10 to 59 are added, and the shift by 3 brings it back to a value
  // from 5 to 11. Blue stays at 4.
  const int r = 32 + 10 + view_random_below(50), g = 32 + 10 + view_random_below(50);
  // The state is set back so that the call draws the very numbers used for the forecast.
  set_view_random_state(7);
  set_random_state(99);
  EXPECT_EQ(tint_pixel(dark, 2), std::uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | 4));
  EXPECT_EQ(random_state(), 99u);  // the game's generator is not touched
}

// The flicker of a row as the game draws it: the pixels lit by the mask one
// by one.
std::vector<std::uint16_t> flickered_one_by_one(std::vector<std::uint16_t> row,
                                                const std::vector<std::uint8_t>& mask) {
  // Goes from left to right, since every lit pixel takes its numbers from the shared random state
  // and another order would give other colours. A mask of 0 lets the pixel flicker; any other
  // value keeps it.
  for (std::size_t c = 0; c < row.size(); ++c)
    if (mask[c] == 0) row[c] = plain_flicker(row[c]);
  return row;
}

TEST(TintPixel, FlickerRowsDrawWhatThePixelByPixelFlickerDraws) {
  // Blocks of rows of every width round the routine's groups of 8 and
  // chunks of 32, with masked runs, every pattern of drawing pixels in a
  // group, bright pixels, the brightest dark channels (12) and the darkest
  // bright ones (13), and pixels with bit 15 set; above ground and in a
  // cave; in place and from a clean copy; from states whose low halves
  // carry into the high ones. The pixels between the rows stay as they are.
  // In the lanes the processor offers and in the narrow ones.
  struct Case {
    const char* what;
    int width, height;
    std::uint16_t (*pixel)(int c, int y);
    std::uint8_t (*mask)(int c, int y);
  } cases[] = {
      {"all dark", 25, 3,
       [](int c, int y) { return std::uint16_t(((c + y) % 13) << 10 | (12 - c % 13) << 5 | c % 7); },
       [](int, int) { return std::uint8_t(0); }},
      {"masked middle", 25, 2, [](int c, int) { return std::uint16_t(0x18C6 + c); },
       [](int c, int) { return std::uint8_t(c > 6 && c < 18); }},
      {"every pattern of a group", 8, 256, [](int c, int) { return std::uint16_t(c * 0x0421); },
       [](int c, int y) { return std::uint8_t((y >> c & 1) == 0 ? 3 : 0); }},
      {"patterns in every group of a cell row", 25, 64,
       [](int c, int y) { return std::uint16_t((c * 5 + y) & 0x318C); },
       [](int c, int y) { return std::uint8_t((y * 7 + c * c) % 5 == 0); }},
      {"bright every third", 33, 2, [](int c, int) { return std::uint16_t(c % 3 == 0 ? 13 << 5 : 12 << 10 | 12); },
       [](int, int) { return std::uint8_t(0); }},
      {"bright blue or red among dark", 16, 2,
       [](int c, int y) {
         // Columns 1 and 2 of every four hold a single channel of 13, blue or red, which is just
         // too bright. The others stay at 12 or below, with green at 0 in the first row and 12 in
         // the second.
         return std::uint16_t(c % 4 == 1 ? 13 : c % 4 == 2 ? 13 << 10 : (y * 12) << 5 | 12 << 10 | 12);
       },
       [](int, int) { return std::uint8_t(0); }},
      {"bit 15", 32, 2, [](int c, int) { return std::uint16_t(0x8000 | c); },
       [](int c, int) { return std::uint8_t(c == 31); }},
      {"long row", 70, 2, [](int c, int) { return std::uint16_t(c * 0x0421 & 0x318C); },
       [](int c, int) { return std::uint8_t(c % 29 == 5); }},
      {"one pixel", 1, 3, [](int, int) { return std::uint16_t(0x0421); }, [](int, int) { return std::uint8_t(0); }},
      {"nothing drawn", 40, 2, [](int c, int) { return std::uint16_t(0x7FFF - c); },
       [](int, int) { return std::uint8_t(0); }},
  };
  constexpr int gap = 3;  // pixels between the rows
  // Fills the gaps between the rows, so that a write past the end of a row changes a known value.
  constexpr std::uint16_t between = 0x1234;
  for (bool narrow : {false, true})
    for (const Case& k : cases)
      for (std::uint32_t start : {1234u, 0xFFFFFFFFu, 0x0000FFFFu, 0x9E3779B9u})
        for (int cave : {0, 1})
          for (bool in_place : {true, false}) {
            underground = std::uint8_t(cave);
            const int pitch = k.width + gap;
            std::vector<std::uint16_t> rows(std::size_t(pitch * k.height), between), clean;
            // The mask is packed without gaps, so its rows start k.width apart and those of the
            // pixels start pitch apart.
            std::vector<std::uint8_t> mask(std::size_t(k.width * k.height));
            for (int y = 0; y < k.height; ++y)
              for (int c = 0; c < k.width; ++c) {
                rows[std::size_t(y * pitch + c)] = k.pixel(c, y);
                mask[std::size_t(y * k.width + c)] = k.mask(c, y);
              }
            // Copied before anything is drawn: it serves as the untouched source when the rows are
            // not flickered in place.
            clean = rows;
            // The pixel by pixel version uses the view's own random state, so that is where the
            // start value has to go.
            set_view_random_state(start);
            std::vector<std::uint16_t> want;
            for (int y = 0; y < k.height; ++y) {
              const auto at = rows.begin() + y * pitch;
              const std::vector<std::uint16_t> row = flickered_one_by_one(
                  std::vector<std::uint16_t>(at, at + k.width),
                  std::vector<std::uint8_t>(mask.begin() + y * k.width, mask.begin() + (y + 1) * k.width));
              want.insert(want.end(), row.begin(), row.end());
              // The gap goes into the expected picture, so comparing the whole buffers also checks
              // the pixels between the rows.
              want.insert(want.end(), gap, between);
            }
            // The fast routine counts on in its own copy of the state. Ending at the same value
            // means that it drew as many random numbers as the slow one, so whatever is drawn next
            // does not shift.
            const std::uint32_t state_after = view_random_state();
            std::uint32_t state = start;
            force_narrow_flicker_lanes(narrow);
            // Spoils the pixels of the rows but not the gaps. A masked or bright pixel must then
            // be copied from the clean picture; one that was merely skipped would keep this
            // colour.
            if (!in_place)  // last frame's tint, overwritten
              for (int y = 0; y < k.height; ++y) std::fill_n(rows.begin() + y * pitch, k.width, std::uint16_t(0x7C1F));
            flicker_rows(rows.data(), in_place ? rows.data() : clean.data(), pitch, mask.data(), k.width, k.height,
                         &state);
            // The switch is global, so it is set back at once and does not reach other tests.
            force_narrow_flicker_lanes(false);
            EXPECT_EQ(rows, want) << k.what << " state " << start << " cave " << cave << " in place " << in_place
                                  << " narrow " << narrow;
            EXPECT_EQ(state, state_after) << k.what << " state " << start << " cave " << cave << " narrow " << narrow;
          }
  underground = 0;
}

TEST(TintPixel, DarkenLowersEachChannelByFourNotBelowZero) {
  // Every pixel value, covered by frame pixels in a pattern of 25: the
  // uncovered ones stay as they are.
  std::vector<std::uint16_t> pixels(65536);
  std::vector<std::uint8_t> frame(pixels.size());
  // The index is the pixel's value, so all 65536 are tried, those with bit 15 set included.
  for (std::size_t p = 0; p < pixels.size(); ++p) {
    pixels[p] = std::uint16_t(p);
    // Covers columns 0 to 16 and 21 of every 25: a long run, a gap and a single pixel. The values
    // run from 1 to 200, as any frame pixel but 0 covers.
    frame[p] = std::uint8_t(p % 25 < 17 || p % 25 == 21 ? 1 + p % 200 : 0);
  }
  // Worked on in rows of 25 while pixels keeps the originals. The last row has just 65536 - 25 *
  // 2621 = 11 pixels, hence the smaller of the two lengths.
  std::vector<std::uint16_t> row = pixels;
  for (std::size_t at = 0; at < row.size(); at += 25)
    darken_covered(row.data() + at, frame.data() + at, int(std::min<std::size_t>(25, row.size() - at)));
  for (std::size_t p = 0; p < pixels.size(); ++p) {
    const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
    const auto lower = [](int c) { return c > 4 ? c - 4 : 0; };
    // Built from the three channels alone, so bit 15 is dropped from a darkened pixel, while an
    // uncovered one keeps it.
    const std::uint16_t darker = std::uint16_t(lower(r) << 10 | lower(g) << 5 | lower(b));
    ASSERT_EQ(row[p], frame[p] != 0 ? darker : pixels[p]) << std::hex << p;
    // The single pixel tint has to agree with the row routine for every value, including those the
    // frame leaves uncovered.
    ASSERT_EQ(tint_pixel(std::uint16_t(p), 3), darker) << std::hex << p;
  }
}

}  // namespace
