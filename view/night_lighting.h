// Night lighting (the high-colour program only): on night maps and in caves
// the dark ground round torch bearers and the cave's light tiles gets a
// warm flickering tint each frame, through a light mask of 25 frames that
// make one 125 x 125 pool of light. The cells lit last frame are put back
// from the save buffer first.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

constexpr int light_mask_frames = 25;
constexpr std::uint32_t light_mask_bytes = light_mask_frames * 625;

// ".\16bitvgk\light.vgk": frame k is cell (k % 5, k / 5) of the pool; a
// byte 0 lights its pixel.
extern std::array<std::uint8_t, light_mask_bytes> light_mask;
// One entry per view cell (row x view_cols + column): 0 not lit, else the
// mask frame lighting it. Sized by load_light_mask for the view's cells at
// zoom 25 (never fewer than 2500), whatever the zoom.
extern std::vector<std::uint8_t> light_map;
// The view cells in use: view_cols x view_rows, never more than light_map holds.
extern std::int32_t light_cell_count;
// A torch flag per unit slot, rebuilt each frame.
extern std::array<std::uint8_t, 150> torch_flags;

// Reads the mask again (a file that cannot be read keeps the mask as it
// was) and sizes the light map for the view.
void load_light_mask(int cols, int rows);
// The lights of one frame: put back last frame's lit cells, find this
// frame's lights and tint their cells. Nothing unless the option is on and
// the map is a cave or a night map.
void draw_night_lighting();
// The full redraw forgets last frame's lit cells.
void clear_light_map();
// Marks the 7 x 7 cells round a light for redraw and numbers the view cells
// of its inner 5 x 5 in the light map (12 where two lights meet).
void light_around_unit(int unit);
void light_around_cell(std::int32_t cell);
// Tints the view cell at sprite_x, sprite_y of the back buffer through mask
// frame n.
void tint_lit_cell(int n);
