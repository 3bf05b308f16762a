// Gun smoke: puffs that rise, grow and fade over about thirty world steps
// above a shot, and smoke rising from burning cells. A table of 100 puffs,
// saved with the game; nothing is made, moved or drawn while the smoke
// option is off.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int smoke_puff_slots = 100;
constexpr int smoke_puff_size = 20;

// One puff, its fields at their offsets in the saved 20 bytes.
struct smoke_puff {
  std::int32_t old_x;  // map pixels before the last rise
  std::int32_t old_y;
  std::int32_t x;        // left of the puff's picture
  std::int32_t y;        // top
  std::uint8_t age;      // 0 at birth, + 5 a step; 200 finished
  std::uint8_t kind;     // 0 free, 1 a shot, 2 a burning cell, 3 large smoke
  std::uint8_t to_send;  // 1 until the master has sent it to the others
  std::uint8_t spare;
};
static_assert(offsetof(smoke_puff, old_x) == 0 && offsetof(smoke_puff, old_y) == 4 && offsetof(smoke_puff, x) == 8 &&
              offsetof(smoke_puff, y) == 12 && offsetof(smoke_puff, age) == 16 && offsetof(smoke_puff, kind) == 17 &&
              offsetof(smoke_puff, to_send) == 18 && offsetof(smoke_puff, spare) == 19);
static_assert(sizeof(smoke_puff) == smoke_puff_size);
extern std::array<smoke_puff, smoke_puff_slots> smoke_puffs;

// The 20 saved bytes of a puff, little-endian field by field.
void encode_smoke_puff(const smoke_puff& p, std::uint8_t* out);
void decode_smoke_puff(const std::uint8_t* in, smoke_puff& p);

void clear_smoke_puffs();  // frees all 100 puffs
// A shot's puff at the unit's position (sent to the others by the master).
void spawn_smoke_at_unit(int unit);
// Smoke from a burning cell, at its top-left pixel (cells off the map make
// none).
void spawn_smoke_at_cell(std::int32_t cell);
// A puff of the kind at a pixel position (the receiver of message 122).
void spawn_smoke_at_point(std::int32_t x, std::int32_t y, int kind);
// One world step: every puff rises 2 to 7 pixels and ages.
void update_smoke_puffs();
// The renderer's passes: put back the background under the puffs before the
// units (freeing the finished ones), draw the living ones after.
void erase_smoke_puffs();
void draw_smoke_puffs();
