// Basic types of the platform layer: handles, geometry, message parameters.
// The layer stands in for the desktop window system the game was written for;
// its message numbers and flag values are the ones the game logic relies on.
#pragma once
#include <cstdint>

namespace plat {

// Handles are opaque; null means "none". The layer validates every handle it
// is given and treats an unknown one as a failing call.
struct WindowTag;
struct DcTag;
struct GdiObjectTag;
struct CursorTag;
struct MemoryTag;
using Hwnd = WindowTag*;
using Hdc = DcTag*;
using Hgdiobj = GdiObjectTag*;  // bitmaps, pens, brushes, palettes
using Hbitmap = Hgdiobj;
using Hpen = Hgdiobj;
using Hbrush = Hgdiobj;
using Hpalette = Hgdiobj;
using Hcursor = CursorTag*;
using Hglobal = MemoryTag*;
using Hinstance = void*;

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// 32-bit colour: 0x00bbggrr, or palette-relative 0x02bbggrr.
using ColorRef = std::uint32_t;
constexpr ColorRef rgb(int r, int g, int b) {
  return std::uint32_t(r & 255) | (std::uint32_t(g & 255) << 8) | (std::uint32_t(b & 255) << 16);
}
constexpr ColorRef palette_rgb(int r, int g, int b) { return 0x02000000u | rgb(r, g, b); }
constexpr int color_r(ColorRef c) { return int(c & 255); }
constexpr int color_g(ColorRef c) { return int((c >> 8) & 255); }
constexpr int color_b(ColorRef c) { return int((c >> 16) & 255); }

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t width() const { return right - left; }
  std::int32_t height() const { return bottom - top; }
};

// Packing of mouse positions in lParam: x in the low 16 bits, y in the high
// 16 bits, both signed.
constexpr LParam make_lparam(int lo, int hi) {
  return LParam(std::uint32_t(std::uint16_t(lo)) | (std::uint32_t(std::uint16_t(hi)) << 16));
}
constexpr std::int16_t lparam_x(LParam l) { return std::int16_t(std::uint16_t(std::uint32_t(l) & 0xFFFF)); }
constexpr std::int16_t lparam_y(LParam l) { return std::int16_t(std::uint16_t((std::uint32_t(l) >> 16) & 0xFFFF)); }
constexpr std::uint16_t loword(std::uintptr_t v) { return std::uint16_t(v & 0xFFFF); }
constexpr std::uint16_t hiword(std::uintptr_t v) { return std::uint16_t((v >> 16) & 0xFFFF); }

}  // namespace plat
