#include "combat/projectiles.h"

// Projectiles are not built yet: there is nothing to free or create.
void clear_projectiles() {}
void create_trap_projectiles() {}
void mark_projectile_cells() {}
void draw_projectiles() {}
