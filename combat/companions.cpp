#include "combat/companions.h"

const companion_kind* companion_of(const unit_record& u) {
  for (const companion_kind& k : companion_kinds)
    if (u.sprite_code == k.sprite_code && u.task == k.task) return &k;
  return nullptr;
}

const companion_kind* companion_for_skill(int skill) {
  for (const companion_kind& k : companion_kinds)
    if (k.skill == skill) return &k;
  return nullptr;
}
