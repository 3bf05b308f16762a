#include "movement/unit_stepping.h"

#include <array>

#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::int32_t move_step_x = 3;
std::int32_t move_step_y = 3;

namespace {

constexpr int action_approach = 4;
constexpr int action_enter_building = 10;
constexpr std::uint32_t plates_bit = 0x80;      // item 33
constexpr std::uint32_t snowshoes_bit = 0x100;  // item 34
constexpr int swimming = 2;

// Pixels a step by sprite code; the codes with a rule of their own are
// settled in base_speed.
int base_speed(unit_record& u) {
  const int code = u.sprite_code;
  switch (code) {
    case 19:
    case 34:
    case 37: return u.action == action_approach ? 5 : 3;
    case 20:
    case 21:
      if (u.alert != 2) return 2;
      u.alert = 0;  // a startled beaver or deer bolts for one step
      return 4;
    case 22: return 7;
    case 23:
    case 38: return 8;
    case 35: return 5;
    default: break;
  }
  if ((code >= 4 && code <= 11) || code == 14 || code == 15 || code == 18 || code == 27 || code == 30 ||
      (code >= 46 && code <= 52))
    return 4;
  return 3;
}

bool present_unit(int slot) { return slot >= 0 && slot < unit_slots && unit_table[std::size_t(slot)].status == 0; }

// The tile code of the unit's centre cell, -1 off the map.
int centre_tile(const unit_record& u) { return cell_in_map(u.cell) ? tile_plane[u.cell] : -1; }

// One pixel slower for a burden, rough ground, a wound, water or smoke.
bool slowed(const unit_record& u) {
  if (u.equip_bits & plates_bit) return true;
  const int tile = centre_tile(u);
  if (!underground && tile >= 84 && tile <= 144) return true;
  if (u.health < u.max_health / 4) return true;
  if (u.skill_active[10] == swimming) return true;
  return cell_in_map(u.cell) && overlay_plane[u.cell] >= 254;
}

int adjusted_speed(unit_record& u, int speed) {
  if (u.ai_mode == 1 || u.ai_mode == 3) {
    // A chased or led captive keeps pace with the unit that holds it.
    if (present_unit(u.leader_slot)) return 2;
    u.ai_mode = 0;
    return speed;
  }
  if (u.speed_flag != 0) return 2;
  if (terrain_variant == 1 && !underground) return (u.equip_bits & snowshoes_bit) ? speed : speed - 1;
  if (slowed(u)) return speed - 1;
  if (!underground) return speed + 2 * u.height_step;
  const int tile = centre_tile(u);
  return (tile >= 408 && tile <= 432) ? speed - 1 : speed;
}

// The change of x and y along each heading, in units of a full step (2) or
// a step less one pixel (1).
struct heading_move {
  int dx, dy;
};
constexpr std::array<heading_move, 16> heading_moves{{
    {0, 2},
    {-1, 2},
    {-2, 2},
    {-2, 1},
    {-2, 0},
    {-2, -1},
    {-2, -2},
    {-1, -2},
    {0, -2},
    {1, -2},
    {2, -2},
    {2, -1},
    {2, 0},
    {2, 1},
    {2, 2},
    {1, 2},
}};

// One axis moved by d pixels (sign by `way`) without passing `dest`. The sum
// is taken in 64 bits; the result always lies between the two 32-bit values.
std::int32_t advance(std::int32_t at, std::int32_t dest, int way, std::int32_t d) {
  if (way > 0) {
    const std::int64_t to = std::int64_t(at) + d;
    return dest < to ? dest : std::int32_t(to);
  }
  const std::int64_t to = std::int64_t(at) - d;
  return to < dest ? dest : std::int32_t(to);
}

std::int32_t axis_pixels(int units, std::int32_t step) { return (units == 2 || units == -2) ? step : step - 1; }

}  // namespace

void set_move_speed(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  int speed = base_speed(u);
  if (u.action == action_enter_building) speed += 4;
  speed = adjusted_speed(u, speed);
  if (speed < 1) speed = 1;
  move_step_x = move_step_y = speed;
}

void step_in_direction(int heading, int unit) {
  if (unit < 0 || unit >= unit_slots || heading < 0 || heading > 15) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const heading_move m = heading_moves[std::size_t(heading)];
  if (m.dx != 0) u.x = advance(u.x, u.dest_x, m.dx, axis_pixels(m.dx, move_step_x));
  if (m.dy != 0) u.y = advance(u.y, u.dest_y, m.dy, axis_pixels(m.dy, move_step_y));
}
