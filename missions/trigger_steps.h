// The steps the trigger handlers and the trigger drawing share.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "missions/map_triggers.h"

// A hit of `amount` on a present unit (status 0), settled by damage_unit
// with no attacker; nothing for a unit that is not present.
void wound_unit(int unit, int amount);
// The same with the health set to 0.
void kill_unit(int unit);
// Puts the unit on the top-left pixel of its centre cell, putting back the
// background of its last drawn box; a trap-held mark of 3 becomes 0.
void centre_unit(int unit);
// Ends the unit's walk.
void stop_unit(int unit);
// The entry takes the unit as occupant unless it holds another one; false
// then, and nothing changes.
bool claim_trigger(map_trigger& t, int unit);
// The view's pixel origin back on its scroll position.
void realign_view_origin();
// In a network game, game message `type` with 16-bit words to every other
// machine.
void send_trigger_message(std::uint32_t type, std::initializer_list<int> words);
// The top-left pixel of a cell (its column and row times 25).
std::int32_t cell_pixel_x(std::int64_t cell);
std::int32_t cell_pixel_y(std::int64_t cell);
// The view is drawn again in full.
void redraw_trigger_view();
