// The skills of the party's heroes charging between decisions.
#pragma once

// One charge step of the unit's skills (swimming: the swim skill's own
// step). Until skill charge exists, notes the call.
void recharge_skills(int unit, int swimming);
