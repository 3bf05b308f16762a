// Path planning for units that follow a leader or patrol.
#pragma once

// Plans the unit's path from its position to its target cell.
void plan_follower_path(int slot);
// Plans the path of a unit given a new target cell.
void plan_unit_path(int slot);
