// What controls look like: the text-button tiles of the fixture's sheet (a
// tile's pixels give its number, 10 + n), the controls that draw nothing,
// and presenting a control on its own surface.
#include <algorithm>

#include "app/control_builders.h"
#include "app/control_drawing.h"
#include "app/control_state.h"
#include "app/interface_images.h"
#include "controls_fixture.h"
#include "gfx/colour_table.h"
#include "gfx/fills.h"
#include "gfx/text.h"

namespace controls_test {
namespace {

using Drawing = ControlsTest;

constexpr std::uint16_t MARK = 0x7777;

void mark_view(int x, int y, int w, int h) {
  for (int r = y; r < y + h; ++r)
    for (int c = x; c < x + w; ++c) back_buffer[std::size_t(r * surface_pitch + c)] = MARK;
}

// The first row from the top of a rectangle holding a pixel that is none of
// the given tile values (the caption's glyphs), -1 when none.
int first_text_row(int x, int y, int w, int h, std::initializer_list<int> tiles) {
  for (int r = y; r < y + h; ++r)
    for (int c = x; c < x + w; ++c) {
      const int p = view_pixel(c, r);
      if (std::find(tiles.begin(), tiles.end(), p) == tiles.end()) return r;
    }
  return -1;
}

struct TileCase {
  const char* what;
  int cells, rows, colour, state;
  // Tile numbers expected at the corners and middles: rows of (left, middle,
  // right); -1 where no tile lies.
  std::vector<std::vector<int>> tiles;
};

TEST_F(Drawing, TextButtonsAreBuiltFromSheetTiles) {
  const TileCase cases[] = {
      {"three cells, normal", 3, 1, 0, STATE_NORMAL, {{3, 4, 5}}},
      {"three cells, pressed", 3, 1, 0, STATE_PRESSED, {{0, 1, 2}}},
      {"three cells, down", 3, 1, 0, STATE_DOWN, {{0, 1, 2}}},
      {"two cells: no middle", 2, 1, 0, STATE_NORMAL, {{3, 5, -1}}},
      {"taller, normal", 3, 3, 15, STATE_NORMAL, {{15, 16, 17}, {18, 19, 20}, {21, 22, 23}}},
      {"taller, pressed", 3, 3, 15, STATE_PRESSED, {{6, 7, 8}, {9, 10, 11}, {12, 13, 14}}},
  };
  for (const TileCase& c : cases) {
    install_test_screen();
    const int slot = create_control(1, CONTROL_BUTTON, SUBTYPE_TEXT, 200, 100, c.cells, c.rows, "", 255,
                                    standard_button_sheet.data(), c.colour, 0, 0, 0, 0, 0);
    ASSERT_EQ(slot, 1);
    control_table[1].state = std::int16_t(c.state);
    mark_view(200, 100, 32 * 4, 22 * 4);
    draw_control(1, 4);
    for (std::size_t row = 0; row < c.tiles.size(); ++row)
      for (std::size_t col = 0; col < 3; ++col) {
        const int want = c.tiles[row][col];
        const std::uint16_t got = view_pixel(200 + 32 * int(col) + 5, 100 + 22 * int(row) + 5);
        EXPECT_EQ(got, want < 0 ? MARK : std::uint16_t(10 + want)) << c.what << " row " << row << " col " << col;
      }
  }
}

TEST_F(Drawing, APressedCaptionSitsOnePixelLower) {
  ASSERT_EQ(create_text_button(1, 200, 100, 3, "Oui", 255, 0, 0), 1);
  draw_control(1, 4);
  const int normal = first_text_row(200, 100, 96, 22, {13, 14, 15});
  const int normal_in_pressed_tiles = first_text_row(200, 100, 96, 22, {10, 11, 12});
  ASSERT_EQ(normal_in_pressed_tiles, 100);  // the tiles themselves differ
  control_table[1].state = STATE_PRESSED;
  draw_control(1, 4);
  const int pressed = first_text_row(200, 100, 96, 22, {10, 11, 12});
  ASSERT_GE(normal, 100);
  EXPECT_EQ(pressed, normal + 1);
}

TEST_F(Drawing, InvisibleLooksLeaveTheSurfaceAndTheScreenAlone) {
  struct Case {
    const char* what;
    int type, subtype, colour, state;
    std::uint32_t flags;
  } cases[] = {
      {"hot area of colour 9999", CONTROL_HOT_AREA, 1, 9999, STATE_NORMAL, 0},
      {"drop target of colour 9999", CONTROL_DROP_TARGET, 1116, 9999, STATE_NORMAL, 0},
      {"invisible thumb", CONTROL_SLIDER, SLIDER_TWO_WAY, 0, STATE_NORMAL, 0x1},
      {"hidden button", CONTROL_BUTTON, SUBTYPE_TEXT, 0, STATE_HIDDEN, 0},
      {"button of no drawn subtype", CONTROL_BUTTON, SUBTYPE_POPUP_OWNER, 0, STATE_NORMAL, 0},
      {"edit field in state 3", CONTROL_EDIT_FIELD, 0, 0, STATE_DOWN, 0},
  };
  // What the view shows now; the back buffer then gets a mark no present
  // has shown.
  redraw_main_view(1);
  const std::uint16_t shown = shown_pixel(main_view_window, 305, 205);
  for (const auto& c : cases) {
    install_test_screen();
    ASSERT_EQ(create_control(1, c.type, c.subtype, 300, 200, 2, 1, "", 255, small_button_sheet.data(), c.colour,
                             c.flags, 0, 0, 0, 0),
              1);
    control_table[1].w = 64;
    control_table[1].h = 22;
    control_table[1].state = std::int16_t(c.state);
    mark_view(290, 190, 100, 50);
    const std::vector<std::uint16_t> before(back_buffer, back_buffer + buffer_pixels);
    draw_control(1, 1);
    draw_control_with_contents(1, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), back_buffer)) << c.what;
    EXPECT_EQ(shown_pixel(main_view_window, 305, 205), shown) << c.what;
  }
}

TEST_F(Drawing, PictureButtonsShowTheirPressedAndNormalFrames) {
  // A strip of 4 frames of 8 x 8 whose pixels are 20 + the frame number.
  std::vector<std::uint8_t> strip(4 * 64);
  for (std::size_t i = 0; i < strip.size(); ++i) strip[i] = std::uint8_t(20 + i / 64);
  ASSERT_EQ(create_image_button(1, 50, 60, 8, 8, SUBTYPE_PLAIN_PICTURE, strip.data(), 1, 255, 0), 1);
  struct Case {
    int state, frame;
  } cases[] = {{STATE_NORMAL, 2}, {STATE_PRESSED, 1}, {STATE_DOWN, 1}, {STATE_HIDDEN, 2}};
  for (const Case& c : cases) {
    control_table[1].state = std::int16_t(c.state);
    mark_view(50, 60, 8, 8);
    draw_control(1, 4);
    EXPECT_EQ(view_pixel(53, 63), colour_table[std::size_t(20 + c.frame)]) << c.state;
  }
}

TEST_F(Drawing, AControlOfAWindowIsPresentedOverItsOwnRectangle) {
  ASSERT_EQ(open_window(3, 100, 100, 200, 100), 1);
  const int slot = create_text_button(1, 20, 30, 2, "", 255, 0, 0);
  ASSERT_NE(slot, 0);
  EXPECT_EQ(control_table[std::size_t(slot)].y, 48);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  run();
  EXPECT_EQ(window_pixel(3, 21, 49), 13);  // drawn on the window's raw rows
  EXPECT_EQ(shown_pixel(window_handle(3), 21, 49), 13);
  save_surface(3);
  const int w = surface_width(3);
  window_bits(3)[std::size_t(49 * w + 21)] = MARK;  // inside the control
  window_bits(3)[std::size_t(49 * w + 19)] = MARK;  // just left of it
  present_control(slot);
  EXPECT_EQ(shown_pixel(window_handle(3), 21, 49), MARK);
  EXPECT_NE(shown_pixel(window_handle(3), 19, 49), MARK);
  // The background comes back from the window's save surface.
  restore_control_background(slot, 1);
  EXPECT_EQ(window_pixel(3, 21, 49), 13);
  EXPECT_EQ(shown_pixel(window_handle(3), 21, 49), 13);
}

TEST_F(Drawing, TextAtAControlCountsFromItsCorner) {
  ASSERT_EQ(open_window(3, 100, 100, 200, 100), 1);
  const int slot = create_hot_area(1, 1, 40, 20, 50, 20, 9999, 0);
  ASSERT_NE(slot, 0);
  ASSERT_EQ(open_window(4, 400, 100, 200, 100), 1);
  // The same text drawn at the control and straight at its place below the
  // caption gives the same pixels.
  draw_string_at_control(3, slot, "Mot", 4, 3, 0, 0);
  draw_string(4, "Mot", 44, 23, 0, 0);
  for (int y = caption_height; y < surface_height(3); ++y)
    for (int x = 0; x < surface_width(3); ++x)
      ASSERT_EQ(window_pixel(3, x, y), window_pixel(4, x, y)) << x << "," << y;
  EXPECT_EQ(draw_string_at_control(3, 0, "Mot", 0, 0, 0, 1), 0);  // no control
}

}  // namespace
}  // namespace controls_test
