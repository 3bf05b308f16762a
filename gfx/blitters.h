// Frame blitters: a frame of a strip (frames of w x h pixels stored one after
// another, rows from the top) drawn whole into a surface, or not at all when
// it would cross an edge. 8-bit strips go through colour_table with index 0
// transparent; the 256-colour program writes their indices unchanged, and
// its forms of the two 16-bit-strip blitters take 8-bit strips
// (palette8/blitters8.h).
#pragma once
#include <cstdint>

void blit_frame8(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip);
// y is a raw surface row: no caption offset (control pictures).
void blit_frame8_raw(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip);
// The top-left w x h part of a frame of a strip of frame_w x frame_h frames.
void blit_window_of_frame8(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                           const std::uint8_t* strip);
// 16-bit strips: value 0 transparent, others copied.
void blit_frame_direct(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                       const std::uint16_t* strip);
// 16-bit strip in raw coordinates; 0x3E0 transparent, 0 copied.
void blit_frame_direct_keyed(int surface, int frame, int x, int y, int w, int h, const std::uint16_t* strip);
// Every second pixel of every second row; the parity of the target row picks the rows.
void blit_frame8_half(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip);
// A control's frame (its colour field) of its own 8-bit strip, at its place.
void draw_control_picture(int slot);
