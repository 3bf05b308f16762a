// The 35 floating windows: their records and the accessors the drawing code
// uses. A record is free while its window handle is null.
#pragma once
#include <array>
#include <cstdint>
#include "app/handlers.h"
#include "platform/types.h"

constexpr int floating_window_count = 35;
constexpr int caption_height = 18;

// One drawing surface of a window: memory DC, the bitmap the DC held before,
// the DIB section and its pixels (rows top-down): 16-bit in the high-colour
// program, bytes in the 256-colour one, the other pointer null.
struct window_surface {
  plat::Hdc dc = nullptr;
  plat::Hbitmap old_bitmap = nullptr;
  plat::Hbitmap dib = nullptr;
  std::uint16_t* bits = nullptr;
  std::uint8_t* bits8 = nullptr;
};

struct floating_window_record {
  plat::Hwnd hwnd = nullptr;
  window_surface front;
  window_surface save;
  std::int16_t surface_width = 0;
  std::int16_t surface_height = 0;
  // Pixels from one row of the surfaces' sections to the next: rows are
  // padded to 4 bytes, so an 8-bit surface of a width that is no multiple
  // of 4 has more than surface_width.
  std::int16_t surface_stride = 0;
  std::int16_t window_width = 0;
  std::int16_t window_height = 0;
  std::int32_t first_slot = 0;
  std::int32_t end_slot = 0;
  std::uint8_t timer_flag = 0;
  std::array<char, 50> title{};
  void (*spare_routine)() = nullptr;
  handler_set handlers;
  std::int32_t value = 0;
  std::int32_t x = 0, y = 0;
  std::int32_t minimised = 0;
  std::int32_t own_icon_place = 0;
  std::int32_t icon_x = 0, icon_y = 0;
  std::int32_t normal_x = 0, normal_y = 0;
  // The caption was just dragged: the move that follows is recorded.
  std::uint8_t caption_dragged = 0;
};

extern std::array<floating_window_record, floating_window_count> floating_windows;
// 1 while a floating window's message or drawing is handled, and which one.
extern std::uint8_t in_window_context;
extern std::uint8_t current_window_id;

// Clears a record (handle, surfaces, sizes, timer flag, title, handlers)
// and copies its control range from the slot range table; position,
// minimised state and icon fields are kept.
void reset_window_record(int id);
void reset_all_window_records();

// Accessors; `id` is a window id 0 to 34 (100, 'd', names the main view
// where noted). A missing window answers 0 / null.
int window_exists(int id);
int is_valid_window(int id);
plat::Hwnd window_handle(int id);
plat::Hdc window_front_dc(int id);
plat::Hdc window_save_dc(int id);
// The front or save pixels; the back buffer for 100, 101 and 103; null for
// an id that names no window.
std::uint16_t* window_bits(int id);
std::uint16_t* window_save_bits(int id);
std::uint8_t* window_bits8(int id);
int window_width(int id);
int window_height(int id);
int surface_width(int id);   // 100: the back buffer's pitch
int surface_height(int id);  // 100: the back buffer's height
// Pixels from one row of the surface's bits to the next (100: the back
// buffer's pitch); every writer into a window's bits steps its rows by it.
int surface_stride(int id);
int window_is_minimised(int id);
int control_in_floating_window(int slot);
plat::Hwnd active_mdi_child();  // the MDI client's active child
// Keeps a window's caption inside the MDI client (the chat window's place).
struct window_position;
void clamp_window_pos_to_client(window_position* pos);
