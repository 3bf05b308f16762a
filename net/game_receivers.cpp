#include "net/game_receivers.h"

#include "net/lobby_dialogs.h"

void check_last_player_standing(int) {}
void show_network_wait() { open_wait_dialog("En attente..", 1, nullptr); }
