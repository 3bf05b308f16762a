#include "combat/skill_learning.h"

#include "app/call_log.h"

void teach_skill_to_onlookers(int skill, int user) { note_call("teach_skill_to_onlookers", user); }
