// The per-step unit update: orders, targeting and fighting.
#pragma once

// One world step of every unit's orders and fights. False ends the game
// tick's world step: until the unit update exists, only while a mission
// end is under way. Notes the call.
bool update_units();
