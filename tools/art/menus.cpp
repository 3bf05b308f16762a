// The art and texts of the menu windows and the end-of-mission screens: the
// cave's question window's pictures, the options window's picture, buttons, sliders and layouts, the load and save
// menu's and slot list's pictures, the hall of fame's, the result and
// statistics pictures with the two sides' flags, the credits' black
// picture, font and text. The two states of a button differ at a glance,
// and no picture carries a number a player would not expect on it.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/flags.h"
#include "tools/art/front_end.h"
#include "tools/art/graphics.h"

namespace gen {
namespace {

using pixels = std::vector<std::uint8_t>;

pixels menus_sheet(int count, int w, int h, auto draw) { return frames(count, w, h, draw); }

pixels picture(int w, int h, auto draw) {
  pixels p(std::size_t(w) * std::size_t(h), 1);
  draw(canvas{p.data(), w, h});
  return p;
}

void menus_parchment(const canvas& c, int x0, int y0, int x1, int y1) {
  gen::parchment(c, x0, y0, x1, y1, ramp_ochre + 7, ramp_wood + 1);
}

// A window's background: dark wood with a parchment inside.
pixels window_picture(int w, int h, int band) {
  return picture(w, h, [=](const canvas& c) {
    c.rect(0, 0, w - 1, h - 1, ramp_wood + 2);
    menus_parchment(c, 6, 6, w - 7, h - 7);
    if (band != 0) c.rect(10, band, w - 11, band + 30, ramp_grey + 5);
  });
}

// The cave's question window (456 x 304): on the left rock round a cave's
// mouth, dark going in and daylight at its end coming out; the text goes on
// the parchment of the right half.
pixels cave_prompt_picture(bool going_out) {
  return picture(456, 304, [=](const canvas& c) {
    c.rect(0, 0, 455, 303, ramp_wood + 2);
    menus_parchment(c, 234, 6, 449, 297);
    c.rect(6, 6, 227, 297, ramp_stone + 2);
    for (int y = 10; y < 294; y += 14)
      for (int x = 10 + (y / 14) % 2 * 9; x < 222; x += 18) c.disc(x, y, 5, ramp_stone + 3 + (x + y) % 3);
    c.ellipse(116, 190, 70, 95, 0, ramp_cave + 0);
    c.rect(46, 190, 186, 297, ramp_cave + 0);
    if (going_out) {
      c.ellipse(116, 200, 28, 40, 0, ramp_yellow + 7);
      c.rect(88, 200, 144, 297, ramp_yellow + 6);
    } else {
      c.ellipse(116, 215, 35, 50, 0, ramp_cave + 1);
      c.rect(81, 215, 151, 297, ramp_cave + 1);
    }
  });
}

// The option buttons: 29 x 29, frame f pressed and f + 1 released. Frames
// 0 and 1 are the "on" look (a green disc), 2 and 3 the "off" look (a red
// cross), 8 to 13 the fog radios, 16 to 21 the checks (a tick when down),
// 22 the soldiers' button of the network set-up.
pixels option_buttons() {
  return menus_sheet(26, 29, 29, [](const canvas& c, int f) {
    const bool pressed = f % 2 == 0;
    c.rect(0, 0, 28, 28, pressed ? ramp_stone + 2 : ramp_stone + 5);
    c.border(0, 0, 28, 28, 2, pressed ? ramp_stone + 0 : ramp_stone + 7);
    if (f <= 1) {
      c.disc(14, 12, 8, ramp_leaf + (pressed ? 3 : 6));
    } else if (f <= 3) {
      c.line(6, 4, 22, 20, ramp_red + (pressed ? 3 : 6), 3);
      c.line(22, 4, 6, 20, ramp_red + (pressed ? 3 : 6), 3);
    } else if (f >= 16 && f <= 21) {
      c.rect(6, 4, 22, 20, ramp_snow + 7);
      if (pressed) {
        c.line(8, 12, 13, 18, ramp_grey + 0, 2);
        c.line(13, 18, 21, 6, ramp_grey + 0, 2);
      }
    } else if (f == 22 || f == 23) {
      c.disc(14, 7, 4, ramp_skin + 5);
      c.rect(10, 11, 18, 22, ramp_red + 4);
    } else {
      c.disc(14, 12, 7, ramp_snow + 7);
      if (pressed) c.disc(14, 12, 4, ramp_grey + 0);
    }
  });
}

// The sliders' pieces: 0 and 1 the left arrow, 2 and 3 the right arrow
// (pressed, released), 4 the thumb.
pixels slider_pieces() {
  return menus_sheet(5, 29, 29, [](const canvas& c, int f) {
    c.rect(0, 0, 28, 28, f % 2 == 0 ? ramp_stone + 2 : ramp_stone + 5);
    c.border(0, 0, 28, 28, 2, ramp_stone + 0);
    if (f <= 1)
      for (int i = 0; i < 10; ++i) c.rect(9 + i, 14 - i, 9 + i, 14 + i, ramp_grey + 0);
    else if (f <= 3)
      for (int i = 0; i < 10; ++i) c.rect(19 - i, 14 - i, 19 - i, 14 + i, ramp_grey + 0);
    else c.rect(6, 4, 22, 24, ramp_yellow + 5);
  });
}

// The four layouts of the group panel: frames 2k (chosen) and 2k + 1, its
// portraits as boxes in the layout's columns.
pixels layout_pictures() {
  return menus_sheet(8, 115, 115, [](const canvas& c, int f) {
    const int layout = f / 2;
    c.rect(0, 0, 114, 114, f % 2 == 0 ? ramp_yellow + 3 : ramp_stone + 5);
    c.border(0, 0, 114, 114, 3, ramp_wood + 1);
    const int columns = layout + 1;
    for (int k = 0; k < 4; ++k) {
      const int x = 10 + (k % columns) * (90 / columns), y = 10 + (k / columns) * 22;
      c.rect(x, y, x + 90 / columns - 6, y + 16, ramp_skin + 4);
    }
  });
}

// A side's flag on its frames 0 to 4: the British red ensign or the French
// white flag with blue lilies; the cloth waves by frame.
pixels flag_frames(int side) {
  return menus_sheet(5, 180, 152, [side](const canvas& c, int f) {
    for (int x = 0; x < 180; ++x) {
      const int wave = ((x / 20 + f) % 4) - 2;
      for (int y = 10 + wave; y < 140 + wave; ++y)
        c.set(x, y,
              side == 0 ? british_ensign_colour(x, y - wave - 10, 180, 130)
                        : french_flag_colour(x, y - wave - 10, 180, 130));
    }
  });
}

// The result pictures: the side's colours, a laurel for a victory and a
// broken sword for a defeat.
pixels result_picture(int side, bool won) {
  return picture(800, 600, [=](const canvas& c) {
    c.rect(0, 0, 799, 599, side == 0 ? ramp_red + (won ? 5 : 2) : ramp_blue + (won ? 5 : 2));
    c.rect(0, 480, 799, 599, ramp_grass + (won ? 4 : 1));
    if (won) {
      c.ellipse(400, 280, 150, 120, 0, ramp_leaf + 4);
      c.ellipse(400, 280, 120, 95, 0, side == 0 ? ramp_red + 5 : ramp_blue + 5);
    } else {
      c.line(250, 420, 380, 260, ramp_grey + 6, 8);
      c.line(420, 230, 560, 100, ramp_grey + 6, 8);
    }
  });
}

// The statistics' pictures: sky and the flag's pole at the left; the
// second with the parchment the lines are written on.
pixels flag_pole_picture(bool with_scores) {
  return picture(800, 600, [=](const canvas& c) {
    c.rect(0, 0, 799, 599, ramp_water + 6);
    c.rect(0, 470, 799, 599, ramp_grass + 3);
    c.rect(145, 40, 152, 520, ramp_wood + 2);
    c.disc(148, 38, 7, ramp_yellow + 6);
    if (with_scores) menus_parchment(c, 400, 90, 790, 460);
  });
}

pixels hall_picture() {
  return picture(576, 320, [](const canvas& c) {
    c.rect(0, 0, 575, 319, ramp_wood + 2);
    c.ellipse(130, 150, 90, 110, 0, ramp_leaf + 4);
    c.ellipse(130, 150, 65, 85, 0, ramp_wood + 2);
    menus_parchment(c, 270, 10, 570, 310);
  });
}

// The slot list: ten rows at y 46 + 30 n in alternate shades.
pixels slot_list_picture() {
  return picture(280, 376, [](const canvas& c) {
    c.rect(0, 0, 279, 375, ramp_wood + 2);
    menus_parchment(c, 6, 6, 273, 340);
    for (int n = 0; n < 10; ++n) c.rect(13, 46 + 30 * n, 266, 46 + 30 * n + 29, ramp_ochre + (n % 2 ? 6 : 5));
  });
}

// A "~" straight after a line break is drawn as it stands: a blank line is
// a line of one space.
std::string credits_text() {
  std::string t = "KESTRANE~ ~Version 1.00~ ~";
  const char* const lines[] = {"Programmation", "Graphismes", "Musique", "Sons", "Textes", "Tests"};
  int n = 0;
  for (const char* line : lines) {
    t += line;
    t += "~";
    for (int k = 0; k < 3; ++k) t += "Personne " + std::to_string(++n) + "~";
    t += " ~";
  }
  t += "Merci~";
  return t;
}

// The black picture of the fades and the credits: every pixel black_index,
// black in the pictures' palette, which is its own; what is drawn over it
// in that palette (the credits' gold, the windows that keep the palette in
// force) shows in its colours, and it stays black under the next picture's.
bytes black_picture() { return pcx_file(800, 600, pixels(800 * 600, black_index), picture_palette()); }

}  // namespace

bool write_menu_art(const std::string& dir) {
  const auto pal = picture_palette();
  bool ok = write_file(dir, "pcx/setting4.pcx", pcx_file(400, 504, window_picture(400, 504, 0), pal));
  ok = write_file(dir, "pcx/setting2.pcx", pcx_file(400, 504, window_picture(400, 504, 345), pal)) && ok;
  ok = write_file(dir, "pcx/panel.pcx", pcx_file(280, 320, window_picture(280, 320, 0), pal)) && ok;
  ok = write_file(dir, "pcx/blank.pcx", pcx_file(280, 376, window_picture(280, 376, 0), pal)) && ok;
  ok = write_file(dir, "pcx/loadslav.pcx", pcx_file(280, 208, window_picture(280, 208, 0), pal)) && ok;
  ok = write_file(dir, "pcx/loadsave.pcx", pcx_file(280, 376, slot_list_picture(), pal)) && ok;
  ok = write_file(dir, "pcx/fame.pcx", pcx_file(576, 320, hall_picture(), pal)) && ok;
  ok = write_file(dir, "pcx/cavein.pcx", pcx_file(456, 304, cave_prompt_picture(false), pal)) && ok;
  ok = write_file(dir, "pcx/caveout.pcx", pcx_file(456, 304, cave_prompt_picture(true), pal)) && ok;
  ok = write_file(dir, "pcx/engwin.pcx", pcx_file(800, 600, result_picture(0, true), pal)) && ok;
  ok = write_file(dir, "pcx/englost.pcx", pcx_file(800, 600, result_picture(0, false), pal)) && ok;
  ok = write_file(dir, "pcx/frenwin.pcx", pcx_file(800, 600, result_picture(1, true), pal)) && ok;
  ok = write_file(dir, "pcx/frelost.pcx", pcx_file(800, 600, result_picture(1, false), pal)) && ok;
  ok = write_file(dir, "pcx/flagsfin.pcx", pcx_file(800, 600, flag_pole_picture(false), pal)) && ok;
  ok = write_file(dir, "pcx/flagscor.pcx", pcx_file(800, 600, flag_pole_picture(true), pal)) && ok;
  ok = write_file(dir, "pcx/black.pcx", black_picture()) && ok;
  ok = write_file(dir, "vgk/optbutt.vgk", option_buttons()) && ok;
  ok = write_file(dir, "vgk/hsb.vgk", slider_pieces()) && ok;
  ok = write_file(dir, "vgk/chpanel.vgk", layout_pictures()) && ok;
  ok = write_file(dir, "vgk/flaganbr.vgk", flag_frames(0)) && ok;
  ok = write_file(dir, "vgk/flaganfr.vgk", flag_frames(1)) && ok;
  // The credits' font: the large font's glyphs in gold (the normal sheet's
  // are another colour).
  ok = write_file(dir, "vgk/caliginv.vgk", font_sheet(20, 31, 4, ramp_yellow + 6)) && ok;
  const std::string credits = credits_text();
  ok = write_file(dir, "textfren/credits.txt", std::vector<std::uint8_t>(credits.begin(), credits.end())) && ok;
  return ok;
}

}  // namespace gen
