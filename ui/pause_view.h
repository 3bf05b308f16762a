// The greyed view of a paused game.
#pragma once

// Stops the world round a floating window that stays active and greys the
// back buffer (100) and the open panels.
void pause_game_view(int window);
void resume_game_view(int window);
