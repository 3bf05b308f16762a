// Packing a unit record to and from its 796-byte file image, field by
// field, little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include "world/unit_record.h"

void encode_unit(const unit_record& u, std::uint8_t* out);  // writes 796 bytes
void decode_unit(const std::uint8_t* in, unit_record& u);   // reads 796 bytes

// Little-endian helpers shared by the world's file readers and writers.
inline std::int32_t get_le32(const std::uint8_t* p) {
  return std::int32_t(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                      (std::uint32_t(p[3]) << 24));
}
inline std::uint16_t get_le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline void put_le32(std::uint8_t* p, std::int32_t v) {
  const std::uint32_t u = std::uint32_t(v);
  p[0] = std::uint8_t(u);
  p[1] = std::uint8_t(u >> 8);
  p[2] = std::uint8_t(u >> 16);
  p[3] = std::uint8_t(u >> 24);
}
inline void put_le16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}
// n little-endian 16-bit words from in (2n bytes).
void get_le16_words(std::uint16_t* out, const std::uint8_t* in, std::size_t n);
// n 16-bit words to out as little-endian (2n bytes).
void put_le16_words(std::uint8_t* out, const std::uint16_t* in, std::size_t n);
