#include "ui/group_panel_pictures.h"

#include "app/data_files.h"
#include "gfx/blitters.h"
#include "resources/string_table.h"

std::array<std::uint8_t, portrait_frames * portrait_bytes> portrait_sheet{};

namespace {
bool colour_portraits_read = false;
}  // namespace

// Each file is read only as far as its frames' room in the sheet.
void load_group_panel_pictures() {
  const char* faces = res::find_string(3008);
  colour_portraits_read = read_data_file(faces ? faces : ".\\vgk\\faces.vgk", portrait_sheet.data(),
                                         std::uint32_t(colour_portrait_frames * portrait_bytes)) != 0;
  read_data_file(".\\vgk\\greyhead.vgk", portrait_sheet.data() + colour_portrait_frames * portrait_bytes,
                 std::uint32_t(grey_portrait_frames * portrait_bytes));
}

const std::uint8_t* colour_portraits() { return colour_portraits_read ? portrait_sheet.data() : nullptr; }

void draw_colour_portrait(int surface, int roster_id, int x, int y) {
  const std::uint8_t* sheet = colour_portraits();
  if (sheet == nullptr || roster_id < 0 || roster_id >= colour_portrait_frames) return;
  blit_frame8(surface, roster_id, x, y, portrait_width, portrait_height, sheet);
}
