// The ground-kind bits of the tile attribute table (footstep sounds): 0x4
// mud, 0x8 sand, 0x10 a ground without footsteps, 0x20 stone, 0x40 wood,
// 0x80 bush. Run once after init_tile_attributes.
#pragma once

void init_tile_ground_types();
