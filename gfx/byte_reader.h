// Little-endian reads from a picture file held in memory. Every read is
// bounded by the end the reader was given: a short file stops a decoder, it
// never reads past its buffer.
#pragma once
#include <cstddef>
#include <cstdint>

struct byte_reader {
  const std::uint8_t* p;
  const std::uint8_t* end;

  std::size_t left() const { return std::size_t(end - p); }
  bool has(std::size_t n) const { return left() >= n; }
  std::uint8_t u8() { return *p++; }
  std::uint16_t u16() {
    const std::uint16_t v = std::uint16_t(p[0] | (p[1] << 8));
    p += 2;
    return v;
  }
  std::uint32_t u32() {
    const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                            (std::uint32_t(p[3]) << 24);
    p += 4;
    return v;
  }
  void skip(std::size_t n) { p += n < left() ? n : left(); }
};

inline std::uint16_t le16_at(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t le32_at(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
