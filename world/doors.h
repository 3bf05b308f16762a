// Buildings: units entering and leaving them, roofs and locked doors.
#pragma once
#include <cstdint>

extern std::uint8_t door_region;
// 0 no locked-door message yet on this level, 1 the key message was given,
// 2 the trap message; saved with the game.
extern std::uint8_t locked_door_message_state;

// Updates the unit's building for the cell it stands on. show 0 (placement,
// level reset): only the unit's own fields change.
void operate_doors_near(int slot, int show);
// 1 when the door of region is locked for this unit (it is sent back).
int try_locked_door(int unit, int region);
