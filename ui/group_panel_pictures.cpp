#include "ui/group_panel_pictures.h"

#include <vector>

#include "app/data_files.h"
#include "gfx/blitters.h"
#include "resources/string_table.h"

namespace {

std::vector<std::uint8_t>& portrait_strip() {
  static std::vector<std::uint8_t> strip;
  return strip;
}

}  // namespace

void load_group_panel_pictures() {
  std::vector<std::uint8_t>& strip = portrait_strip();
  strip.assign(std::size_t(portrait_count) * portrait_width * portrait_height, 0);
  const char* name = res::find_string(3008);
  if (read_data_file(name != nullptr ? name : ".\\vgk\\faces.vgk", strip.data(), std::uint32_t(strip.size())) == 0)
    strip.clear();
}

const std::uint8_t* colour_portraits() { return portrait_strip().empty() ? nullptr : portrait_strip().data(); }

void draw_colour_portrait(int surface, int roster_id, int x, int y) {
  const std::uint8_t* strip = colour_portraits();
  if (strip == nullptr || roster_id < 0 || roster_id >= portrait_count) return;
  blit_frame8(surface, roster_id, x, y, portrait_width, portrait_height, strip);
}
