// Skills switched on and off by their buttons and by the map's clicks.
#pragma once

// Switches off the skills in force that exclude one another. Until the
// skills exist it only drops the deer and beaver disguises.
void cancel_active_skills(int unit);
// The swim skill of the selected unit, on land only: on -> off (charge
// 100); off -> on when its charge is full (charge 0). In a network game the
// new state goes to the other machines. The result is always 0.
int toggle_swim_skill();
