#include "combat/projectiles.h"

#include "app/call_log.h"

// Projectiles are not built yet: there is nothing to free or create.
void clear_projectiles() {}
void create_trap_projectiles() {}
void update_projectiles() { note_call("update_projectiles"); }
void mark_projectile_cells() {}
void draw_projectiles() {}
