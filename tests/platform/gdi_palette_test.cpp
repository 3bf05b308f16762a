// Palettes, the emulated palette display, image DCs and the system colours.
#include "gdi_fixture.h"

using namespace plat;
using gdi_test::entry;
using gdi_test::Image;
using gdi_test::Section;

namespace {

// Runs the emulated 256-colour display, where surface bytes are indexes and the colour seen
// depends on the hardware palette of the moment. A palette is selected into an image DC and then
// realised, which writes it to the hardware palette; if that changes anything, a hook records the
// window in this list. SetUp empties the list and installs the hook, and TearDown removes it and
// returns to a high-colour display. The Image helper keeps its surface and change list in static
// members, so a test can use one Image at a time.
std::vector<Hwnd> g_realised;
void on_palette_changed(Hwnd hwnd) { g_realised.push_back(hwnd); }

class GdiPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    fault_clear_all();
    gdi_init(true);
    g_realised.clear();
    gdi_set_palette_changed_hook(&on_palette_changed);
  }
  void TearDown() override {
    // The hook goes first, so nothing done while switching the display can add to the list.
    gdi_set_palette_changed_hook(nullptr);
    gdi_init(false);
  }
};

// A 256-entry palette: entry i is (i, 255 - i, c) unless given.
Hpalette make_palette(int c, std::uint8_t flags = PC_NOCOLLAPSE) {
  std::array<PaletteEntry, 256> e{};
  // Red rises as green falls, so no two entries are alike and a colour identifies its index.
  // PC_NOCOLLAPSE asks for a slot per entry, not a match with an equal colour already present.
  for (int i = 0; i < 256; ++i) e[i] = entry(i, 255 - i, c, flags);
  return create_palette(e.data(), 256);
}

// The number serves as an identity to compare with; no window stands behind it.
Hwnd fake_window(std::uintptr_t n) { return reinterpret_cast<Hwnd>(n); }

TEST_F(GdiPalette, DeviceCapsAndSystemPaletteFollowTheDisplayKind) {
  Image img(4, 4, 8);
  EXPECT_TRUE(display_is_palette());
  EXPECT_EQ(get_device_caps(img.dc, CAPS_RASTERCAPS) & RC_PALETTE, RC_PALETTE);
  EXPECT_EQ(get_device_caps(img.dc, CAPS_NUMRESERVED), 20);
  EXPECT_EQ(get_device_caps(img.dc, CAPS_SIZEPALETTE), 256);
  EXPECT_EQ(get_device_caps(img.dc, CAPS_BITSPIXEL), 8);
  Hdc mem = create_compatible_dc(img.dc);
  EXPECT_EQ(get_device_caps(mem, CAPS_NUMRESERVED), 20);
  delete_dc(mem);
  std::array<PaletteEntry, 256> sys{};
  // The 20 static colours sit in two groups of ten, at 0 to 9 and 246 to 255.
  EXPECT_EQ(get_system_palette_entries(img.dc, 0, 256, sys.data()), 256u);
  EXPECT_EQ(sys[0].red, 0);
  EXPECT_EQ(sys[1].red, 128);
  EXPECT_EQ(sys[255].green, 255);
  EXPECT_EQ(sys[249].red, 255);
  EXPECT_EQ(sys[249].green, 0);

  // The image DC stays open across the switch, and the same handle must now answer for the new
  // kind of display.
  gdi_init(false);
  EXPECT_FALSE(display_is_palette());
  EXPECT_EQ(get_device_caps(img.dc, CAPS_RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(get_device_caps(img.dc, CAPS_NUMRESERVED), -1);
  EXPECT_EQ(get_device_caps(img.dc, CAPS_SIZEPALETTE), 0);
  EXPECT_EQ(get_device_caps(img.dc, CAPS_BITSPIXEL), 16);
  // A high-colour display reports the static colours and zeros, and a
  // realisation changes nothing.
  Hpalette pal = make_palette(7);
  select_palette(img.dc, pal, false);
  EXPECT_EQ(realize_palette(img.dc), 0u);
  EXPECT_EQ(get_system_palette_entries(img.dc, 0, 256, sys.data()), 256u);
  EXPECT_EQ(sys[9].blue, 240);
  EXPECT_EQ(sys[100].red, 0);
  EXPECT_EQ(sys[100].green, 0);
  EXPECT_EQ(sys[246].red, 255);
  select_palette(img.dc, get_stock_object(STOCK_DEFAULT_PALETTE), false);
  EXPECT_TRUE(delete_object(pal));
}

TEST_F(GdiPalette, RealisingWritesTheNonStaticEntries) {
  Image img(4, 4, 8, fake_window(0x1000));
  Hpalette pal = make_palette(7);
  EXPECT_EQ(select_palette(img.dc, pal, false), get_stock_object(STOCK_DEFAULT_PALETTE));
  // 256 entries less the 20 static ones leave 236. Entry i lands on hardware index i, so index 245
  // gets green 255 - 245 = 10.
  EXPECT_EQ(realize_palette(img.dc), 236u);
  ASSERT_EQ(g_realised.size(), 1u);
  EXPECT_EQ(g_realised[0], fake_window(0x1000));
  // A reference to the live palette, so the later checks see each change without fetching it
  // again.
  const auto& hw = hardware_palette();
  EXPECT_EQ(hw[10].red, 10);
  EXPECT_EQ(hw[245].green, 10);
  EXPECT_EQ(hw[9].red, 166);  // static colours stay
  EXPECT_EQ(hw[246].red, 255);
  // Realising the same colours again changes nothing and sends nothing.
  EXPECT_EQ(realize_palette(img.dc), 0u);
  EXPECT_EQ(g_realised.size(), 1u);
  // A memory DC realises nothing into the display.
  Section mem(2, 2, 8);
  Hpalette other = make_palette(99);
  select_palette(mem.dc, other, false);
  EXPECT_EQ(realize_palette(mem.dc), 0u);
  // Blue is still 7 from the first palette; 99 would mean the memory DC had reached the display.
  EXPECT_EQ(hw[10].blue, 7);

  // Without static use only black and white stay.
  EXPECT_EQ(set_system_palette_use(img.dc, SYSPAL_NOSTATIC), unsigned(SYSPAL_STATIC));
  EXPECT_EQ(get_system_palette_use(img.dc), unsigned(SYSPAL_NOSTATIC));
  select_palette(img.dc, other, false);
  // Just indexes 0 and 255 are kept, so 254 are written, and index 1 now takes the palette's own
  // (1, 254, 99).
  EXPECT_EQ(realize_palette(img.dc), 254u);
  EXPECT_EQ(hw[1].red, 1);
  EXPECT_EQ(hw[1].blue, 99);
  EXPECT_EQ(hw[0].red, 0);
  EXPECT_EQ(hw[255].blue, 255);
  // Back to static use: the static colours come back at once.
  std::size_t calls = g_realised.size();
  EXPECT_EQ(set_system_palette_use(img.dc, SYSPAL_STATIC), unsigned(SYSPAL_NOSTATIC));
  EXPECT_EQ(hw[1].red, 128);
  // Restoring the static colours changes the display, so the hook is called although nobody
  // realised a palette.
  EXPECT_EQ(g_realised.size(), calls + 1);
  // An unknown mode is refused with 0.
  EXPECT_EQ(set_system_palette_use(img.dc, 7), 0u);

  // The second palette is selected into both DCs, so both must let go of it before it can be
  // deleted.
  select_palette(img.dc, get_stock_object(STOCK_DEFAULT_PALETTE), false);
  select_palette(mem.dc, get_stock_object(STOCK_DEFAULT_PALETTE), false);
  EXPECT_TRUE(delete_object(pal));
  EXPECT_TRUE(delete_object(other));
}

TEST_F(GdiPalette, ChangingTheHardwarePaletteRecoloursWithoutRedraw) {
  Image img(6, 3, 8);
  Hpalette warm = make_palette(30);
  select_palette(img.dc, warm, false);
  realize_palette(img.dc);
  // Entry 100 of the warm palette is (100, 155, 30).
  ASSERT_NE(set_pixel(img.dc, 2, 1, palette_rgb(100, 155, 30)), 0xFFFFFFFFu);
  // A pixel on this surface is one byte, the palette index, found at row times stride plus column.
  EXPECT_EQ(Image::surface.pixels[std::size_t(1 * Image::surface.stride + 2)], 100);
  EXPECT_EQ(display_pixel_to_555(Image::surface, 2, 1), colour_to_555(rgb(100, 155, 30)));
  std::uint32_t version = hardware_palette_version();
  Hpalette cold = make_palette(220);
  select_palette(img.dc, cold, false);
  realize_palette(img.dc);
  EXPECT_NE(hardware_palette_version(), version);
  // The stored byte has not changed, yet the pixel now shows blue 220 where it showed 30.
  EXPECT_EQ(Image::surface.pixels[std::size_t(1 * Image::surface.stride + 2)], 100);
  EXPECT_EQ(display_pixel_to_555(Image::surface, 2, 1), colour_to_555(rgb(100, 155, 220)));
  std::array<std::uint16_t, 6> row{};
  display_row_to_555(Image::surface, 0, 1, 6, row.data());
  EXPECT_EQ(row[2], colour_to_555(rgb(100, 155, 220)));
  // An untouched pixel holds index 0, a static colour, so it stays black under either palette.
  EXPECT_EQ(row[0], 0);
  select_palette(img.dc, get_stock_object(STOCK_DEFAULT_PALETTE), false);
  delete_object(warm);
  delete_object(cold);
}

TEST_F(GdiPalette, CopiesToThePaletteDisplay) {
  Image img(8, 2, 8);
  Hpalette pal = make_palette(50);
  select_palette(img.dc, pal, false);
  realize_palette(img.dc);
  // An 8-bit section whose colour table is the realised palette copies indexes,
  // even where two entries have the same colour.
  BitmapInfo info;
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = hardware_palette()[i];
    // RgbQuad takes blue first, so the channels are passed in reverse order.
    info.colours[i] = RgbQuad{e.blue, e.green, e.red, 0};
  }
  Section same(8, 1, 8, true, &info);
  same.top_row(0)[0] = 37;
  same.top_row(0)[1] = 0;
  same.top_row(0)[2] = 255;
  ASSERT_TRUE(bit_blt(img.dc, 0, 0, 8, 1, same.dc, 0, 0, ROP_SRCCOPY));
  // Since the tables match, 37 must arrive as 37. A search by colour could pick another index of
  // the same colour.
  EXPECT_EQ(Image::surface.pixels[0], 37);
  EXPECT_EQ(Image::surface.pixels[2], 255);
  // Another table: the nearest hardware entry.
  BitmapInfo odd;
  odd.colours[3] = RgbQuad{53, 155, 100, 0};  // near entry 100 (100, 155, 50)
  Section other(8, 1, 8, true, &odd);
  other.top_row(0)[0] = 3;
  ASSERT_TRUE(bit_blt(img.dc, 0, 1, 8, 1, other.dc, 0, 0, ROP_SRCCOPY));
  // The copy went to row 1, which begins one stride into the pixels. Entry 100 is 3 away in blue
  // and equal in red and green.
  EXPECT_EQ(Image::surface.pixels[std::size_t(Image::surface.stride)], 100);
  // A 16-bit section: the nearest hardware entry too.
  Section hi(8, 1, 16);
  // (120, 135, 50) is stored as (120, 128, 48), nearest to entry 123 (123, 132, 50).
  set_pixel(hi.dc, 0, 0, rgb(120, 135, 50));
  // Four source columns become eight, so the first source pixel fills columns 0 and 1.
  ASSERT_TRUE(stretch_blt(img.dc, 0, 0, 8, 2, hi.dc, 0, 0, 4, 1, ROP_SRCCOPY));
  // Entry 123 is 3, 4 and 2 away from the stored colour, and entry 124, (124, 131, 50), is 4, 3
  // and 2 away. With an unweighted distance that is a tie, which the lower index has to win.
  EXPECT_EQ(Image::surface.pixels[0], 123);
  EXPECT_EQ(Image::surface.pixels[1], 123);
  // And back from the display into a 16-bit section, through the hardware palette.
  ASSERT_TRUE(bit_blt(hi.dc, 0, 0, 8, 1, img.dc, 0, 0, ROP_SRCCOPY));
  EXPECT_EQ(hi.p16(0, 0), display_pixel_to_555(Image::surface, 0, 0));
  select_palette(img.dc, get_stock_object(STOCK_DEFAULT_PALETTE), false);
  delete_object(pal);
}

TEST_F(GdiPalette, ImageDcsDrawClippedAndReportWhatChanged) {
  // Replaces the fixture's palette display, as the pixels here are 16-bit colours.
  gdi_init(false);
  Image img(10, 6, 16, fake_window(0x2000));
  Hbrush brush = create_solid_brush(rgb(0, 255, 0));
  EXPECT_EQ(fill_rect(img.dc, Rect{-3, 4, 5, 20}, brush), 1);
  // One call gives one report, already cut to the 10 by 6 surface: -3 becomes 0 and 20 becomes 6.
  ASSERT_EQ(Image::changes.size(), 1u);
  EXPECT_EQ(Image::changes[0].left, 0);
  EXPECT_EQ(Image::changes[0].top, 4);
  EXPECT_EQ(Image::changes[0].right, 5);
  EXPECT_EQ(Image::changes[0].bottom, 6);
  EXPECT_EQ(display_pixel_to_555(Image::surface, 4, 5), 0x03E0);
  EXPECT_EQ(display_pixel_to_555(Image::surface, 5, 5), 0);
  // Copying a window's picture onto itself (the scroll) reports the destination.
  ASSERT_TRUE(bit_blt(img.dc, 2, 0, 8, 6, img.dc, 0, 0, ROP_SRCCOPY));
  EXPECT_EQ(display_pixel_to_555(Image::surface, 6, 5), 0x03E0);
  EXPECT_EQ(Image::changes.back().left, 2);
  EXPECT_EQ(Image::changes.back().right, 10);
  // Drawing wholly outside reports nothing.
  std::size_t n = Image::changes.size();
  EXPECT_EQ(fill_rect(img.dc, Rect{20, 20, 30, 30}, brush), 1);
  EXPECT_EQ(Image::changes.size(), n);
  // A window DC holds no bitmap.
  Section s(2, 2);
  EXPECT_EQ(select_object(img.dc, s.bitmap), nullptr);
  EXPECT_TRUE(delete_object(brush));
  // Keeps the handle so that releasing it twice can be tried; the second release must fail.
  Hdc stale = img.dc;
  EXPECT_TRUE(gdi_release_window_dc(stale));
  EXPECT_FALSE(gdi_release_window_dc(stale));
  // The Image destructor releases whatever DC it holds, so it is given a live one in place of the
  // released handle.
  img.dc = gdi_image_dc(nullptr, &Image::image, &Image::changed);
  EXPECT_FALSE(gdi_release_window_dc(s.dc));  // a memory DC is not released this way
}

TEST_F(GdiPalette, PaletteEntriesAndNearestIndex) {
  std::array<PaletteEntry, 3> e = {entry(0, 0, 0), entry(250, 0, 0, PC_RESERVED), entry(0, 0, 250, PC_NOCOLLAPSE)};
  Hpalette pal = create_palette(e.data(), 3);
  ASSERT_NE(pal, nullptr);
  // With a count of 0 and no buffer, the call returns the size of the palette.
  EXPECT_EQ(get_palette_entries(pal, 0, 0, nullptr), 3u);
  std::array<PaletteEntry, 4> out{};
  // Four entries are asked for from index 1, but a palette of three has two left.
  EXPECT_EQ(get_palette_entries(pal, 1, 4, out.data()), 2u);
  EXPECT_EQ(out[0].red, 250);
  EXPECT_EQ(out[0].flags, PC_RESERVED);
  EXPECT_EQ(get_nearest_palette_index(pal, palette_rgb(200, 20, 20)), 1u);
  EXPECT_EQ(get_nearest_palette_index(pal, rgb(10, 10, 200)), 2u);
  PaletteEntry grey = entry(128, 128, 128);
  EXPECT_EQ(set_palette_entries(pal, 2, 1, &grey), 1u);
  // Index 3 is past the end; writing there fails and does not extend the palette.
  EXPECT_EQ(set_palette_entries(pal, 3, 1, &grey), 0u);
  EXPECT_EQ(get_nearest_palette_index(pal, rgb(120, 120, 120)), 2u);
  EXPECT_EQ(get_palette_entries(get_stock_object(STOCK_DEFAULT_PALETTE), 0, 0, nullptr), 20u);
  // The stock palette can be read but not changed.
  EXPECT_EQ(set_palette_entries(get_stock_object(STOCK_DEFAULT_PALETTE), 0, 1, &grey), 0u);
  EXPECT_EQ(create_palette(e.data(), 0), nullptr);
  EXPECT_TRUE(delete_object(pal));
  // A deleted palette gives a value no index can have, so failure cannot be mistaken for entry 0.
  EXPECT_EQ(get_nearest_palette_index(pal, 0), 0xFFFFFFFFu);
}

TEST_F(GdiPalette, SystemColours) {
  EXPECT_EQ(get_sys_color(1), rgb(0, 128, 128));     // desktop
  EXPECT_EQ(get_sys_color(15), rgb(192, 192, 192));  // button face
  // The highest valid index is 18, and one beyond it reads as 0.
  EXPECT_EQ(get_sys_color(19), 0u);
  int idx[2] = {15, 18};
  ColorRef col[2] = {rgb(255, 255, 255), rgb(1, 2, 3)};
  EXPECT_TRUE(set_sys_colors(2, idx, col));
  EXPECT_EQ(get_sys_color(15), rgb(255, 255, 255));
  EXPECT_EQ(get_sys_color(18), rgb(1, 2, 3));
  int bad[2] = {3, 19};
  // Index 3 is valid and comes first, so the list has to be checked in full before anything is
  // written.
  EXPECT_FALSE(set_sys_colors(2, bad, col));
  EXPECT_EQ(get_sys_color(3), rgb(128, 128, 128));  // nothing set on a bad index
  // Starting the display again brings back the default system colours.
  gdi_init(true);
  EXPECT_EQ(get_sys_color(15), rgb(192, 192, 192));
}

TEST(GdiSurface, ResizeKeepsTheSharedPart) {
  Surface s;
  s.resize(5, 3, 16);
  EXPECT_EQ(s.stride, 12);
  // Rows are 12 bytes here, so this is byte 32. Row 2 disappears when the height shrinks to 2.
  s.pixels[std::size_t(2 * s.stride + 8)] = 0x34;  // (4, 2)
  s.pixels[std::size_t(1 * s.stride + 2)] = 0x12;  // (1, 1)
  s.resize(13, 2, 16);
  EXPECT_EQ(s.stride, 28);
  EXPECT_EQ(s.pixels.size(), 56u);
  // Pixel (1,1) was at byte 14 and is now at byte 30, because the stride grew from 12 to 28. Rows
  // have to be moved one by one; a straight copy of the buffer would misplace them.
  EXPECT_EQ(s.pixels[std::size_t(1 * s.stride + 2)], 0x12);
  s.resize(2, 2, 8);
  EXPECT_EQ(s.stride, 4);
  EXPECT_EQ(s.pixels[std::size_t(1 * s.stride + 1)], 0);  // a new format starts black
  // Column 5 is outside the width of 2 and reads as black.
  EXPECT_EQ(display_pixel_to_555(s, 5, 0), 0);
}

}  // namespace
