// The TCP provider's session object: a hub when it hosts, a link to the hub
// when it joins. Not for game code.
//
// Control frames travel from and to LAYER_ID; their first word is a code:
//   joiner to hub: HELLO (magic, version, application, instance),
//                  ANSWER (32-byte answer to a challenge),
//                  CREATE (20-byte short name), DESTROY (id)
//   hub to joiner: CHALLENGE (32 random bytes; only a hub with a password),
//                  WELCOME (host player, session description),
//                  REFUSE (reason), PLAYER (id, 0 when refused),
//                  PUT_OUT (id: the host put this player out; the stream
//                  closes after it. Builds before this one ignore it and
//                  see the stream end, as they always did.)
// A hub with a password answers a hello with a challenge instead of the
// welcome; the answer is HMAC-SHA-256 keyed with the password over
// CHALLENGE_LABEL followed by the challenge. The right answer is welcomed,
// a wrong one refused (NET_INVALIDPASSWORD) and its stream closed.
// Frames from player 0 are system messages; every other frame is a player's
// message, its sender set by the hub.
// Session queries are UDP datagrams: "KSNQ", version, application, zeros up
// to QUERY_BYTES; the answer "KSNA", version, TCP port, session description.
// The hub answers only a query at least as long as its answer, so that a
// forged source address cannot turn it into an amplifier.
#pragma once
#include <memory>
#include <vector>
#include "platform/crypto.h"
#include "platform/net_internal.h"
#include "platform/net_sockets.h"

namespace plat::netx {

enum : std::uint32_t {
  CTL_HELLO = 1,
  CTL_WELCOME = 2,
  CTL_REFUSE = 3,
  CTL_CREATE = 4,
  CTL_PLAYER = 5,
  CTL_DESTROY = 6,
  CTL_CHALLENGE = 7,
  CTL_ANSWER = 8,
  CTL_PUT_OUT = 9,
};
constexpr std::size_t CHALLENGE_BYTES = 32;
constexpr char CHALLENGE_LABEL[] = "KSN1 session password";
// The answer to a challenge for a password; false when it could not be
// computed (nothing may be sent or accepted then).
[[nodiscard]] bool challenge_answer(const std::string& password, const std::uint8_t* challenge, Sha256Digest* out);
constexpr std::uint32_t WIRE_MAGIC = 0x314E534Bu;  // "KSN1"
constexpr std::uint32_t WIRE_VERSION = 1;
constexpr std::uint32_t QUERY_MAGIC = 0x514E534Bu;   // "KSNQ"
constexpr std::uint32_t ANSWER_MAGIC = 0x414E534Bu;  // "KSNA"
constexpr std::size_t SESSION_NAME_MAX = 128;        // bytes of a session name on the wire, NUL included
constexpr int MAX_STREAMS = 16;                      // joiners connected or saying hello
// Streams without a player (in their hello or player time-out) that one
// address may hold; a further one from there takes the place of its oldest.
constexpr int WAITING_PER_ADDRESS = 4;
constexpr std::size_t ANSWER_HEADER = 4 + 4 + 2;
constexpr std::size_t DESC_FIXED = 4 + 16 + 16 + 4 + 4;
constexpr std::size_t QUERY_BYTES = ANSWER_HEADER + DESC_FIXED + SESSION_NAME_MAX;  // the longest answer
constexpr std::size_t READ_BUDGET = 1024 * 1024;  // bytes read from one stream a pass

// A session description on the wire, and back; false when it does not fit.
void put_desc(std::vector<std::uint8_t>* out, const NetSessionDesc& d);
bool get_desc(const std::uint8_t* p, std::size_t size, NetSessionDesc* d);
// A session query for the application, QUERY_BYTES long.
std::vector<std::uint8_t> session_query(const NetGuid& application);

std::uint32_t hello_timeout_ms();
// How long a welcomed stream may stay without a player before it is closed.
std::uint32_t player_timeout_ms();
// Session queries handled in one pass at most: a flood of datagrams costs
// the loop that serves the session a bounded time.
constexpr int QUERIES_PER_PASS = 1024;

struct Joiner {
  std::unique_ptr<Stream> stream;
  Address peer;
  std::uint64_t accepted_at = 0;
  bool welcomed = false;
  std::uint32_t player = 0;
  std::string name;
  std::uint64_t hello_deadline = 0;
  std::uint64_t without_player_since = 0;  // welcomed, or its player destroyed
  bool challenged = false;                 // awaits the answer to `challenge`
  std::array<std::uint8_t, CHALLENGE_BYTES> challenge{};
};

class TcpSession : public Session {
 public:
  ~TcpSession() override;
  int open(const NetSessionDesc& d, bool create) override;
  int close() override;
  int create_player(const char* name, std::uint32_t* id) override;
  int destroy_player(std::uint32_t id) override;
  int send(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::uint32_t size) override;
  int enum_sessions(const NetGuid& application, NetSessionCallback cb, void* context) override;
  int enum_players(NetPlayerCallback cb, void* context) override;
  int set_desc(const NetSessionDesc& d) override;
  void service() override;
  int put_out_player(std::uint32_t id) override;
  std::uint16_t port() const override { return port_; }
  int direct_queries(const std::string& host, std::uint16_t port) override;

 private:
  // Hub (net_tcp_hub.cpp).
  int host_open(const NetSessionDesc& d);
  void hub_service();
  void hub_accept();
  bool hub_make_room(const Address& peer);
  void hub_answer_queries();
  void hub_frame(Joiner* j, Frame& f);
  void hub_control(Joiner* j, const Frame& f);
  void hub_hello(Joiner* j, const std::vector<std::uint8_t>& b);
  void hub_answer(Joiner* j, const std::vector<std::uint8_t>& b);
  // Not full, and open to new players.
  bool hub_takes_players() const;
  void hub_welcome(Joiner* j);
  // The joiner is told why (a control message) and its stream closes.
  void hub_part(Joiner* j, std::uint32_t code, std::uint32_t value);
  void hub_refuse(Joiner* j, int reason);
  void hub_deliver(Joiner* from, std::uint32_t to, const std::vector<std::uint8_t>& bytes);
  void hub_notify_others(const Joiner* except, const std::vector<std::uint8_t>& system_message, bool include_local);
  void hub_sweep();
  std::uint32_t players_in() const;
  void hub_close();

  // Link (net_tcp_link.cpp).
  int join_open(const NetSessionDesc& d);
  void link_service();
  void link_lost();
  void link_close();
  void link_challenged(const std::vector<std::uint8_t>& b);
  bool wait_for(bool (TcpSession::*done)() const, int ms);
  bool welcome_or_refusal() const { return welcomed_ || refused_ != 0 || lost_; }
  bool player_answer() const { return player_answered_ || lost_; }

  // Hub state.
  int listen_fd_ = -1;
  int query_fd_ = -1;
  std::uint16_t port_ = 0;
  std::vector<Joiner> joiners_;
  std::uint32_t next_player_ = 0x10001;

  // Link state.
  std::vector<Address> directed_;  // where the queries go when not empty
  std::unique_ptr<Stream> link_;
  bool welcomed_ = false;
  int refused_ = 0;
  bool lost_ = false;
  bool put_out_ = false;  // the hub said so before the stream ended
  bool player_answered_ = false;
  std::uint32_t player_given_ = 0;

  struct Found {
    NetSessionDesc desc;
    Address address;  // the host's stream address
  };
  std::vector<Found> found_;
  bool in_service_ = false;
};

}  // namespace plat::netx
