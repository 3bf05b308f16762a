// Which frame a unit shows: the walking cycle, action frames, firing, the
// skill cycle and the dead frame.
#include "net/network.h"
#include "view/unit_drawing.h"
#include "view/unit_facing.h"
#include "view/unit_sprite_sets.h"
#include "view/view_state.h"
#include "world/unit_table.h"

namespace {

constexpr int walk_steps[4] = {0, 1, 2, 1};

bool single_or_master() { return network_mode == 0 || own_machine_index == 0; }

int walking_cycle(unit_record& u) {
  const int f = u.facing;
  int s = u.anim_counter;
  // Three frames per facing: facing 4 at step 2 gives 12 + 2 = 14. Other actions run the same
  // counter further, so a value above 3 shows the facing's first frame and the next advance wraps
  // it to 0.
  const int frame = f * 3 + (s >= 0 && s <= 3 ? walk_steps[s] : 0);
  auto advance = [&]() {
    s = s + 1 > 3 ? 0 : s + 1;
    u.anim_counter = std::uint8_t(s);
  };
  if (u.side == 1 && network_mode != 0) {
    if (u.moving) advance();
    return frame;
  }
  const bool chase_wait = u.side == 1 && u.ai_mode == 1 && u.wait_counter != 0;
  const bool own_standing = (u.side == 0 || u.side == 3) && u.stepped == 0;
  // The frame was worked out before any advance, so a new step shows on the next call. Units that
  // fail this test hold their step; the others keep their last frame when they have not stepped.
  if (single_or_master() && !chase_wait && !own_standing) {
    if (u.stepped == 0) return keep_last_frame;
    advance();
    return frame;
  }
  // Own and allied units advance their step in the movement code.
  return frame;
}

}  // namespace

int unit_animation_frame(int unit, int keep) {
  // choose_unit_frame passes 1 here, so its redraw repeats the last frame without advancing the
  // step or raising firing_flag.
  if (keep != 0) return keep_last_frame;
  if (unit < 0 || unit >= unit_slots) return keep_last_frame;
  unit_record& u = unit_table[std::size_t(unit)];
  const int f = u.facing;
  const int s = u.anim_counter;
  switch (u.action) {
    case 0:
    case 10:
    case 11:
    case 12:
    case 13: return f * 3;
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
      if (u.boat_plus_one != 0) return f * 3;
      return walking_cycle(u);
    case 3:
      if (u.stepped != 0) return walking_cycle(u);
      if (u.firing_step < 10) {
        firing_flag = 1;
        return is_armed_soldier_type(u.sprite_code) ? f + 80 : f + 64;
      }
      if (u.firing_step == 10) return f + 64;
      return u.order_code > 48 ? f + 64 : keep_last_frame;
    case 4: {
      if (u.moving) return walking_cycle(u);
      // One pair per group of facings: the odd frame, then the even one.
      const int pair = 48 + 2 * facing16_to_row8(f);
      // Facing 6 is row 3, so its pair starts at 54: a counter of 0 shows 55, 10 shows 54, and in
      // between the last frame stays.
      if (s % 20 == 0) return pair + 1;
      if (s % 10 == 0) return pair;
      return keep_last_frame;
    }
    default: return walking_cycle(u);
  }
}

int skill_frame_cycle(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  // Steps 0 to 40 make one cycle: frames 0 and 1 alternate up to step 7, then 2 is held between
  // short turns of 3, 0 and 1.
  int s = u.anim_counter + 1;
  if (s > 40) s = 0;
  u.anim_counter = std::uint8_t(s);
  switch (s) {
    case 0:
    case 2:
    case 4:
    case 6:
    case 17:
    case 22:
    case 27:
    case 32:
    case 40: return 0;
    case 1:
    case 3:
    case 5:
    case 7:
    case 18:
    case 23:
    case 28:
    case 33: return 1;
    case 10:
    case 13:
    case 16:
    case 21:
    case 26:
    case 31:
    case 36:
    case 39: return 3;
    default: return 2;
  }
}

int dead_frame(int unit) {
  if (unit < 0 || unit >= unit_slots) return 80;
  const unit_record& u = unit_table[std::size_t(unit)];
  const int type = u.sprite_code;
  if (u.side == 2) {
    if (type == 19 || type == 37) return 48;
    if (type == 22) return 120;
    if (type == 38) return 180;
    return 24;
  }
  // Armed types fire with frames 80 to 95, so their body frame comes after those, at 96.
  return is_armed_soldier_type(type) ? 96 : 80;
}
