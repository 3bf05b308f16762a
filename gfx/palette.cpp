// The game palette and the system palette switches.
#include "gfx/palette.h"

#include "app/main_windows.h"
#include "platform/window.h"

// Builds 256-entry palettes for palette displays and switches the system's static colours away and
// back. init_game_palette turns palette_file into colours, create_game_palette fits them around
// the entries the system keeps, and select_palette puts the result into the window's DC.
// palette_file and window_dc must therefore be set first. The layout depends on the system palette
// use at the time of creation, so a later switch does not alter an existing palette.
plat::Hpalette game_palette = nullptr;
std::array<std::uint8_t, 768> palette_file{};
std::array<plat::RgbQuad, 256> dib_colour_table{};
std::array<plat::ColorRef, 19> saved_system_colours{};
std::uint8_t palette_fading = 0;

namespace {

// The 19 system colours and the colour each gets while the program owns the palette.
constexpr std::array<int, 19> system_colour_indexes = {10, 2,  12, 1, 15, 16, 18, 9, 17, 13,
                                                       14, 11, 3,  4, 7,  0,  5,  6, 8};
constexpr plat::ColorRef black = plat::rgb(0, 0, 0), white = plat::rgb(255, 255, 255);
// Matched by position with system_colour_indexes: slot 16 holds index 5, the window background,
// and turns white; slot 18 holds index 8, the window text, and turns black.
constexpr std::array<plat::ColorRef, 19> owned_system_colours = {black, white, white, white, white, black, black,
                                                                 black, black, black, white, white, white, white,
                                                                 black, white, white, black, black};

}  // namespace

int select_palette(plat::Hdc dc, plat::Hpalette palette, int force_background) {
  if (dc == nullptr || palette == nullptr) return 0;
  plat::Hpalette previous = plat::select_palette(dc, palette, force_background != 0);
  // The DC's former palette is deleted here, so no one may go on using its handle. The stock
  // palette and a reselected one are spared.
  if (previous != nullptr && previous != palette && previous != plat::get_stock_object(plat::STOCK_DEFAULT_PALETTE))
    plat::delete_object(previous);
  return int(plat::realize_palette(dc));
}

plat::Hpalette create_game_palette(const plat::RgbQuad* entries, int count) {
  std::array<plat::PaletteEntry, 256> pal{};
  count = count < 0 ? 0 : (count > 256 ? 256 : count);
  plat::Hdc screen = plat::get_dc(nullptr);
  const bool no_static = plat::get_system_palette_use(screen) == plat::SYSPAL_NOSTATIC;
  if (no_static) {
    for (int i = 0; i < count; ++i)
      pal[std::size_t(i)] = {entries[i].red, entries[i].green, entries[i].blue, plat::PC_RESERVED};
    for (int i = count; i < 256; ++i) pal[std::size_t(i)].flags = plat::PC_RESERVED;
    // Set after the loops so that black and white at the two ends override whatever the entries
    // hold.
    pal[255] = {255, 255, 255, 0};
    pal[0] = {0, 0, 0, 0};
  } else {
    // Half of the reserved colours sit at each end: 20 reserved gives n = 10, and with count 256
    // the caller's entries fill 10 to 245.
    const int n = plat::get_device_caps(screen, plat::CAPS_NUMRESERVED) / 2;
    plat::get_system_palette_entries(screen, 0, 256, pal.data());
    for (int i = 0; i < n && i < 256; ++i) pal[std::size_t(i)].flags = 0;
    for (int i = n; i < count - n; ++i)
      pal[std::size_t(i)] = {entries[i].red, entries[i].green, entries[i].blue, plat::PC_NOCOLLAPSE};
    // Unused middle entries: count 100 with n = 10 reserves 90 to 245. A count below n starts i
    // under zero, hence the test.
    for (int i = count - n; i <= 255 - n; ++i)
      if (i >= 0) pal[std::size_t(i)].flags = plat::PC_RESERVED;
    for (int i = 256 - n; i < 256; ++i)
      if (i >= 0) pal[std::size_t(i)].flags = 0;
  }
  if (screen) plat::release_dc(nullptr, screen);
  return plat::create_palette(pal.data(), 256);
}

void init_game_palette() {
  std::array<plat::RgbQuad, 256> quads{};
  for (int i = 10; i <= 245; ++i) {
    const std::size_t e = std::size_t(3 * i);
    // The file stores red first and RgbQuad blue first, so the order is reversed.
    quads[std::size_t(i)] = {palette_file[e + 2], palette_file[e + 1], palette_file[e], 0};
  }
  plat::Hpalette p = create_game_palette(quads.data(), 256);
  if (p == nullptr) return;
  game_palette = p;
  select_palette(window_dc, game_palette, 0);
}

void fill_dib_colour_table() {
  std::array<plat::PaletteEntry, 256> entries{};
  // Anything short of all 256 entries leaves the old table untouched.
  if (game_palette == nullptr || plat::get_palette_entries(game_palette, 0, 256, entries.data()) != 256) return;
  for (std::size_t i = 0; i < 256; ++i) dib_colour_table[i] = {entries[i].blue, entries[i].green, entries[i].red, 0};
}

void clear_system_palette() {
  std::array<plat::PaletteEntry, 256> pal{};
  // Without this flag the 256 equal blacks would collapse into one system entry instead of each
  // taking its own.
  for (auto& e : pal) e.flags = plat::PC_NOCOLLAPSE;
  plat::Hpalette black_pal = plat::create_palette(pal.data(), 256);
  if (black_pal == nullptr) return;
  plat::Hdc screen = plat::get_dc(nullptr);
  if (screen) {
    plat::Hpalette old = plat::select_palette(screen, black_pal, false);
    plat::realize_palette(screen);
    // The old palette goes back first, because a palette must not be deleted while selected into a
    // DC.
    if (old) plat::select_palette(screen, old, false);
    plat::release_dc(nullptr, screen);
  }
  plat::delete_object(black_pal);
}

void set_system_palette_use(int take) {
  plat::Hdc screen = plat::get_dc(nullptr);
  if (screen == nullptr) return;
  const unsigned use = plat::get_system_palette_use(screen);
  // Acting only on a real change keeps a second take from saving the program's own colours over
  // the user's.
  if (take && use == plat::SYSPAL_STATIC) {
    for (std::size_t i = 0; i < 19; ++i) saved_system_colours[i] = plat::get_sys_color(system_colour_indexes[i]);
    plat::set_system_palette_use(screen, plat::SYSPAL_NOSTATIC);
    plat::set_sys_colors(19, system_colour_indexes.data(), owned_system_colours.data());
  } else if (!take && use == plat::SYSPAL_NOSTATIC) {
    plat::set_system_palette_use(screen, plat::SYSPAL_STATIC);
    plat::set_sys_colors(19, system_colour_indexes.data(), saved_system_colours.data());
  }
  plat::release_dc(nullptr, screen);
}
