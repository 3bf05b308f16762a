// Gun smoke puffs.
#pragma once
#include <cstdint>

void clear_smoke_puffs();  // frees all 100 puffs
// The renderer's passes: put back the background under the puffs before the
// units, draw the living ones after. No puff rises until combat exists.
void erase_smoke_puffs();
void draw_smoke_puffs();
void spawn_smoke_at_cell(std::int32_t cell);
