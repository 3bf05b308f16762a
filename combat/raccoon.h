// The raccoon companion: it takes the item on the cell it is sent to and
// brings it back to its leader.
#pragma once

// At its destination: an item lying there is taken (not explosives, not
// an item the shop keeps back, and only with nothing carried); with nothing
// there and its leader on one of the eight cells round it, what it carries
// is put down and the raccoon is released.
void raccoon_take_or_deliver(int raccoon);
// Puts the carried item (1 to 69) on the unit's cell or the first of its
// neighbours that takes it (west, then clockwise) and releases the unit
// (no item, action, task or leader, deselected). False for another item or
// when no cell takes it.
bool drop_item_near_unit(int unit, int item);
