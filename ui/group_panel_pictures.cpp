/*
 * Reads the group panel's picture sheets into fixed buffers and draws portraits from them. Colour
 * and grey portraits share one sheet, colour first, so a single frame number reaches either set.
 * Loading also records whether the colour file was read, and full-size portrait drawing does
 * nothing without it.
 */
#include "ui/group_panel_pictures.h"

#include "app/data_files.h"
#include "gfx/blitters.h"
#include "resources/string_table.h"
#include "world/level_unit_names.h"
#include "world/unit_table.h"

std::array<std::uint8_t, portrait_frames * portrait_bytes> portrait_sheet{};
std::array<std::uint8_t, 88 * 144> vertical_cell_picture{};
std::array<std::uint8_t, 144 * 72> horizontal_cell_picture{};
std::array<std::uint8_t, 2 * 88 * 72> vertical_frame_pictures{};
std::array<std::uint8_t, 2 * 66 * 68> horizontal_frame_pictures{};
std::array<std::uint8_t, 2 * 30 * 27> heart_pictures{};
std::array<std::uint8_t, 15 * 30 * 26> activity_pictures{};
std::array<std::uint8_t, 40 * 67 * 27> reload_pictures{};
std::array<std::uint8_t, 2 * 72 * 31> fire_button_pictures{};
std::array<std::uint8_t, 2 * 36 * 31> follow_button_pictures{};

namespace {

bool colour_portraits_read = false;

// A path from the string table takes precedence; the fallback serves only when the id has no
// string.
const char* named(int id, const char* fallback) {
  const char* s = res::find_string(id);
  return s != nullptr ? s : fallback;
}

template <std::size_t N>
int read_into(const char* name, std::array<std::uint8_t, N>& buffer, std::size_t at = 0, std::size_t bytes = N) {
  // The caller must keep at + bytes within N; the length passed on limits the read to the room set
  // aside.
  return read_data_file(name, buffer.data() + at, std::uint32_t(bytes));
}

}  // namespace

void load_group_panel_pictures() {
  read_into(named(3006, ".\\vgk\\panelv.vgk"), vertical_cell_picture);
  read_into(named(3007, ".\\vgk\\panelh.vgk"), horizontal_cell_picture);
  read_into(named(3030, ".\\vgk\\selectv.vgk"), vertical_frame_pictures);
  read_into(named(3029, ".\\vgk\\selecth.vgk"), horizontal_frame_pictures);
  read_into(named(3004, ".\\vgk\\heart.vgk"), heart_pictures);
  read_into(named(3005, ".\\vgk\\mode.vgk"), activity_pictures);
  // Each half holds 20 frames of 67 x 27, 36180 bytes: the coloured ones first, the grey ones from
  // frame 20.
  constexpr std::size_t half = reload_pictures.size() / 2;
  read_into(named(3028, ".\\vgk\\reload.vgk"), reload_pictures, 0, half);
  read_into(".\\vgk\\grreload.vgk", reload_pictures, half, half);
  read_into(".\\vgk\\wepbutt.vgk", fire_button_pictures);
  read_into(".\\vgk\\follbutt.vgk", follow_button_pictures);
  colour_portraits_read = read_into(named(3008, ".\\vgk\\faces.vgk"), portrait_sheet, 0,
                                    std::size_t(colour_portrait_frames) * portrait_bytes) != 0;
  // Goes in behind the 63 colour frames, at byte 63 * 3240 = 204120, so the first grey head is
  // sheet frame 63.
  read_into(".\\vgk\\greyhead.vgk", portrait_sheet, std::size_t(colour_portrait_frames) * portrait_bytes,
            std::size_t(grey_portrait_frames) * portrait_bytes);
}

const std::uint8_t* colour_portraits() { return colour_portraits_read ? portrait_sheet.data() : nullptr; }

void draw_colour_portrait(int surface, int roster_id, int x, int y) {
  const std::uint8_t* sheet = colour_portraits();
  if (sheet == nullptr || roster_id < 0 || roster_id >= colour_portrait_frames) return;
  blit_frame8(surface, roster_id, x, y, portrait_width, portrait_height, sheet);
}

void draw_unit_portrait(int surface, const unit_record& u, int x, int y) {
  constexpr int renamed_copy = 100;
  int frame = u.roster_id;
  // Id 100 lies outside the portrait range, so without this lookup nothing would be drawn; a
  // result outside 0 to 62 still draws nothing.
  if (frame == renamed_copy) frame = hero_of_display_name(u.name, int(sizeof u.name));
  draw_colour_portrait(surface, frame, x, y);
}

int panel_portrait_frame(int roster_id, bool colour) {
  if (roster_id < 0 || roster_id >= colour_portrait_frames) return -1;
  if (colour || roster_id >= grey_portrait_frames) return roster_id;
  // Roster id 5 in grey gives 63 + 5 = frame 68; id 50 has already returned as colour frame 50.
  return colour_portrait_frames + roster_id;
}

void draw_half_portrait(int surface, int roster_id, int x, int y) {
  // The roster id is the frame number, so only the colour part of the sheet is reached.
  if (roster_id < 0 || roster_id >= colour_portrait_frames) return;
  blit_frame8_half(surface, roster_id, x, y, portrait_width, portrait_height, portrait_sheet.data());
}
