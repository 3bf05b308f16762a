// The greyed view of a paused game.
#pragma once
#include <cstdint>

// Stops the world round a floating window that stays active and greys the
// back buffer (100) and the open panels.
void pause_game_view(int window);
// Undoes pause_game_view, once per greying.
void resume_game_view(int window);
extern std::uint8_t view_live;  // 0 from a greying until its resume
