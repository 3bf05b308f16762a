// Projectiles in flight and the level's trap projectiles.
#pragma once

void clear_projectiles();        // frees all 100 projectile records
void create_trap_projectiles();  // a pair of records for each type-8 trigger cell
// The renderer's passes: mark the cells under the projectiles before the
// units, draw them after. Nothing flies until combat exists.
void mark_projectile_cells();
void draw_projectiles();
