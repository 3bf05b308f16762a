// The explosion frames of the demolitions: each record of a file is one
// frame of a run of whole 25 x 25 tiles. The fire grows from the centre of
// each tile, flares white-yellow, then reddens and burns down to embers,
// so that a frame is recognisable by its colour.
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/gen_art.h"

namespace gen {
namespace {

struct explosion_file {
  const char* path;
  int frames;
  int tiles;
};

constexpr explosion_file files16[] = {
    {"16bitvgk/hutexp.vgk", 18, 49},      {"16bitvgk/hutexp2.vgk", 18, 30},     {"16bitvgk/hutchim.vgk", 18, 2},
    {"16bitvgk/fort/fortexp1.vgk", 15, 16}, {"16bitvgk/fort/bottom.vgk", 15, 15}, {"16bitvgk/fort/top.vgk", 15, 15},
    {"16bitvgk/fort/right.vgk", 15, 9},   {"16bitvgk/fort/left2.vgk", 15, 12},  {"16bitvgk/fort/left1.vgk", 15, 6}};
constexpr explosion_file files8[] = {{"vgk/hutexp.vgk", 19, 49},       {"vgk/hutexp2.vgk", 18, 30},
                                     {"vgk/expchim.vgk", 18, 2},       {"vgk/fort/fortexp1.vgk", 15, 16}};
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

}  // namespace

bool write_explosions(const std::string& dir) {
  bool ok = true;
  for (const explosion_file& f : files16) ok = write_file(dir, f.path, fire(f.frames, f.tiles, false)) && ok;
  for (const explosion_file& f : files8) ok = write_file(dir, f.path, fire(f.frames, f.tiles, true)) && ok;
  for (int i = 0; i < 16; ++i)
    ok = write_file(dir, "vgk/fort/fort" + std::to_string(i + 1) + ".vgk", fire(15, fort_file_tiles[i], true)) && ok;
  return ok;
}

}  // namespace gen
