// The explosion frames of the demolitions: each record of a file is one
// frame of a run of whole 25 x 25 tiles. The fire grows from the centre of
// each tile, flares white-yellow, then reddens and burns down to embers,
// so that a frame is recognisable by its colour.
#include <cmath>
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/art/art.h"

namespace gen {
namespace {

struct explosion_file {
  const char* path;
  int frames;
  int tiles;
};

constexpr explosion_file files16[] = {{"16bitvgk/hutexp.vgk", 18, 49},      {"16bitvgk/hutexp2.vgk", 18, 30},
                                      {"16bitvgk/hutchim.vgk", 18, 2},      {"16bitvgk/fort/fortexp1.vgk", 15, 16},
                                      {"16bitvgk/fort/bottom.vgk", 15, 15}, {"16bitvgk/fort/top.vgk", 15, 15},
                                      {"16bitvgk/fort/right.vgk", 15, 9},   {"16bitvgk/fort/left2.vgk", 15, 12},
                                      {"16bitvgk/fort/left1.vgk", 15, 6}};
constexpr explosion_file files8[] = {{"vgk/hutexp.vgk", 19, 49},
                                     {"vgk/hutexp2.vgk", 18, 30},
                                     {"vgk/expchim.vgk", 18, 2},
                                     {"vgk/fort/fortexp1.vgk", 15, 16}};
constexpr int fort_file_tiles[16] = {3, 12, 6, 2, 2, 2, 3, 3, 3, 3, 3, 3, 2, 2, 2, 12};

// The 5-5-5 colour of a pixel of frame f of n.
std::uint16_t fire_pixel(int f, int n, int x, int y) {
  const int dx = x - 12, dy = y - 12;
  const int d2 = dx * dx + dy * dy;
  const int heat = f * 2 < n ? 255 * (f + 1) * 2 / n : 255 - 200 * (f * 2 - n) / n;  // flare, then burn down
  const int reach = 40 + 160 * (f + 1) / n;
  if (d2 > reach) return std::uint16_t((4 << 10) | (3 << 5) | 2);  // soot
  const int r = heat, g = heat * (reach - d2) / reach, b = heat > 220 ? (heat - 220) * 4 : 0;
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 31 : v >> 3; };
  return std::uint16_t((c(r) << 10) | (c(g) << 5) | c(b));
}

std::vector<std::uint8_t> fire(int frames, int tiles, bool eight_bit) {
  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(frames) * std::size_t(tiles) * (eight_bit ? 625 : 1250));
  for (int f = 0; f < frames; ++f)
    for (int t = 0; t < tiles; ++t)
      for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
          const std::uint16_t p = fire_pixel(f, frames, x, y);
          if (eight_bit) {
            out.push_back(nearest_art_index(p));
          } else {
            out.push_back(std::uint8_t(p & 255));
            out.push_back(std::uint8_t(p >> 8));
          }
        }
  return out;
}

// 8-bit frames: index 0 lets the ground show through.
std::uint8_t colour8(int r, int g, int b) {
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 31 : v >> 3; };
  return nearest_art_index(std::uint16_t((c(r) << 10) | (c(g) << 5) | c(b)));
}

// ".\vgk\explobig.vgk": eight stages of a blast, each four 25 x 25 frames
// (top left, top right, bottom left, bottom right) of one 50 x 50 picture:
// a fire ring that widens round a black pit and fades to a scorched rim.
std::vector<std::uint8_t> crater_sheet() {
  std::vector<std::uint8_t> out;
  out.reserve(32 * 625);
  for (int stage = 0; stage < 8; ++stage) {
    const double outer = 9.0 + 2.0 * stage, inner = outer - 5.0, pit = 3.0 + stage;
    const int heat = 255 - 22 * stage;
    for (int quarter = 0; quarter < 4; ++quarter)
      for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
          const double px = x + 25 * (quarter % 2) - 24.5, py = y + 25 * (quarter / 2) - 24.5;
          const double d = std::sqrt(px * px + py * py);
          std::uint8_t v = 0;
          if (d <= pit) v = colour8(16, 12, 8);                                            // the pit
          else if (d < inner) v = colour8(70, 50, 30);                                     // scorched earth
          else if (d <= outer) v = colour8(heat, heat * 3 / 5 - int(d - inner) * 20, 20);  // the ring of fire
          out.push_back(v);
        }
  }
  return out;
}

// ".\vgk\explosm.vgk": eight frames of burning rubble, a heap of stones
// whose flames die down frame by frame.
std::vector<std::uint8_t> rubble_sheet() {
  std::vector<std::uint8_t> out;
  out.reserve(8 * 625);
  for (int f = 0; f < 8; ++f)
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        const int dx = x - 12, dy = y - 14, d2 = dx * dx + 2 * dy * dy;
        std::uint8_t v = 0;
        if (d2 <= 110) {
          const bool stone = ((x / 4 + y / 3) % 3) == 0;
          const int flame = 8 - f;  // rows of fire above the heap's middle
          if (stone) v = colour8(110, 105, 100);
          else if (y < 14 && 14 - y <= flame) v = colour8(250, 60 + 20 * (14 - y) / 2, 0);
          else v = colour8(60 + 10 * (8 - f), 30, 20);  // embers
        }
        out.push_back(v);
      }
  return out;
}

}  // namespace

bool write_explosions(const std::string& dir) {
  bool ok = true;
  for (const explosion_file& f : files16) ok = write_file(dir, f.path, fire(f.frames, f.tiles, false)) && ok;
  for (const explosion_file& f : files8) ok = write_file(dir, f.path, fire(f.frames, f.tiles, true)) && ok;
  for (int i = 0; i < 16; ++i)
    ok = write_file(dir, "vgk/fort/fort" + std::to_string(i + 1) + ".vgk", fire(15, fort_file_tiles[i], true)) && ok;
  ok = write_file(dir, "vgk/explobig.vgk", crater_sheet()) && ok;
  return write_file(dir, "vgk/explosm.vgk", rubble_sheet()) && ok;
}

}  // namespace gen
