// Readers of the two payload encodings of game messages, bounded by the
// received length: a read past the end gives 0 and marks the reader short,
// and a case asks has() for its whole layout before it changes anything.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Word slots: every field takes 2 bytes, little-endian; a byte-wide value
// sits in the first byte of its slot.
class word_slot_reader {
 public:
  word_slot_reader(const std::uint8_t* payload, std::uint32_t length) : p_(payload), n_(length) {}
  bool has(std::uint32_t fields) const { return std::uint64_t(fields) * 2 <= n_; }
  std::uint16_t word(std::uint32_t field) {
    if (!inside(field)) return fail();
    return std::uint16_t(p_[2 * std::size_t(field)] | (p_[2 * std::size_t(field) + 1] << 8));
  }
  std::int16_t signed_word(std::uint32_t field) { return std::int16_t(word(field)); }
  std::uint8_t byte(std::uint32_t field) {
    if (!inside(field)) return std::uint8_t(fail());
    return p_[2 * std::size_t(field)];
  }
  bool short_read() const { return short_; }

 private:
  bool inside(std::uint32_t field) const { return std::uint64_t(field) * 2 + 2 <= n_; }
  std::uint16_t fail() {
    short_ = true;
    return 0;
  }
  const std::uint8_t* p_;
  std::uint32_t n_;
  bool short_ = false;
};

// Byte packed: fields follow each other with nothing between them.
class byte_packed_reader {
 public:
  byte_packed_reader(const std::uint8_t* payload, std::uint32_t length) : p_(payload), n_(length) {}
  bool has(std::uint32_t bytes) const { return bytes <= n_; }
  std::uint8_t byte(std::uint32_t at) {
    if (std::uint64_t(at) + 1 > n_) return std::uint8_t(fail());
    return p_[at];
  }
  std::uint16_t word(std::uint32_t at) {
    if (std::uint64_t(at) + 2 > n_) return std::uint16_t(fail());
    return std::uint16_t(p_[at] | (p_[at + 1] << 8));
  }
  std::uint32_t dword(std::uint32_t at) {
    if (std::uint64_t(at) + 4 > n_) return fail();
    return std::uint32_t(p_[at]) | (std::uint32_t(p_[at + 1]) << 8) | (std::uint32_t(p_[at + 2]) << 16) |
           (std::uint32_t(p_[at + 3]) << 24);
  }
  // Copies count bytes from at; false (and nothing copied) past the end.
  bool bytes(std::uint32_t at, std::uint32_t count, void* out) {
    if (std::uint64_t(at) + count > n_) return fail() != 0;
    if (count != 0) std::memcpy(out, p_ + at, count);
    return true;
  }
  bool short_read() const { return short_; }

 private:
  std::uint32_t fail() {
    short_ = true;
    return 0;
  }
  const std::uint8_t* p_;
  std::uint32_t n_;
  bool short_ = false;
};
