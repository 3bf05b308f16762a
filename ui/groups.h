// The two groups of the party (toolbar buttons 211 and 212) and the
// formation kept by the selection. Until groups exist: no group is
// defined and the orders only note their calls.
#pragma once

// Whether group 1 or 2 has members.
bool group_defined(int group);
// The selection becomes group 1 or 2.
void assign_group(int group);
// Selects group 1 or 2; with centre 1 the view goes to it.
void select_group(int group, int centre);
// The selection keeps its present layout as its formation.
void set_formation_from_selection();
