// The polled receive loop and the receive timer that drives it.
#include <array>
#include <vector>
#include "net/lobby_messages.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/session.h"
#include "platform/net_session.h"
#include "platform/window.h"

namespace {

std::array<std::uint8_t, RECEIVE_BUFFER_SIZE> receive_buffer{};
std::uintptr_t receive_timer_id = 0;
constexpr std::uint32_t RECEIVE_MS = 100;
constexpr std::uint32_t RECEIVE_FAST_MS = 60;

void receive_timer_proc(plat::Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) { receive_network_messages(); }

}  // namespace

void receive_network_messages() {
  // A handler may close the session: the object is looked up again for
  // every message.
  while (dplay_session != nullptr) {
    std::uint32_t from = 0, to = 0, size = RECEIVE_BUFFER_SIZE;
    int rc = plat::net_receive(dplay_session, &from, &to, receive_buffer.data(), &size);
    // Each message is handled from a copy of its own: a handler that lets
    // another receive run (a message box, a dialog) keeps its payload.
    std::vector<std::uint8_t> message;
    if (rc == plat::NET_BUFFERTOOSMALL) {
      ++transport_use.allocated_receives;
      message.resize(size);
      rc = plat::net_receive(dplay_session, &from, &to, message.data(), &size);
      message.resize(rc == plat::NET_OK ? size : 0);
    } else if (rc == plat::NET_OK) {
      message.assign(receive_buffer.begin(), receive_buffer.begin() + size);
    }
    if (rc != plat::NET_OK || size == 0) return;  // a size-0 message ends the pass too
    if (from == plat::NET_SYSTEM_PLAYER) handle_system_message(message.data(), size, from, to);
    else handle_lobby_message(message.data(), size, from, to);
    net_log_table_if_changed();
  }
}

void start_receive_timer(int fast) {
  stop_receive_timer();
  receive_timer_id = plat::set_timer(nullptr, 0, fast != 0 ? RECEIVE_FAST_MS : RECEIVE_MS, receive_timer_proc);
  receive_polling = receive_timer_id != 0 ? 1 : 0;
}

void stop_receive_timer() {
  if (receive_timer_id != 0) plat::kill_timer(nullptr, receive_timer_id);
  receive_timer_id = 0;
  receive_polling = 0;
}
