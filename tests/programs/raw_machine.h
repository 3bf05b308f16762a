// The raw machine of the network program tests: a peer of this test
// process that speaks the session layer's framing and answers the start
// handshake and the save as a program would, and sends what the test forges.
#pragma once
#include <algorithm>
#include <map>
#include <vector>

#include "net/message_transport.h"
#include "payload_words.h"
#include "session_programs.h"
#include "tools/levels/net_maps.h"

namespace nettest {

// A game message framed as the transport sends it.
inline std::vector<std::uint8_t> frame(std::uint32_t type, std::uint32_t sender,
                                       const std::vector<std::uint8_t>& payload) {
  std::vector<std::uint8_t> f(GAME_FRAME_OVERHEAD + payload.size());
  game_message_header h;
  h.type = type;
  h.sender = sender;
  h.length = std::uint32_t(payload.size());
  encode_game_header(h, f.data() + 1);
  std::copy(payload.begin(), payload.end(), f.begin() + GAME_FRAME_OVERHEAD);
  return f;
}

// The raw peer's sight plane on the duel map: a pattern no program makes.
inline std::vector<std::uint8_t> peer_sight() {
  std::vector<std::uint8_t> p(std::size_t(gen::duel_map_width * gen::duel_map_height));
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::uint8_t(1 + (i * 7) % 69);
  return p;
}

// A machine of the session: the session layer's framing and the game's
// replies to the start handshake and the save, nothing more.
class RawMachine {
 public:
  bool join() {
    handle_ = plat::net_create(plat::NET_PROVIDER_TCP);
    std::vector<plat::NetSessionDesc> found;
    plat::net_enum_sessions(
        handle_, plat::NET_PROVIDER_TCP,
        [](const plat::NetSessionDesc& d, void* c) {
          static_cast<std::vector<plat::NetSessionDesc>*>(c)->push_back(d);
          return true;
        },
        &found);
    if (found.size() != 1 || plat::net_open(handle_, found[0], false) != plat::NET_OK) return false;
    if (plat::net_create_player(handle_, "PAIR", &id_) != plat::NET_OK) return false;
    host_ = plat::net_host_player(handle_);
    return true;
  }
  ~RawMachine() {
    if (handle_ != nullptr) plat::net_release(handle_);
  }
  // Takes what arrived and answers what the game asks of it.
  void serve() {
    std::vector<std::uint8_t> buf(plat::NET_MAX_MESSAGE);
    for (;;) {
      std::uint32_t from = 0, to = 0, size = std::uint32_t(buf.size());
      if (plat::net_receive(handle_, &from, &to, buf.data(), &size) != plat::NET_OK) break;
      if (size >= 3 && buf[0] == 3 && from == host_) index_ = buf[2];  // the admission
      if (size < GAME_FRAME_OVERHEAD || buf[0] != 0) continue;
      game_message_header h;
      decode_game_header(buf.data() + 1, h);
      ++seen_[h.type];
      if (h.type == 103) send_to_host(101, {1});
      if (h.type == 102) send_to_host(104, {});
      if (h.type == 138) {
        std::vector<std::uint8_t> m = {std::uint8_t(index_)};
        const std::vector<std::uint8_t> p = peer_sight();
        m.insert(m.end(), p.begin(), p.end());
        send_to_host(139, m);
      }
    }
  }
  void send_to_host(std::uint32_t type, const std::vector<std::uint8_t>& payload) {
    const std::vector<std::uint8_t> f = frame(type, std::uint32_t(index_), payload);
    plat::net_send(handle_, id_, host_, f.data(), std::uint32_t(f.size()));
  }
  void send_to_all(std::uint32_t type, const std::vector<std::uint8_t>& payload) {
    const std::vector<std::uint8_t> f = frame(type, std::uint32_t(index_), payload);
    plat::net_send(handle_, id_, 0, f.data(), std::uint32_t(f.size()));
  }
  int index() const { return index_; }
  int seen(std::uint32_t type) const { return seen_.count(type) != 0 ? seen_.at(type) : 0; }
  std::uint32_t id() const { return id_; }

 private:
  plat::NetHandle handle_ = nullptr;
  std::uint32_t id_ = 0, host_ = 0;
  int index_ = -1;
  std::map<std::uint32_t, int> seen_;
};

// Runs until the condition holds, serving the raw machine; false after the
// real seconds given.
template <typename Done>
bool serve_until(RawMachine& raw, Done done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    raw.serve();
    plat::net_service();
    if (done()) return true;
    usleep(5000);
  }
  return false;
}

}  // namespace nettest
