// The routines only the 256-colour program has, and the 8-bit signatures of
// those whose arguments are pixels. Pixels are palette indices, one byte
// each, written unchanged; index 0 is transparent only to the transparent
// blitters.
#pragma once
#include <array>
#include <cstdint>

// The drawers' map from a sheet's index to the pixel: the index itself.
struct index_unchanged {
  std::uint8_t operator()(std::uint8_t i) const { return i; }
};

// Between two buffers of the back buffer's size (the back and the save
// buffer), the same w x h rectangle at (x, y) on both; a rectangle not
// wholly inside them copies nothing.
void copy_rect_rows(const std::uint8_t* src, std::uint8_t* dst, int x, int y, int w, int h);

// Every byte of the back buffer to 0, then the view presented.
void clear_back_buffer();

// One byte per back-buffer pixel counting the masking controls over it
// (row length surface_pitch); made by the first mask routine called, all 0,
// and made again when the back buffer changes size.
extern std::uint8_t* coverage_mask;
// The mask for the back buffer's present size (made or made again here);
// null while there is no back buffer.
std::uint8_t* coverage_mask_for_buffer();
