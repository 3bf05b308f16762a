// The fixed cannons of a level.
#pragma once

// Finds up to three cannons (tiles 835..850) in the tile plane.
void find_level_cannons();
