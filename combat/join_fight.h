// Setting a unit onto an enemy.
#pragma once

// The unit takes the enemy as its target (combat_state 2) with the range
// of its action and walks to it unless already in reach. Nothing for an
// enemy outside the playable border on either side, or an index outside
// the table.
void join_fight(int unit, int enemy);

// An enemy standing outside the playable border: nobody fights it there,
// and it fights nobody until it is back inside.
bool enemy_outside_border(int slot);
