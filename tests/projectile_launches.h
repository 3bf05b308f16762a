// Projectiles launched, read from the projectile table: the records of a
// kind in the table, which is then emptied for the next count.
#pragma once
#include "combat/projectiles.h"

inline int launched(int kind) {
  int n = 0;
  for (const projectile_record& p : projectile_records) n += p.kind == kind ? 1 : 0;
  clear_projectiles();
  return n;
}
