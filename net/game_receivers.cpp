#include "net/game_receivers.h"

#include "net/lobby_dialogs.h"

void apply_group_move(const std::uint8_t*, std::uint32_t) {}
void check_last_player_standing(int) {}
void show_network_wait() { open_wait_dialog("En attente..", 1, nullptr); }
