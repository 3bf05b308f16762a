#include "movement/collisions.h"

#include <array>

#include "net/network.h"
#include "world/level_state.h"
#include "world/unit_table.h"

std::int32_t colliding_unit = 199;

namespace {

constexpr int collisions_eagle = 22, raccoon = 23;
constexpr int joiner_task = 53;

bool own_or_ally(const unit_record& u) { return u.side == 0 || u.side == 3; }
bool enemy(const unit_record& u) { return u.side == 1; }
bool wild_animal(const unit_record& u) { return u.side == 2 && u.is_object == 0; }
bool single_play() { return network_mode == 0; }

bool overlap_rules(const unit_record& a, const unit_record& b) {
  if (a.order_flag != 0 || b.order_flag != 0) return true;  // under safe-conduct
  if (b.inside_state == 2 && !enemy(a)) return false;
  if (a.task == joiner_task || b.task == joiner_task) return true;
  if (own_or_ally(a) && own_or_ally(b)) return true;
  if (enemy(a) && enemy(b) && single_play()) return true;
  if (b.side == 4) return true;
  if (enemy(a) && a.inside_state != 0) return true;
  if (a.inside_state == 4) return true;
  if (single_play() && (a.status_icon != 0 || b.status_icon != 0)) return true;
  if (!single_play() && b.side != 2 && a.owner == b.owner) return true;
  if (single_play() && ((wild_animal(a) && !enemy(b)) || (wild_animal(b) && !enemy(a)))) return true;
  if (base_mode && ((a.side == 6 && own_or_ally(b)) || (b.side == 6 && own_or_ally(a)))) return true;
  return false;
}

// The corners of a box, in the order the tests take them.
enum corner : int { TOP_LEFT = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 4, BOTTOM_RIGHT = 8 };

// Whether the corner of u's box lies in w's box (w.x <= x < w.x + 24).
bool corner_in_box(const unit_record& u, int which, const unit_record& w) {
  const std::int64_t x = std::int64_t(u.x) + ((which & (TOP_RIGHT | BOTTOM_RIGHT)) ? 24 : 0);
  const std::int64_t y = std::int64_t(u.y) + ((which & (BOTTOM_LEFT | BOTTOM_RIGHT)) ? 24 : 0);
  return x >= w.x && x < std::int64_t(w.x) + 24 && y >= w.y && y < std::int64_t(w.y) + 24;
}

bool any_corner_in_box(const unit_record& u, int corners, const unit_record& w) {
  for (int which : {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT})
    if ((corners & which) && corner_in_box(u, which, w)) return true;
  return false;
}

// Per facing of u: its leading corners and which facings of a walking w
// block it head-on (101) or cross it (100); anything else only holds it
// up (99).
struct leading_rule {
  int corners;
  int head_on_from, head_on_to;    // facings of w giving 101, -1 none
  int crossing_from, crossing_to;  // facings of w giving 100, -1 none
  int crossing_also;               // one more facing giving 100, -1 none
};
constexpr leading_rule rule_for(int facing) {
  if (facing == 0) return {BOTTOM_LEFT | BOTTOM_RIGHT, 8, 8, -1, -1, -1};
  if (facing <= 3) return {BOTTOM_LEFT, -1, -1, 8, 12, -1};
  if (facing == 4) return {TOP_LEFT | BOTTOM_LEFT, 12, 12, -1, -1, -1};
  if (facing <= 7) return {TOP_LEFT, -1, -1, 12, 15, 0};
  if (facing == 8) return {TOP_LEFT | TOP_RIGHT, 0, 0, -1, -1, -1};
  if (facing <= 11) return {TOP_RIGHT, -1, -1, 0, 4, -1};
  if (facing == 12) return {TOP_RIGHT | BOTTOM_RIGHT, 4, 4, -1, -1, -1};
  if (facing <= 15) return {BOTTOM_RIGHT, -1, -1, 4, 8, -1};
  return {0, -1, -1, -1, -1, -1};  // a facing out of range leads with no corner
}

// A friend that walks gets out of the way by itself; one that waits (for
// a unit in its own way, often this one) is in the way like one standing,
// or two friends crossing would wait for each other for ever.
bool gets_out_of_the_way(const unit_record& w) { return w.moving != 0 && w.wait_counter <= 0; }

int friendly_result(const leading_rule& r, const unit_record& w) {
  if (!gets_out_of_the_way(w)) return COLLISION_BLOCKED;
  const int f = w.facing;
  if (f >= r.head_on_from && f <= r.head_on_to) return COLLISION_BLOCKED;
  if ((f >= r.crossing_from && f <= r.crossing_to) || f == r.crossing_also) return COLLISION_CROSSING;
  return COLLISION_WAIT;
}

bool within_reach(const unit_record& u, const unit_record& w) {
  const std::int64_t dx = std::int64_t(w.x) - u.x, dy = std::int64_t(w.y) - u.y;
  return dx >= -25 && dx <= 25 && dy >= -25 && dy <= 25;
}

}  // namespace

bool units_may_overlap(int a, int b) {
  if (a < 0 || a >= unit_slots || b < 0 || b >= unit_slots) return false;
  return overlap_rules(unit_table[std::size_t(a)], unit_table[std::size_t(b)]);
}

int test_unit_collision(int unit) {
  if (unit < 0 || unit >= unit_slots) return COLLISION_NONE;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (u.sprite_code == raccoon) return COLLISION_NONE;
  const int count = unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count;
  const leading_rule rule = rule_for(u.facing);
  for (int s = 0; s < count; ++s) {
    const unit_record& w = unit_table[std::size_t(s)];
    if (s == unit || w.status != 0 || w.hidden != 0 || w.sprite_code == collisions_eagle || w.sprite_code == raccoon)
      continue;
    // A crew sits in its boat: nobody walking up to the boat swaps places
    // with a rower or asks him to step aside into the water.
    if (w.boat_plus_one != 0) continue;
    if (!within_reach(u, w)) continue;
    if (!units_may_overlap(unit, s)) {
      if (!any_corner_in_box(u, TOP_LEFT | TOP_RIGHT | BOTTOM_LEFT | BOTTOM_RIGHT, w)) continue;
      colliding_unit = s;
      return COLLISION_BLOCKED;
    }
    // A follower (a prisoner led away, an ally who goes with his leader) is
    // planned to his leader every step and takes back any side-step at
    // once: he is never in his leader's way, whether he stands by him or
    // walks on the spot.
    if (w.ai_mode == 1 && w.leader_slot == unit) continue;
    if (!any_corner_in_box(u, rule.corners, w)) continue;
    const int result = friendly_result(rule, w);
    if (result != COLLISION_WAIT) colliding_unit = s;
    return result;
  }
  return COLLISION_NONE;
}
