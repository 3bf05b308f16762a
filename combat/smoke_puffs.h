// Gun smoke puffs.
#pragma once

void clear_smoke_puffs();  // frees all 100 puffs
