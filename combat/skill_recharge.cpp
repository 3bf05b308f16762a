/*
 * Notes each call with both its arguments in the call log; no charge is changed.
 */
#include "combat/skill_recharge.h"

#include <string>

#include "app/call_log.h"

void recharge_skills(int unit, int swimming) {
  note_call("recharge_skills(" + std::to_string(unit) + "," + std::to_string(swimming) + ")");
}
