// Skills switched on and off by their buttons and by the map's clicks.
#pragma once

// Switches off the skills in force that exclude one another: tracking (the
// footprints go when no other own unit tracks), the trap (the unit's own
// pit, when it digs one, gets one more digging step and is removed),
// dialect, telescope, barricade (the builder no longer stands still),
// cannon (the crew leaves it), ambush, deer and beaver. The skill bar is
// redrawn when the unit is the selected own unit.
void cancel_active_skills(int unit);
// Tracking off: no tracked unit, and the footprints go when no other
// present own unit tracks.
void stop_tracking(int unit);
// The swim skill of the selected unit, on land only: on -> off (charge
// 100); off -> on when its charge is full (charge 0). In a network game the
// new state goes to the other machines. The result is always 0.
int toggle_swim_skill();
