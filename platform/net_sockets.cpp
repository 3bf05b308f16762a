/*
 * Turns non-blocking sockets into ordered streams of frames, and supplies the address, settings
 * and clock helpers around them. Incoming bytes gather in in_ through read_available, and
 * next_frame cuts whole frames from it, so a caller reads first and then takes frames until it
 * gets 0. Outgoing frames go the other way: queue stores them in out_, and flush hands them to the
 * socket as far as it takes them. Waiting happens in wait_readable and close_gracefully.
 */
#include "platform/net_sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/net_internal.h"
#include "platform/net_session.h"

namespace plat::netx {

// Unusable port text leaves the default in place: "70000" or "80x" prints the warning and the port
// stays 22350. An empty KSN_NET_PORT counts as unset and prints nothing.
NetSettingsNow read_net_settings() {
  NetSettingsNow s;
  if (const char* b = std::getenv("KSN_NET_BIND")) s.bind = b;
  if (const char* p = std::getenv("KSN_NET_PORT"); p && *p) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end && *end == '\0' && v >= 0 && v <= 65535) s.port = std::uint16_t(v);
    else std::fprintf(stderr, "KSN_NET_PORT=%s ignored (expected 0 to 65535)\n", p);
  }
  return s;
}

std::uint16_t Address::port() const {
  if (family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);
  if (family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port);
  return 0;
}

void Address::set_port(std::uint16_t port) {
  if (family() == AF_INET) reinterpret_cast<sockaddr_in*>(&storage)->sin_port = htons(port);
  if (family() == AF_INET6) reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port = htons(port);
}

bool make_address(const std::string& text, std::uint16_t port, Address* out) {
  *out = Address{};
  if (text.empty()) {
    auto* a = reinterpret_cast<sockaddr_in*>(&out->storage);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(INADDR_ANY);
    a->sin_port = htons(port);
    out->length = sizeof(sockaddr_in);
    return true;
  }
  auto* a4 = reinterpret_cast<sockaddr_in*>(&out->storage);
  if (inet_pton(AF_INET, text.c_str(), &a4->sin_addr) == 1) {
    a4->sin_family = AF_INET;
    a4->sin_port = htons(port);
    out->length = sizeof(sockaddr_in);
    return true;
  }
  *out = Address{};
  auto* a6 = reinterpret_cast<sockaddr_in6*>(&out->storage);
  if (inet_pton(AF_INET6, text.c_str(), &a6->sin6_addr) == 1) {
    a6->sin6_family = AF_INET6;
    a6->sin6_port = htons(port);
    out->length = sizeof(sockaddr_in6);
    return true;
  }
  *out = Address{};
  return false;
}

bool is_loopback(const Address& a) {
  if (a.family() == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(&a.storage)->sin_addr.s_addr) >> 24) == 127;
  if (a.family() == AF_INET6)
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(&a.storage)->sin6_addr);
  return false;
}

bool same_host(const Address& a, const Address& b) {
  if (a.family() != b.family()) return false;
  if (a.family() == AF_INET)
    return reinterpret_cast<const sockaddr_in*>(&a.storage)->sin_addr.s_addr ==
           reinterpret_cast<const sockaddr_in*>(&b.storage)->sin_addr.s_addr;
  if (a.family() == AF_INET6)
    return std::memcmp(&reinterpret_cast<const sockaddr_in6*>(&a.storage)->sin6_addr,
                       &reinterpret_cast<const sockaddr_in6*>(&b.storage)->sin6_addr, sizeof(in6_addr)) == 0;
  return false;
}

// Steady clock, so setting the system time cannot stretch or cut a time-out. Its starting point is
// arbitrary: only differences between two readings mean anything.
std::uint64_t real_now_ms() {
  using namespace std::chrono;
  return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Negative descriptors are skipped, so callers may pass sockets that are not open. With none left
// it still sleeps, or a caller polling in a loop would spin.
void wait_readable(const std::vector<int>& fds, int ms) {
  std::vector<pollfd> p;
  for (int fd : fds)
    if (fd >= 0) p.push_back(pollfd{fd, POLLIN, 0});
  if (p.empty()) {
    if (ms > 0) usleep(useconds_t(ms) * 1000);
    return;
  }
  (void)poll(p.data(), nfds_t(p.size()), ms);
}

int open_socket(int family, int type) { return socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

void close_socket(int* fd) {
  if (*fd >= 0) ::close(*fd);
  *fd = -1;
}

void set_stream_options(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  // A peer that vanished without closing is noticed within about 25 s.
  int idle = 10, interval = 5, count = 3;
  // The first probe goes out after 10 s of silence, then 3 probes 5 s apart: 10 + 3 * 5 = 25 s.
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

// True also when the budget ran out with data still in the socket; the rest waits for the next
// call. After false, bytes received earlier remain in in_, so next_frame can still take the whole
// frames among them.
bool Stream::read_available(std::size_t budget) {
  if (fd_ < 0 || dead_) return false;
  std::uint8_t chunk[16384];
  while (budget > 0) {
    const ssize_t n = ::recv(fd_, chunk, std::min(sizeof chunk, budget), 0);
    if (n > 0) {
      in_.insert(in_.end(), chunk, chunk + n);
      budget -= std::size_t(n);
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
  return true;
}

int Stream::next_frame(Frame* f) {
  const std::size_t have = in_.size() - in_start_;
  if (have < FRAME_HEADER) return 0;
  const std::uint8_t* p = in_.data() + in_start_;
  const std::uint32_t size = get32(p);
  // Checked as soon as the header is there, so an oversized claim is never waited for or buffered.
  // Nothing is consumed, so further calls give -1 again.
  if (size > NET_MAX_MESSAGE) return -1;
  // A frame with 5 payload bytes needs 12 + 5 = 17 bytes here; until then in_ is left as it is.
  if (have < FRAME_HEADER + size) return 0;
  f->from = get32(p + 4);
  f->to = get32(p + 8);
  f->bytes.assign(p + FRAME_HEADER, p + FRAME_HEADER + size);
  in_start_ += FRAME_HEADER + size;
  // Drop what was read once it is most of the buffer.
  if (in_start_ == in_.size()) {
    in_.clear();
    in_start_ = 0;
  } else if (in_start_ > 65536 && in_start_ * 2 > in_.size()) {
    // Erasing moves the unread tail to the front, so it waits until the read part is the larger:
    // with 70000 of 100000 bytes read, 30000 are moved.
    in_.erase(in_.begin(), in_.begin() + std::ptrdiff_t(in_start_));
    in_start_ = 0;
  }
  return 1;
}

bool Stream::queue(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::size_t size) {
  if (fd_ < 0 || dead_) return false;
  // Headers count towards the limit too, and a refused frame changes nothing, so the stream never
  // carries part of one.
  if (out_bytes_ + FRAME_HEADER + size > STREAM_OUT_BYTES) return false;
  std::vector<std::uint8_t> b;
  b.reserve(FRAME_HEADER + size);
  put32(&b, std::uint32_t(size));
  put32(&b, from);
  put32(&b, to);
  if (size) b.insert(b.end(), data, data + size);
  out_bytes_ += b.size();
  out_.push_back(std::move(b));
  return true;
}

bool Stream::flush() {
  if (fd_ < 0) return false;
  while (!out_.empty()) {
    const std::vector<std::uint8_t>& b = out_.front();
    // MSG_NOSIGNAL makes a vanished peer an error return; without it SIGPIPE could end the
    // process.
    const ssize_t n = ::send(fd_, b.data() + out_front_sent_, b.size() - out_front_sent_, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    // The socket may take part of a frame: if 50 of 112 bytes go, the next send starts at byte 50,
    // and out_bytes_ drops by 50 at once.
    out_front_sent_ += std::size_t(n);
    out_bytes_ -= std::size_t(n);
    if (out_front_sent_ == b.size()) {
      out_.pop_front();
      out_front_sent_ = 0;
    }
  }
  return true;
}

// Blocks the caller for up to about ms while the peer is slow to read. A dead stream skips the
// writing and its queued frames are dropped.
void Stream::close_gracefully(int ms) {
  const std::uint64_t end = real_now_ms() + std::uint64_t(ms);
  while (fd_ >= 0 && !dead_ && out_bytes_ > 0 && real_now_ms() < end) {
    if (!flush()) break;
    if (out_bytes_ == 0) break;
    pollfd p{fd_, POLLOUT, 0};
    (void)poll(&p, 1, 10);
  }
  if (fd_ >= 0) {
    ::shutdown(fd_, SHUT_WR);
    // Unread input at close would reset the connection: take what is there.
    std::uint8_t chunk[4096];
    while (::recv(fd_, chunk, sizeof chunk, 0) > 0) {
    }
  }
  close();
}

// Safe to repeat, as the destructor does after an explicit close. dead_ is never cleared again, so
// a closed Stream cannot be reused; a new connection needs a new object.
void Stream::close() {
  close_socket(&fd_);
  out_.clear();
  out_bytes_ = 0;
  out_front_sent_ = 0;
  in_.clear();
  in_start_ = 0;
  dead_ = true;
}

}  // namespace plat::netx
