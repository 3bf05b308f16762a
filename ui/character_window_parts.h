// The parts of the character window that its files share.
#pragma once

// Whether character_window_unit names a unit slot.
bool window_unit_valid();
// The bag and gold pictures, the ground target (game screen only) and the
// give targets of the characters standing near the shown one.
void create_bag_controls();
// Shows the bag and gold pictures on the bag page, hides them elsewhere.
void show_bag_controls(bool shown);
// The faces of the give targets at half size, each at its target's place.
void draw_give_target_faces(int surface);
// The events of the bag pictures (1 to 9), the ground (26) and the give
// targets (100 to 107).
void bag_control_event(int user_id, int event);
