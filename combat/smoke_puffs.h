// Gun smoke puffs.
#pragma once

void clear_smoke_puffs();  // frees all 100 puffs
// One world step of the gun smoke; notes the call until smoke rises.
void update_smoke_puffs();
