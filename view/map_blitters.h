// The map view's blitters: fixed-size frames (25 x 25 tiles and unit frames,
// 35 x 35 paddlers, 75 x 75 cannon fire, the fog frames) drawn at the sprite
// state into sprite_target, clipped at the view's edges by their callers.
// Every frame number is checked against its strip and every box against the
// target: what does not fit is not drawn.
#pragma once
#include <cstdint>

#include "view/sprite_state.h"

constexpr int map_cell_pixels = 25;
constexpr std::size_t tile16_frame_bytes = 25 * 25 * 2;

// The terrain drawers of the program. Its tile sets are 16-bit (frames of
// tile16_frame_bytes) in the high-colour program and 8-bit (625 bytes) in
// the 256-colour one; tile_frame_bytes is the program's.
extern const std::size_t tile_frame_bytes;
// A ground tile: the whole frame sprite_frame, opaque, into the back and the
// save buffer at the sprite position (blit_tile16 or blit_tile8).
void blit_ground_tile(sprite_strip strip);
// A foreground frame into sprite_target at the sprite position, whole or not
// at all, its transparent pixels (0x3E0, or index 0) left out; 1 when drawn.
int blit_foreground_tile(sprite_strip strip);
// A whole frame, opaque, into sprite_target at the sprite position; 1 when drawn.
int blit_floor_tile(sprite_strip strip);
// The sight value the cells under a lifted roof get: 199 in the
// high-colour program, 2 in the 256-colour one.
extern const std::uint8_t lifted_roof_sight;
// The 256-colour program's tile sets animate more of the surface (the water
// edges 1082 to 1148 and the water tiles up to 834) and none of the cave's
// water (473 to 659).
extern const bool tile_sets_8bit;

// Frame sprite_frame (25 x 25) whole at the sprite position, index 0 transparent.
void blit_tile(sprite_strip strip);
// The frame cut by the clip values: sprite_height - sprite_clip_top rows of
// sprite_width - sprite_clip_left pixels from that row and column.
void blit_unit_frame(sprite_strip strip);
// The same turned by 180 degrees.
void blit_unit_frame_rotated(sprite_strip strip);
// Every other pixel, the parity carried from row to row (a hidden unit).
void blit_tile_dithered(sprite_strip strip);
// Fog frame sprite_frame of fog_tiles: nothing with fog mode 1 (none), for
// frame 70 or more, or at a negative position.
void blit_fog_tile();
// 16-bit frame (screen format) into the back and the save buffer at once;
// the keyed form skips pixels of value 0.
void blit_tile16(sprite_strip strip16);
void blit_tile16_keyed(sprite_strip strip16);
// A 25 x 25 16-bit frame into sprite_target, whole or not at all, pixels
// of value `key` left out; 1 when drawn (foreground over units).
int blit_tile16_keyed_target(sprite_strip strip16, std::uint16_t key);
// A unit's 35 x 35 frame (+119) at its position less the view origin; surface
// 100 clips to the view, any other value to a close-up's area below its caption.
void blit_sprite35(sprite_strip strip, int unit, int surface);
// Frame sprite_frame (75 x 75), clipped like blit_unit_frame.
void blit_sprite75(sprite_strip strip);
// Frame sprite_frame (100 x 100, a boat), clipped like blit_unit_frame.
void blit_sprite100(sprite_strip strip);
// Frame sprite_frame of a strip of side x side frames (the smoke's 50 and
// 100), clipped like blit_unit_frame.
void blit_square_frame(sprite_strip strip, int side);
// The cannon's fire centred on the unit (frame sprite_frame), then its cells marked.
void draw_cannon_fire(int unit);
// Whether the unit's 3 x 3-cell block meets the view (100) or the current
// close-up; sets sprite_x, sprite_y and block_overlap_width/height.
int is_block_visible(int unit, int surface);
// Marks the 4 x 4 cells from ((x - 25) / 25, (y - 25) / 25) for redraw.
void mark_cells_for_redraw(int unit);
// The part [left, right) x [top, bottom) of a frame of an 8-bit strip at
// (x, y) of a surface (100/101 the back buffer, a window below its caption),
// whole or nothing.
void blit_frame_to_bitmap(int surface, int frame, int frame_w, int frame_h, int x, int y, int right, int bottom,
                          int left, int top, sprite_strip strip);

// A side x side frame cut by the clip values and where it lands.
struct clipped_frame {
  const std::uint8_t* frame = nullptr;
  std::ptrdiff_t at = 0;  // the first drawn pixel in sprite_target
  int w = 0, h = 0;       // pixels drawn
};
// False when the strip lacks the frame, the cut leaves nothing or the box
// does not fit the target.
bool clip_frame(sprite_strip strip, int side, clipped_frame* out);
// The frame of a strip, null when the strip does not hold it whole.
const std::uint8_t* strip_frame(sprite_strip strip, int frame, std::size_t frame_bytes);
// Where the pixel (x, y) of a w x h box is in sprite_target; false when the
// box does not fit it.
bool target_box_at(int x, int y, int w, int h, std::ptrdiff_t* at);
// The 16-bit target pixel of (x, y) for a w x h box, null when the box does
// not fit (or the target is not 16-bit).
std::uint16_t* target_box(int x, int y, int w, int h);
// Clipping of a big sprite (size x size at the sprite box) at the view
// (surface 100) or a close-up's area: cut off at the left and top, never
// covering the view's last column or row; false when nothing is left.
bool clip_big_sprite(int size, int surface);
// The sprite state of a unit's 35 x 35 frame (blit_sprite35): false when
// nothing of it is drawn.
bool place_sprite35(int unit, int surface);
