// The roles that make a level's story (the captive waiting for a rope, the
// messenger who brings news when reached, the joiner who comes over to the
// party) and the neighbour tests of contact and capture.
#pragma once
#include <cstdint>

// The first qualifying unit on the eight cells round the unit's centre
// cell (north-west first, row by row), as its slot + 1; 0 when none. A
// neighbour qualifies standing still, outside buildings and not a joiner;
// own: an own or allied unit not led nor leading; enemy: an enemy.
int find_adjacent_own_unit(int unit);
int find_adjacent_enemy_unit(int unit);

// Each returns 1 when the role completed in this step.
// Freed by an own unit with a rope within 25 pixels; without a rope it
// asks for one, once in the whole run.
int run_captive_task(int unit);
// Set once a captive has asked for a rope; nothing clears it in a run.
extern std::uint8_t captive_rope_asked;
// Met by an own unit it becomes an ally with news (on the home fort it
// walks to its side's base cell and answers 0).
int run_messenger_task(int unit);
// Met by anybody but an enemy it joins the party (or turns traitor, or
// follows). A network party of 8 refuses it, every step.
int run_joiner_task(int unit);
