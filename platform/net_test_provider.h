// The in-process provider that tests drive: nothing leaves the process. A
// test delivers messages and system notices from the ids it chooses and
// reads every message the object sent. Sends fail through Fault::net_send.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/net_session.h"

namespace plat {

extern const NetGuid NET_PROVIDER_TEST;

// Lists the provider among the providers and lets net_create make its
// objects; uninstalling forgets its settings.
void net_test_install(bool on);

struct NetTestSettings {
  std::uint32_t host_player = 0x1001;   // the host's id a joiner is told
  std::uint32_t first_player = 0x2001;  // the id net_create_player gives first
  std::uint32_t max_buffer = NET_MAX_MESSAGE;
  int open_result = NET_OK;  // what net_open answers
  int create_player_result = NET_OK;
  std::vector<NetSessionDesc> sessions;  // what net_enum_sessions finds
};
NetTestSettings& net_test_settings();

// The object the provider made last, null when it was released.
NetHandle net_test_session();

struct NetSentMessage {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::vector<std::uint8_t> bytes;
};
// Every message the object sent, oldest first.
const std::vector<NetSentMessage>& net_test_sent(NetHandle);
void net_test_clear_sent(NetHandle);

// Deliveries to the object's local player, in order.
void net_test_deliver(NetHandle, std::uint32_t from, const std::vector<std::uint8_t>& bytes);
void net_test_created(NetHandle, std::uint32_t id, const std::string& short_name);
void net_test_destroyed(NetHandle, std::uint32_t id);
void net_test_session_lost(NetHandle);
void net_test_put_out(NetHandle);
void net_test_host(NetHandle);

}  // namespace plat
