// The skills in force.
#pragma once

// Switches off the skills in force that exclude one another. Until the
// skills exist, only the deer and beaver disguises (skills 14 and 15) go
// off; notes the call.
void cancel_active_skills(int unit);
