// Byte surfaces for the 256-colour program's drawing tests: a main view and
// floating windows backed by plain buffers, so that every routine's pixels
// can be read back directly.
#pragma once
#include <cstdint>
#include <vector>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"

// The main view's back and save buffers as plain arrays.
struct View8 {
  std::vector<std::uint8_t> back, save;
  explicit View8(int pitch = 800, int height = 600, int client_w = 800, int client_h = 600, std::uint8_t fill = 0x11)
      : back(std::size_t(pitch) * std::size_t(height), fill), save(back.size(), 0x22) {
    back_buffer8 = back.data();
    save_buffer8 = save.data();
    draw_target8 = back_buffer8;
    surface_pitch = pitch;
    buffer_height = height;
    buffer_pixels = pitch * height;
    view_client_width = client_w;
    view_client_height = client_h;
  }
  ~View8() {
    back_buffer8 = save_buffer8 = draw_target8 = nullptr;
    surface_pitch = 800;
    buffer_height = 600;
    buffer_pixels = 480000;
    view_client_width = 800;
    view_client_height = 600;
  }
  std::uint8_t at(int x, int y) const { return back[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)]; }
  std::uint8_t saved(int x, int y) const { return save[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)]; }
  void fill(std::uint8_t v) { std::fill(back.begin(), back.end(), v); }
};

// A floating window whose surfaces are plain arrays (no real window behind
// its handle: nothing may present to it), their rows padded to 4 bytes as a
// section's are.
struct Window8 {
  int id;
  std::vector<std::uint8_t> front, save;
  Window8(int window_id, int w, int h, std::uint8_t fill = 0x33)
      : id(window_id), front(std::size_t(plat::dib_row_bytes(w, 8)) * std::size_t(h), fill), save(front.size(), 0x44) {
    floating_window_record& r = floating_windows[std::size_t(id)];
    r = floating_window_record{};
    r.hwnd = reinterpret_cast<plat::Hwnd>(std::uintptr_t(0xF000 + id));
    r.front.bits8 = front.data();
    r.save.bits8 = save.data();
    r.surface_width = std::int16_t(w);
    r.surface_height = std::int16_t(h);
    r.surface_stride = std::int16_t(plat::dib_row_bytes(w, 8));
    r.window_width = std::int16_t(w);
    r.window_height = std::int16_t(h);
  }
  ~Window8() { floating_windows[std::size_t(id)] = floating_window_record{}; }
  int stride() const { return floating_windows[std::size_t(id)].surface_stride; }
  std::uint8_t at(int x, int y) const { return front[std::size_t(y) * std::size_t(stride()) + std::size_t(x)]; }
  std::uint8_t saved(int x, int y) const { return save[std::size_t(y) * std::size_t(stride()) + std::size_t(x)]; }
};

// A strip of frames of w x h bytes, frame f filled with f + 1 and pixel
// (x, y) of it, where asked, set to a value of its own.
inline std::vector<std::uint8_t> strip_of(int frames, int w, int h) {
  std::vector<std::uint8_t> s(std::size_t(frames) * std::size_t(w) * std::size_t(h));
  for (int f = 0; f < frames; ++f)
    for (int i = 0; i < w * h; ++i) s[std::size_t(f * w * h + i)] = std::uint8_t(f + 1);
  return s;
}
// Frame pixels numbered: pixel i of the frame is 1 + i % 250 (never 0).
inline std::vector<std::uint8_t> numbered_frame(int w, int h) {
  std::vector<std::uint8_t> s(std::size_t(w) * std::size_t(h));
  for (int i = 0; i < w * h; ++i) s[std::size_t(i)] = std::uint8_t(1 + i % 250);
  return s;
}
