#include "sound/squad_chatter.h"

#include <string>

#include "app/call_log.h"

std::array<std::array<std::uint8_t, 3>, chatter_entries> chatter_state{};

void clear_chatter_state() {
  for (auto& e : chatter_state) e[0] = 0;
}

void mark_chatter(int roster_id, int side) {
  if (roster_id < 0 || roster_id >= chatter_entries) return;
  std::uint8_t& count = chatter_state[std::size_t(roster_id)][0];
  count = side == 3 ? std::uint8_t(count + 1) : 1;
}

void play_squad_chatter() { note_call("play_squad_chatter"); }

void play_voice_chain(const char* suffix) {
  if (call_log != nullptr) note_call(std::string("play_voice_chain(") + (suffix ? suffix : "") + ")");
}

void play_squad_line(const char* suffix) {
  if (call_log != nullptr) note_call(std::string("play_squad_line(") + (suffix ? suffix : "") + ")");
}
