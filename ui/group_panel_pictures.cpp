#include "ui/group_panel_pictures.h"

#include "app/data_files.h"
#include "resources/string_table.h"

std::array<std::uint8_t, portrait_frames * portrait_bytes> portrait_sheet{};

// Each file is read only as far as its frames' room in the sheet.
void load_group_panel_pictures() {
  const char* faces = res::find_string(3008);
  read_data_file(faces ? faces : ".\\vgk\\faces.vgk", portrait_sheet.data(),
                 std::uint32_t(colour_portrait_frames * portrait_bytes));
  read_data_file(".\\vgk\\greyhead.vgk", portrait_sheet.data() + colour_portrait_frames * portrait_bytes,
                 std::uint32_t(grey_portrait_frames * portrait_bytes));
}
