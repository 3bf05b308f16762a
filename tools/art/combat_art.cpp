// The pictures of gun smoke and of everything that flies, at the sizes the
// game reads them: shots' puffs and rising plumes, the cannon's large smoke,
// the cannon ball, arrows along their headings, turning axes, knives and
// bones, a stick of dynamite with its spark, a rock and its shadow.
#include <cmath>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"

namespace gen {
namespace {

constexpr double pi = 3.14159265358979;

// Pixels of a disc, thinned: about `density` in 16 of them are set.
void thin_disc(const canvas& c, double cx, double cy, double r, int density, int v) {
  for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
    for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
      if (((x * 7 + y * 13) & 15) < density) c.set(x, y, v);
    }
}

// Frames 0 to 15: a pale puff that grows and thins; 16 to 31: a darker
// plume rising from the ground. Night smoke is a shade darker.
std::vector<std::uint8_t> gun_smoke(bool night) {
  const int pale = ramp_grey + (night ? 4 : 6), dark = ramp_grey + (night ? 1 : 3);
  return frames(32, 50, 50, [=](const canvas& c, int f) {
    if (f < 16) {
      const double r = 6 + f * 1.2;
      thin_disc(c, 25, 28 - f * 0.5, r, 16 - f * 3 / 4, pale);
      thin_disc(c, 25 - r / 2, 30 - f * 0.5, r / 2, 12 - f / 2, pale);
      return;
    }
    const int k = f - 16;
    for (int i = 0; i < 4; ++i) thin_disc(c, 25 + (i % 2 ? 3 : -3), 44 - i * 9 - k, 5 + i + k / 4.0, 14 - k / 2, dark);
  });
}

// The cannon's large smoke: a cloud that spreads and fades.
std::vector<std::uint8_t> cannon_smoke() {
  return frames(15, 100, 100, [](const canvas& c, int f) {
    const double r = 14 + f * 2.5;
    thin_disc(c, 50, 50, r, 16 - f, ramp_grey + 5);
    thin_disc(c, 40, 42, r / 2, 14 - f, ramp_grey + 6);
  });
}

// A shaft along the heading with a white head at its front.
void arrow(const canvas& c, int heading, int shaft) {
  double dx = 0, dy = 0;
  direction16(heading, &dx, &dy);
  c.line(12 - 9 * dx, 12 - 9 * dy, 12 + 7 * dx, 12 + 7 * dy, shaft);
  c.disc(12 + 9 * dx, 12 + 9 * dy, 1.6, ramp_snow + 7);
  c.line(12 - 9 * dx - 2 * dy, 12 - 9 * dy + 2 * dx, 12 - 9 * dx + 2 * dy, 12 - 9 * dy - 2 * dx, ramp_red + 5);
}

// A weapon turning 45 degrees a frame: a handle and a blade at its end.
void turning_blade(const canvas& c, int f, double handle, double blade, int metal) {
  const double a = f * pi / 4, dx = std::cos(a), dy = std::sin(a);
  c.line(12 - handle * dx, 12 - handle * dy, 12 + 2 * dx, 12 + 2 * dy, ramp_wood + 3, 2);
  c.ellipse(12 + (2 + blade) * dx, 12 + (2 + blade) * dy, blade, blade / 2.5, a + pi / 2, metal);
}

}  // namespace

bool write_combat_art(const std::string& dir) {
  bool ok = write_file(dir, "vgk/gunsmoke.vgk", gun_smoke(false));
  ok = write_file(dir, "vgk/smoken.vgk", gun_smoke(true)) && ok;
  ok = write_file(dir, "vgk/cansmoke.vgk", cannon_smoke()) && ok;
  ok = write_file(dir, "vgk/can_ball.vgk",
                  frames(1, 25, 25,
                         [](const canvas& c, int) {
                           c.disc(12, 12, 4.5, ramp_grey);
                           c.disc(11, 11, 1.5, ramp_grey + 4);
                         })) &&
       ok;
  ok = write_file(dir, "vgk/arrows.vgk",
                  frames(16, 25, 25, [](const canvas& c, int f) { arrow(c, f, ramp_wood + 5); })) &&
       ok;
  ok = write_file(dir, "vgk/axe.vgk",
                  frames(8, 25, 25, [](const canvas& c, int f) { turning_blade(c, f, 8, 5, ramp_stone + 6); })) &&
       ok;
  ok = write_file(dir, "vgk/knife.vgk",
                  frames(8, 25, 25, [](const canvas& c, int f) { turning_blade(c, f, 4, 7, ramp_snow + 6); })) &&
       ok;
  ok = write_file(dir, "vgk/bones.vgk",
                  frames(4, 25, 25,
                         [](const canvas& c, int f) {
                           const double a = f * pi / 4, dx = 7 * std::cos(a), dy = 7 * std::sin(a);
                           c.line(12 - dx, 12 - dy, 12 + dx, 12 + dy, ramp_snow + 6, 2);
                           c.disc(12 - dx, 12 - dy, 2.2, ramp_snow + 7);
                           c.disc(12 + dx, 12 + dy, 2.2, ramp_snow + 7);
                         })) &&
       ok;
  ok = write_file(dir, "vgk/dynamite.vgk",
                  frames(5, 25, 25,
                         [](const canvas& c, int f) {
                           c.rect(9, 8, 15, 20, ramp_red + 4);
                           c.rect(10, 9, 11, 19, ramp_red + 6);
                           c.line(12, 8, 14, 4, ramp_grey + 2);
                           c.disc(14 + (f % 2), 3, 1.2 + f % 3, f % 2 ? ramp_yellow + 7 : ramp_ochre + 7);
                         })) &&
       ok;
  // Frames 0 to 4 a rock rolling (its light side turning), 5 to 9 its shadow.
  ok = write_file(dir, "vgk/rock.vgk",
                  frames(10, 25, 25,
                         [](const canvas& c, int f) {
                           if (f < 5) {
                             c.disc(12, 12, 8, ramp_stone + 2);
                             const double a = f * 2 * pi / 5;
                             c.disc(12 + 4 * std::cos(a), 12 + 4 * std::sin(a), 3, ramp_stone + 5);
                             return;
                           }
                           c.ellipse(12, 16, 8, 4, 0, shadow_index);
                         })) &&
       ok;
  return ok;
}

}  // namespace gen
