// Skills learnt by watching another character use them.
#pragma once

// Own units near the user may learn the skill. Until learning exists,
// notes the call.
void teach_skill_to_onlookers(int skill, int user);
