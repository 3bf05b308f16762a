// The player's selection: the units' selected bytes, the one selected unit
// and the selected boat.
#pragma once
#include <cstdint>

// The single selected unit (199 none or several, 200 + b boat b). Only a
// value below 150 names a unit.
extern std::int32_t selected_unit;
// 1 while a boat, or a unit aboard a boat, was selected by a click.
extern std::uint8_t boat_selected;

// selected_unit when it names a unit, else -1.
int selected_unit_slot();
// The boat aboard which the unit sits (boat_plus_one 1 to 20), else -1.
int boat_of(int unit);

// A click on the unit: with Shift it joins or leaves the selection, without
// it becomes the selection. Fleeing, hidden and animal-calling units and
// objects other than cannons are not selected; a unit aboard a boat selects
// the boat.
void select_unit(int unit);
// The units whose cells lie inside the drag box become the selection.
void select_units_in_rectangle();
// The view follows the unit: centred on it with the follow option, else
// only when it nears the edge.
void follow_with_view(int unit);
// The passenger of boat `boat` has stepped ashore: when the boat is the
// selection, he takes its place, the one the player steered it for.
void select_landed_passenger(int boat, int unit);
