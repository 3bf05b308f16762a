// Skills learnt by watching another character use them.
#pragma once

// After a use of the skill: every other present own unit within 100 pixels
// of the user on both axes that may learn the skill learns it, when it has
// fewer skills than its intelligence (with its training) / 10. Outside the
// tutorial the player is told ("... vient d'apprendre la compétence ...");
// in the tutorial learning the telescope at step 5 ends the step. Nothing
// on the home fort's map, in the tutorial before step 5, or for a user that
// is no unit (199). The call is noted for the tests.
void teach_skill_to_onlookers(int skill, int user);
