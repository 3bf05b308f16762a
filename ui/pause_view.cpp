#include "ui/pause_view.h"

#include "app/main_windows.h"

// Until the pause of the game screen exists the world stops and restarts.
void pause_game_view(int) { game_running = 0; }
void resume_game_view(int) { game_running = 1; }
