// Internal shape of the session objects, shared by the providers. Not for
// game code.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>
#include "platform/net_session.h"

namespace plat::netx {

// Little-endian words of the layer's own messages.
inline std::uint32_t get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::uint16_t get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline void put32(std::vector<std::uint8_t>* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(std::uint8_t(v >> (8 * i)));
}
inline void put16(std::vector<std::uint8_t>* out, std::uint16_t v) {
  out->push_back(std::uint8_t(v));
  out->push_back(std::uint8_t(v >> 8));
}
void put_guid(std::vector<std::uint8_t>* out, const NetGuid& g);
NetGuid get_guid(const std::uint8_t* p);
// A short name cut to 19 characters and padded with NULs to 20 bytes.
void put_name(std::vector<std::uint8_t>* out, const char* name);
// A text field of at most max bytes that must end with a NUL inside them;
// false when it does not.
bool get_text(const std::uint8_t* p, std::size_t room, std::size_t max, std::string* out);
NetGuid random_guid();

struct Queued {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::vector<std::uint8_t> bytes;
};

// What the receive queue of one object may hold before the peer that fills
// it is cut off.
constexpr std::size_t INBOX_BYTES = 8u * 1024 * 1024;
constexpr std::size_t INBOX_MESSAGES = 8192;

class Session {
 public:
  virtual ~Session() = default;
  virtual int open(const NetSessionDesc& desc, bool create) = 0;
  virtual int close() = 0;
  virtual int create_player(const char* name, std::uint32_t* id) = 0;
  virtual int destroy_player(std::uint32_t id) = 0;
  virtual int send(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::uint32_t size) = 0;
  virtual int enum_sessions(const NetGuid& application, NetSessionCallback cb, void* context) = 0;
  virtual int enum_players(NetPlayerCallback cb, void* context) = 0;
  virtual int set_desc(const NetSessionDesc& desc) = 0;
  virtual void service() {}
  // The host closes a joiner's stream: it is seen destroyed, as one that left.
  virtual int put_out_player(std::uint32_t id) {
    (void)id;
    return NET_GENERIC;
  }
  virtual std::uint32_t max_buffer() const { return NET_MAX_MESSAGE; }
  virtual std::uint16_t port() const { return 0; }
  // The next session queries ask host:port alone (a name, an IPv4 or an
  // IPv6 address); NET_INVALIDPARAMS when it names no address.
  virtual int direct_queries(const std::string& host, std::uint16_t port) {
    (void)host;
    (void)port;
    return NET_OK;
  }

  int receive(std::uint32_t* from, std::uint32_t* to, std::uint8_t* buffer, std::uint32_t* size);
  // Queues a message for the local player; false when the queue is full
  // (system messages always go in).
  bool push(std::uint32_t from, std::uint32_t to, std::vector<std::uint8_t> bytes);
  void push_created(std::uint32_t id, const char* name);
  void push_destroyed(std::uint32_t id);
  void push_notice(std::uint32_t type);
  void clear_inbox();

  bool is_open = false;
  bool is_host = false;
  NetSessionDesc desc;
  std::string password;  // the host's question, the joiner's answer; empty: none
  std::uint32_t host_player = 0;
  std::uint32_t local_player = 0;

 private:
  std::deque<Queued> inbox_;
  std::size_t inbox_bytes_ = 0;
};

// Registry of the live objects (net_session.cpp).
void register_session(Session* s);
void unregister_session(Session* s);

// Providers.
Session* make_tcp_session();
Session* make_test_session();  // null unless a test installed the provider
bool test_provider_installed();
extern const NetGuid NET_PROVIDER_TEST_GUID;

}  // namespace plat::netx
