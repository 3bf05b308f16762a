// The death of a unit whose health fell below 1, step by step as
// damage_unit carries it out, and the parts damage_unit_networked shares.
#pragma once

// The attacker as a slot, or no_attacker (201) for anything outside the
// table.
int attacker_slot(int attacker);

// The whole death on the machine that applied the hit.
void carry_out_death(int victim, int attacker);

// Shared with the networked death.
void stop_killer(int attacker);      // it stops, unless it is picking up
void own_death_notices(int victim);  // cry, selection, building region
void reopen_group_panel();
// Counts an own person's death: true when it ended the mission.
bool count_own_death(int victim, bool network);
void enemy_death_cry(int victim);
// A surviving own person hit out of view gets its hawk view.
void show_hurt_out_of_view(int victim, int attacker, bool restore_existing);
