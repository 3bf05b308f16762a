/*
 * Holds the shared globals through which callers hand a blitter its target surface, box and frame.
 * A target is chosen first, then a box is set and clipped, and the blit reads both. Nested drawing
 * must save and restore them; the saved copies are plain values that leave the frame number out.
 */
#include "view/sprite_state.h"

#include "app/floating_windows.h"
#include "gfx/surfaces.h"

std::int32_t sprite_x = 0;
std::int32_t sprite_y = 0;
std::int32_t sprite_frame = 0;
std::int32_t sprite_width = 25;
std::int32_t sprite_height = 25;
std::int32_t sprite_clip_left = 0;
std::int32_t sprite_clip_top = 0;
std::uint8_t sprite_drawn = 0;
std::uint16_t* sprite_target = nullptr;
std::uint8_t* sprite_target8 = nullptr;
std::int32_t sprite_target_pitch = 0;
std::int32_t sprite_target_rows = 0;
std::int32_t block_overlap_width = 0;
std::int32_t block_overlap_height = 0;

void target_back_buffer() {
  sprite_target = back_buffer;
  sprite_target8 = back_buffer8;
  sprite_target_pitch = surface_pitch;
  // A buffer of either depth gives the full height; with neither, 0 rows leave nothing to write
  // to.
  sprite_target_rows = back_buffer != nullptr || back_buffer8 != nullptr ? buffer_height : 0;
}

void target_save_buffer() {
  sprite_target = save_buffer;
  sprite_target8 = save_buffer8;
  sprite_target_pitch = surface_pitch;
  sprite_target_rows = save_buffer != nullptr || save_buffer8 != nullptr ? buffer_height : 0;
}

void target_window_front(int window) {
  // Existence is tested before the pointer is fetched, so a missing window gives null at both
  // depths and sprite_target_ready returns false.
  sprite_target = window_exists(window) ? window_bits(window) : nullptr;
  sprite_target8 = window_exists(window) ? window_bits8(window) : nullptr;
  sprite_target_pitch = surface_stride(window);
  sprite_target_rows = surface_height(window);
}

bool sprite_target_ready() { return sprite_target != nullptr || sprite_target8 != nullptr; }

sprite_target_state save_sprite_target() {
  return {sprite_target, sprite_target8, sprite_target_pitch, sprite_target_rows};
}

void restore_sprite_target(const sprite_target_state& state) {
  sprite_target = state.pixels16;
  sprite_target8 = state.pixels8;
  sprite_target_pitch = state.pitch;
  sprite_target_rows = state.rows;
}

void set_sprite_box(int x, int y, int width, int height) {
  sprite_x = x;
  sprite_y = y;
  sprite_width = width;
  sprite_height = height;
  // Clips left from the last sprite would shift the source start: draw_shadow_frame skips top * 25
  // + left bytes, so 2 and 3 skip 53.
  sprite_clip_left = 0;
  sprite_clip_top = 0;
}

sprite_box save_sprite_box() {
  return {sprite_x, sprite_y, sprite_width, sprite_height, sprite_clip_left, sprite_clip_top};
}

void restore_sprite_box(const sprite_box& box) {
  sprite_x = box.x;
  sprite_y = box.y;
  sprite_width = box.width;
  sprite_height = box.height;
  sprite_clip_left = box.clip_left;
  sprite_clip_top = box.clip_top;
}
