// The front-end screens' pictures: the title with its overlay, the
// backgrounds of the leader choice, party selection and character sheet,
// the heroes' portraits (colour and grey), their large pictures, the wooden
// frame and selection mark, the characteristic, skill and weapon icons.
// Heroes of one side tell apart by their hair and the facings of their coat.
#include <cstdint>
#include <vector>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/flags.h"
#include "tools/art/front_end.h"
#include "tools/art/graphics.h"
#include "tools/art/pictograms.h"
#include "world/roster.h"

namespace gen {
namespace {

using pixels = std::vector<std::uint8_t>;

pixels art_sheet(int count, int w, int h, auto draw) { return frames(count, w, h, draw); }

// The colour of row y of planks laid from row y0: every other plank a shade
// darker, a seam every 24 rows.
int plank_colour(int y, int y0, int shade) {
  return (y - y0) % 24 == 0 ? ramp_wood + 1 : ramp_wood + shade + ((y - y0) / 24) % 2;
}

// Planks of wood across a rectangle, with their seams.
void planks(const canvas& c, int x0, int y0, int x1, int y1, int shade) {
  for (int y = y0; y <= y1; ++y) c.rect(x0, y, x1, y, plank_colour(y, y0, shade));
}

// A parchment area framed in dark wood.
void parchment(const canvas& c, int x0, int y0, int x1, int y1) {
  gen::parchment(c, x0, y0, x1, y1, ramp_ochre + 7, ramp_wood + 1);
}

// Native heroes wear leaf colours and a feather; the others their side's coat.
bool native(int id) { return (id >= 30 && id <= 36) || id == 40 || id == 41; }
int coat_of(int id) {
  if (id >= roster_size) return ramp_ochre;
  if (native(id)) return ramp_leaf;
  return roster_side[std::size_t(id)] == 0 ? ramp_red : ramp_blue;
}

pixels portraits(int count, bool grey) {
  return art_sheet(count, 54, 60, [grey](const canvas& c, int f) { hero_bust(c, f, grey, -1); });
}

// The large picture of a hero: 150 x 262, a standing figure before its
// side's colours.
pixels hero_picture(int id) {
  pixels p(150 * 262, 0);
  const canvas c{p.data(), 150, 262};
  hero_bust(c, id, false, -1);
  c.rect(0, 180, 149, 261, coat_of(id) + 2);
  c.rect(0, 180, 149, 183, ramp_wood + 1);
  return p;
}

pixels title_picture() {
  pixels p(800 * 600, 0);
  const canvas c{p.data(), 800, 600};
  // Sky, the French flag (left) and the British ensign (right), the land.
  c.rect(0, 0, 799, 599, ramp_water + 6);
  side_flag_cloth(c, 40, 90, 380, 340, true);
  c.border(40, 90, 380, 340, 4, ramp_blue + 2);
  side_flag_cloth(c, 420, 90, 760, 340, false);
  c.rect(36, 90, 40, 599, ramp_wood + 2);
  c.rect(760, 90, 764, 599, ramp_wood + 2);
  c.ellipse(200, 640, 420, 260, 0, ramp_grass + 3);
  c.ellipse(640, 660, 380, 270, 0, ramp_grass + 4);
  for (int k = 0; k < 14; ++k) c.disc(30 + 58 * k, 400 + (k % 3) * 6, 26, ramp_leaf + 2 + k % 2);
  // The title plaque between the flags.
  parchment(c, 250, 20, 550, 74);
  c.disc(400, 47, 18, ramp_yellow + 6);
  // The gilded frame round the screen, as the high-colour program's overlay
  // draws it: the 256-colour program shows the picture alone.
  for (int d = 0; d < 10; ++d) c.border(d, d, 799 - d, 599 - d, 1, ramp_ochre + 7 - (d * 4) / 10);
  return p;
}

// The overlay: a gilded frame round the screen; the rest is transparent.
std::vector<std::uint16_t> title_overlay() {
  std::vector<std::uint16_t> p(800 * 600, 0x8000);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const int d = std::min(std::min(x, 799 - x), std::min(y, 599 - y));
      if (d < 10) p[std::size_t(y) * 800 + std::size_t(x)] = std::uint16_t(((26 - d) << 10) | ((20 - d) << 5) | 4);
    }
  return p;
}

pixels leader_background() {
  pixels p(800 * 600, 0);
  const canvas c{p.data(), 800, 600};
  planks(c, 0, 0, 799, 599, 3);
  c.rect(96, 78, 730, 432, ramp_wood + 1);
  parchment(c, 200, 456, 598, 524);
  return p;
}

pixels party_background() {
  pixels p(800 * 600, 0);
  const canvas c{p.data(), 800, 600};
  planks(c, 0, 0, 799, 599, 3);
  c.rect(88, 70, 505, 340, ramp_wood + 1);
  c.rect(535, 90, 725, 440, ramp_wood + 1);
  c.rect(513, 20, 517, 580, ramp_wood + 0);
  parchment(c, 126, 352, 512, 480);
  // The page button of a long list of volunteers ("SUIVANT", "PRECEDENT":
  // 22 rows from (80, 350), up to 128 wide) stands on the wall's planks: the
  // parchment's corner gives way to it, above the first line of the text.
  constexpr int bay_right = 211, bay_bottom = 371;
  for (int y = 352; y <= bay_bottom; ++y) c.rect(126, y, bay_right, y, plank_colour(y, 0, 3));
  c.rect(bay_right + 1, 352, bay_right + 3, bay_bottom + 3, ramp_wood + 1);
  c.rect(126, bay_bottom + 1, bay_right + 3, bay_bottom + 3, ramp_wood + 1);
  return p;
}

pixels sheet_background() {
  pixels p(800 * 600, 0);
  const canvas c{p.data(), 800, 600};
  c.rect(0, 0, 799, 599, ramp_ochre + 7);
  for (int y = 0; y < 600; y += 7) c.rect(0, y, 799, y, ramp_ochre + 6);
  c.border(0, 0, 799, 599, 6, ramp_wood + 2);
  c.border(76, 59, 237, 327, 4, ramp_wood + 1);
  c.rect(240, 40, 243, 330, ramp_wood + 3);
  c.rect(505, 40, 508, 560, ramp_wood + 3);
  c.border(612, 430, 729, 495, 3, ramp_wood + 1);
  c.rect(615, 493, 768, 514, ramp_ochre + 5);
  return p;
}

// Characteristic icons, 30 x 30: the value frames in colour, their empty
// places (backgrounds) in grey, totals paler than base values.
pixels attribute_icons() {
  struct icon {
    int frame, ramp, shade;
  };
  static constexpr icon icons[] = {{0, ramp_red, 5},    {1, ramp_ochre, 4},  {2, ramp_red, 3},   {3, ramp_purple, 4},
                                   {6, ramp_yellow, 6}, {7, ramp_grass, 5},  {8, ramp_water, 5}, {18, ramp_ochre, 7},
                                   {19, ramp_red, 7},   {20, ramp_purple, 7}};
  return art_sheet(21, 30, 30, [](const canvas& c, int f) {
    if (f >= 9 && f <= 17) {
      c.disc(14.5, 14.5, 12, ramp_grey + 2);
      c.disc(14.5, 14.5, 9, ramp_grey + 3);
      return;
    }
    for (const icon& i : icons) {
      if (i.frame != f) continue;
      c.disc(14.5, 14.5, 12, i.ramp + i.shade);
      c.disc(14.5, 14.5, 5, i.ramp + std::max(0, i.shade - 3));
    }
  });
}

// Skill icons, 29 x 29: frame 2 s + 1 the picture of skill s on light
// parchment, 2 s the same darker (pressed), from 34 the empty places of the
// progress rows.
pixels skill_icons() {
  return art_sheet(51, 29, 29, [](const canvas& c, int f) {
    if (f >= 34) {
      c.border(1, 1, 27, 27, 2, ramp_grey + 3);
      return;
    }
    c.rect(1, 1, 27, 27, f % 2 == 1 ? ramp_skin + 7 : ramp_skin + 4);
    c.border(1, 1, 27, 27, 2, ramp_wood + 1);
    stamp_pictogram(c, skill_pictogram(f / 2), 2, 2);
  });
}

// Weapons, 158 x 30: axe, knife, pistol, musket and bow.
pixels weapon_pictures() {
  return art_sheet(5, 158, 30, [](const canvas& c, int f) {
    switch (f) {
      case 0:
        c.line(20, 15, 130, 15, ramp_wood + 4, 3);
        c.rect(120, 4, 136, 26, ramp_grey + 6);
        break;
      case 1:
        c.rect(40, 12, 70, 18, ramp_wood + 3);
        c.rect(70, 13, 120, 17, ramp_grey + 7);
        break;
      case 2:
        c.rect(50, 10, 110, 15, ramp_grey + 3);
        c.line(50, 13, 40, 26, ramp_wood + 4, 5);
        break;
      case 3:
        c.rect(5, 12, 150, 15, ramp_grey + 3);
        c.rect(5, 12, 60, 20, ramp_wood + 4);
        break;
      default:
        c.ellipse(80, 15, 70, 12, 0, ramp_wood + 4);
        c.ellipse(80, 19, 70, 12, 0, 0);
        c.line(10, 15, 150, 15, ramp_snow + 7);
        break;
    }
  });
}

pixels wood_frame() {
  pixels p(62 * 68, 0);
  const canvas c{p.data(), 62, 68};
  c.rect(0, 0, 61, 67, ramp_wood + 1);
  c.border(0, 0, 61, 67, 4, ramp_wood + 5);
  c.border(0, 0, 61, 67, 1, ramp_wood + 2);
  return p;
}

pixels selection_mark() {
  pixels p(54 * 60, 0);
  const canvas c{p.data(), 54, 60};
  c.border(0, 0, 53, 59, 3, ramp_yellow + 7);
  return p;
}

// The team flags carried in the title's sheet: a red and a blue flag.
pixels flag_cells() {
  return art_sheet(2, 25, 25, [](const canvas& c, int f) {
    c.rect(5, 3, 6, 22, ramp_wood + 3);
    c.rect(7, 3, 20, 12, f == 0 ? ramp_red + 5 : ramp_blue + 5);
  });
}

// The network teams' flags: two frames a player slot (British red and
// ochre, French blue and purple), 5000 bytes.
pixels net_flag_cells() {
  return art_sheet(8, 25, 25, [](const canvas& c, int f) {
    static constexpr int colours[4] = {ramp_red, ramp_ochre, ramp_blue, ramp_purple};
    c.rect(5, 3, 6, 22, ramp_wood + 3);
    c.rect(7, 3, 20, 12, colours[f / 2] + (f % 2 == 0 ? 5 : 3));
  });
}

// The multiplayer setup screen: a row of wood for each player slot over
// the planks, the options' parchment below.
pixels net_setup_background() {
  pixels p(800 * 600, 0);
  const canvas c{p.data(), 800, 600};
  planks(c, 0, 0, 799, 599, 3);
  for (int slot = 0; slot < 4; ++slot) c.rect(4, slot * 66 + 48, 795, slot * 66 + 112, ramp_wood + 1);
  parchment(c, 10, 330, 790, 545);
  return p;
}

// The connection screen: planks and a parchment under its heading and its
// row of buttons. The screen writes the heading round (388, 383) and sets
// the provider buttons (320 x 22) at (230, 419), then 32 lower for a
// second provider, with "Maître" and "Esclave" (96 x 22) 10 pixels apart to
// their left: the parchment holds two such rows whole.
pixels connection_background() {
  pixels p(800 * 600, 0);
  const canvas c{p.data(), 800, 600};
  planks(c, 0, 0, 799, 599, 3);
  parchment(c, 4, 350, 564, 492);
  return p;
}

}  // namespace

void hero_bust(const canvas& c, int id, bool grey, int ground) {
  const int w = c.w, h = c.h;
  const auto tone = [grey](int ramp, int shade) { return grey ? ramp_grey + shade : ramp + shade; };
  c.rect(0, 0, w - 1, h - 1, ground >= 0 ? ground : tone(ramp_stone, 2));
  const int coat = coat_of(id);
  c.ellipse(w * 0.5, h * 1.02, w * 0.48, h * 0.38, 0, tone(coat, 4));
  // Facings and hair: seven colours each, so that no two heroes look alike.
  static constexpr int facings[7][2] = {{ramp_yellow, 5}, {ramp_snow, 5},  {ramp_blue, 1}, {ramp_red, 1},
                                        {ramp_grass, 2},  {ramp_ochre, 4}, {ramp_grey, 2}};
  static constexpr int hair[7][2] = {{ramp_wood, 1},   {ramp_fur, 3},  {ramp_grey, 6}, {ramp_ochre, 6},
                                     {ramp_yellow, 6}, {ramp_grey, 0}, {ramp_wood, 4}};
  const int facing = tone(facings[id % 7][0], facings[id % 7][1]);
  c.rect(int(w * 0.32), int(h * 0.68), int(w * 0.43), int(h * 0.98), facing);
  c.rect(int(w * 0.57), int(h * 0.68), int(w * 0.68), int(h * 0.98), facing);
  c.rect(int(w * 0.44), int(h * 0.62), int(w * 0.56), int(h * 0.75), tone(ramp_snow, 7));
  const int locks = tone(hair[(id / 7) % 7][0], hair[(id / 7) % 7][1]);
  c.ellipse(w * 0.29, h * 0.46, w * 0.07, h * 0.12, 0, locks);
  c.ellipse(w * 0.71, h * 0.46, w * 0.07, h * 0.12, 0, locks);
  c.ellipse(w * 0.5, h * 0.42, w * 0.22, h * 0.22, 0, tone(ramp_skin, 5));
  c.disc(w * 0.42, h * 0.40, w * 0.03, tone(ramp_grey, 1));
  c.disc(w * 0.58, h * 0.40, w * 0.03, tone(ramp_grey, 1));
  c.line(w * 0.44, h * 0.52, w * 0.56, h * 0.52, tone(ramp_red, 2));
  if (native(id)) {
    c.rect(int(w * 0.28), int(h * 0.20), int(w * 0.72), int(h * 0.28), tone(ramp_fur, 1));
    c.line(w * 0.70, h * 0.25, w * 0.85, h * 0.02, tone(ramp_yellow, 6), std::max(1, w / 30));
  } else {
    // The tricorn: black for the British, white for the French.
    const int hat = id < roster_size && roster_side[std::size_t(id)] == 1 ? tone(ramp_snow, 6) : tone(ramp_grey, 0);
    c.ellipse(w * 0.5, h * 0.22, w * 0.32, h * 0.08, 0, hat);
    c.rect(int(w * 0.34), int(h * 0.12), int(w * 0.66), int(h * 0.22), hat);
  }
}

bool write_front_end_art(const std::string& dir) {
  const auto pal = picture_palette();
  bool ok = write_file(dir, "pcx/sides2.pcx", pcx_file(800, 600, title_picture(), pal));
  ok = write_file(dir, "tga/sides2.tga", tga16_file(800, 600, title_overlay(), tga_order::bottom_up, true)) && ok;
  ok = write_file(dir, "pcx/summary.pcx", pcx_file(800, 600, leader_background(), pal)) && ok;
  ok = write_file(dir, "pcx/summaryb.pcx", pcx_file(800, 600, party_background(), pal)) && ok;
  ok = write_file(dir, "pcx/selectc.pcx", pcx_file(800, 600, sheet_background(), pal)) && ok;
  ok = write_file(dir, "vgk/greyhead.vgk", portraits(49, true)) && ok;
  ok = write_file(dir, "vgk/woodbck2.vgk", wood_frame()) && ok;
  ok = write_file(dir, "vgk/headsel.vgk", selection_mark()) && ok;
  ok = write_file(dir, "vgk/attri.vgk", attribute_icons()) && ok;
  ok = write_file(dir, "vgk/skills.vgk", skill_icons()) && ok;
  ok = write_file(dir, "vgk/weapons.vgk", weapon_pictures()) && ok;
  ok = write_file(dir, "vgk/flag.vgk", flag_cells()) && ok;
  ok = write_file(dir, "vgk/netflag.vgk", net_flag_cells()) && ok;
  ok = write_file(dir, "pcx/netside.pcx", pcx_file(800, 600, net_setup_background(), pal)) && ok;
  // The connection screen: the palette picture for the 256-colour program,
  // the same picture in 5-5-5 colours for the high-colour one.
  const pixels connection = connection_background();
  ok = write_file(dir, "pcx/sideconn.pcx", pcx_file(800, 600, connection, pal)) && ok;
  ok = write_file(dir, "tga/sideconn.tga",
                  tga16_file(800, 600, art_colours555(connection), tga_order::bottom_up, true)) &&
       ok;
  // The large pictures: one record per roster id (ids 12 and 15 trade
  // records), and the files of their own for ids 4 and 32 to 36.
  pixels pictures;
  for (int record = 0; record < roster_size; ++record) {
    const int id = record == 12 ? 15 : record == 15 ? 12 : record;
    const pixels one = hero_picture(id);
    pictures.insert(pictures.end(), one.begin(), one.end());
  }
  ok = write_file(dir, "vgk/pictures.vgk", pictures) && ok;
  ok = write_file(dir, "vgk/eng4.vgk", hero_picture(4)) && ok;
  const char* const own_files[] = {"vgk/vasker1.vgk", "vgk/vasker2.vgk", "vgk/vasker3.vgk", "vgk/vasker4.vgk",
                                   "vgk/vask5.vgk"};
  for (int k = 0; k < 5; ++k) ok = write_file(dir, own_files[k], hero_picture(32 + k)) && ok;
  return ok;
}

}  // namespace gen
