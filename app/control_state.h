// Changing controls after their creation, by (surface, user id). Surfaces:
// 100 the main view, 0 to 34 a floating window.
#pragma once
#include <cstdint>

// flags 0x20 restores the background under the control, 0x1 presents.
void hide_control(int surface, int user_id, int flags);
void show_control(int surface, int user_id, int flags);
void release_control(int surface, int user_id, int flags);
// Ends the greying of the other surfaces' controls around a modal window.
void enable_other_windows(int surface);
