// The units that act on their own: animals, objects, the supplier and the
// players' merchants.
#pragma once

// Every second world step the creatures and the other self-acting units
// move. Until they act, notes the call.
void update_npcs();
// The shop button of a network game follows the own merchant. Until the
// merchants exist, notes the call.
void update_merchant_button();
