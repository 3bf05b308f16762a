// Network sessions between up to four machines: one host, the others
// joining it. A session object carries players; every send is guaranteed and
// keeps its order between two players; receiving is polled. The TCP provider
// makes the host a hub: one stream per joiner, every frame relayed in arrival
// order. Nothing runs on a thread of its own: the sockets are served in send,
// receive and each pass of the message loops (net_service).
//
// Settings (environment, read when a session opens or asks for sessions):
//   KSN_NET_PORT  TCP port of the host and UDP port of the session queries
//                 (default 22350; 0 lets the host take a free port)
//   KSN_NET_BIND  address to listen and ask on; a loopback address keeps
//                 everything on this machine. Unset: every interface, and
//                 the queries go to the local networks' broadcast addresses.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace plat {

struct NetGuid {
  std::array<std::uint8_t, 16> bytes{};
  bool operator==(const NetGuid&) const = default;
  bool is_null() const { return *this == NetGuid{}; }
};

enum NetResult : int {
  NET_OK = 0,
  NET_NOMESSAGES = 1,
  NET_BUFFERTOOSMALL = 2,  // *size holds the size needed
  NET_GENERIC = 3,
  NET_INVALIDPLAYER = 4,
  NET_NOSESSION = 5,    // not open, or the session was lost
  NET_JOINREFUSED = 6,  // the session is full or closed to newcomers
  NET_INVALIDPARAMS = 7,
  NET_TIMEOUT = 8,
  NET_NOCONNECTION = 9,      // the host could not be reached
  NET_INVALIDOBJECT = 10,    // not a live session object
  NET_INVALIDPASSWORD = 11,  // the session asks for a password this object does not know
};

constexpr std::uint32_t NET_SYSTEM_PLAYER = 0;         // sender of the system messages
constexpr std::uint32_t NET_ALL_PLAYERS = 0;           // destination: every other player
constexpr std::uint32_t NET_MAX_MESSAGE = 256 * 1024;  // largest message one send carries
constexpr std::uint32_t NET_MAX_PLAYERS = 4;
constexpr std::uint32_t NET_MAX_SESSIONS_LISTED = 16;
constexpr int NET_NAME_BYTES = 20;  // a player's short name, NUL included

// Session flags.
enum : std::uint32_t {
  NET_SESSION_NEWPLAYERSDISABLED = 0x01,
  NET_SESSION_MIGRATEHOST = 0x04,  // accepted and ignored: the host never moves
  NET_SESSION_JOINDISABLED = 0x20,
  NET_SESSION_KEEPALIVE = 0x40,
  NET_SESSION_PASSWORDREQUIRED = 0x400,  // set by the host when it has a password
};

struct NetSessionDesc {
  std::uint32_t flags = 0;
  NetGuid instance;
  NetGuid application;
  std::uint32_t max_players = 0;
  std::uint32_t current_players = 0;
  std::string name;
};

// System messages come from player 0, as little-endian 32-bit words:
//   created    NET_SYS_CREATE_PLAYER, id, then the 20-byte short name
//   destroyed  NET_SYS_DESTROY_PLAYER, id
//   lost       NET_SYS_SESSION_LOST (a joiner whose host went)
//   put out    NET_SYS_PUT_OUT (a joiner the host put out: its session is
//              lost as well; a host of an older build gives only lost)
//   host       NET_SYS_HOST (only the test provider makes it)
enum : std::uint32_t {
  NET_SYS_CREATE_PLAYER = 0x0003,
  NET_SYS_DESTROY_PLAYER = 0x0005,
  NET_SYS_SESSION_LOST = 0x0031,
  NET_SYS_PUT_OUT = 0x0032,
  NET_SYS_HOST = 0x0101,
};
constexpr std::uint32_t NET_SYS_CREATE_SIZE = 8 + NET_NAME_BYTES;
constexpr std::uint32_t NET_SYS_DESTROY_SIZE = 8;
constexpr std::uint32_t NET_SYS_NOTICE_SIZE = 4;

struct NetSessionTag;
using NetHandle = NetSessionTag*;

extern const NetGuid NET_PROVIDER_TCP;

// Lists the providers: the TCP provider, then the test provider when a test
// installed it. The callback returns false to stop. Result: the count listed.
using NetProviderCallback = bool (*)(const NetGuid& provider, const char* name, void* context);
int net_enumerate_providers(NetProviderCallback callback, void* context);

// A session object of a provider; null for an unknown provider.
NetHandle net_create(const NetGuid& provider);
// Closes the session when open and frees the object.
void net_release(NetHandle);
// The session password: a host opening a session asks every joiner for it
// (empty: the session is open to anybody, as without one); a joiner answers
// the host's question with it. Never sent: the host sends a fresh random
// challenge, the joiner answers HMAC-SHA-256 of it keyed with the password,
// and a wrong answer closes the stream before the joiner takes a place
// (net_open then fails with NET_INVALIDPASSWORD, as it does for a joiner
// without a password).
int net_set_password(NetHandle, const std::string& password);

// create: hosts a session described by desc (name, application, maximum
// players, flags). Otherwise joins the session desc.instance found by the
// last net_enum_sessions of this object.
int net_open(NetHandle, const NetSessionDesc& desc, bool create);
// Leaves (joiner) or ends (host) the session; the object can open again.
int net_close(NetHandle);
// One local player a session object; its id is nonzero and never reused in
// the session. The others get a created notice.
int net_create_player(NetHandle, const char* short_name, std::uint32_t* id);
int net_destroy_player(NetHandle, std::uint32_t id);
// The host puts another player out of its session: that player's machine
// loses the session, and every player (the host's too) is told the player
// was destroyed, as when it leaves. NET_INVALIDPLAYER for no such player.
int net_put_out_player(NetHandle, std::uint32_t id);
// Guaranteed send from the local player to a player, or to every other
// player (NET_ALL_PLAYERS). At most NET_MAX_MESSAGE bytes.
int net_send(NetHandle, std::uint32_t from, std::uint32_t to, const void* data, std::uint32_t size);
// Takes the next message: *size is the room in buffer on entry and the
// message's size on return (NET_BUFFERTOOSMALL leaves the message queued).
int net_receive(NetHandle, std::uint32_t* from, std::uint32_t* to, void* buffer, std::uint32_t* size);
int net_get_session_desc(NetHandle, NetSessionDesc* out);
// Only the host changes the description: its flags close the session to
// newcomers; the name and the maximum stay.
int net_set_session_desc(NetHandle, const NetSessionDesc& desc);
// The largest guaranteed message.
int net_max_buffer_size(NetHandle, std::uint32_t* size);
// Asks for the sessions of an application for about a second; each answer
// (at most NET_MAX_SESSIONS_LISTED) goes to the callback, which returns false
// to stop.
using NetSessionCallback = bool (*)(const NetSessionDesc& desc, void* context);
int net_enum_sessions(NetHandle, const NetGuid& application, NetSessionCallback callback, void* context);
// The object's next session queries ask host:port alone (a name, an IPv4
// address or an IPv6 one, brackets allowed) instead of the settings'
// targets; NET_INVALIDPARAMS when host names no address.
int net_direct_session_queries(NetHandle, const std::string& host, std::uint16_t port);
// The players this object knows: on the host every player, on a joiner its
// own and the host's.
using NetPlayerCallback = bool (*)(std::uint32_t id, const char* short_name, void* context);
int net_enum_players(NetHandle, NetPlayerCallback callback, void* context);
// The host's player id as the session told it; 0 before it is known.
std::uint32_t net_host_player(NetHandle);
// The port the host listens on (KSN_NET_PORT 0 takes a free one); 0 when
// not hosting over TCP.
std::uint16_t net_host_port(NetHandle);

// Serves the sockets of every live session object. The message loops call
// it on each pass; send and receive call it too.
void net_service();

// Tests shorten the time a new connection has to say hello (5000 ms), and
// the time a welcomed one has to create its player (10000 ms).
void net_set_hello_timeout_ms(std::uint32_t ms);
void net_set_player_timeout_ms(std::uint32_t ms);

}  // namespace plat
