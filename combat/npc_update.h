// The units that act on their own: animals, objects, the animal companions
// and the players' merchants.
#pragma once
#include <cstdint>

// Every second world step (the first after a level start included), in
// single play and on the master: each present unit from the people count
// on patrols, walks its guard route, wanders, follows its pack leader,
// chases, keeps to the water, steals and delivers, or keeps the merchant's
// shop button. A pack wolf re-planning after its leader ends the pass. The
// call is noted for the tests.
void update_npcs();
// The next update_npcs acts (a level starts).
void restart_npc_updates();
// On network slaves: the shop button shows while the selected own unit
// stands within 25 pixels of this player's merchant. The call is noted for
// the tests.
void update_merchant_button();

// The wander sectors: 10 x 10 cells, at most 20 across and down, listed
// unless a unit attacking or approaching (action 3 or 4) stands in one; a
// sector without a cell of its own is not listed.
struct wander_sector {
  std::int32_t column, row;
};
void build_wander_sectors();
int wander_sector_count();
const wander_sector* wander_sectors();
// A random cell of a random listed sector; false (nothing drawn) when none
// is listed.
bool pick_wander_cell(std::int32_t* column, std::int32_t* row);
