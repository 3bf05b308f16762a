// The program's run-length packed file form: blocks of "X", a 16-bit packed
// length L and L packed bytes that encode 50000 source bytes (the last block
// padded with zeros, a whole extra block when the source is a multiple of
// 50000), then "Z". Runs: a control byte c below 127 is followed by c
// literal bytes; c of 127 or more by one byte repeated c - 127 times.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t squeeze_block_bytes = 50000;
constexpr std::size_t squeeze_buffer_bytes = 60000;
// A packed block read from a file may claim up to 65535 bytes.
constexpr std::size_t squeeze_input_bytes = 65536;

// 1 when the target was written whole; 0 when a file could not be opened or
// a read, write or close failed (the target is then deleted).
int squeeze_file(const char* source, const char* target);
// 1 when both files could be opened and the target was written (a source
// that is not squeezed gives an empty target); 0 otherwise. *whole (when
// given) says whether the source was a whole packed file: every block read
// in full, its runs giving exactly 50000 bytes and ending where its filler
// begins, and the end tag after the last; a file cut short or damaged in
// its runs is not.
int unsqueeze_file(const char* source, const char* target, bool* whole = nullptr);

// Packs the 50000 bytes at the start of in (whose byte 50000 must be
// readable: the last pair may look one past the block) into out; returns L,
// the bytes written plus the two filler bytes, at most 60000. A block whose
// packed form would not fit is packed as literal runs of 126 bytes.
std::size_t pack_block(const std::uint8_t* in, std::array<std::uint8_t, squeeze_buffer_bytes>& out);
// Decodes the runs of in[0, length) into out, stopping at 50000 bytes;
// returns how many bytes were produced. Never reads past length. *used
// (when given) receives how many bytes of in the runs took.
std::size_t expand_block(const std::uint8_t* in, std::size_t length,
                         std::array<std::uint8_t, squeeze_buffer_bytes>& out, std::size_t* used = nullptr);

// The same forms on bytes in memory.
std::vector<std::uint8_t> squeeze_bytes(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> unsqueeze_bytes(const std::uint8_t* data, std::size_t size);
// The same into out, which is cleared first and keeps its storage for the
// next call.
void squeeze_bytes_into(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);
// *whole as for unsqueeze_file; an expansion that would pass limit bytes
// stops there and is not whole.
void unsqueeze_bytes_into(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
                          bool* whole = nullptr, std::size_t limit = SIZE_MAX);
