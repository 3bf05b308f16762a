// The two groups of the party (toolbar buttons 214 and 215 define them,
// 211 and 212 select them) and the formation the selection keeps (210):
// each unit remembers its cell offset from the first selected unit, and the
// group move places the units by these offsets.
#pragma once
#include <cstdint>
#include <vector>

// Whether group 1 or 2 has members (toolbar_state[group - 1]).
bool group_defined(int group);
// The selection becomes group 1 or 2; the units of that group that are not
// selected leave it. A group emptied so no longer counts as defined.
void assign_group(int group);
// With select 1 the group's members become the selection (their selected
// byte the group's number), else the selection stays; the view is centred
// on the group's first member. selected_unit is not changed.
void select_group(int group, int select);
// The selection keeps its present layout as its formation: offsets in cells
// from its first unit. On a network slave the list goes to the master
// (message 164) and nothing changes here.
void set_formation_from_selection();
// The formation offsets of the units in list order, from the first listed.
void set_formation_offsets(const std::vector<int>& units);
// The master's side of message 164 from machine `sender`: {n, n unit
// indices (bytes)}. Dropped (false, nothing changed) when shorter than n
// says or when its first unit is not a present person of the sender's
// player slot; other listed units that are not are left out.
bool apply_remote_formation(const std::uint8_t* payload, std::uint32_t length, int sender);
