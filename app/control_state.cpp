#include "app/control_state.h"

// Until the control layer changes controls after their creation, the game
// screen's buttons stay as they were made.
void hide_control(int, int, int) {}
void show_control(int, int, int) {}
void release_control(int, int, int) {}
void enable_other_windows(int) {}
