// FLF animations: a 16-byte header ("FLF" and a zero byte, frame count,
// frame width and height) and one chunk a frame. Each frame starts as the
// previous one and its chunk changes it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t flf_header_size = 16;
constexpr std::size_t flf_chunk_header_size = 12;
constexpr std::size_t flf_palette_bytes = 512;  // 256 colours of 16 bits, before the data

enum : int { FLF_PIXELS = 0, FLF_PACKETS = 1, FLF_SKIP_COPY = 2, FLF_INDEXED = 64 };

// Applies one chunk's data to a frame of frame_pixels pixels: type 0 the
// pixels themselves, 1 packed runs, 2 skips and copies, 64 8-bit indices
// through `table`; any other type leaves the frame. Reads stop at the data's
// end, writes at the frame's.
void decode_flf_chunk(int type, const std::uint8_t* data, std::size_t size, std::uint16_t* frame,
                      std::size_t frame_pixels, const std::array<std::uint16_t, 256>& table);
// Type 1: a 32-bit packet count (its low 16 bits count), then packets of a
// 16-bit head: bit 13 set, head & 0x1FFF literal pixels follow; clear, one
// pixel follows, repeated head & 0x1FFF times.
void unpack_flf_packets(const std::uint8_t* data, std::size_t size, std::uint16_t* frame, std::size_t frame_pixels);
// Type 2: a 16-bit packet count, then packets of a 16-bit skip and a 16-bit
// count followed by that many literal pixels.
void apply_flf_skip_copy(const std::uint8_t* data, std::size_t size, std::uint16_t* frame, std::size_t frame_pixels);
