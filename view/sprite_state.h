// The sprite state every map blitter takes its position, frame and clipping
// from. Callers set it before each blit; the renderer sets the common parts
// once a frame.
#pragma once
#include <cstdint>
#include <span>

// A strip of frames: the bytes of the whole strip, so that a frame number
// taken from a file or a peer is checked against it. A null strip draws nothing.
using sprite_strip = std::span<const std::uint8_t>;

extern std::int32_t sprite_x;  // target position of the first drawn pixel
extern std::int32_t sprite_y;
extern std::int32_t sprite_frame;  // frame number within the strip
extern std::int32_t sprite_width;  // columns and rows before the left and top clip
extern std::int32_t sprite_height;
extern std::int32_t sprite_clip_left;  // columns and rows cut off at the left and top
extern std::int32_t sprite_clip_top;
extern std::uint8_t sprite_drawn;

// Where the map blitters write: normally the back buffer; a close-up points
// it at a floating window's front surface. Nothing is written outside
// sprite_target_pitch x sprite_target_rows. The 16-bit pointer serves the
// high-colour program, the byte one the 256-colour program; the other stays
// null.
extern std::uint16_t* sprite_target;
extern std::uint8_t* sprite_target8;
extern std::int32_t sprite_target_pitch;
extern std::int32_t sprite_target_rows;

// The overlap found by the last is_block_visible, in pixels.
extern std::int32_t block_overlap_width;
extern std::int32_t block_overlap_height;

// The box part of the sprite state, kept across a drawer that moves it.
struct sprite_box {
  std::int32_t x, y, width, height, clip_left, clip_top;
};
sprite_box save_sprite_box();
void restore_sprite_box(const sprite_box& box);

// sprite_target = the back buffer at its pitch and height.
void target_back_buffer();
// sprite_target = the save buffer, at the same pitch and height.
void target_save_buffer();
// sprite_target = a window's front surface (a close-up); nothing (null) for
// a window that does not exist.
void target_window_front(int window);
// Whether sprite_target points at pixels of either kind.
bool sprite_target_ready();
// The target as it is, kept across a drawer that points it elsewhere.
struct sprite_target_state {
  std::uint16_t* pixels16;
  std::uint8_t* pixels8;
  std::int32_t pitch, rows;
};
sprite_target_state save_sprite_target();
void restore_sprite_target(const sprite_target_state& state);
// The whole-sprite box (x, y, width, height) before clipping, in one call.
void set_sprite_box(int x, int y, int width, int height);
