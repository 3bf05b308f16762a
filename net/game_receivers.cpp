/*
 * Notes the call for a lost slot, and opens the waiting dialog.
 */
#include "net/game_receivers.h"

#include "app/call_log.h"
#include "net/lobby_dialogs.h"

void check_last_player_standing(int lost_slot) { note_call("check_last_player_standing", lost_slot); }
void show_network_wait() { open_wait_dialog("En attente..", 1, nullptr); }
