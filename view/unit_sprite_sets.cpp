#include "view/unit_sprite_sets.h"

// No sets are allocated before a level is played.
int load_unit_sprites() { return 1; }
void unlock_unit_sprites() {}
void free_unit_sprites() {}
