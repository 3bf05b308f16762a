// What the player's side sees in each world step, and the units it spots.
#pragma once

// The unit looks out over its sight sector: the cells it sees are marked in
// the sight-owner plane and enemies in them may be spotted. Until sight and
// spotting exist, the unit sees the cells within 10 of its own, nothing is
// spotted, and the call is noted.
void scan_for_enemies(int unit);
// The eagle companion sees every cell within 10 of its own.
void reveal_radius_10(int unit);
// A wild bear watches for intruders; until animals act, notes the call.
void wild_bear_watch(int unit);
