// The handlers of the trigger types, as run_cell_trigger calls them: the
// entry's index (0 to 99) and the unit (a slot) standing on one of its
// cells; true when the unit is held this step.
#pragma once

// Traps that hold, wound and sink (trap_triggers.cpp).
bool quicksand_trigger(int t, int unit);   // 1
bool mantrap_trigger(int t, int unit);     // 2
bool twig_pit_trigger(int t, int unit);    // 4
bool rope_snare_trigger(int t, int unit);  // 5
bool bog_trigger(int t, int unit);         // 17
// One digging step of the pit's digger; at its end the pit is finished.
// tell_others sends the step (163) and the finished pit (157) to the other
// machines of a network game.
void advance_pit_digging(int t, bool tell_others);

// Hazards that move, hurt or call (hazard_triggers.cpp).
bool forced_walk_trigger(int t, int unit);     // 6
bool guard_bear_trigger(int t, int unit);      // 7
bool snake_trigger(int t, int unit);           // 11
bool spring_trigger(int t, int unit);          // 14
bool deep_water_trigger(int t, int unit);      // 15
bool twig_alarm_trigger(int t, int unit);      // 18
bool one_shot_erase_trigger(int t, int unit);  // 21
bool oil_barrel_trigger(int t, int unit);      // 29
bool hiding_hole_trigger(int t, int unit);     // 30
bool whirlpool_trigger(int t, int unit);       // 31
bool burning_oil_trigger(int t, int unit);     // 32
bool well_trigger(int t, int unit);            // 34
bool arrow_trap_trigger(int t, int unit);      // 39
bool rock_fall_trigger(int t, int unit);       // 40
bool rising_monster_trigger(int t, int unit);  // 41

// Places that speak, reveal or lead elsewhere (place_triggers.cpp).
bool treasure_trigger(int t, int unit);       // 10
bool white_rock_trigger(int t, int unit);     // 12
bool cave_exit_trigger(int t, int unit);      // 19
bool cave_entrance_trigger(int t, int unit);  // 24
bool traitors_trigger(int t, int unit);       // 25
bool scalps_trigger(int t, int unit);         // 26
bool gravestone_trigger(int t, int unit);     // 28
bool hilltop_trigger(int t, int unit);        // 33

// The per-level gates and events (gate_triggers.cpp).
bool level_gate_trigger(int t, int unit);  // 22
