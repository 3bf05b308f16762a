// The session's life: the session object, hosting, joining, the own
// player, closing; and what the session's system player reports.
#pragma once
#include <cstdint>
#include "platform/net_session.h"

extern plat::NetHandle dplay_session;  // null: no session object
extern plat::NetSessionDesc fetched_session_desc;
extern std::int32_t session_desc_fetched;

int create_dplay_object();
// host 1: creates the session under name; host 0: joins the session chosen
// from the session list (after asking its password when it has one). 1 on
// success; last_open_result holds what opening the session answered.
int open_or_join_session(const char* name, int host);
extern int last_open_result;
int destroy_own_player();
int close_network_session();
void close_network_windows();
int fetch_session_desc();
int enum_network_players(plat::NetPlayerCallback callback, void* context);
// Sends the leave notice to the master and closes the network 6 s later.
void send_leave_request(int quit);

// The system player's notices (created, destroyed, session lost, host).
void handle_system_message(const std::uint8_t* message, std::uint32_t size, std::uint32_t from, std::uint32_t to);
// True while a joined machine waits for its admission.
extern std::uint8_t awaiting_admission;
