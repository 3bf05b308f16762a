// Killed enemies that come back as reinforcements.
#pragma once

// Leaves a body where the unit fell and brings the unit back at the level's
// map edge. Until reinforcements exist, notes the call.
void respawn_unit_at_map_edge(int unit);
