// A peer that speaks the session layer's stream framing by hand over a
// blocking loopback socket: what a broken or hostile program could send.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net_session.h"
#include "platform/net_tcp.h"

namespace nettest {

class RawPeer {
 public:
  ~RawPeer() { close(); }
  // From a source address of its own when one is given (any of 127.0.0.0/8
  // on loopback).
  bool connect_to(const std::string& address, std::uint16_t port, const std::string& source = "") {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!source.empty()) {
      sockaddr_in s{};
      s.sin_family = AF_INET;
      inet_pton(AF_INET, source.c_str(), &s.sin_addr);
      if (::bind(fd_, reinterpret_cast<sockaddr*>(&s), sizeof s) != 0) return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    return fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // One frame: size, from, to, bytes; size_field overrides the size word.
  bool send_frame(std::uint32_t from, std::uint32_t to, const std::vector<std::uint8_t>& bytes,
                  std::int64_t size_field = -1) {
    std::vector<std::uint8_t> f;
    plat::netx::put32(&f, size_field < 0 ? std::uint32_t(bytes.size()) : std::uint32_t(size_field));
    plat::netx::put32(&f, from);
    plat::netx::put32(&f, to);
    f.insert(f.end(), bytes.begin(), bytes.end());
    return ::send(fd_, f.data(), f.size(), MSG_NOSIGNAL) == ssize_t(f.size());
  }
  bool hello(const plat::NetGuid& application, const plat::NetGuid& instance) {
    std::vector<std::uint8_t> m;
    plat::netx::put32(&m, plat::netx::CTL_HELLO);
    plat::netx::put32(&m, plat::netx::WIRE_MAGIC);
    plat::netx::put32(&m, plat::netx::WIRE_VERSION);
    plat::netx::put_guid(&m, application);
    plat::netx::put_guid(&m, instance);
    return send_frame(plat::netx::LAYER_ID, plat::netx::LAYER_ID, m);
  }
  bool create_player(const char* name) {
    std::vector<std::uint8_t> m;
    plat::netx::put32(&m, plat::netx::CTL_CREATE);
    plat::netx::put_name(&m, name);
    return send_frame(plat::netx::LAYER_ID, plat::netx::LAYER_ID, m);
  }
  // The next frame within ms (real time), serving the sessions of this
  // process meanwhile; false at the end of the stream or on time-out.
  bool read_frame(plat::netx::Frame* f, int ms) {
    for (int waited = 0; waited <= ms; waited += 5) {
      if (take(f)) return true;
      plat::net_service();
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 5) > 0) {
        std::uint8_t buf[65536];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
          ended_ = true;
          return take(f);
        }
        in_.insert(in_.end(), buf, buf + n);
      }
    }
    return take(f);
  }
  // True once the other side closed the stream (within ms).
  bool closed_within(int ms) {
    plat::netx::Frame f;
    for (int waited = 0; waited <= ms && !ended_; waited += 5) read_frame(&f, 5);
    return ended_;
  }
  int fd() const { return fd_; }

 private:
  bool take(plat::netx::Frame* f) {
    if (in_.size() < 12) return false;
    const std::uint32_t size = plat::netx::get32(in_.data());
    if (in_.size() < 12 + size) return false;
    f->from = plat::netx::get32(in_.data() + 4);
    f->to = plat::netx::get32(in_.data() + 8);
    f->bytes.assign(in_.begin() + 12, in_.begin() + 12 + size);
    in_.erase(in_.begin(), in_.begin() + 12 + size);
    return true;
  }
  int fd_ = -1;
  bool ended_ = false;
  std::vector<std::uint8_t> in_;
};

}  // namespace nettest
