// The barricades a hero builds with an axe, as the map shows them (frames of
// palette indices, 0 transparent, over the cell's ground): a wall of three
// logs lying across the way the builder faced, sharpened stakes poking out
// toward it. Twelve pieces by that facing (0 down, 4 left, 8 up, 12 right:
// pieces 0 and 1 facing down, 2 down-left, 3 and 4 left, 5 up-left, 6 and 7
// up, 8 up-right, 9 and 10 right, 11 down-right); the straight ones come in
// two by the cell's column or row, their lashings and stakes staggered, so
// that a line of them reads as one wall. The snow sheet has snow on the
// logs, the night sheet is darker. Also the shop's corner button of network
// games, which the level's sheets load with them.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/pictograms.h"

namespace gen {
namespace {

enum class season { day, snow, night };

constexpr int piece_facing[12] = {0, 0, 2, 4, 4, 6, 8, 8, 10, 12, 12, 14};
constexpr bool second_of_pair(int piece) { return piece == 1 || piece == 4 || piece == 7 || piece == 10; }

constexpr double log_radius = 3.0;
// The two logs lying side by side and the one on top of them, across the
// wall (towards the facing: positive).
constexpr double log_offsets[3] = {-3.2, 3.2, 0.0};

unsigned barricade_hash(int a, int b) {
  unsigned h = unsigned(a) * 73856093u ^ unsigned(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

pictogram barricade_piece_picture(int piece, season when) {
  double nx = 0, ny = 0;
  direction16(piece_facing[piece], &nx, &ny);
  const double wx = -ny, wy = nx;  // along the wall
  const double stagger = second_of_pair(piece) ? 4.0 : 0.0;
  pictogram p{};
  const canvas c{p.data(), 25, 25};
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 25; ++x) {
      const double px = x - 12, py = y - 12;
      const double u = px * wx + py * wy, v = px * nx + py * ny;
      // The stakes, under the logs, sharpened toward the facing.
      for (double at = -8 + stagger; at <= 12; at += 8) {
        const double half = 1.9 * (12 - v) / 10;
        if (v > 2 && v < 12 && std::abs(u - at) <= half)
          c.set(x, y, v > 8.5 ? ramp_ochre + 6 : ramp_wood + 4);  // the cut point is pale
      }
      for (int k = 0; k < 3; ++k) {
        const double t = (v - log_offsets[k]) / log_radius;
        if (std::abs(t) > 1) continue;
        // Round: lit along the middle, dark at the edges where the logs
        // meet, the top log lighter; bark streaks run along the log.
        const double a = std::abs(t);
        int colour = ramp_wood + (k == 2 ? 2 : 1) + (a < 0.35 ? 3 : a < 0.7 ? 2 : a < 0.88 ? 1 : -1);
        if (a < 0.88 && barricade_hash(int(std::floor(u / 3)), int(std::lround(t * 3)) + 7 * k) % 5 == 0) colour -= 1;
        if (when == season::snow && std::abs(t) < 0.55 && barricade_hash(x, y) % 4 != 0)
          colour = barricade_hash(y, x) % 3 == 0 ? ramp_snow + 6 : ramp_snow + 7;
        c.set(x, y, colour);
      }
      // A rope lashing the logs together.
      if (std::abs(u - (stagger - 2)) < 1.2 && std::abs(v) < 6.2 && when != season::snow)
        c.set(x, y, (x + y) % 3 == 0 ? ramp_ochre + 2 : ramp_ochre + 5);
    }
  pictogram out = outlined(p);
  if (when == season::night)
    for (std::uint8_t& v : out)
      if (v != 0) v = std::uint8_t(darker_shade(v, 3));
  return out;
}

std::vector<std::uint8_t> barricade_sheet(season when) {
  return frames(12, 25, 25, [when](const canvas& c, int piece) {
    const pictogram p = barricade_piece_picture(piece, when);
    stamp_pictogram(c, p, 0, 0);
  });
}

}  // namespace

bool write_barricade_art(const std::string& dir) {
  // The high-colour program's day and night sheets, the 256-colour
  // program's three, and the snow sheet both read.
  bool ok = write_file(dir, "16bitvgk/barrac.vgk", barricade_sheet(season::day));
  ok = write_file(dir, "vgk/spear.vgk", barricade_sheet(season::day)) && ok;
  ok = write_file(dir, "vgk/spears.vgk", barricade_sheet(season::snow)) && ok;
  ok = write_file(dir, "16bitvgk/spearn.vgk", barricade_sheet(season::night)) && ok;
  ok = write_file(dir, "vgk/spearn.vgk", barricade_sheet(season::night)) && ok;
  return write_file(dir, "vgk/shopbut.vgk", shop_buttons()) && ok;
}

}  // namespace gen
