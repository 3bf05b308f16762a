// The frame of the game screen: the bottom panel picture with its tiles
// and the side column, drawn into the back buffer and kept in the save
// buffer.
#include <array>
#include <cstddef>
#include <string>

#include "app/data_files.h"
#include "app/main_windows.h"
#include "gfx/blitters.h"
#include "gfx/image_reader.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "ui/game_screen.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/map_planes.h"

namespace {

#if KSN_PALETTE8
using pixel = std::uint8_t;
constexpr const char* piece_folder = ".\\pcx\\";
constexpr int bottom_tile_y = 35;  // the 256-colour panel is a row higher
#else
using pixel = std::uint16_t;
constexpr const char* piece_folder = ".\\16bitvgk\\";
constexpr int bottom_tile_y = 34;
#endif

// A piece file of w x h frames, its pixels little-endian in the file.
template <int W, int H, int Frames>
struct frame_piece {
  static constexpr int w = W, h = H;
  std::array<pixel, std::size_t(W) * H * Frames> pixels{};

  void read(const char* name) {
    std::array<std::uint8_t, sizeof(pixel) * W * H * Frames> bytes{};
    const std::string path = std::string(piece_folder) + name;
    if (read_data_file(path.c_str(), bytes.data(), std::uint32_t(bytes.size())) == 0) return;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if constexpr (sizeof(pixel) == 1) pixels[i] = bytes[i];
      else pixels[i] = pixel(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
  }
};

frame_piece<38, 144, 1> side_piece;
frame_piece<38, 35, 1> corner_piece;
frame_piece<38, 445, 1> full_side_piece;
frame_piece<25, 34, 4> bottom_tiles;
frame_piece<38, 25, 4> side_tiles;

// A piece with colour 992 (or index 0) left out, drawn only when it lies
// wholly inside the client area.
template <int W, int H, int F>
void draw_keyed(const frame_piece<W, H, F>& p, int frame, int x, int y) {
#if KSN_PALETTE8
  blit_frame8(100, frame, x, y, W, H, p.pixels.data());
#else
  blit_frame_direct_keyed(100, frame, x, y, W, H, p.pixels.data());
#endif
}

// The view's first column and row stay inside the map.
void clamp_scroll() {
  if (scroll_x + view_cols > map_width - 1) scroll_x = map_width - view_cols - 1;
  if (scroll_x < 0) scroll_x = 0;
  if (scroll_y + view_rows > map_height - 1) scroll_y = map_height - view_rows - 1;
  if (scroll_y < 0) scroll_y = 0;
}

}  // namespace

void draw_game_frame() {
  const int w = view_client_width, h = view_client_height;
  const int view_w = w - 38;
  const bool wide = view_w >= 800;
  const int bottom_w = wide ? 750 : 600;
#if KSN_PALETTE8
  load_pcx_picture(100, wide ? ".\\pcx\\bottom2.pcx" : ".\\pcx\\bottom.pcx", 0, h - 34,
                   PCX_AT_XY | PCX_KEEP_PALETTE | PCX_NO_PRESENT);
#else
  const plat::Rect place{0, h - 34, bottom_w, h};
  load_image_into_window(100, nullptr, wide ? ".\\tga\\bottom2.tga" : ".\\tga\\bottom.tga", &place, 0);
#endif
  clamp_scroll();
  side_piece.read("side.vgk");
  corner_piece.read("corner.vgk");
  full_side_piece.read("fullside.vgk");
  if (view_w > bottom_w) {
    bottom_tiles.read("bottile.vgk");
    int frame = 0;
    for (int x = bottom_w; x + bottom_tiles.w <= view_w; x += 25, frame = (frame + 1) % 4)
      draw_keyed(bottom_tiles, frame, x, h - bottom_tile_y);
  }
  if (h >= 550) {
    side_tiles.read("sidetile.vgk");
    int frame = 1;
    for (int y = 525; y + side_tiles.h <= h; y += 25, frame = (frame + 1) % 4)
      draw_keyed(side_tiles, frame, w - 38, y);
  }
  draw_keyed(full_side_piece, 0, w - 38, 0);
  // The side piece alone is drawn whole, its colour 992 included.
#if KSN_PALETTE8
  blit_window_of_frame8(100, 0, w - 38, 426, side_piece.w, side_piece.h, side_piece.w, 99, side_piece.pixels.data());
#else
  blit_frame_direct(100, 0, w - 38, 426, side_piece.w, side_piece.h, side_piece.w, 99, side_piece.pixels.data());
#endif
  draw_keyed(corner_piece, 0, w - 38, h - 35);
  save_surface(100);
}
