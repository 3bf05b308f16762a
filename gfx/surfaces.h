// The main view's back and save buffers, surface numbers and the DIB sections
// everything is drawn into.
//
// Surface numbers: 100 the main view (back buffer), 103 the main view for
// presenting and text only, 101 the in-view panel (drawn in the back buffer),
// 0 to 34 floating window n (its front surface, below the 18-row caption).
#pragma once
#include <array>
#include <cstdint>
#include "platform/gdi.h"
#include "platform/types.h"

constexpr int surface_main_view = 100;
constexpr int surface_panel = 101;
constexpr int surface_main_view_present = 103;

// Caption offset per surface number: 18 for floating windows, 0 for the main view.
extern std::array<std::int32_t, 104> window_y_offset;
// The same for any number (0 outside the table). Controls hold raw rows, a
// window's caption included; the surface routines count below it.
int caption_offset(int surface);

// The pixels of the buffers as each program draws them: 16-bit 5-5-5 in the
// high-colour program, one byte (a palette index) in the 256-colour one.
// Only the program's own kind is set; the other pointers stay null, so that
// a drawer of the other kind finds no surface and draws nothing.
extern std::uint16_t* back_buffer;
extern std::uint16_t* save_buffer;
extern std::uint16_t* draw_target;  // where the routines without a surface argument draw
extern std::uint8_t* back_buffer8;
extern std::uint8_t* save_buffer8;
extern std::uint8_t* draw_target8;
extern std::int32_t surface_pitch;  // pixels a row of both buffers
extern std::int32_t buffer_height;  // rows of both buffers
extern std::int32_t buffer_pixels;  // surface_pitch * buffer_height
extern plat::Hdc back_buffer_dc;
extern plat::Hdc save_buffer_dc;
extern plat::Hbitmap old_back_bitmap;
extern plat::Hbitmap old_save_bitmap;

// Whether the back and save buffers exist (in either program's format).
bool back_buffers_ready();
// draw_target (and draw_target8) at the back buffer.
void draw_into_back_buffer();

// Memory DCs of the two buffers; the save DC, or null when a creation failed.
plat::Hdc create_back_buffer_dcs();
// Both buffers at surface_pitch x buffer_height, cleared to black. 1 or 0.
int create_back_buffers();
void release_back_buffers();
// Re-creates both buffers at pitch x height for a resized main view. The new
// pair is made before the old one goes, and the size is recorded only with
// it: on failure the old pair stays with its own pitch and height, the
// failure is reported in an error box and the result is 0.
int resize_back_buffers(int pitch, int height);

// A DIB section of 8 or 16 bits a pixel; an 8-bit one takes the 256 entries
// of `colours` (blue, green, red, 0) as its colour table, black without them.
plat::Hbitmap create_dib(plat::Hdc dc, const plat::RgbQuad* colours, int w, int h, int bit_count, bool top_down,
                         void** bits);
// Top-down (and bottom-up) sections of the surfaces the drawing routines
// write, in the program's own format: 16 bits a pixel in the high-colour
// program, 8 bits with `colours` as their colour table in the 256-colour one.
plat::Hbitmap CreateTDDIB(plat::Hdc dc, const plat::RgbQuad* colours, int w, int h, void** bits);
plat::Hbitmap create_bottom_up_dib(plat::Hdc dc, const plat::RgbQuad* colours, int w, int h, void** bits);
// Files the pixels of a section made by CreateTDDIB under the pointer of the
// program's format, the other one set to null.
void adopt_section_pixels(void* bits, std::uint16_t** pixels16, std::uint8_t** pixels8);
void* dib_bits(plat::Hbitmap dib);
void stretch_bitmap_to_dc(plat::Hdc dc, plat::Hbitmap bitmap, const plat::Rect& rect);

// Presenting: copies a rectangle of a surface to its window.
void present_rect(int surface, int x, int y, int w, int h);
// Presents of the main view since the start (the tests count them).
extern std::uint64_t view_presents;
void present_surface(int surface);
// A window's whole front surface, caption included, to the window; the game
// palette selected on it first when asked.
void present_whole_window(int id, bool with_palette);
// The rectangle of a control (its y includes a window's caption) on the
// surface that owns it.
void present_control(int slot);

// Save copies (the save buffer for 100, a window's save surface).
void save_surface(int surface);
void restore_rect(int surface, int x, int y, int w, int h, int flags);
void restore_surface(int surface, int flags);
// Also called save_rect_to_copy: save copy at (sx, sy) to the front at (x, y).
void copy_rect_from_save(int surface, int x, int y, int w, int h, int sx, int sy);
// Also called restore_rect_from_copy: front at (x, y) to the save copy at (sx, sy).
void copy_rect_to_save(int surface, int x, int y, int w, int h, int sx, int sy);
// Puts back the background under a control from its owner's save copy;
// flags bit 0 presents it.
void restore_control_background(int slot, int flags);
// Between two buffers of the main pitch, same rectangle on both.
void copy_rect_rows(const std::uint16_t* src, std::uint16_t* dst, int x, int y, int w, int h);

// Off-screen copies of surface areas in 30 slots.
constexpr int bitmap_copy_slots = 30;
int copy_bitmap_area(int surface, int slot, int x, int y, int w, int h);
int draw_bitmap_copy(int surface, int slot, int x, int y, int w, int h, int sx, int sy);
int free_bitmap_copy(int slot);
void free_all_bitmap_copies();

// Coverage counts per back-buffer pixel; nothing allocates it, so the
// routines do nothing while it is absent.
extern std::uint16_t* mask_buffer;
void mask_rect_add(int x, int y, int w, int h);
void mask_rect_remove(int x, int y, int w, int h);
int restore_unmasked_rect(int x, int y, int w, int h);
