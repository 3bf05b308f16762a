// The world update of all units.
#pragma once

// One world update: movement, triggers, the occupancy plane, the end test.
void update_world();
