// The buttons of the interface: the text buttons' tiles (".\vgk\stdbut.vgk"
// for the 256-colour program, ".\16bitvgk\stdbut.vgk" for the high-colour
// one, the same picture in both), the game screen's toolbar (".\vgk\menu38.vgk")
// and its corner buttons (".\vgk\dynabutt.vgk", ".\vgk\matchbut.vgk", and
// the shop's, ".\vgk\shopbut.vgk").
// Text buttons are light grey with a raised edge, so the font's dark ink
// reads on them over any picture; each toolbar and corner button shows a
// picture of what it does.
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

using pixels = std::vector<std::uint8_t>;

constexpr int tile_w = 32, tile_h = 22;

constexpr int edge = ramp_wood + 0;  // the outline of every button
constexpr int light = ramp_grey + 7, face = ramp_grey + 6, pressed_face = ramp_grey + 5, shade = ramp_grey + 3;

// A whole button three tiles wide and `rows` high, with a 1-pixel outline
// and a 2-pixel bevel: raised (light above and left) or pressed (the other
// way round).
pixels whole_button(int rows, bool pressed) {
  const int w = 3 * tile_w, h = rows * tile_h;
  pixels p(std::size_t(3 * tile_w * tile_h) * std::size_t(rows), std::uint8_t(pressed ? pressed_face : face));
  const canvas c{p.data(), w, h};
  const int top = pressed ? shade : light, bottom = pressed ? light : shade;
  c.rect(1, 1, w - 2, 2, top);
  c.rect(1, 1, 2, h - 2, top);
  c.rect(1, h - 3, w - 2, h - 2, bottom);
  c.rect(w - 3, 1, w - 2, h - 2, bottom);
  c.border(0, 0, w - 1, h - 1, 1, edge);
  return p;
}

// The 24 tiles: a one-row button pressed (left, middle, right) then
// raised, then the nine tiles of a taller button pressed, then raised. Each
// is cut from a whole button, so that middle tiles repeat without a seam.
pixels text_button_tiles() {
  pixels out;
  out.reserve(24 * tile_w * tile_h);
  for (int rows : {1, 3})
    for (bool pressed : {true, false}) {
      const pixels whole = whole_button(rows, pressed);
      for (int row = 0; row < rows; ++row)
        for (int col = 0; col < 3; ++col)
          for (int y = 0; y < tile_h; ++y) {
            const auto from = whole.begin() + (row * tile_h + y) * 3 * tile_w + col * tile_w;
            out.insert(out.end(), from, from + tile_w);
          }
    }
  return out;
}

// The 16-bit sheet: the same tiles in 5-5-5 as the game converts the
// palette (five high bits of each component).
pixels high_colour_tiles(const pixels& tiles) {
  pixels out;
  out.reserve(tiles.size() * 2);
  for (std::uint8_t i : tiles) {
    const std::uint16_t v = art_colour555(i);
    out.push_back(std::uint8_t(v & 255));
    out.push_back(std::uint8_t(v >> 8));
  }
  return out;
}

// A picture button of w x h: frame 2k pressed, 2k + 1 raised, the picture
// one pixel lower and to the right when pressed.
void picture_button(const canvas& c, bool pressed, auto draw) {
  c.rect(0, 0, c.w - 1, c.h - 1, pressed ? ramp_stone + 4 : ramp_stone + 6);
  const int top = pressed ? ramp_stone + 1 : ramp_stone + 7, bottom = pressed ? ramp_stone + 7 : ramp_stone + 1;
  c.rect(0, 0, c.w - 1, 1, top);
  c.rect(0, 0, 1, c.h - 1, top);
  c.rect(0, c.h - 2, c.w - 1, c.h - 1, bottom);
  c.rect(c.w - 2, 0, c.w - 1, c.h - 1, bottom);
  pixels picture(std::size_t(c.w * c.h), 0);
  draw(canvas{picture.data(), c.w, c.h});
  const int off = pressed ? 1 : 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (const std::uint8_t v = picture[std::size_t(y * c.w + x)]; v != 0) c.set(x + off, y + off, v);
}

// Four men as dots: in a square (kept formation), in a row (formation).
void men(const canvas& c, bool square) {
  for (int k = 0; k < 4; ++k) {
    const int x = square ? 12 + 13 * (k % 2) : 7 + 8 * k, y = square ? 11 + 13 * (k / 2) : 18;
    c.disc(x, y - 3, 2.5, ramp_skin + 5);
    c.rect(x - 2, y, x + 2, y + 5, ramp_red + 5);
  }
}

// The group's number in a ring; `define` adds a "+".
void group_number(const canvas& c, int n, bool define) {
  c.disc(17, 18, 13, ramp_ochre + 5);
  c.disc(17, 18, 10.5, ramp_skin + 7);
  c.number(13, 12, n, 3, ramp_wood + 0);
  if (define) {
    c.rect(27, 2, 29, 12, ramp_leaf + 3);
    c.rect(23, 6, 33, 8, ramp_leaf + 3);
  }
}

void toolbar_picture(const canvas& c, int button) {
  switch (button) {
    case 0:  // pause
      c.rect(10, 8, 15, 29, ramp_wood + 1);
      c.rect(21, 8, 26, 29, ramp_wood + 1);
      break;
    case 1: stamp_pictogram(c, item_pictogram(11), 6, 6); break;  // the map panel
    case 2:                                                       // the group panel: three heads
      for (int k = 0; k < 3; ++k) {
        c.disc(9 + 9 * k, 13, 4, ramp_skin + 5);
        c.rect(5 + 9 * k, 19, 13 + 9 * k, 29, ramp_red + 4 + k % 2);
      }
      break;
    case 3:  // the hawk views: a bird with spread wings
      c.line(4, 12, 18, 20, ramp_fur + 3, 3);
      c.line(32, 12, 18, 20, ramp_fur + 3, 3);
      c.ellipse(18, 21, 3, 7, 0, ramp_fur + 3);
      c.disc(18, 14, 2.5, ramp_snow + 7);
      c.rect(17, 27, 19, 30, ramp_yellow + 6);
      break;
    case 4:  // weapon range: a target
      c.disc(18, 18, 13, ramp_red + 5);
      c.disc(18, 18, 9.5, ramp_snow + 7);
      c.disc(18, 18, 6, ramp_red + 5);
      c.disc(18, 18, 2.5, ramp_snow + 7);
      break;
    case 5: stamp_pictogram(c, item_pictogram(8), 6, 6); break;  // the mission orders: a scroll
    case 7:                                                      // the standing orders: a pointing arrow on a signpost
      c.rect(17, 4, 19, 32, ramp_wood + 3);
      c.rect(7, 7, 27, 15, ramp_wood + 6);
      for (int i = 0; i < 5; ++i) c.rect(27 + i, 7 + i, 27 + i, 15 - i, ramp_wood + 6);
      c.rect(9, 10, 24, 11, ramp_wood + 1);
      break;
    case 8:  // options: a cog
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265 / 4;
        c.disc(18 + 11 * std::cos(a), 18 + 11 * std::sin(a), 3, ramp_grey + 3);
      }
      c.disc(18, 18, 10, ramp_grey + 3);
      c.disc(18, 18, 4, ramp_stone + 6);
      break;
    case 9: stamp_pictogram(c, item_pictogram(25), 6, 6); break;  // load and save: a book
    case 10:
      men(c, true);
      c.border(5, 3, 31, 32, 1, ramp_wood + 1);
      break;  // keep the formation
    case 11: group_number(c, 1, true); break;
    case 12: group_number(c, 2, true); break;
    case 13: men(c, false); break;  // the formation window
    case 14: group_number(c, 1, false); break;
    case 15: group_number(c, 2, false); break;
    default: break;  // frames 12 and 13 are not used
  }
}

// The toolbar: 32 frames of 38 x 38, button k in frames 2k and 2k + 1.
pixels toolbar_sheet() {
  return frames(32, 38, 38, [](const canvas& c, int f) {
    picture_button(c, f % 2 == 0, [f](const canvas& inner) { toolbar_picture(inner, f / 2); });
  });
}

// The corner buttons, 29 x 29: the dynamite (frames 0 and 1) and the
// character sheet (2 and 3); the match that lights a fuse (matchbut).
pixels dynamite_buttons() {
  return frames(4, 29, 29, [](const canvas& c, int f) {
    picture_button(c, f % 2 == 0, [f](const canvas& inner) {
      if (f < 2) {
        for (int k = 0; k < 3; ++k) inner.rect(6 + 6 * k, 10, 10 + 6 * k, 25, ramp_red + 5);
        inner.rect(6, 14, 22, 16, ramp_wood + 1);
        inner.line(14, 10, 18, 4, ramp_wood + 1);
        inner.disc(19, 3, 2, ramp_yellow + 7);
      } else {  // a face on a sheet: the character's page
        inner.rect(5, 3, 23, 25, ramp_snow + 7);
        inner.disc(14, 10, 4, ramp_skin + 5);
        inner.rect(9, 15, 19, 22, ramp_red + 5);
      }
    });
  });
}

pixels match_buttons() {
  return frames(2, 29, 29, [](const canvas& c, int f) {
    picture_button(c, f % 2 == 0, [](const canvas& inner) {
      inner.line(7, 24, 19, 8, ramp_wood + 6, 3);
      inner.disc(20, 7, 4, ramp_red + 5);
      inner.disc(21, 6, 2, ramp_yellow + 7);
    });
  });
}

}  // namespace

// The shop's corner button of network games, 29 x 29: a purse of coins under
// the British colours (frames 0 and 1) or the French (2 and 3).
std::vector<std::uint8_t> shop_buttons() {
  return frames(4, 29, 29, [](const canvas& c, int f) {
    picture_button(c, f % 2 == 0, [f](const canvas& inner) {
      inner.rect(5, 3, 13, 4, ramp_wood + 3);  // the pennant's staff
      inner.rect(5, 3, 6, 13, ramp_wood + 3);
      inner.rect(7, 5, 13, 10, f < 2 ? ramp_red + 5 : ramp_blue + 5);
      inner.ellipse(16, 17, 8, 7, 0, ramp_ochre + 3);  // the purse, tied at its neck
      inner.rect(13, 8, 19, 10, ramp_ochre + 3);
      inner.line(12, 11, 20, 11, ramp_wood + 1, 2);
      for (int k = 0; k < 3; ++k) inner.disc(9 + 5 * k, 23 - k % 2, 2.5, ramp_yellow + 6);
    });
  });
}

bool write_button_art(const std::string& dir) {
  const pixels tiles = text_button_tiles();
  bool ok = write_file(dir, "vgk/stdbut.vgk", tiles);
  ok = write_file(dir, "16bitvgk/stdbut.vgk", high_colour_tiles(tiles)) && ok;
  ok = write_file(dir, "vgk/menu38.vgk", toolbar_sheet()) && ok;
  ok = write_file(dir, "vgk/dynabutt.vgk", dynamite_buttons()) && ok;
  ok = write_file(dir, "vgk/matchbut.vgk", match_buttons()) && ok;
  return ok;
}

}  // namespace gen
