// The recruitment screen (screen mode 16): seven soldier kinds of the side
// with a "+" and a "-" each, the number taken, the cost so far and the gold
// left. Mode 13 is the fort's reinforcements room, whose recruits then walk
// onto the fort map as allies; mode 14 the network set-up, where each player
// buys the soldiers he starts with.
#pragma once
#include <cstdint>

extern std::uint8_t recruit_slot;      // the row edited: own side (13) or player slot (14)
extern std::int32_t recruit_room;      // soldiers that can still be taken
extern std::int32_t recruit_capacity;  // the room with nothing taken
extern std::int32_t recruit_gold;      // gold left
extern std::int32_t recruit_spent;     // gold spent here

// Opens the screen; a row outside 0 to 3 opens nothing.
void open_recruit_screen(int mode, int row);
// Operation 7 takes a soldier of the kind, 14 gives one back, anything else
// only redraws. 1, or 0 when refused.
int buy_or_return_unit(int kind, int operation);
// The screen's control events (only a left click, 2, acts).
void on_recruit_event(int slot, int user_id, int event);
// Puts the soldiers taken in mode 13 onto the fort map.
void place_recruits();
// 1 when the own side may hire the kind on this level.
int unit_kind_available(int kind);
// Free ally slots: people slots of side 3 that are not present.
int find_free_ally_slot();
int count_free_ally_slots();
