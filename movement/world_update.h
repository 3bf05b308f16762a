// The world step of the units: projectiles and smoke, the walk of every
// person along its waypoints, water and triggers under each unit, stuck
// units, creatures, boats, the occupancy plane, what the local player sees,
// the look-out of the player's units and the end of the level.
#pragma once

// One world step. False only in single play once the mission has ended
// (nothing is done then); true otherwise, also after it ended the level.
// The game tick calls it once a step; the start of play and the cave
// switch call it once more with silent_world_update 1 or 2 (with 2 no
// trigger fires and nobody looks out).
bool update_world();
// Play entered on a level or a loaded game: a leave of the fort that was
// refused belongs to the visit it happened in, so a party standing at the
// exit tries again.
void forget_refused_fort_leave();
