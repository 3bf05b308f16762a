// Killed enemies that come back as reinforcements.
#pragma once

// An odd slot that is not under water leaves its body where it fell and
// comes back with full health at the level's map edge, walking back to its
// old cell; after 21 blocked tries it is removed.
void respawn_unit_at_map_edge(int unit);
