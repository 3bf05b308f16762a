// The pictures of the game screen's panels and small windows: the group
// panel's cells, frames, hearts, activity icons, gauges and buttons, the
// portrait covers of units on the other map layer, and the map panel's wood.
// Frames are painted so a person reading a screenshot tells them apart (a
// number where there are many), and so a test can compare a window's pixels
// with the frame it expects.
#include <cstdint>
#include <vector>

#include "tools/gen.h"
#include "tools/gen_art.h"
#include "tools/gen_canvas.h"
#include "tools/gen_graphics.h"
#include "tools/gen_panels.h"

namespace gen {
namespace {

using pixels = std::vector<std::uint8_t>;

pixels sheet(int count, int w, int h, auto draw) { return paint_sheet(count, w, h, draw); }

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

// Frame 0: a thin dark border; frame 1 (selected): a wide yellow one; the
// inside is transparent, the portrait shows through it.
pixels selection_frames(int w, int h) {
  return sheet(2, w, h, [](const canvas& c, int f) {
    if (f == 0) c.border(0, 0, c.w - 1, c.h - 1, 2, ramp_wood + 1);
    else c.border(0, 0, c.w - 1, c.h - 1, 4, ramp_yellow + 7);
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

// What a member does: an ochre tile with the icon's number.
pixels activity_icons() {
  return sheet(panel_activity_frames, 30, 26, [](const canvas& c, int f) {
    c.rect(0, 0, c.w - 1, c.h - 1, ramp_ochre + 6);
    c.border(0, 0, c.w - 1, c.h - 1, 1, ramp_wood + 1);
    c.number(f >= 10 ? 8 : 12, 8, f, 2, ramp_wood + 0);
  });
}

// Reload gauges: frame 4 group + step of a sheet, a bar of step + 1 filled
// quarters after the weapon group's number; coloured or grey.
pixels reload_gauges(bool grey) {
  return sheet(20, 67, 27, [grey](const canvas& c, int f) {
    const int group = f / 4, step = f % 4;
    const int ground = grey ? ramp_grey + 5 : ramp_ochre + 7, fill = grey ? ramp_grey + 1 : ramp_yellow + 5;
    c.rect(0, 0, c.w - 1, c.h - 1, ground);
    c.border(0, 0, c.w - 1, c.h - 1, 1, ramp_wood + 1);
    c.number(4, 11, group, 1, ramp_wood + 0);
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

}  // namespace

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
  return {};
}

bool write_panel_art(const std::string& dir) {
  bool ok = true;
  for (const char* name : {"vgk/panelh.vgk", "vgk/panelv.vgk", "vgk/selecth.vgk", "vgk/selectv.vgk", "vgk/heart.vgk",
                           "vgk/mode.vgk", "vgk/reload.vgk", "vgk/grreload.vgk", "vgk/wepbutt.vgk",
                           "vgk/follbutt.vgk", "vgk/minicave.vgk", "vgk/wood_bck.vgk"})
    ok = write_file(dir, name, panel_picture(name)) && ok;
  return ok;
}

}  // namespace gen
