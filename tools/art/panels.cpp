// The pictures of the game screen's panels and small windows: the group
// panel's cells, frames, hearts, activity icons, gauges and buttons, the
// portrait covers of units on the other map layer, and the map panel's wood.
// Frames are painted so a player tells them apart by what they show (a
// weapon, an arrow), and so a test can compare a window's pixels with the
// frame it expects.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/graphics.h"
#include "tools/art/panels.h"
#include "tools/art/pictograms.h"

namespace gen {
namespace {

using pixels = std::vector<std::uint8_t>;

pixels sheet(int count, int w, int h, auto draw) { return frames(count, w, h, draw); }

// Boards of wood across the canvas, every board 12 rows high with a seam.
void boards(const canvas& c, int shade) {
  for (int y = 0; y < c.h; ++y) {
    const int board = y / 12;
    c.rect(0, y, c.w - 1, y, y % 12 == 0 ? ramp_wood + 1 : ramp_wood + shade + board % 2);
  }
}

pixels cell_background(int w, int h) {
  return sheet(1, w, h, [](const canvas& c, int) {
    boards(c, 4);
    c.border(0, 0, c.w - 1, c.h - 1, 2, ramp_wood + 1);
  });
}

// Frame 0: a dark wooden border; frame 1 (selected): a yellow one. Both
// cover the same ring, so that a member let go keeps nothing of the yellow;
// the inside is transparent, the portrait shows through it.
pixels selection_frames(int w, int h) {
  return sheet(2, w, h, [](const canvas& c, int f) {
    if (f == 0) {
      c.border(0, 0, c.w - 1, c.h - 1, 4, ramp_wood + 2);
      c.border(0, 0, c.w - 1, c.h - 1, 2, ramp_wood + 1);
    } else {
      c.border(0, 0, c.w - 1, c.h - 1, 4, ramp_yellow + 7);
    }
  });
}

// A heart on a dark ground: red when full (frame 0), grey when empty.
pixels hearts() {
  return sheet(2, 30, 27, [](const canvas& c, int f) {
    c.rect(0, 0, c.w - 1, c.h - 1, ramp_wood + 2);
    const int colour = f == 0 ? ramp_red + 5 : ramp_grey + 3;
    c.disc(9.5, 8.5, 6.5, colour);
    c.disc(19.5, 8.5, 6.5, colour);
    for (int y = 9; y <= 24; ++y) {
      const int half = 14 * (24 - y) / 15;
      c.rect(15 - half, y, 14 + half, y, colour);
    }
  });
}

// The melee weapons the activity icons show that no item pictures: a fist,
// a club, a sword and a war club.
void panels_melee_weapon(const canvas& c, int kind) {
  switch (kind) {
    case 1:  // a fist
      c.rect(7, 8, 18, 18, ramp_skin + 5);
      for (int x = 9; x <= 15; x += 3) c.rect(x, 8, x, 12, ramp_skin + 2);
      c.rect(5, 12, 8, 16, ramp_skin + 4);
      c.rect(9, 19, 16, 23, ramp_red + 4);
      break;
    case 2:  // a club
      c.line(5, 22, 15, 8, ramp_wood + 4, 3);
      c.disc(17, 6, 4.5, ramp_wood + 3);
      break;
    case 4:  // a sword
      c.line(9, 15, 21, 3, ramp_grey + 7, 2);
      c.line(5, 12, 12, 19, ramp_yellow + 5, 2);
      c.line(3, 22, 8, 17, ramp_wood + 2, 3);
      break;
    default:  // a war club: a stone head on a long haft
      c.line(4, 23, 16, 7, ramp_wood + 2, 3);
      c.disc(18, 6, 5.5, ramp_stone + 3);
      c.disc(17, 5, 2, ramp_stone + 6);
      break;
  }
}

// The picture of activity frame f: 0 idle (a man standing), 1 on his way
// (footprints), 2 picking up on arrival (a sack), 3 to 7 shooting with the
// musket, the bow, the pistol, a thrown knife or a thrown axe (a target by
// the weapon), 8 to 14 closing in with the melee weapon of kind f - 7.
void activity_picture(const canvas& c, int f) {
  static constexpr int ranged_item[5] = {22, 21, 43, 32, 16};
  if (f == 0) {
    c.disc(15, 6, 3.5, ramp_skin + 5);
    c.rect(11, 10, 19, 17, ramp_red + 4);
    c.rect(11, 18, 14, 23, ramp_grey + 2);
    c.rect(16, 18, 19, 23, ramp_grey + 2);
  } else if (f == 1) {
    stamp_pictogram(c, item_pictogram(42), 3, 1);
  } else if (f == 2) {
    c.ellipse(15, 16, 8, 7, 0, ramp_fur + 4);
    c.rect(13, 6, 17, 9, ramp_fur + 2);
    c.line(15, 1, 15, 6, ramp_wood + 0, 2);
  } else if (f <= 7) {
    stamp_pictogram(c, item_pictogram(ranged_item[f - 3]), 3, 1);
    c.disc(24, 19, 4, ramp_red + 5);
    c.disc(24, 19, 2.5, ramp_snow + 7);
    c.disc(24, 19, 1, ramp_red + 5);
  } else if (f == 10) {
    stamp_pictogram(c, item_pictogram(22), 3, 1);  // the musket's butt
  } else if (f == 12) {
    stamp_pictogram(c, item_pictogram(32), 3, 1);
  } else if (f == 13) {
    stamp_pictogram(c, item_pictogram(16), 3, 1);
  } else {
    panels_melee_weapon(c, f - 7);
  }
}

// What a member does: an ochre tile with a picture of it.
pixels activity_icons() {
  return sheet(panel_activity_frames, 30, 26, [](const canvas& c, int f) {
    c.rect(0, 0, c.w - 1, c.h - 1, ramp_ochre + 6);
    activity_picture(c, f);
    c.border(0, 0, c.w - 1, c.h - 1, 1, ramp_wood + 1);
  });
}

// The weapon group of a reload gauge, small at its left end: 0 a musket,
// 1 a bow, 2 a thrown axe, 3 a thrown knife, 4 a pistol.
void gauge_weapon(const canvas& c, int group) {
  switch (group) {
    case 0:
      c.line(2, 21, 9, 5, ramp_grey + 2, 2);
      c.line(2, 21, 4, 16, ramp_wood + 3, 3);
      break;
    case 1:
      c.line(3, 4, 9, 13, ramp_wood + 3, 2);
      c.line(9, 13, 3, 22, ramp_wood + 3, 2);
      c.rect(3, 4, 3, 22, ramp_snow + 6);
      break;
    case 2:
      c.line(3, 22, 7, 7, ramp_wood + 3, 2);
      c.rect(6, 5, 10, 10, ramp_grey + 5);
      break;
    case 3:
      c.line(5, 17, 9, 5, ramp_grey + 6, 2);
      c.line(3, 22, 5, 17, ramp_wood + 2, 2);
      c.rect(3, 16, 8, 16, ramp_grey + 2);
      break;
    default:
      c.rect(2, 9, 10, 11, ramp_grey + 3);
      c.line(3, 12, 2, 18, ramp_wood + 3, 2);
      break;
  }
}

// Reload gauges: frame 4 group + step of a sheet, a bar of step + 1 filled
// quarters after the weapon group's picture; coloured or grey.
pixels reload_gauges(bool grey) {
  return sheet(20, 67, 27, [grey](const canvas& c, int f) {
    const int group = f / 4, step = f % 4;
    const int ground = grey ? ramp_grey + 5 : ramp_ochre + 7, fill = grey ? ramp_grey + 1 : ramp_yellow + 5;
    c.rect(0, 0, c.w - 1, c.h - 1, ground);
    c.border(0, 0, c.w - 1, c.h - 1, 1, ramp_wood + 1);
    gauge_weapon(c, group);
    for (int q = 0; q <= step; ++q) c.rect(12 + 13 * q, 8, 22 + 13 * q, 18, fill);
  });
}

// Picture buttons whose inside is transparent (the gauge shows through the
// auto-fire button): frame 0 pressed, frame 1 released.
pixels hollow_buttons(int w, int h) {
  return sheet(2, w, h, [](const canvas& c, int f) {
    c.border(0, 0, c.w - 1, c.h - 1, 2, f == 0 ? ramp_red + 6 : ramp_wood + 2);
  });
}

// The follow-me button rings the activity icon, which shows through it:
// lit yellow when pressed, dark wood when released.
pixels follow_buttons() {
  return sheet(2, 36, 31, [](const canvas& c, int f) {
    c.border(0, 0, c.w - 1, c.h - 1, 2, f == 0 ? ramp_yellow + 6 : ramp_wood + 2);
  });
}

// The cover over a member on the other map layer: record 0 while the
// surface is shown (a cave mouth), record 1 while a cave is (grass and sky).
pixels portrait_covers() {
  return sheet(2, 54, 60, [](const canvas& c, int f) {
    if (f == 0) {
      c.rect(0, 0, c.w - 1, c.h - 1, ramp_stone + 3);
      c.ellipse(27, 40, 20, 18, 0, ramp_cave + 0);
    } else {
      c.rect(0, 0, c.w - 1, 29, ramp_water + 6);
      c.rect(0, 30, c.w - 1, c.h - 1, ramp_grass + 3);
    }
    c.border(0, 0, c.w - 1, c.h - 1, 2, ramp_wood + 1);
  });
}

pixels wood_background() {
  return sheet(1, 400, 400, [](const canvas& c, int) {
    boards(c, 3);
    for (int x = 37; x < c.w; x += 83) c.rect(x, 0, x, c.h - 1, ramp_wood + 1);
  });
}


// A window's picture: parchment in a wooden frame.
pixels parchment_window(int w, int h) {
  pixels p(std::size_t(w) * std::size_t(h), 0);
  const canvas c{p.data(), w, h};
  c.rect(0, 0, w - 1, h - 1, ramp_ochre + 7);
  for (int y = 0; y < h; y += 7)
    for (int x = (y / 7) % 5; x < w; x += 13) c.set(x, y, ramp_ochre + 6);
  c.border(0, 0, w - 1, h - 1, 6, ramp_wood + 2);
  c.border(0, 0, w - 1, h - 1, 2, ramp_wood + 0);
  return p;
}

// The character window's pages: the portrait's frame at (48, 63), the tab
// row, and on the bag page the bag's slots, the purse, the ground and the
// place of the characters who can take an item.
pixels character_page(int page) {
  pixels p = parchment_window(544, 384);
  const canvas c{p.data(), 544, 384};
  c.border(44, 59, 44 + 157, 59 + 263, 4, ramp_wood + 1);
  c.rect(236, 344, 534, 374, ramp_wood + 5);
  if (page == 3) {
    for (int id = 1; id <= 8; ++id) {
      const int x = id <= 4 ? 343 : 369, y = 83 + 26 * ((id - 1) % 4);
      c.border(x - 1, y - 1, x + 25, y + 25, 1, ramp_wood + 1);
    }
    c.disc(489, 105, 16, ramp_ochre + 3);        // the purse
    c.rect(374, 213, 407, 246, ramp_grass + 3);  // the ground
    c.rect(318, 259, 476, 335, ramp_stone + 5);  // the characters nearby
  } else if (page == 0) {
    c.line(260, 80, 520, 80, ramp_wood + 2);
  }
  return p;
}

// The parley window: the flags of the two camps, the box between them and
// the purse; flag4 when the player proposes, flag5 when the other camp does.
pixels parley_picture(bool player_proposes) {
  pixels p = parchment_window(424, 336);
  const canvas c{p.data(), 424, 336};
  c.rect(20, 40, 150, 130, ramp_red + 4);
  c.rect(270, 40, 400, 130, ramp_blue + 4);
  c.rect(178, 58, 178 + 70, 58 + 62, ramp_wood + 3);  // the parley box
  c.disc(75, 235, 22, ramp_ochre + 3);                // the purse
  if (!player_proposes) c.rect(280, 180, 400, 210, ramp_snow + 6);
  return p;
}

// A sign board on two posts, in the terrain's colours.
pixels sign_picture(int variant) {
  pixels p(448 * 240, 0);
  const canvas c{p.data(), 448, 240};
  const int sky = variant == 2 ? ramp_blue + 0 : ramp_water + 6;
  const int ground = variant == 1 ? ramp_snow + 6 : variant == 2 ? ramp_grass + 0 : ramp_grass + 4;
  c.rect(0, 0, 447, 239, sky);
  c.rect(0, 190, 447, 239, ground);
  c.rect(60, 140, 80, 215, ramp_wood + 1);
  c.rect(368, 140, 388, 215, ramp_wood + 1);
  c.rect(30, 80, 418, 170, ramp_wood + (variant == 2 ? 2 : 4));
  c.border(30, 80, 418, 170, 3, ramp_wood + 0);
  return p;
}

pixels stone_picture(int kind) {
  pixels p(200 * 232, 0);
  const canvas c{p.data(), 200, 232};
  c.rect(0, 0, 199, 231, kind == 2 ? ramp_ochre + 7 : ramp_grass + 2);
  if (kind == 0) {  // the gravestone
    c.ellipse(100, 70, 80, 50, 0, ramp_stone + 4);
    c.rect(20, 70, 179, 210, ramp_stone + 4);
    c.rect(0, 211, 199, 231, ramp_grass + 3);
  } else if (kind == 1) {  // the altar
    c.rect(30, 90, 169, 200, ramp_stone + 5);
    c.rect(20, 80, 179, 95, ramp_stone + 3);
    c.disc(100, 60, 12, ramp_yellow + 6);
  } else {  // the legend book
    c.rect(25, 30, 175, 200, ramp_red + 2);
    c.rect(35, 40, 165, 190, ramp_ochre + 7);
    c.line(100, 40, 100, 190, ramp_red + 1);
  }
  return p;
}

// The exchange window: the rows of the present characters on the left, the
// pool of the absent friends on the right.
pixels exchange_picture() {
  pixels p = parchment_window(544, 376);
  const canvas c{p.data(), 544, 376};
  for (int v = 0; v < 8; ++v) c.rect(60, 25 + 41 * v, 60 + 8 * 27, 25 + 41 * v + 28, ramp_ochre + 5);
  c.rect(300, 69, 499, 268, ramp_wood + 5);
  return p;
}

// The hawk view's frame: its close-up area (125 x 125) dark, the band of the
// buttons and the name line.
pixels camera_picture() {
  pixels p(144 * 144, 0);
  const canvas c{p.data(), 144, 144};
  c.rect(0, 0, 143, 143, ramp_wood + 3);
  c.rect(0, 0, 124, 124, ramp_grey + 1);
  c.rect(0, 126, 143, 143, ramp_ochre + 6);
  return p;
}

// The hawk buttons, each pressed (lit) then released: next (an arrow to
// the right), previous (to the left) and danger (a red warning sign).
pixels hawk_buttons() {
  return sheet(6, 19, 35, [](const canvas& c, int f) {
    c.rect(0, 0, 18, 34, f % 2 == 0 ? ramp_yellow + 6 : ramp_wood + 4);
    c.border(0, 0, 18, 34, 1, ramp_wood + 0);
    if (f < 4) {
      for (int i = 0; i < 7; ++i) {
        const int x = f < 2 ? 6 + i : 12 - i;
        c.rect(x, 11 + i, x, 23 - i, ramp_wood + 0);
      }
    } else {
      c.disc(9, 17, 6.5, ramp_red + 5);
      c.rect(8, 12, 10, 18, ramp_snow + 7);
      c.rect(8, 20, 10, 21, ramp_snow + 7);
    }
  });
}

// The hourglass beside the view: 15 frames of 25 x 25, frame 0 with the
// sand all in the upper bulb, frame 14 with it all in the lower one, a
// thread of it falling through the neck between; the strip fills the
// file's fixed size.
pixels hourglass() {
  constexpr int frame_count = 15, cx = 12, neck = 12, file_bytes = 11592;
  const auto half = [](int y) { return 1 + (8 * std::abs(y - neck) + 4) / 9; };
  pixels out = sheet(frame_count, 25, 25, [&](const canvas& c, int f) {
    c.rect(3, 0, 21, 2, ramp_wood + 2);
    c.rect(3, 22, 21, 24, ramp_wood + 2);
    // The bulbs' insides: the upper one drains from its top row, the lower
    // one fills from its bottom row.
    std::vector<std::pair<int, int>> upper, lower;
    for (int y = 3; y <= 21; ++y) {
      const int w = half(y);
      c.set(cx - w, y, ramp_grey + 5);
      c.set(cx + w, y, ramp_grey + 5);
      for (int x = cx - w + 1; x <= cx + w - 1; ++x) {
        if (y > 3 && y < neck) upper.emplace_back(x, y);
        if (y > neck && y < 21) lower.emplace_back(x, y);
      }
    }
    std::reverse(lower.begin(), lower.end());
    const int last = frame_count - 1;
    const std::size_t drained = upper.size() * std::size_t(f) / last, filled = lower.size() * std::size_t(f) / last;
    for (std::size_t i = drained; i < upper.size(); ++i) c.set(upper[i].first, upper[i].second, ramp_yellow + 5);
    for (std::size_t i = 0; i < filled; ++i) c.set(lower[i].first, lower[i].second, ramp_yellow + 5);
    if (f > 0 && f < last)
      for (int y = neck; y < 21 && c.px[y * 25 + cx] == 0; ++y) c.set(cx, y, ramp_yellow + 7);
  });
  out.resize(file_bytes, 0);
  return out;
}

// The shopkeeper's mouth: frames of 80 x 50, opening wider frame by frame.
pixels talking_head(int frames) {
  return sheet(frames, 80, 50, [](const canvas& c, int f) { shopkeeper_face(c, 0, 0, f); });
}

}  // namespace

void shopkeeper_face(const canvas& c, int x, int y, int frame) {
  c.rect(x, y, x + 79, y + 49, ramp_skin + 5);
  for (int eye : {22, 58}) {
    c.disc(x + eye, y + 9, 4, ramp_snow + 7);
    c.disc(x + eye, y + 9, 2, ramp_grey + 0);
  }
  c.rect(x + 38, y + 12, x + 41, y + 22, ramp_skin + 3);  // the nose
  c.ellipse(x + 40, y + 36, 16, 1.5 + 2.2 * frame, 0, ramp_red + 1);
}

std::vector<std::uint8_t> panel_picture(const char* name) {
  const std::string n = name;
  if (n == "vgk/panelh.vgk") return cell_background(144, 72);
  if (n == "vgk/panelv.vgk") return cell_background(88, 144);
  if (n == "vgk/selecth.vgk") return selection_frames(66, 68);
  if (n == "vgk/selectv.vgk") return selection_frames(88, 72);
  if (n == "vgk/heart.vgk") return hearts();
  if (n == "vgk/mode.vgk") return activity_icons();
  if (n == "vgk/reload.vgk") return reload_gauges(false);
  if (n == "vgk/grreload.vgk") return reload_gauges(true);
  if (n == "vgk/wepbutt.vgk") return hollow_buttons(72, 31);
  if (n == "vgk/follbutt.vgk") return follow_buttons();
  if (n == "vgk/minicave.vgk") return portrait_covers();
  if (n == "vgk/wood_bck.vgk") return wood_background();
  if (n == "vgk/eggall2.vgk") return hourglass();
  return {};
}

bool write_panel_art(const std::string& dir) {
  bool ok = true;
  const auto pal = picture_palette();
  ok = write_file(dir, "pcx/bigskill.pcx", pcx_file(544, 384, character_page(0), pal)) && ok;
  ok = write_file(dir, "pcx/big2.pcx", pcx_file(544, 384, character_page(1), pal)) && ok;
  ok = write_file(dir, "pcx/big2bag2.pcx", pcx_file(544, 384, character_page(3), pal)) && ok;
  ok = write_file(dir, "pcx/flag4.pcx", pcx_file(424, 336, parley_picture(true), pal)) && ok;
  ok = write_file(dir, "pcx/flag5.pcx", pcx_file(424, 336, parley_picture(false), pal)) && ok;
  ok = write_file(dir, "sign/sign.pcx", pcx_file(448, 240, sign_picture(0), pal)) && ok;
  ok = write_file(dir, "sign/signsn.pcx", pcx_file(448, 240, sign_picture(1), pal)) && ok;
  ok = write_file(dir, "sign/signni.pcx", pcx_file(448, 240, sign_picture(2), pal)) && ok;
  ok = write_file(dir, "pcx/grave.pcx", pcx_file(200, 232, stone_picture(0), pal)) && ok;
  ok = write_file(dir, "pcx/alter.pcx", pcx_file(200, 232, stone_picture(1), pal)) && ok;
  ok = write_file(dir, "pcx/werewolf.pcx", pcx_file(200, 232, stone_picture(2), pal)) && ok;
  ok = write_file(dir, "pcx/pass_obj.pcx", pcx_file(544, 376, exchange_picture(), pal)) && ok;
  ok = write_file(dir, "pcx/camera.pcx", pcx_file(144, 144, camera_picture(), pal)) && ok;
  ok = write_file(dir, "vgk/cambut2.vgk", hawk_buttons()) && ok;
  // The carved letters of the sign and the engraved ones of the stone, in
  // the calligraphic sheet's layout but other colours.
  ok = write_file(dir, "vgk/carve.vgk", font_sheet(20, 31, 4, ramp_wood + 0)) && ok;
  ok = write_file(dir, "vgk/caliginv.vgk", font_sheet(20, 31, 4, ramp_snow + 7)) && ok;
  const struct {
    const char* name;
    int frames;
  } heads[] = {{"vgk/btalk.vgk", 6}, {"vgk/btalkes1.vgk", 5}, {"vgk/btalken1.vgk", 5},
               {"vgk/ftalk.vgk", 4}, {"vgk/btalkfs1.vgk", 4}, {"vgk/btalkfn1.vgk", 5}};
  for (const auto& h : heads) ok = write_file(dir, h.name, talking_head(h.frames)) && ok;
  const std::string grave = "Ici repose %1, mort de peur.\r\n";
  ok = write_file(dir, "textfren/grave.txt", std::vector<std::uint8_t>(grave.begin(), grave.end())) && ok;
  for (const char* name : {"vgk/panelh.vgk", "vgk/panelv.vgk", "vgk/selecth.vgk", "vgk/selectv.vgk", "vgk/heart.vgk",
                           "vgk/mode.vgk", "vgk/reload.vgk", "vgk/grreload.vgk", "vgk/wepbutt.vgk", "vgk/follbutt.vgk",
                           "vgk/minicave.vgk", "vgk/wood_bck.vgk", "vgk/eggall2.vgk"})
    ok = write_file(dir, name, panel_picture(name)) && ok;
  return ok;
}

}  // namespace gen
