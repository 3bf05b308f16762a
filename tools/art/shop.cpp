// The shop's and the campaign panels' pictures: the item pictures of the
// shop (".\shop\<kind>.vgd" headers and ".\shop\<kind>.vgk" pictures, each a
// framed tile showing the item), the six shop backgrounds with the
// places of the portrait, purse, bag and information box marked, the
// mission choice and name panels' backgrounds, the recruitment rooms, the
// "+" and "-" buttons and the cloth over a kind not yet offered.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/front_end.h"
#include "tools/art/graphics.h"
#include "tools/art/panels.h"
#include "tools/art/pictograms.h"

namespace gen {
namespace {

using pixels = std::vector<std::uint8_t>;

constexpr int item_w = 36, item_h = 30;

// The kinds the shop shows on its picture.
constexpr std::array<int, 46> placed_kinds = {1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                              18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                              34, 35, 36, 37, 38, 39, 40, 41, 43, 57, 58, 59, 60, 61};

// The ware's picture on a light tile framed in wood: the same picture as
// the item's on the ground and in the bag.
pixels item_picture(int kind) {
  pixels p(std::size_t(item_w * item_h), 0);
  const canvas c{p.data(), item_w, item_h};
  c.rect(1, 1, item_w - 2, item_h - 2, ramp_skin + 7);
  c.border(1, 1, item_w - 2, item_h - 2, 2, ramp_wood + 1);
  stamp_pictogram(c, item_pictogram(kind), (item_w - 25) / 2, (item_h - 25) / 2);
  return p;
}

bytes item_header() {
  bytes h(110, 0);
  h[0] = 1;
  h[2] = std::uint8_t(item_w);
  h[4] = std::uint8_t(item_h);
  return h;
}

// A shop's back wall and counter; side 0 red, 1 blue; variant 0 day, 1 snow, 2 night.
pixels shop_background(int side, int variant) {
  pixels p(800 * 600, 0);
  const canvas c{p.data(), 800, 600};
  const int wall = variant == 1 ? ramp_snow + 5 : variant == 2 ? ramp_grey + 1 : ramp_wood + 5;
  c.rect(0, 0, 799, 599, wall);
  for (int y = 0; y < 440; y += 24) c.rect(0, y, 799, y, ramp_wood + 1);
  c.rect(0, 440, 799, 599, ramp_wood + 3);
  c.border(0, 0, 799, 599, 6, side == 0 ? ramp_red + 3 : ramp_blue + 3);
  // The shopkeeper's corner: his face round the place (178, 155) where
  // the shop draws his talking mouth (80 x 50), which so sits inside it.
  c.ellipse(218, 330, 75, 110, 0, side == 0 ? ramp_red + 4 : ramp_blue + 4);
  c.disc(218, 180, 56, ramp_skin + 5);
  c.ellipse(218, 132, 48, 16, 0, ramp_wood + 1);
  shopkeeper_face(c, 178, 155, 0);
  // The fixed places: portrait, purse, bag and information box.
  c.border(60, 469, 119, 534, 3, ramp_yellow + 2);
  c.rect(612, 468, 720, 492, ramp_ochre + 7);
  c.rect(338, 485, 449, 544, ramp_wood + 1);
  for (int s = 0; s < 8; ++s) {
    const int x = 342 + 26 * (s % 4), y = s < 4 ? 489 : 515;
    c.rect(x, y, x + 24, y + 24, ramp_ochre + 6);
  }
  c.rect(457, 478, 552, 550, ramp_ochre + 7);
  c.border(455, 476, 554, 552, 2, ramp_wood + 1);
  return p;
}

pixels panel_background(int w, int h, int tone) {
  pixels p(std::size_t(w * h), 0);
  const canvas c{p.data(), w, h};
  c.rect(0, 0, w - 1, h - 1, tone);
  c.border(0, 0, w - 1, h - 1, 3, ramp_wood + 1);
  return p;
}

pixels recruit_room(int side, bool network) {
  pixels p(800 * 600, 0);
  const canvas c{p.data(), 800, 600};
  c.rect(0, 0, 799, 599, network ? ramp_stone + 5 : ramp_wood + 5);
  c.border(0, 0, 799, 599, 8, side == 0 ? ramp_red + 3 : ramp_blue + 3);
  c.rect(470, 320, 780, 440, ramp_ochre + 7);
  return p;
}

// "+" in frames 0 and 1, "-" in frames 2 and 3 (pressed, normal), 19 x 35 each.
bytes plus_minus_sheet() {
  constexpr int w = 19, h = 35, frames = 6;
  bytes out(std::size_t(w * h * frames), 0);
  for (int f = 0; f < frames; ++f) {
    const canvas c{out.data() + std::size_t(f * w * h), w, h};
    c.rect(0, 0, w - 1, h - 1, f % 2 == 0 ? ramp_ochre + 3 : ramp_ochre + 6);
    c.border(0, 0, w - 1, h - 1, 1, ramp_wood + 1);
    c.rect(3, 16, 15, 18, ramp_red + 1);
    if (f < 2) c.rect(8, 11, 10, 23, ramp_red + 1);
  }
  return out;
}

bytes cloth() {
  pixels p(62 * 68, 0);
  const canvas c{p.data(), 62, 68};
  c.rect(2, 2, 59, 65, ramp_grey + 4);
  for (int y = 6; y < 66; y += 8) c.rect(2, y, 59, y, ramp_grey + 2);
  return p;
}

}  // namespace

bool write_shop_art(const std::string& dir) {
  const auto pal = picture_palette();
  bool ok = true;
  for (int kind : placed_kinds) {
    const std::string stem = "shop/" + std::to_string(kind);
    ok = write_file(dir, stem + ".vgd", item_header()) && ok;
    ok = write_file(dir, stem + ".vgk", item_picture(kind)) && ok;
  }
  const char* const shops[2][3] = {{"enshop", "enshopsn", "enshopni"}, {"frshop", "frshopsn", "frshopni"}};
  for (int side = 0; side < 2; ++side)
    for (int variant = 0; variant < 3; ++variant)
      ok = write_file(dir, std::string("pcx/") + shops[side][variant] + ".pcx",
                      pcx_file(800, 600, shop_background(side, variant), pal)) &&
           ok;
  ok = write_file(dir, "pcx/scenario.pcx", pcx_file(280, 320, panel_background(280, 320, ramp_ochre + 7), pal)) && ok;
  ok = write_file(dir, "pcx/name.pcx", pcx_file(296, 72, panel_background(296, 72, ramp_ochre + 6), pal)) && ok;
  ok = write_file(dir, "pcx/reinfbr.pcx", pcx_file(800, 600, recruit_room(0, false), pal)) && ok;
  ok = write_file(dir, "pcx/reinffr.pcx", pcx_file(800, 600, recruit_room(1, false), pal)) && ok;
  ok = write_file(dir, "pcx/reinfbrn.pcx", pcx_file(800, 600, recruit_room(0, true), pal)) && ok;
  ok = write_file(dir, "pcx/reinffrn.pcx", pcx_file(800, 600, recruit_room(1, true), pal)) && ok;
  ok = write_file(dir, "vgk/camnew.vgk", plus_minus_sheet()) && ok;
  ok = write_file(dir, "vgk/cloth2.vgk", cloth()) && ok;
  return ok;
}

}  // namespace gen
