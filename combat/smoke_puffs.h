// Gun smoke puffs.
#pragma once
#include <array>
#include <cstdint>

// 100 puffs of 20 bytes, saved whole with the game; kept until smoke is drawn.
constexpr int smoke_puff_slots = 100;
constexpr int smoke_puff_size = 20;
struct smoke_puff {
  std::array<std::uint8_t, smoke_puff_size> bytes;
};
extern std::array<smoke_puff, smoke_puff_slots> smoke_puffs;

void clear_smoke_puffs();  // frees all 100 puffs
// One world step of the gun smoke; notes the call until smoke rises.
void update_smoke_puffs();
// The renderer's passes: put back the background under the puffs before the
// units, draw the living ones after. No puff rises until combat exists.
void erase_smoke_puffs();
void draw_smoke_puffs();
// A puff rising from a burning cell; notes the call until smoke rises.
void spawn_smoke_at_cell(std::int32_t cell);
