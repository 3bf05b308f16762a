// Everything that flies across the map: cannon balls, arrows, thrown axes,
// knives, bones and dynamite, the arrows of arrow traps, and the rocks of
// rock traps and rock falls. One table of 100 records, saved with the game
// and moved on every machine.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int projectile_slots = 100;
constexpr int projectile_record_size = 48;

// One projectile, its fields at their offsets in the saved 48 bytes.
struct projectile_record {
  std::uint8_t kind;  // 0 free, 1 to 11 (below), 99 finished: freed by the next render
  std::uint8_t spare_1[3];
  std::int32_t target_x;  // pixels
  std::int32_t target_y;
  std::int32_t x;  // top-left of the 25 x 25 sprite box
  std::int32_t y;
  std::int32_t old_x;  // before the last step
  std::int32_t old_y;
  std::int32_t heading;  // 0 to 15 as the unit facings (0 south, 4 west, 8 north, 12 east)
  std::uint8_t drawn;    // drawn in the last frame
  std::uint8_t spare_33;
  std::int16_t source;  // unit slot (a cannon for a ball); an airborne rock's height
  std::uint8_t frame;
  std::uint8_t bounce;     // the airborne rock: 1 falling, 2 rising
  std::uint8_t speed_cut;  // pixels taken off each step
  std::uint8_t spare_39;
  std::int32_t cell;      // of the box's centre
  std::uint8_t changed;   // bit 0: changed since it was last sent
  std::uint8_t hit_flag;  // resolve the thrower's shot on arrival
  std::uint8_t spare_46[2];
};
static_assert(offsetof(projectile_record, target_x) == 4 && offsetof(projectile_record, x) == 12 &&
              offsetof(projectile_record, old_x) == 20 && offsetof(projectile_record, heading) == 28 &&
              offsetof(projectile_record, drawn) == 32 && offsetof(projectile_record, source) == 34 &&
              offsetof(projectile_record, frame) == 36 && offsetof(projectile_record, bounce) == 37 &&
              offsetof(projectile_record, speed_cut) == 38 && offsetof(projectile_record, cell) == 40 &&
              offsetof(projectile_record, changed) == 44 && offsetof(projectile_record, hit_flag) == 45);
static_assert(sizeof(projectile_record) == projectile_record_size);
extern std::array<projectile_record, projectile_slots> projectile_records;

// Projectile kinds.
namespace flying {
constexpr int ball = 1, arrow = 2, axe = 3, knife = 4, dynamite = 5, armed_rock = 6, resting_shadow = 7, rock = 8,
              shadow = 9, bone = 10, trap_arrow = 11, finished = 99;
constexpr int cannon_unit_shot = 12;  // requested kind: a cannon unit's ball
}  // namespace flying

// The 48 saved bytes of a record, little-endian field by field.
void encode_projectile(const projectile_record& p, std::uint8_t* out);
void decode_projectile(const std::uint8_t* in, projectile_record& p);

void clear_projectiles();  // frees (zeroes) all 100 records
// At a fresh level start: every rock trap (trigger type 8) becomes an armed
// rock and its shadow; the arrow traps' (type 1) counters are seeded.
void create_trap_projectiles();
// Launches a projectile: requested kinds 1 to 5, 10, 11 and 12, from a unit
// slot (for kind 1 a cannon in use, 0 to 2). Dynamite flies to
// throw_target_cell, a trap arrow from trap_arrow_cell. False when none can
// fly (no free record, a bad kind, source or target). A network master
// tells the others (message 152).
bool spawn_projectile(int kind, int source, int hit_flag);
extern std::int32_t trap_arrow_cell;
// A sprung rock fall sends a rolling rock and its shadow from the trigger's
// cell at the unit.
void spawn_falling_rocks(int trigger, int unit);
// One world step of everything in flight (on every machine).
void update_projectiles();
// The renderer's passes: put back the background under the projectiles
// before the units (freeing the finished ones), draw them after.
void mark_projectile_cells();
void draw_projectiles();

// Heading toward the target; true when the box's top-left cell is the
// target's.
bool projectile_heading(projectile_record& p);
// One step along the heading, an axis stopping on its target coordinate.
void step_projectile(projectile_record& p);
