// The palette effects of the 256-colour program: the fade to black through
// the palette, the greyed pause through the remap table, the wallpaper tile
// and the display's frames at each change of the hardware palette.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "gfx/pcx.h"
#include "gfx/screen_fade.h"
#include "frontend/leader_choice.h"
#include "frontend/title_screen.h"
#include "program8_fixture.h"
#include "tools/art/art.h"
#include "tools/art/graphics.h"
#include "tools/media/movies.h"
#include "ui/pause_view.h"
#include "view/view_geometry.h"

namespace {

using Effects = Pal8Program;

plat::PaletteEntry entry(int i) { return plat::hardware_palette()[std::size_t(i)]; }
std::array<int, 3> rgb(const plat::PaletteEntry& e) { return {e.red, e.green, e.blue}; }

// A game palette of the art palette's colours with a few test colours.
std::array<plat::RgbQuad, 256> test_quads() {
  const auto art = gen::art_palette();
  std::array<plat::RgbQuad, 256> q{};
  for (std::size_t i = 0; i < 256; ++i) q[i] = {art[3 * i + 2], art[3 * i + 1], art[3 * i], 0};
  q[50] = {12, 128, 255, 0};  // (255, 128, 12)
  q[51] = {25, 13, 12, 0};    // (12, 13, 25)
  return q;
}

std::vector<std::array<plat::PaletteEntry, 256>>& palettes_seen() {
  static std::vector<std::array<plat::PaletteEntry, 256>> seen;
  return seen;
}

TEST_F(Effects, TheFadeDarkensThePaletteStepByStep) {
  start("");
  ASSERT_NE(window_dc, nullptr);
  take_palette_entries(surface_main_view, test_quads());
  ASSERT_TRUE(test_window(3, 77));
  std::fill_n(back_buffer8, buffer_pixels, std::uint8_t(50));
  std::array<plat::PaletteEntry, 256> before = plat::hardware_palette();

  const std::uint64_t f0 = frames();
  fade_out_screen();
  // One frame per darkening step (an entry held 255), and one for the black
  // picture's palette: the pictures' colours, its own index black there.
  EXPECT_EQ(frames() - f0, 22u + 1u);
  EXPECT_EQ(rgb(entry(gen::black_index)), (std::array<int, 3>{0, 0, 0}));
  const auto pictures = gen::picture_palette();
  for (int i : {10, 11, 50, 105, 245})
    EXPECT_EQ(rgb(entry(i)), (std::array<int, 3>{pictures[std::size_t(3 * i)], pictures[std::size_t(3 * i + 1)],
                                                 pictures[std::size_t(3 * i + 2)]}))
        << i;
  for (int i : {0, 5, 9, 246, 250, 255}) EXPECT_EQ(rgb(entry(i)), rgb(before[std::size_t(i)])) << i;
  // The buffers and the view's image are black; an open window keeps its
  // indices (it went dark through the palette).
  EXPECT_TRUE(
      std::all_of(back_buffer8, back_buffer8 + buffer_pixels, [](std::uint8_t v) { return v == gen::black_index; }));
  EXPECT_TRUE(std::all_of(save_buffer8, save_buffer8 + buffer_pixels, [](std::uint8_t v) { return v == 0; }));
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) EXPECT_EQ(shown(x, y), 0u) << x << "," << y;
  EXPECT_EQ(window_pixel(3, 5, 30), 77);

  // Each step takes 12 from every component, and what is below 13 to 0.
  palettes_seen().clear();
  take_palette_entries(surface_main_view, test_quads());
  plat::gdi_set_palette_changed_hook([](plat::Hwnd) { palettes_seen().push_back(plat::hardware_palette()); });
  palettes_seen().clear();
  fade_out_screen();
  ASSERT_GE(palettes_seen().size(), 22u);
  const auto& seen = palettes_seen();
  EXPECT_EQ(rgb(seen[0][50]), (std::array<int, 3>{243, 116, 0}));
  EXPECT_EQ(rgb(seen[1][50]), (std::array<int, 3>{231, 104, 0}));
  EXPECT_EQ(rgb(seen[20][50]), (std::array<int, 3>{3, 0, 0}));
  EXPECT_EQ(rgb(seen[21][50]), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(rgb(seen[0][51]), (std::array<int, 3>{0, 1, 13}));
  EXPECT_EQ(rgb(seen[1][51]), (std::array<int, 3>{0, 0, 1}));
}

TEST_F(Effects, AFadeWithoutAGamePaletteStillBlackensTheBuffers) {
  start("");
  game_palette = nullptr;  // as before any picture: the view's DC keeps its own
  std::fill_n(back_buffer8, buffer_pixels, std::uint8_t(50));
  std::fill_n(save_buffer8, buffer_pixels, std::uint8_t(50));
  fade_out_screen();
  EXPECT_TRUE(
      std::all_of(back_buffer8, back_buffer8 + buffer_pixels, [](std::uint8_t v) { return v == gen::black_index; }));
  EXPECT_TRUE(std::all_of(save_buffer8, save_buffer8 + buffer_pixels, [](std::uint8_t v) { return v == 0; }));
  EXPECT_NE(game_palette, nullptr);  // the black picture's
  EXPECT_EQ(rgb(entry(gen::black_index)), (std::array<int, 3>{0, 0, 0}));
}

// The view the fade left stays black whatever picture takes the palette
// next: a box's picture in its window (the end of a mission's), or the
// next screen's picture drawn into the back buffer before it is shown. So
// does each black picture shown as the intro and the movies show them
// (the movies' backgrounds stand alone until their first frame), whole,
// up to its top row.
TEST_F(Effects, TheFadedViewStaysBlackUnderTheNextPicturesPalette) {
  start("");
  for (const char* black :
       {"", ".\\avi\\black.pcx", ".\\avi\\blacked.pcx", ".\\avi\\blackst.pcx", ".\\avi\\blackend.pcx"}) {
    SCOPED_TRACE(black);
    std::fill_n(back_buffer8, buffer_pixels, std::uint8_t(50));
    present_rect(surface_main_view, 0, 0, 800, 600);
    fade_out_screen();  // it shows .\pcx\black.pcx
    if (black[0] != 0) ASSERT_EQ(load_pcx_picture(surface_main_view, black, 0, 0, 1), 1);
    ASSERT_TRUE(test_window(5, 77, 400, 120));
    ASSERT_EQ(load_pcx_picture(5, ".\\pcx\\panel.pcx", 0, 0, 0), 1);
    ASSERT_EQ(load_pcx_picture(surface_main_view, ".\\pcx\\sides2.pcx", 0, 0, PCX_NO_PRESENT), 1);
    EXPECT_NE(colour_of(10), 0u);  // the pictures' orange is back in the palette
    int lit = 0;
    for (int y = 0; y < 600; y += 3)
      for (int x = 0; x < 800; x += 10) lit += shown(x, y) != 0 ? 1 : 0;
    EXPECT_EQ(lit, 0);
  }
}

// A level named on the command line after the intro: from the fade that
// closes the start movie on, the view stays black until the leader choice
// is shown; the title's picture, drawn on the way, brings its palette.
TEST_F(Effects, AfterTheIntroTheViewStaysBlackUntilTheLeaderChoice) {
  // The publisher's picture and the two movies in the suite's folder for
  // this case only.
  static constexpr const char* intro_files[] = {"avi/orvane.pcx", "avi/Ologo256.avi", "avi/start256.avi"};
  struct intro {
    intro() {
      EXPECT_TRUE(gen::write_intro_picture(game_path()));
      for (const char* movie : {"Ologo256.avi", "start256.avi"}) EXPECT_TRUE(gen::write_movie(game_path(), movie));
    }
    ~intro() {
      plat::gdi_set_palette_changed_hook(nullptr);
      call_hook = nullptr;
      for (const char* f : intro_files) std::filesystem::remove(game_path() + "/" + f);
    }
  } files;
  // What the view shows at each change of the palette once the title is
  // set up, and when the leader choice opens: its middle, and how many
  // probes of it are not black.
  static std::vector<std::uint32_t> seen;
  static int lit_at_choice = -1;
  seen.clear();
  lit_at_choice = -1;
  plat::gdi_set_palette_changed_hook([](plat::Hwnd) {
    if (screen_mode == TITLE_SCREEN || screen_mode == LEADER_CHOICE_SCREEN) seen.push_back(shown(400, 300));
  });
  call_hook = [](std::string_view name) {
    if (name != "open_leader_choice") return;
    lit_at_choice = 0;
    for (int y = 10; y < 600; y += 20)
      for (int x = 10; x < 800; x += 20) lit_at_choice += shown(x, y) != 0 ? 1 : 0;
  };
  start("21 1", false);
  for (int ms = 0; ms < 20000 && screen_mode != LEADER_CHOICE_SCREEN; ms += 100) run_for(100);
  call_hook = nullptr;
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  EXPECT_EQ(lit_at_choice, 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0u), std::ptrdiff_t(seen.size()));
}

// The wallpaper tile is the gold picture from its first row: no black band
// at the top of each 256-row tile of the desktop.
TEST_F(Effects, TheWallpaperFillsItsWholeTile) {
  start("");
  const std::vector<std::uint8_t> file = game_->read("pcx/gold.pcx");
  pcx_header_info info;
  ASSERT_TRUE(read_pcx_header(file.data(), file.size(), &info));
  ASSERT_EQ(info.height, 256);
  std::vector<std::uint8_t> picture(std::size_t(info.width) * 256, 0);
  pcx_placement_of<std::uint8_t> place;
  place.target = picture.data();
  place.pitch = info.width;
  place.target_rows = 256;
  place.rows = 256;
  place.columns = info.width;
  place.index0_keyed = false;
  decode_pcx_rows_into(file.data(), file.size(), info, place, [](std::uint8_t v) { return v; });
  const floating_window_record& tile = floating_windows[0];
  ASSERT_NE(tile.front.bits8, nullptr);
  for (int y : {0, 17, 18, 128, 255}) {
    SCOPED_TRACE(y);
    for (int x : {0, 20, 100, 255})
      EXPECT_EQ(tile.front.bits8[y * tile.surface_width + x], picture[std::size_t(y * info.width + x)]);
  }
  run_for(100);
  const std::vector<std::uint16_t> desktop = plat::headless_desktop_555();
  auto gilt = [](std::uint16_t p) {
    for (int k = 0; k < 8; ++k)
      for (int ramp : {gen::ramp_ochre, gen::ramp_yellow}) {
        const std::uint32_t c = colour_of(ramp + k);
        if (p == std::uint16_t((((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31))) return true;
      }
    return false;
  };
  for (int y : {0, 9, 17, 256, 265, 273, 512, 520, 529}) EXPECT_TRUE(gilt(desktop[std::size_t(y) * 1024 + 20])) << y;
}

// Each realisation that changes the hardware palette is one frame, shown at
// once; an unchanged one is none. A frame shot lands on its frame.
TEST_F(Effects, OneFramePerChangedRealisationAndTheFrameShot) {
  start("");
  auto quads = test_quads();
  take_palette_entries(surface_main_view, quads);
  const std::string shot = scratch_ / "second.png";
  plat::headless_script_line("shot " + shot + " frame 2");
  plat::headless_run();
  std::uint64_t f0 = frames();
  take_palette_entries(surface_main_view, quads);
  EXPECT_EQ(frames(), f0);
  quads[60] = {1, 2, 3, 0};
  take_palette_entries(surface_main_view, quads);
  EXPECT_EQ(frames(), f0 + 1);
  EXPECT_FALSE(std::filesystem::exists(shot));
  quads[60] = {4, 5, 6, 0};
  take_palette_entries(surface_main_view, quads);
  EXPECT_EQ(frames(), f0 + 2);
  EXPECT_TRUE(std::filesystem::exists(shot));
  // The virtual clock did not move for them.
  const std::uint32_t now = plat::tick_count();
  quads[60] = {7, 8, 9, 0};
  take_palette_entries(surface_main_view, quads);
  EXPECT_EQ(plat::tick_count(), now);
}

// The same realisations on a high-colour display show nothing new.
TEST_F(Effects, ARealisationOnTheHighColourDisplayIsNoFrame) {
  start("");
  auto quads = test_quads();
  plat::gdi_init(false);
  const std::uint64_t f0 = frames();
  quads[60] = {1, 2, 3, 0};
  take_palette_entries(surface_main_view, quads);
  EXPECT_EQ(frames(), f0);
  plat::gdi_init(true);
}

}  // namespace
