// The ground-kind bits of the tile attribute table (footstep sounds).
#pragma once

void init_tile_ground_types();
