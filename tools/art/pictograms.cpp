// The item and skill pictures (art/pictograms.h): a few strokes each, in
// the colours of the thing (wood and iron for weapons, gold for a key, red
// for a cross), the long ones laid from the lower left to the upper right.
#include "tools/art/pictograms.h"

#include <algorithm>
#include <cmath>

#include "tools/art/art.h"
#include "tools/art/canvas.h"

namespace gen {
namespace {

// Builds 25 x 25 palette pictures, with this side in both directions, for items, skills and a trap
// in the act of closing. Each picture function hands a drawing routine to painted, which runs it
// over a zeroed buffer; draw_item and draw_skill choose by number and share the small drawing
// helpers. Value 0 means that nothing is there: helpers paint it to cut holes, outlined looks for
// it beside painted pixels, and stamp_pictogram leaves its target alone there. Later strokes cover
// earlier ones, so the order within a drawing matters.
constexpr int box = 25;

// Colours of the things drawn.
constexpr int iron = ramp_grey + 2, steel = ramp_grey + 5, silver = ramp_grey + 7;
constexpr int wood = ramp_wood + 5, dark_wood = ramp_wood + 2, gold = ramp_yellow + 6, brass = ramp_ochre + 6;
constexpr int paper = ramp_snow + 7, ink = ramp_wood + 0, blood = ramp_red + 5;

void musket(const canvas& c) {
  c.line(2, 21, 8, 16, wood, 3);
  c.line(8, 16, 22, 3, iron, 2);
  // The steel patch goes on last, to cover the joint at (8, 16) where stock and barrel meet.
  c.rect(8, 14, 10, 16, steel);
}

void pistol(const canvas& c, int metal) {
  c.rect(7, 7, 21, 10, metal);
  c.rect(7, 7, 21, 7, iron);
  c.line(9, 10, 5, 19, wood, 3);
  c.rect(11, 11, 12, 13, iron);
}

void knife(const canvas& c) {
  c.line(9, 15, 21, 3, silver, 2);
  c.line(9, 16, 20, 5, steel);
  c.line(5, 16, 11, 19, iron, 2);
  c.line(3, 22, 8, 17, dark_wood, 3);
}

void axe(const canvas& c) {
  c.line(5, 22, 16, 4, wood, 2);
  c.ellipse(18, 7, 5, 4, 0.6, steel);
  c.line(20, 3, 23, 9, silver, 2);
}

void bow(const canvas& c) {
  // The stave is an arc about (4, 12), 15 wide and 11 high, stamped as 2 x 2 squares. A step of 3
  // degrees moves less than one pixel, so no gaps show. The first square, at -65 degrees, starts
  // at (10, 2), and the last, at 64, ends on row 22; the string's ends below rely on that.
  for (int d = -65; d <= 65; d += 3) {
    const double a = d * 3.14159265 / 180;
    c.rect(int(4 + 15 * std::cos(a)), int(12 + 11 * std::sin(a)), int(5 + 15 * std::cos(a)),
           int(13 + 11 * std::sin(a)), wood);
  }
  c.line(10, 2, 10, 22, paper);
}

// Draws the shaft, then two barbs that run from the tip 4 back along the shaft and 3 out to either
// side. From (6, 12) to (22, 12) the unit vector is (1, 0), so the barbs end at (18, 15) and (18,
// 9). The two ends must differ, because the direction is divided by their distance.
void pictogram_arrow(const canvas& c, int x0, int y0, int x1, int y1, int colour) {
  c.line(x0, y0, x1, y1, colour, 2);
  const double dx = x1 - x0, dy = y1 - y0, n = std::sqrt(dx * dx + dy * dy);
  const double ux = dx / n, uy = dy / n;
  for (int side : {-1, 1}) c.line(x1, y1, x1 - 4 * ux + 3 * side * uy, y1 - 4 * uy - 3 * side * ux, colour, 2);
}

void key(const canvas& c, int metal) {
  c.disc(7, 8, 5, metal);
  // Cuts the hole through the key's head; it has to follow the disc above, which would fill it
  // again.
  c.disc(7, 8, 2.2, 0);
  c.line(11, 11, 21, 20, metal, 2);
  c.rect(17, 18, 18, 22, metal);
  c.rect(20, 20, 21, 23, metal);
}

void book(const canvas& c, int cover) {
  c.rect(5, 4, 20, 21, cover);
  // The spine is the cover's own colour two shades down, so a caller picks only one colour.
  c.rect(5, 4, 7, 21, darker_shade(cover, 2));
  c.rect(18, 5, 20, 20, paper);
  c.rect(9, 8, 16, 9, gold);
}

void bottle(const canvas& c, int glass) {
  c.rect(7, 10, 17, 22, glass);
  c.rect(10, 5, 14, 10, glass);
  c.rect(10, 2, 14, 4, dark_wood);
  // The highlight is two steps above the glass, so the caller must leave room in the ramp: the
  // callers pass step 5, which gives step 7, the last of eight.
  c.rect(9, 12, 10, 19, glass + 2);
}

// A skin stretched out: the body, four legs and a head.
void hide(const canvas& c, int fur) {
  // The legs below run from the body to (2, 4), (22, 4), (2, 22) and (22, 22), one for each pair
  // of signs.
  c.ellipse(12, 13, 7, 8, 0, fur);
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) c.line(12 + 5 * sx, 13 + 5 * sy, 12 + 10 * sx, 13 + 9 * sy, fur, 2);
  c.disc(12, 3.5, 2.5, fur);
  c.line(12, 8, 12, 18, darker_shade(fur, 2));
}

void map_sheet(const canvas& c, bool treasure) {
  c.rect(3, 5, 21, 20, ramp_skin + 7);
  c.rect(9, 5, 9, 20, ramp_skin + 5);
  c.rect(15, 5, 15, 20, ramp_skin + 5);
  // The trail is one dot in every third column, and x % 4 makes it wander: columns 5, 8, 11, 14
  // and 17 get rows 14, 15, 12, 13 and 14.
  for (int x = 5; x < 19; x += 3) c.set(x, 15 - (x % 4), ink);
  if (treasure) {
    c.line(15, 8, 19, 12, blood, 2);
    c.line(19, 8, 15, 12, blood, 2);
  } else {
    c.disc(17, 9, 2, ramp_water + 5);
  }
}

void keg(const canvas& c) {
  c.ellipse(12, 15, 7, 8, 0, wood);
  c.rect(5, 11, 19, 11, iron);
  c.rect(5, 18, 19, 18, iron);
  c.rect(11, 7, 13, 8, ink);
}

void footprints(const canvas& c) {
  // The second print is 9 to the right of the first and 8 higher, at (16, 7) after (7, 15), so the
  // walker heads up the picture.
  for (int k = 0; k < 2; ++k) {
    const int x = 7 + 9 * k, y = 15 - 8 * k;
    c.ellipse(x, y, 2.5, 4, 0, ink);
    c.disc(x, y + 6, 2, ink);
  }
}

// A mantrap laid open, seen from above: its two jaws lie flat in a ring of
// iron, their teeth pointing in at the pan in the middle, the hinges out to
// each side and the chain below. As it snaps (stage 1 to 3) the jaws rise
// on their hinges, left and right, until their teeth meet in a bar.
void tooth(const canvas& c, double bx0, double by0, double bx1, double by1, double tx, double ty) {
  // Fills the triangle of base (bx0, by0) to (bx1, by1) and tip (tx, ty) by testing each pixel of
  // its bounding box. The box is one pixel wider all round, because int() cuts the fractions off
  // the corners.
  for (int y = int(std::min({by0, by1, ty})) - 1; y <= int(std::max({by0, by1, ty})) + 1; ++y)
    for (int x = int(std::min({bx0, bx1, tx})) - 1; x <= int(std::max({bx0, bx1, tx})) + 1; ++x) {
      // The sign of this cross product tells on which side of the line from a to b the pixel lies;
      // 0 is on the line itself.
      const auto side = [x, y](double ax, double ay, double bx, double by) {
        return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
      };
      const double d0 = side(bx0, by0, bx1, by1), d1 = side(bx1, by1, tx, ty), d2 = side(tx, ty, bx0, by0);
      // A pixel is inside when it lies on the same side of all three edges. Accepting both signs
      // lets a caller give the corners in either turning direction, and the zeros keep the edge
      // pixels.
      if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) c.set(x, y, steel);
    }
}

// Stage 0 is the open trap with its pan, 1 and 2 narrow the ring, and 3 is the shut bar. The stage
// must not exceed 3, since it is also the number of entries read from the three drops below.
void trap_jaws(const canvas& c, int stage = 0) {
  constexpr double pi = 3.14159265358979, cx = 12, cy = 11;
  c.rect(0, 10, 3, 12, iron);  // the hinges and their springs
  c.rect(21, 10, 24, 12, iron);
  for (int y = 20; y <= 24; y += 2) c.rect(11, y, 13, y, iron);  // the chain
  for (int y = 21; y <= 23; y += 2) c.set(12, y, iron);
  // The shut trap needs its own drawing: the ring's formula would give ry = 0.2 at stage 3, and
  // the hole's radius ry - 2 would be negative.
  if (stage >= 3) {
    c.rect(2, 9, 22, 13, iron);
    // Ten teeth stand side by side within the bar. Each has a base three pixels wide on row 10 and
    // its tip on row 12, and neighbours share a base pixel.
    for (int x = 3; x <= 21; x += 2) tooth(c, x - 1, 10, x + 1, 10, x, 12);
  } else {
    // The reach is 8, 5.4 and 2.8 for stages 0, 1 and 2.
    const double ry = 8.0 - 2.6 * stage;  // the jaws' reach across the hinges
    c.ellipse(cx, cy, 10, ry, 0, iron);
    // Hollows the disc into a ring. The teeth come after it, as they stand inside the hole and
    // would be wiped out.
    c.ellipse(cx, cy, 8, ry - 2, 0, 0);
    for (int k = 0; k < 10; ++k) {
      // The half step puts the teeth at 18, 54, 90 degrees and so on, which leaves 0 and 180,
      // where the hinges are, free. h is half a tooth's base in radians. At stage 2 the tip's
      // factor ry - 4.5 is -1.7, so the teeth reach across the hinge line.
      const double a = (k + 0.5) * pi / 5, h = 0.22;
      tooth(c, cx + 8 * std::cos(a - h), cy + (ry - 2) * std::sin(a - h), cx + 8 * std::cos(a + h),
            cy + (ry - 2) * std::sin(a + h), cx + 5.5 * std::cos(a), cy + (ry - 4.5) * std::sin(a));
    }
  }
  if (stage == 0) {
    c.disc(cx, cy, 1.6, ramp_grey + 4);  // the pan
  } else {
    static constexpr double drops[3][2] = {{9, 12}, {15, 10}, {12, 14}};
    // One more drop is shown at each stage, over the jaws already drawn.
    for (int d = 0; d < stage; ++d) c.disc(drops[d][0], drops[d][1], 1.3, blood);
  }
}

void rope_coil(const canvas& c) {
  // Rings of radius 10, 7 and 4, the largest first: the hole cut in each one would erase a smaller
  // ring drawn before it.
  for (double r = 10; r >= 3; r -= 3) {
    c.ellipse(12, 13, r, r * 0.7, 0, brass);
    c.ellipse(12, 13, r - 1.5, r * 0.7 - 1.5, 0, 0);
  }
  c.line(20, 14, 23, 22, brass, 2);
}

void spyglass(const canvas& c) {
  c.line(3, 20, 9, 15, brass, 5);
  c.line(9, 14, 16, 8, gold, 4);
  c.line(16, 8, 21, 4, brass, 3);
  c.rect(8, 14, 9, 16, iron);
}

void matches(const canvas& c) {
  for (int k = 0; k < 3; ++k) {
    c.line(5 + 5 * k, 22, 9 + 5 * k, 7, ramp_wood + 6, 2);
    c.disc(9.5 + 5 * k, 6, 2, blood);
  }
}

// A weapon's improvement: its weapon with a mark in the upper left corner.
void mark_target(const canvas& c) {
  // The discs shrink from 5 to 1.5, so each leaves a ring of the one below showing.
  c.disc(6, 6, 5, blood);
  c.disc(6, 6, 3.3, paper);
  c.disc(6, 6, 1.5, blood);
}
void mark_quick(const canvas& c) {
  // Two chevrons pointing right, the second 4 columns on: the first runs (1, 2), (5, 6), (1, 10).
  for (int k = 0; k < 2; ++k) {
    c.line(1 + 4 * k, 2, 5 + 4 * k, 6, gold, 2);
    c.line(5 + 4 * k, 6, 1 + 4 * k, 10, gold, 2);
  }
}
// This mark is an arrow along the bottom, on row 23, and leaves the corner free.
void mark_range(const canvas& c) { pictogram_arrow(c, 1, 23, 23, 23, gold); }
void mark_damage(const canvas& c) {
  // Eight rays, 45 degrees apart, with the disc laid over the point where they meet.
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265 / 4;
    c.line(6, 6, 6 + 5 * std::cos(a), 6 + 5 * std::sin(a), blood, 2);
  }
  c.disc(6, 6, 2, ramp_yellow + 7);
}

void flag(const canvas& c, int cloth) {
  c.rect(5, 2, 6, 23, dark_wood);
  c.rect(7, 3, 21, 12, cloth);
  // As with the bottle, cloth + 2 must still be in the cloth's ramp; the callers pass step 5.
  c.rect(7, 3, 21, 3, cloth + 2);
}

void body(const canvas& c, int coat) {
  c.rect(4, 10, 17, 16, coat);
  c.disc(20, 13, 3, ramp_skin + 5);
  c.rect(2, 11, 4, 15, ramp_grey + 1);
  c.rect(8, 17, 12, 19, blood);
}

// Paints the item numbered kind. Kinds 1 to 69 have a picture, with 47 to 56 handled under
// default; any other number leaves the canvas as it was, so item_pictogram then returns an
// all-zero picture. The activity icons in panels.cpp ask for 16, 21, 22, 32, 42 and 43 by number,
// so renumbering here changes those too.
void draw_item(const canvas& c, int kind) {
  switch (kind) {
    case 1: key(c, gold); break;
    case 2:
      c.rect(10, 2, 14, 22, silver);
      c.rect(4, 7, 20, 11, silver);
      c.rect(11, 3, 13, 21, ramp_grey + 6);
      break;
    case 3: key(c, ramp_ochre + 4); break;
    case 4: bottle(c, ramp_water + 5); break;
    case 5:
      c.disc(12, 12, 9, gold);
      c.disc(12, 12, 6.5, ramp_yellow + 4);
      c.rect(11, 8, 13, 16, gold);
      break;
    case 6: trap_jaws(c); break;
    case 7:  // a snare: a loop of rope on a peg
      c.ellipse(12, 14, 9, 6, 0, brass);
      // The 0 ellipse turns the brass one into a loop; the peg follows it so that its lower end is
      // not cut away.
      c.ellipse(12, 14, 7, 4, 0, 0);
      c.rect(11, 2, 13, 9, dark_wood);
      break;
    case 8:
      c.rect(5, 5, 19, 19, ramp_skin + 7);
      c.disc(5, 12, 3, ramp_skin + 5);
      c.disc(19, 12, 3, ramp_skin + 5);
      for (int y = 8; y <= 16; y += 3) c.rect(9, y, 16, y, ink);
      break;
    case 9:
      c.rect(6, 3, 19, 21, ramp_skin + 7);
      for (int y = 5; y <= 19; y += 3) c.rect(4, y, 7, y, iron);
      for (int y = 7; y <= 17; y += 3) c.rect(10, y, 17, y, ramp_water + 4);
      break;
    case 10: book(c, ramp_wood + 4); break;
    case 11: map_sheet(c, false); break;
    case 12: map_sheet(c, true); break;
    case 13:  // shovel
      c.line(16, 3, 10, 15, wood, 2);
      c.rect(14, 2, 19, 3, dark_wood);
      c.ellipse(8, 18, 4, 5, 0.5, steel);
      break;
    case 14: rope_coil(c); break;
    case 15: spyglass(c); break;
    case 16: axe(c); break;
    case 17: hide(c, ramp_ochre + 5); break;
    case 18:
      hide(c, ramp_grey + 4);
      // Three stripes, each two rows high, at rows 8, 12 and 16; they cross the dark line down the
      // back.
      for (int y = 8; y <= 18; y += 4) c.rect(7, y, 17, y + 1, ramp_grey + 1);
      break;
    case 19: hide(c, ramp_fur + 4); break;
    case 20: hide(c, ramp_fur + 1); break;
    case 21:
      bow(c);
      pictogram_arrow(c, 6, 12, 22, 12, ramp_grey + 6);
      break;
    case 22: musket(c); break;
    case 23: matches(c); break;
    case 24:  // a powder horn
      c.ellipse(12, 13, 10, 5, -0.6, ramp_skin + 7);
      c.ellipse(9, 16, 6, 3, -0.6, ramp_skin + 5);
      c.rect(19, 4, 22, 7, dark_wood);
      c.line(3, 21, 20, 6, ramp_fur + 3);
      break;
    case 25: book(c, ramp_red + 3); break;
    case 26: bottle(c, ramp_leaf + 5); break;
    case 27:
      c.rect(3, 7, 21, 21, paper);
      c.rect(3, 7, 21, 8, ramp_fur + 4);
      c.rect(9, 3, 15, 7, ramp_fur + 4);
      c.rect(11, 10, 13, 19, blood);
      c.rect(7, 13, 17, 16, blood);
      break;
    case 28:
      // For the improved weapons, here and from 57 on, the weapon is drawn first so that its mark
      // stays whole on top.
      musket(c);
      mark_target(c);
      break;
    case 29:
      musket(c);
      mark_quick(c);
      break;
    case 30:
      musket(c);
      mark_range(c);
      break;
    case 31:
      musket(c);
      mark_damage(c);
      break;
    case 32: knife(c); break;
    case 33:
      c.disc(9, 14, 7, paper);
      c.disc(9, 14, 4.5, ramp_snow + 5);
      c.disc(16, 10, 7, paper);
      c.disc(16, 10, 4.5, ramp_snow + 5);
      break;
    case 34:  // snowshoes
      for (int x : {7, 17}) {
        c.ellipse(x, 12, 4.5, 10, 0, wood);
        c.ellipse(x, 12, 3, 8.5, 0, 0);
        // The lacing has to come after the hole, which would clear it.
        for (int y = 6; y <= 18; y += 4) c.rect(x - 3, y, x + 3, y, ramp_wood + 6);
      }
      break;
    case 35:  // torch
      c.line(8, 23, 14, 9, wood, 3);
      c.disc(15, 7, 5, blood);
      c.disc(15.5, 6, 3, ramp_yellow + 7);
      break;
    case 36:  // a clean shirt
      c.rect(8, 5, 16, 21, paper);
      c.line(8, 6, 3, 12, paper, 3);
      c.line(16, 6, 21, 12, paper, 3);
      c.rect(11, 5, 13, 8, ramp_snow + 5);
      break;
    case 37:  // rabbit's foot
      c.ellipse(12, 10, 4, 7, 0, ramp_grey + 6);
      c.disc(12, 18, 4, ramp_grey + 6);
      for (int k = -1; k <= 1; ++k) c.rect(11 + 3 * k, 21, 12 + 3 * k, 23, ramp_grey + 2);
      c.rect(10, 2, 14, 4, brass);
      break;
    case 38:  // a French grammar: blue with a white band
      book(c, ramp_blue + 5);
      c.rect(8, 12, 17, 15, paper);
      break;
    case 39:  // a booklet of tactics: arrows on its cover
      book(c, ramp_ochre + 4);
      pictogram_arrow(c, 9, 18, 16, 12, ink);
      break;
    case 40:  // spectacles
      for (int x : {7, 17}) {
        c.disc(x, 13, 5, iron);
        // The lens is painted in a real colour, not 0, so what lies behind the picture does not
        // show through it.
        c.disc(x, 13, 3.5, ramp_water + 7);
      }
      c.rect(11, 11, 13, 12, iron);
      break;
    case 41:  // the powder charge: a keg with its fuse alight
      keg(c);
      c.line(12, 7, 18, 2, ink);
      c.disc(19, 2, 2, ramp_yellow + 7);
      break;
    case 42: footprints(c); break;
    case 43: pistol(c, silver); break;
    case 44:  // skull and bones
      c.line(4, 20, 20, 12, paper, 2);
      c.line(4, 12, 20, 20, paper, 2);
      c.disc(12, 9, 6.5, paper);
      c.disc(9.5, 9, 1.7, ink);
      c.disc(14.5, 9, 1.7, ink);
      break;
    case 45: body(c, ramp_red + 5); break;
    case 46: body(c, ramp_blue + 5); break;
    case 57:
      bow(c);
      mark_range(c);
      break;
    case 58:
      bow(c);
      mark_target(c);
      break;
    case 59:
      bow(c);
      mark_damage(c);
      break;
    case 60:
      axe(c);
      mark_damage(c);
      break;
    case 61:
      axe(c);
      mark_range(c);
      break;
    case 62: flag(c, ramp_red + 5); break;
    case 63: flag(c, ramp_ochre + 5); break;
    case 64: flag(c, ramp_blue + 5); break;
    case 65: flag(c, ramp_purple + 5); break;
    case 66:
    case 67:
    case 68:
    case 69: {
      // The same four colours in the same order as the flags of kinds 62 to 65; kind 68 takes
      // entry 2, the blue one.
      static constexpr int team[4] = {ramp_red + 5, ramp_ochre + 5, ramp_blue + 5, ramp_purple + 5};
      c.ellipse(12, 14, 9, 7, 0, ramp_stone + 4);
      c.ellipse(10, 12, 5, 3, 0, ramp_stone + 6);
      c.disc(12, 15, 3, team[kind - 66]);
      break;
    }
    default:
      if (kind >= 47 && kind <= 56) {  // a beaver dam: logs piled
        // Each log lies 4 rows above the last and is 2 columns shorter at either end but one: from
        // (2, 20)-(22, 18) up to (5, 8)-(19, 6), in two alternating shades.
        for (int k = 0; k < 4; ++k) c.line(2 + k, 20 - 4 * k, 22 - k, 18 - 4 * k, ramp_wood + 3 + k % 2, 3);
      }
      break;
  }
}

// Skills 0 to 16 have a picture and any other number paints nothing. The map, the footprints, the
// trap and the spyglass are the item helpers again, so a change to one of those alters both sets.
void draw_skill(const canvas& c, int skill) {
  switch (skill) {
    case 0:
      c.rect(10, 3, 14, 21, blood);
      c.rect(3, 10, 21, 14, blood);
      break;
    case 1: map_sheet(c, false); break;
    case 2:  // a wolf's head
      c.disc(12, 14, 7, ramp_grey + 4);
      c.line(6, 3, 7, 10, ramp_grey + 4, 3);
      c.line(18, 3, 17, 10, ramp_grey + 4, 3);
      c.ellipse(12, 19, 3, 4, 0, ramp_grey + 6);
      c.disc(9, 12, 1.2, ramp_yellow + 7);
      c.disc(15, 12, 1.2, ramp_yellow + 7);
      c.disc(12, 21, 1.5, ink);
      break;
    case 3:  // leaves
      c.ellipse(8, 9, 6, 3.5, 0.7, ramp_leaf + 5);
      c.ellipse(16, 10, 6, 3.5, -0.7, ramp_grass + 5);
      c.ellipse(12, 17, 7, 4, 0, ramp_leaf + 3);
      c.line(12, 22, 12, 8, ramp_wood + 3);
      break;
    case 4: footprints(c); break;
    case 5: trap_jaws(c); break;
    case 6:  // a speech bubble
      c.ellipse(12, 10, 10, 7, 0, paper);
      c.line(7, 15, 4, 22, paper, 3);
      for (int x : {7, 12, 17}) c.disc(x, 10, 1.5, ink);
      break;
    case 7: spyglass(c); break;
    case 8:  // a barricade of stakes
      for (int x : {5, 12, 19}) {
        c.rect(x - 1, 6, x + 1, 22, wood);
        c.rect(x, 3, x, 5, wood);
      }
      c.line(2, 10, 22, 16, dark_wood, 2);
      c.line(2, 16, 22, 10, dark_wood, 2);
      break;
    case 9:  // a cannon on its wheel
      c.line(3, 9, 20, 14, iron, 5);
      c.disc(12, 17, 5, wood);
      c.disc(12, 17, 2, dark_wood);
      break;
    case 10:  // a swimmer's head in the waves
      c.disc(12, 7, 3.5, ramp_skin + 5);
      // Two waves, each two rows thick, that swing one row up or down about every 8 columns. At x
      // = 2 the sine term rounds to 1, so the upper wave covers rows 14 and 15.
      for (int y : {13, 18})
        for (int x = 1; x < 24; ++x)
          c.rect(x, y + int(std::lround(1.5 * std::sin(x * 0.8))), x,
                 y + 1 + int(std::lround(1.5 * std::sin(x * 0.8))), ramp_water + 5);
      break;
    case 11:  // an eye
      c.ellipse(12, 12, 11, 6, 0, paper);
      c.disc(12, 12, 5, ramp_ochre + 5);
      c.disc(12, 12, 2.5, ink);
      break;
    case 12:  // a bear's paw
      c.ellipse(12, 16, 7, 6, 0, ramp_fur + 2);
      // The four toes are 4.7 apart, the middle two being 2 higher than the outer ones.
      for (int k = 0; k < 4; ++k) c.disc(5 + 4.7 * k, 7 - (k == 1 || k == 2 ? 2 : 0), 2.4, ramp_fur + 2);
      break;
    case 13:  // eyes in a bush
      c.ellipse(12, 14, 11, 8, 0, ramp_leaf + 3);
      c.ellipse(8, 10, 5, 4, 0, ramp_leaf + 5);
      c.disc(9, 14, 1.8, ramp_yellow + 7);
      c.disc(15, 14, 1.8, ramp_yellow + 7);
      break;
    case 14:  // antlers
      // s mirrors one antler about column 12; the widest tines end in columns 1 and 23.
      for (int s : {-1, 1}) {
        c.line(12 + 2 * s, 20, 12 + 8 * s, 4, ramp_wood + 4, 2);
        c.line(12 + 5 * s, 12, 12 + 11 * s, 9, ramp_wood + 4, 2);
        c.line(12 + 7 * s, 7, 12 + 3 * s, 2, ramp_wood + 4, 2);
      }
      c.disc(12, 21, 3, ramp_fur + 5);
      break;
    case 15:  // a beaver's head and teeth
      c.disc(12, 11, 8, ramp_fur + 4);
      c.disc(8, 9, 1.3, ink);
      c.disc(16, 9, 1.3, ink);
      c.rect(10, 15, 14, 21, paper);
      // A line of fur down column 12 splits the white block into two teeth.
      c.rect(12, 15, 12, 21, ramp_fur + 4);
      break;
    case 16:  // a raccoon's masked face
      c.disc(12, 13, 9, ramp_grey + 4);
      // The mask must precede the eyes, which lie within its rows 10 to 14.
      c.rect(4, 10, 20, 14, ink);
      c.disc(8, 12, 1.5, paper);
      c.disc(16, 12, 1.5, paper);
      c.disc(12, 19, 2, ink);
      break;
    default: break;
  }
}

// Runs draw on a canvas that writes straight into p. The braces zero the picture first, and the
// transparent parts depend on that, because the drawings do not clear their own background.
pictogram painted(auto draw) {
  pictogram p{};
  draw(canvas{p.data(), box, box});
  return p;
}

}  // namespace

pictogram item_pictogram(int kind) {
  return painted([kind](const canvas& c) { draw_item(c, kind); });
}

// Stage 0 gives the same picture as item 6, which calls trap_jaws with its default stage.
pictogram sprung_trap_pictogram(int stage) {
  return painted([stage](const canvas& c) { trap_jaws(c, stage); });
}

// Returns a copy with a dark edge, one pixel wide, in the empty pixels that touch the shape; holes
// such as a key's get one too. Nothing is added outside the box, so a shape that reaches its
// border stays without an edge there.
pictogram outlined(const pictogram& p) {
  pictogram out = p;
  for (int y = 0; y < box; ++y)
    for (int x = 0; x < box; ++x) {
      // Tests read p and writes go to out; looking in out instead would take fresh edge pixels for
      // the shape and spread the edge further.
      if (p[std::size_t(y * box + x)] != 0) continue;
      for (int d = 0; d < 4; ++d) {
        // d = 0 to 3 looks right, left, down and up. Diagonal neighbours do not count.
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < box && ny < box && p[std::size_t(ny * box + nx)] != 0) {
          out[std::size_t(y * box + x)] = std::uint8_t(ramp_wood + 0);
          break;
        }
      }
    }
  return out;
}

pictogram skill_pictogram(int skill) {
  return painted([skill](const canvas& c) { draw_skill(c, skill); });
}

// Steps a colour n shades down but not out of its ramp. The colour must be ramp_grass or above,
// since the ramps are counted in eights from there.
int darker_shade(int colour, int n) {
  // Integer division finds the ramp's first shade. For ramp_grass + 13 that is ramp_grass + 8, so
  // n = 2 gives ramp_grass + 11, while n = 7 stops at ramp_grass + 8.
  const int first = ramp_grass + (colour - ramp_grass) / 8 * 8;
  return std::max(first, colour - n);
}

// Puts the picture's top left corner at (x, y). At (3, 1), as the activity icons use it, it covers
// columns 3 to 27 and rows 1 to 25 of their 30 x 26 tile.
void stamp_pictogram(const canvas& c, const pictogram& p, int x, int y) {
  for (int py = 0; py < box; ++py)
    for (int px = 0; px < box; ++px)
      if (const std::uint8_t v = p[std::size_t(py * box + px)]; v != 0) c.set(x + px, y + py, v);
}

}  // namespace gen
