// The frames of animals and of units in a borrowed shape.
#pragma once

// The frame by facing and the unit's own counters; advances its counter
// (+119) while it moves. Until the animals' own rules exist: eight drawn
// directions of three walking steps.
int npc_animation_frame(int unit);
// Carries out a companion's pending command at the end of its gesture;
// until the skills exist the gesture just ends.
void run_companion_command(int unit);
