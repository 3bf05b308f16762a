// Pictures, frame strips and TGA overlays (the font sheets: art/font_sheets.cpp).
#include "tools/art/graphics.h"
#include "tools/media/movies.h"
#include "tools/art/panels.h"

#include <algorithm>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/front_end.h"
#include "tools/art/message_box.h"

namespace gen {

namespace {

void graphics_put16(bytes& b, int v) {
  b.push_back(std::uint8_t(v & 255));
  b.push_back(std::uint8_t((v >> 8) & 255));
}

// Run-length codes one row of PCX data.
void pcx_row(bytes& out, const std::uint8_t* row, int n) {
  int i = 0;
  while (i < n) {
    int run = 1;
    while (i + run < n && run < 63 && row[i + run] == row[i]) ++run;
    if (run > 1 || row[i] >= 0xC0) {
      out.push_back(std::uint8_t(0xC0 | run));
    }
    out.push_back(row[i]);
    i += run;
  }
}

bytes tga_header(int type, int w, int h, int depth, tga_order order) {
  bytes b;
  b.push_back(0);  // identification length
  b.push_back(0);  // no colour map
  b.push_back(std::uint8_t(type));
  for (int i = 0; i < 5; ++i) b.push_back(0);  // colour map
  graphics_put16(b, 0);
  graphics_put16(b, 0);  // origin
  graphics_put16(b, w);
  graphics_put16(b, h);
  b.push_back(std::uint8_t(depth));
  b.push_back(std::uint8_t(order == tga_order::top_down ? 0x20 : 0x00));
  return b;
}

int file_row(int r, int h, tga_order order) { return order == tga_order::top_down ? r : h - 1 - r; }

}  // namespace

std::array<std::uint8_t, 768> picture_palette() { return art_palette(); }

bytes pcx_file(int w, int h, const std::vector<std::uint8_t>& pixels, const std::array<std::uint8_t, 768>& palette) {
  const int stored = (w + 1) & ~1;
  bytes b(128, 0);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;
  b[3] = 8;
  auto set16 = [&](std::size_t at, int v) {
    b[at] = std::uint8_t(v & 255);
    b[at + 1] = std::uint8_t((v >> 8) & 255);
  };
  set16(8, w - 1);
  set16(10, h - 1);
  set16(12, 72);
  set16(14, 72);
  b[65] = 1;
  set16(66, stored);
  set16(68, 1);
  std::vector<std::uint8_t> row(std::size_t(stored), 0);
  for (int y = 0; y < h; ++y) {
    std::copy(pixels.begin() + std::ptrdiff_t(y) * w, pixels.begin() + std::ptrdiff_t(y + 1) * w, row.begin());
    pcx_row(b, row.data(), stored);
  }
  b.push_back(12);
  b.insert(b.end(), palette.begin(), palette.end());
  return b;
}

std::vector<std::uint8_t> pcx_pattern(int w, int h) {
  std::vector<std::uint8_t> p(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t((x / 4 + 3 * y) & 255);
  return p;
}

bytes tga16_file(int w, int h, const std::vector<std::uint16_t>& pixels, tga_order order, bool run_length) {
  bytes b = tga_header(run_length ? 10 : 2, w, h, 16, order);
  for (int r = 0; r < h; ++r) {
    const std::uint16_t* row = pixels.data() + std::ptrdiff_t(file_row(r, h, order)) * w;
    if (!run_length) {
      for (int x = 0; x < w; ++x) graphics_put16(b, row[x]);
      continue;
    }
    int x = 0;
    while (x < w) {
      int run = 1;
      while (x + run < w && run < 128 && row[x + run] == row[x]) ++run;
      if (run > 1) {
        b.push_back(std::uint8_t(0x80 | (run - 1)));
        graphics_put16(b, row[x]);
        x += run;
        continue;
      }
      int lit = 1;
      while (x + lit < w && lit < 128 && !(x + lit + 1 < w && row[x + lit] == row[x + lit + 1])) ++lit;
      b.push_back(std::uint8_t(lit - 1));
      for (int i = 0; i < lit; ++i) graphics_put16(b, row[x + i]);
      x += lit;
    }
  }
  return b;
}

bytes tga24_file(int w, int h, const std::vector<std::uint32_t>& rgb, tga_order order) {
  bytes b = tga_header(2, w, h, 24, order);
  for (int r = 0; r < h; ++r) {
    const std::uint32_t* row = rgb.data() + std::ptrdiff_t(file_row(r, h, order)) * w;
    for (int x = 0; x < w; ++x) {
      b.push_back(std::uint8_t((row[x] >> 16) & 255));  // blue
      b.push_back(std::uint8_t((row[x] >> 8) & 255));   // green
      b.push_back(std::uint8_t(row[x] & 255));          // red
    }
  }
  return b;
}

std::vector<std::uint16_t> tga_pattern(int w, int h, int seed) {
  std::vector<std::uint16_t> p(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint16_t v = std::uint16_t(((x / 8 + seed) & 31) << 10 | ((y + seed) & 31) << 5 | ((x + y) & 31));
      if (v == 0x3E0) v = 0x3E1;
      if ((x + 2 * y) % 23 == 0) v = 0x8000;  // keyed: leaves the target as it is
      p[std::size_t(y) * std::size_t(w) + std::size_t(x)] = v;
    }
  return p;
}

namespace {

constexpr std::array<frame_piece_info, PIECE_COUNT> pieces = {{
    {"side.vgk", 38, 144, 1},
    {"corner.vgk", 38, 35, 1},
    {"fullside.vgk", 38, 445, 1},
    {"bottile.vgk", 25, 34, 4},
    {"sidetile.vgk", 38, 25, 4},
}};

// Only the corner has holes: its top row lets the side tile under it show.
bool hole(frame_piece piece, int y) { return piece == PIECE_CORNER && y == 0; }

// Dark planks: a seam every 17 pixels across them and a grain along them
// that the seed shifts, so that the frames of one piece differ.
std::uint8_t plank(int along, int across, int seed) {
  if (across % 17 == 0) return std::uint8_t(ramp_wood);
  const int grain = ((along + 7 * seed) / 6 + 3 * across + seed) % 11;
  return std::uint8_t(ramp_wood + (grain == 0 ? 1 : grain < 4 ? 3 : 2));
}

}  // namespace

const frame_piece_info& frame_piece_of(frame_piece piece) { return pieces[std::size_t(piece)]; }

std::uint16_t frame_piece_pixel(frame_piece piece, int frame, int x, int y) {
  if (hole(piece, y)) return 992;
  return art_colour555(frame_piece_index(piece, frame, x, y));
}

std::uint8_t frame_piece_index(frame_piece piece, int frame, int x, int y) {
  if (hole(piece, y)) return 0;
  const int seed = 4 * int(piece) + frame + 1;
  // The bottom tiles' planks run along the bar, the side's down the column.
  return piece == PIECE_BOTTOM_TILE ? plank(x, y, seed) : plank(y, x, seed);
}

std::vector<std::uint8_t> bottom_panel_indices(int w) {
  std::vector<std::uint8_t> p(std::size_t(w) * 34);
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t v = plank(x, y, w);
      // The status line's box, light enough for the interface font.
      if (x >= status_box.x0 && x < status_box.x1 && y >= status_box.y0 && y < status_box.y1) {
        const bool rim = x == status_box.x0 || y == status_box.y0;
        v = std::uint8_t(rim ? ramp_wood : ramp_skin + 7);
      }
      p[std::size_t(y) * std::size_t(w) + std::size_t(x)] = v;
    }
  return p;
}

std::vector<std::uint16_t> bottom_panel_pixels(int w) { return art_colours555(bottom_panel_indices(w)); }

namespace {

bool write_frame_pieces(const std::string& dir) {
  bool ok = true;
  for (int p = 0; p < PIECE_COUNT; ++p) {
    const frame_piece_info& info = pieces[std::size_t(p)];
    std::vector<std::uint8_t> wide, narrow;
    for (int f = 0; f < info.frames; ++f)
      for (int y = 0; y < info.h; ++y)
        for (int x = 0; x < info.w; ++x) {
          const std::uint16_t v = frame_piece_pixel(frame_piece(p), f, x, y);
          wide.push_back(std::uint8_t(v));
          wide.push_back(std::uint8_t(v >> 8));
          narrow.push_back(frame_piece_index(frame_piece(p), f, x, y));
        }
    ok = write_file(dir, std::string("16bitvgk/") + info.name, wide) && ok;
    ok = write_file(dir, std::string("pcx/") + info.name, narrow) && ok;
  }
  const auto pal = picture_palette();
  ok = write_file(dir, "pcx/bottom.pcx", pcx_file(600, 34, bottom_panel_indices(600), pal)) && ok;
  ok = write_file(dir, "pcx/bottom2.pcx", pcx_file(750, 34, bottom_panel_indices(750), pal)) && ok;
  return ok;
}

}  // namespace

bool write_graphics(const std::string& dir) {
  bool ok = true;
  const auto pal = picture_palette();
  ok = write_file(dir, "pcx/centre640.pcx", pcx_file(640, 480, pcx_pattern(640, 480), pal)) && ok;
  ok = write_file(dir, "pcx/back800.pcx", pcx_file(800, 600, pcx_pattern(800, 600), pal)) && ok;
  // The frame's wallpaper tile: a gilt weave of the ochre and yellow ramps
  // (the 256-colour program draws it in the palette in force).
  std::vector<std::uint8_t> gold(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const int band = ((x + y) / 16) % 2, shade = ((x - y + 256) / 4 + (x * y) / 97) % 6;
      gold[std::size_t(y) * 256 + std::size_t(x)] = std::uint8_t((band ? ramp_yellow : ramp_ochre) + 1 + shade);
    }
  ok = write_file(dir, "pcx/gold.pcx", pcx_file(256, 256, gold, pal)) && ok;

  // The parchment behind pop-up menus: rows of 150 indices, a plain colour
  // with a grain, both of the colours a menu's row highlight swaps (113 and
  // 114 with 115 and 116).
  bytes parch(75000);
  for (std::size_t i = 0; i < parch.size(); ++i) {
    const std::size_t x = i % 150, y = i / 150;
    parch[i] = std::uint8_t((x * 7 + y * 3) % 11 == 0 ? 114 : 113);
  }
  ok = write_file(dir, "vgk/parch.vgk", parch) && ok;

  // Font sheets, over the blank ones of the base folder, at the same sizes.
  ok = write_file(dir, "vgk/font16.vgk", font_sheet(16, 16, 0, 245)) && ok;
  ok = write_file(dir, "vgk/red16.vgk", font_sheet(16, 16, 1, 12)) && ok;
  // The small font of the summary boxes in dark navy: it is written on orange
  // and on light wood.
  ok = write_file(dir, "vgk/stfont16.vgk", font_sheet(16, 16, 2, ramp_blue + 1)) && ok;
  ok = write_file(dir, "vgk/calig.vgk", calig_sheet()) && ok;

  ok = write_file(dir, "tga/bottom.tga", tga16_file(600, 34, bottom_panel_pixels(600), tga_order::bottom_up, false)) &&
       ok;
  ok = write_file(dir, "tga/bottom2.tga", tga16_file(750, 34, bottom_panel_pixels(750), tga_order::bottom_up, true)) &&
       ok;
  ok = write_file(dir, "tga/bottom17.tga",
                  tga16_file(300, 17, tga_pattern(300, 17, 3), tga_order::bottom_up, false)) &&
       ok;
  ok = write_file(dir, "tga/gold.tga", tga16_file(256, 256, art_colours555(gold), tga_order::top_down, true)) && ok;
  ok = write_frame_pieces(dir) && ok;
  ok = write_button_art(dir) && ok;
  // The front end's pictures (the party selection's background among them:
  // its palette is the art palette the sprites of play are drawn in).
  ok = write_front_end_art(dir) && ok;
  ok = write_briefings(dir) && ok;
  ok = write_panel_art(dir) && ok;
  ok = write_movie_pictures(dir) && ok;
  ok = write_front_end_texts(dir) && ok;
  ok = write_menu_art(dir) && ok;
  ok = write_shop_art(dir) && ok;
  // The message window's pictures and texts and the portraits the game
  // screen loads at start-up.
  ok = write_message_box_art(dir) && ok;
  ok = write_message_texts(dir) && ok;
  return ok;
}

}  // namespace gen
