// Projectiles in flight and the level's trap projectiles.
#pragma once
#include <array>
#include <cstdint>

// 100 records of 48 bytes, saved whole with the game and the cave state.
// Until projectiles fly, the records are only kept.
constexpr int projectile_slots = 100;
constexpr int projectile_record_size = 48;
struct projectile_record {
  std::array<std::uint8_t, projectile_record_size> bytes;
};
extern std::array<projectile_record, projectile_slots> projectile_records;

void clear_projectiles();        // frees all 100 projectile records
// At a fresh level start: a pair of records for each type-8 trigger cell,
// and each quicksand's (type 1) counter seeded at random, 0 to 18.
void create_trap_projectiles();
// Launches a projectile of the kind from the source (a unit slot; a cannon
// for kind 1; for kind 11, the trap arrow, trap_arrow_cell); false when
// none can fly. Until projectiles fly, notes the call and answers
// projectile_answer.
bool spawn_projectile(int kind, int source, int hit_flag);
extern bool projectile_answer;
extern std::int32_t trap_arrow_cell;
// One world step of the projectiles in flight; notes the call until they fly.
void update_projectiles();
// The renderer's passes: mark the cells under the projectiles before the
// units, draw them after. Nothing flies until combat exists.
void mark_projectile_cells();
void draw_projectiles();
// A sprung rock-fall trigger sends a rolling rock and its shadow from the
// trigger's cell at the unit. Until projectiles fly, notes
// "spawn_falling_rocks(unit)".
void spawn_falling_rocks(int trigger, int unit);
