/*
 * Each draw here is one blit of a fixed-size 8-bit picture onto surface 100, the view. The wooden
 * frame has its own buffer, which load_wood_frame has to fill before draw_wood_frame can show it.
 */
#include "frontend/portrait_drawing.h"

#include <array>
#include <cstdint>

#include "app/data_files.h"
#include "app/interface_images.h"
#include "gfx/blitters.h"
#include "ui/group_panel_pictures.h"

namespace {

constexpr int wood_width = 62, wood_height = 68;
// One byte per pixel, 4216 in all; a 54 x 60 portrait sits 4 pixels inside each edge.
std::array<std::uint8_t, wood_width * wood_height> wood_frame{};

}  // namespace

int load_wood_frame() {
  return read_data_file(".\\vgk\\woodbck2.vgk", wood_frame.data(), std::uint32_t(wood_frame.size()));
}

void draw_wood_frame(int x, int y) { blit_frame8(100, 0, x, y, wood_width, wood_height, wood_frame.data()); }

void draw_portrait(int frame, int x, int y) {
  // A frame number that fails the check draws nothing.
  if (!portrait_frame_valid(frame)) return;
  blit_frame8(100, frame, x, y, portrait_width, portrait_height, portrait_sheet.data());
}

void draw_selection_mark(int x, int y) {
  blit_frame8(100, 0, x, y, portrait_width, portrait_height, leader_heads.data());
}

void draw_portrait_picture(const unsigned char* picture, int x, int y) {
  blit_frame8(100, 0, x, y, portrait_width, portrait_height, picture);
}
