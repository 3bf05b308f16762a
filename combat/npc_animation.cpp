/*
 * Picks the sprite frame for an animal or a unit in an animal's shape and moves its animation on.
 * The form chooses the layout of the frames, the facing picks a direction's block, and the counter
 * in the unit's record picks the frame inside it. Each call with a valid slot advances that
 * counter, so an extra call speeds the animation up.
 */
#include "combat/npc_animation.h"

#include <array>

#include "combat/skill_fields.h"

namespace {

// The eight drawn directions of the sixteen facings.
int direction_group(int facing) {
  if (facing > 15) return 0;
  if (facing == 0) return 0;
  if (facing <= 3) return 1;
  if (facing == 4) return 2;
  if (facing <= 7) return 3;
  if (facing == 8) return 4;
  if (facing <= 11) return 5;
  if (facing == 12) return 6;
  return 7;
}

// The counter after the call: one more, back to 0 when it reaches `wrap`.
std::uint8_t advanced(int c, int wrap) { return std::uint8_t(c + 1 >= wrap ? 0 : c + 1); }

// An entry of a short table; 0 past its end.
template <std::size_t N>
int step_of(const std::array<int, N>& steps, int c) {
  return c >= 0 && std::size_t(c) < N ? steps[std::size_t(c)] : 0;
}

// Biting or fighting: three frames a direction, each held three calls.
int fighting_frame(unit_record& u, int base, int g) {
  // Runs from 0 to 8 and is advanced before use, unlike in the other forms: 5 becomes 6, and with
  // base 24 and group 2 the frame is 24 + 6 + 2 = 32.
  const int counter = u.anim_counter + 1 > 8 ? 0 : u.anim_counter + 1;
  u.anim_counter = std::uint8_t(counter);
  return base + 3 * g + counter / 3;
}

}  // namespace

int npc_animation_frame(int unit) {
  if (!valid_slot(unit)) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  const int c = u.anim_counter;
  const int g = direction_group(u.facing);
  const bool moving = u.action == 4 || u.moving != 0;
  int form = u.sprite_code;
  if (u.skill_active[deer_skill] != 0) form = 21;
  else if (u.skill_active[beaver_skill] == 2) form = 20;
  switch (form) {
    case 21: {
      u.anim_counter = advanced(c, 6);
      if (!moving) return 6 * g;
      const int frame = 6 * g + c;
      return frame > 48 ? 0 : frame;
    }
    case 22: {
      static constexpr std::array<int, 8> base{0, 16, 32, 48, 60, 76, 88, 104};
      // Groups 3 and 5 have blocks of 12 frames, the others 16; the wrap must agree with the
      // spacing of base.
      u.anim_counter = advanced(c, g == 3 || g == 5 ? 12 : 16);
      return base[std::size_t(g)] + c;
    }
    case 38: {
      static constexpr std::array<int, 8> base{0, 18, 36, 60, 78, 96, 114, 138};
      if (u.action == 4 && u.moving == 0) return fighting_frame(u, 156, g);
      u.anim_counter = advanced(c, g == 2 || g == 6 ? 24 : 18);
      return moving ? base[std::size_t(g)] + c : base[std::size_t(g)];
    }
    default: break;
  }
  // The fighting frames start after the 8 * 3 = 24 walking ones.
  if ((form == 19 || form == 37) && u.action == 4) return fighting_frame(u, 24, g);
  if (form == 37) {
    static constexpr std::array<int, 10> slither{0, 0, 1, 1, 2, 2, 1, 1, 0, 0};
    u.anim_counter = advanced(c, 8);
    return moving ? 3 * g + step_of(slither, c) : 3 * g;
  }
  static constexpr std::array<int, 4> walk{0, 1, 2, 1};
  u.anim_counter = advanced(c, 4);
  return moving ? 3 * g + step_of(walk, c) : 3 * g;
}
