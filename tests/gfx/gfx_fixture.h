// Drawing surfaces for the graphics tests: a main view and floating windows
// backed by plain buffers, so the pixel routines can be checked directly.
#pragma once
#include <cstdint>
#include <vector>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"

// A memory section standing in for the main view's window DC, so that what
// is presented can be read back.
struct ScreenStandIn {
  plat::Hdc dc = nullptr;
  plat::Hbitmap bitmap = nullptr;
  plat::Hgdiobj old = nullptr;
  std::uint16_t* bits = nullptr;
  int width;
  ScreenStandIn(int w, int h) : width(w) {
    plat::BitmapInfo info;
    info.width = w;
    info.height = -h;
    void* p = nullptr;
    dc = plat::create_compatible_dc(nullptr);
    bitmap = plat::create_dib_section(dc, info, &p);
    bits = static_cast<std::uint16_t*>(p);
    old = plat::select_object(dc, bitmap);
    for (int i = 0; i < w * h; ++i) bits[i] = 0x5555;
  }
  ~ScreenStandIn() {
    plat::select_object(dc, old);
    plat::delete_object(bitmap);
    plat::delete_dc(dc);
  }
  std::uint16_t at(int x, int y) const { return bits[y * width + x]; }  // width is even in these tests
};

// The main view's back and save buffers as plain arrays.
struct FakeView {
  std::vector<std::uint16_t> back, save;
  explicit FakeView(int pitch = 800, int height = 600, int client_w = 800, int client_h = 600,
                    std::uint16_t fill = 0x1234)
      : back(std::size_t(pitch) * std::size_t(height), fill), save(back.size(), 0x4321) {
    back_buffer = back.data();
    save_buffer = save.data();
    draw_target = back_buffer;
    surface_pitch = pitch;
    buffer_height = height;
    buffer_pixels = pitch * height;
    view_client_width = client_w;
    view_client_height = client_h;
  }
  ~FakeView() {
    back_buffer = save_buffer = draw_target = nullptr;
    surface_pitch = 800;
    buffer_height = 600;
    buffer_pixels = 480000;
    view_client_width = 800;
    view_client_height = 600;
  }
  std::uint16_t at(int x, int y) const { return back[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)]; }
};

// A floating window whose surfaces are plain arrays (no real window behind
// its handle: nothing may present to it), their rows padded to 4 bytes as a
// section's are.
struct FakeWindow {
  int id;
  std::vector<std::uint16_t> front, save;
  FakeWindow(int window_id, int w, int h, std::uint16_t fill = 0x1111)
      : id(window_id),
        front(std::size_t(plat::dib_row_bytes(w, 16) / 2) * std::size_t(h), fill),
        save(front.size(), 0x2222) {
    floating_window_record& r = floating_windows[std::size_t(id)];
    r = floating_window_record{};
    r.hwnd = reinterpret_cast<plat::Hwnd>(std::uintptr_t(0xF000 + id));
    r.front.bits = front.data();
    r.save.bits = save.data();
    r.surface_width = std::int16_t(w);
    r.surface_height = std::int16_t(h);
    r.surface_stride = std::int16_t(plat::dib_row_bytes(w, 16) / 2);
    r.window_width = std::int16_t(w);
    r.window_height = std::int16_t(h);
  }
  ~FakeWindow() { floating_windows[std::size_t(id)] = floating_window_record{}; }
  int stride() const { return floating_windows[std::size_t(id)].surface_stride; }
  std::uint16_t at(int x, int y) const { return front[std::size_t(y) * std::size_t(stride()) + std::size_t(x)]; }
};

// A colour table where index i is the pixel value 0x100 + i (0 stays 0
// only for the transparent index, which is never drawn).
inline void set_test_colours() {
  for (int i = 0; i < 256; ++i) colour_table[std::size_t(i)] = std::uint16_t(0x100 + i);
}
