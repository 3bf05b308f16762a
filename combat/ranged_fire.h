// One shot at the shooter's target: the line, the hit chance, the cell
// struck, the marks, voices and damage. Firearms resolve their shots at
// once; thrown weapons and arrows when their projectile arrives.
#pragma once
#include <cstdint>

// Resolves a shot of the shooter at its target_unit (a target outside the
// table is no shot).
void fire_at_target(int shooter);
// The chance in 100 of the shooter's weapon at its shot distance, with the
// modifiers of items, volley, cover (line_cover: the shot's own line found
// cover), aim, skill and health. A kind without a chance gives 0.
int hit_chance(int shooter, int target, bool line_cover);
// One shot in twenty misfires and hurts the shooter a little: true.
bool misfire_check(int shooter);
// A cell beside the target: above its top-left cell, left of it or right of
// its top-right cell, drawn at random; -1 off the map.
std::int32_t miss_cell(int target);
// The blunderbuss hurts everybody, friend or foe, in its cone by half their
// maximum health.
void blunderbuss_spread(int shooter);
