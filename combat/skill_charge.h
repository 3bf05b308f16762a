// The charges of the skills that recover after use, and the swimmer's
// fatigue.
#pragma once

// At every decision of a hero (swimming 0) and every third world step while
// it swims (swimming 1): each skill the unit has whose charge is below 100
// recovers by its rate (medicine and map also end their just-used state);
// a barricade whose charge fills is finished; a swimmer tires and sinks the
// call after its fatigue reached 100, a unit allowed to swim rests on land
// and its permission ends when it is rested. The selected unit's bars are
// redrawn when a charge changed. The call is noted for the tests.
void recharge_skills(int unit, int swimming);
