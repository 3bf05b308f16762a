// The single decisions the character AI and the target search call.
#pragma once

// The nearest unit of the other camp within weapon range becomes the
// target (action 3); 0 when none is (the last tested stays the target).
int choose_nearest_target(int unit);
// A hero's ambush: out of cover it ends, reaching cover it is laid (from
// 99 to 1); in a network game the new state goes to the others.
void update_ambush_state(int unit);
// An idle unit whose last attacker still attacks it approaches that unit.
void engage_attacker(int unit);
// Order 10, "Avec Moi": the first free cell of the ring round the leader
// not taken in this AI step becomes the unit's goal; none, it stays.
void move_to_free_ring_cell(int unit);
