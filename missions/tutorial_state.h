// The tutorial's state as other subsystems read it, and its script.
#pragma once
#include <cstdint>

extern std::uint8_t tutorial_mode;  // 1 while the tutorial runs
extern std::uint8_t tutorial_step;  // the tutorial's current step (20: the party may leave)
// The condition of the current step is met: raised by the code of the
// step's action (at that step only), cleared when the script advances.
extern std::uint8_t tutorial_step_done;
extern std::uint8_t demolition_countdown;  // 201 idle, 200 lit, then counting down
extern std::uint8_t demolition_building;   // the region of the powder charge, 0 none

// One step of the tutorial script: at step 0 the hero's walk past column 4
// completes it; at each completed step the open columns widen and the
// next instruction page opens. True at step 20: the tutorial is over.
int run_tutorial_script();
// The open columns after step `step` is completed; 0 when it leaves them.
int tutorial_width_after(int step);
