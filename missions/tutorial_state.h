// The tutorial's state as other subsystems read it.
#pragma once
#include <cstdint>

extern std::uint8_t tutorial_mode;          // 1 while the tutorial runs
extern std::uint8_t tutorial_step;          // the tutorial's current step (20: the party may leave)
extern std::uint8_t tutorial_step_done;     // the condition of the current step is met
extern std::uint8_t demolition_countdown;   // 201 idle, 200 lit, then counting down
extern std::uint8_t demolition_building;
extern std::uint8_t tutorial_event_flag;   // raised for the tutorial script by items and caves

// Set once the tutorial script has run its last step.
extern std::uint8_t tutorial_over;
// One step of the tutorial script; non-zero when the tutorial is over.
// Until the script exists it only notes the call and reports
// tutorial_over, which nothing sets yet.
int run_tutorial_script();
