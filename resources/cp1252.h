// Compile-time conversion of UTF-8 literals to Windows-1252 bytes: the
// texts are written readably in the source and held as single bytes, which
// is what the bitmap fonts index their glyphs by.
#pragma once
#include <cstddef>
#include <cstdint>

namespace res {

constexpr int cp1252_of(std::uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  constexpr std::uint32_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i) {
    if (high[i] != 0 && high[i] == cp) return 0x80 + i;
  }
  return -1;
}

// A text converted at compile time; N is the UTF-8 size, the converted text
// is never longer and is padded with zero bytes.
template <std::size_t N>
struct Cp1252Text {
  char bytes[N]{};
  consteval Cp1252Text(const char (&utf8)[N]) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < N && utf8[i] != 0;) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      std::uint32_t cp = 0;
      std::size_t len = 1;
      if (b < 0x80) {
        cp = b;
      } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1Fu;
        len = 2;
      } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0Fu;
        len = 3;
      } else {
        throw "text not representable in Windows-1252";
      }
      for (std::size_t k = 1; k < len; ++k) {
        if (i + k >= N) throw "truncated UTF-8";
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
      }
      const int c = cp1252_of(cp);
      if (c < 0) throw "text not representable in Windows-1252";
      bytes[out++] = static_cast<char>(static_cast<unsigned char>(c));
      i += len;
    }
  }
};

template <Cp1252Text T>
inline constexpr auto cp1252_literal = T;

}  // namespace res
