#include "net/network.h"

std::int32_t network_mode = 0;
std::int32_t own_machine_index = 0;
std::uint8_t receive_polling = 0;
std::uint8_t corrupt_message_flag = 0;

// Single play only: no session, no lobby, no chat.
int init_network(plat::Hinstance, plat::Hwnd, const char*) {
  network_mode = 0;
  own_machine_index = 0;
  receive_polling = 0;
  corrupt_message_flag = 0;
  return 1;
}
int shutdown_network() {
  receive_polling = 0;
  return 1;
}
int connect_via_lobby() { return 0; }
void start_lobbied_game() {}
void receive_network_messages() {}
int show_chat_on_key(std::uint32_t) { return 0; }
