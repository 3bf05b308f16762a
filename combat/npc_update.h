// The units that act on their own: animals, objects, the supplier and the
// players' merchants.
#pragma once

// Every second world step the creatures and the other self-acting units
// move. Until they act, notes the call.
void update_npcs();
// The shop button of a network game follows the own merchant. Until the
// merchants exist, notes the call.
void update_merchant_button();
// A carried item (1 to 69) put down on or beside the unit's cell, the unit
// released; false for 0, a code above 69 or no cell to take it. Until the
// animals act, notes the call and puts nothing down.
bool drop_item_near_unit(int unit, int item);
