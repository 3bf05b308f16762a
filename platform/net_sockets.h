// Sockets of the TCP provider: addresses from the settings, non-blocking
// streams carrying the layer's frames, and the real-time clock of its
// time-outs. Not for game code.
#pragma once
#include <sys/socket.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace plat::netx {

// A frame on a stream: u32 size, u32 from, u32 to, then size bytes.
constexpr std::size_t FRAME_HEADER = 12;
// Sender and receiver of the layer's own control frames.
constexpr std::uint32_t LAYER_ID = 0xFFFFFFFFu;
// Bytes queued for one peer before it counts as not reading and is cut off.
constexpr std::size_t STREAM_OUT_BYTES = 4u * 1024 * 1024;

struct Frame {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::vector<std::uint8_t> bytes;
};

struct NetSettingsNow {
  std::string bind;  // empty: every interface, broadcast queries
  std::uint16_t port = 22350;
};
NetSettingsNow read_net_settings();

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family() const { return storage.ss_family; }
  std::uint16_t port() const;
  void set_port(std::uint16_t port);
};
// A numeric address (IPv4 or IPv6) with a port; an empty text gives the
// IPv4 any-address. False for anything else.
bool make_address(const std::string& text, std::uint16_t port, Address* out);
bool is_loopback(const Address& a);
// The same host: family and address alike, whatever the ports.
bool same_host(const Address& a, const Address& b);

// Milliseconds of the real clock; time-outs of the sockets never follow
// the virtual clock of the headless backend.
std::uint64_t real_now_ms();
// Waits up to ms for any of the fds to be readable (or for nothing).
void wait_readable(const std::vector<int>& fds, int ms);

int open_socket(int family, int type);  // non-blocking, close-on-exec; -1 on failure
void close_socket(int* fd);
void set_stream_options(int fd);  // no delay, keepalive

class Stream {
 public:
  explicit Stream(int fd = -1) : fd_(fd) {}
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() { close(); }

  int fd() const { return fd_; }
  bool dead() const { return dead_; }
  // Reads what the socket has, at most budget bytes; false on end or error.
  bool read_available(std::size_t budget);
  // 1: a whole frame taken; 0: none yet; -1: a frame over the cap.
  int next_frame(Frame* f);
  // False when the queue would pass STREAM_OUT_BYTES (nothing queued).
  bool queue(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::size_t size);
  // Writes what the socket takes; false on error.
  bool flush();
  std::size_t pending() const { return out_bytes_; }
  // Writes the rest for at most ms, then closes.
  void close_gracefully(int ms);
  void close();
  void mark_dead() { dead_ = true; }

 private:
  int fd_ = -1;
  bool dead_ = false;
  std::vector<std::uint8_t> in_;
  std::size_t in_start_ = 0;
  std::deque<std::vector<std::uint8_t>> out_;
  std::size_t out_front_sent_ = 0;
  std::size_t out_bytes_ = 0;
};

}  // namespace plat::netx
