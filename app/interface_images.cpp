/*
 * Holds the buffers of the interface pictures and fills them from their files.
 * interface_image_list builds one table of name, buffer and byte count, and both the folder check
 * and the loader walk it, so a picture added there is checked and loaded alike. The table takes
 * the font sheets' pointers from the memory blocks at the moment it is made, so those blocks have
 * to exist before loading; an entry with a null buffer is skipped.
 */
#include "app/interface_images.h"

#include <bit>

#include "app/data_files.h"
#include "app/memory_blocks.h"
#include "resources/string_table.h"
#include "ui/group_panel_pictures.h"

std::array<std::uint8_t, 16384> panel_picture{};
// Counted in 16-bit units: 33792 bytes make 16896 elements. The 256-colour program fills just the
// first half, with one byte a pixel.
std::array<std::uint16_t, STANDARD_BUTTON_BYTES_HIGH_COLOUR / 2> standard_button_sheet{};
std::array<std::uint8_t, 4800> small_button_sheet{};
std::array<std::uint8_t, 1536> list_box_sheet{};
std::array<std::uint8_t, 7560> camp_button_sheet{};
std::array<std::uint8_t, 18900> attribute_pictures{};
std::array<std::uint8_t, 1792> caption_button_sheet{};
std::array<std::uint8_t, 50000> skill_marks{};
std::array<std::uint8_t, 28125> magic_frames{};
// Three sheets of equal size lie end to end; the list reads them in at offsets 0, 43750 and 87500.
std::array<std::uint8_t, 3 * 43750> item_pictures{};
std::array<std::uint8_t, 3240> leader_heads{};
std::array<std::uint8_t, 5000> small_explosion_frames{};
std::array<std::uint8_t, 20000> big_explosion_frames{};
// The buffer takes 43750 bytes and the file gives 51 * 625 = 31875; the rest keeps the zeros of
// its initialisation.
std::array<std::uint8_t, 70 * SMALL_FRAME_BYTES> fog_tiles{};
std::array<std::uint8_t, 72500> smoke_sprites{};
std::array<std::uint8_t, 150000> cannon_smoke_frames{};
std::array<std::uint8_t, 625> cannon_ball_picture{};
std::array<std::uint8_t, 10000> arrow_frames{};
std::array<std::uint8_t, 9 * SMALL_FRAME_BYTES> axe_frames{};
std::array<std::uint8_t, 9 * SMALL_FRAME_BYTES> knife_frames{};
std::array<std::uint8_t, 2500> bones_frames{};
std::array<std::uint8_t, 6 * SMALL_FRAME_BYTES> dynamite_frames{};
std::array<std::uint8_t, 3364> dynamite_button{};
std::array<std::uint8_t, 1682> match_button{};
std::array<std::uint8_t, 6250> rock_frames{};
std::array<std::uint8_t, 46208> menu_pictures{};
std::array<std::uint8_t, 42891> skill_buttons{};
std::array<std::uint8_t, 11592> hourglass_frames{};
std::array<std::uint8_t, 50> group_mark{};
std::array<std::uint8_t, 400> footprint_marks{};
std::array<std::uint8_t, 3312> caption_left_strip{};
std::array<std::uint8_t, 11520> caption_right_strip{};

std::uint32_t standard_button_bytes() {
  return KSN_PALETTE8 ? STANDARD_BUTTON_BYTES_PALETTE : STANDARD_BUTTON_BYTES_HIGH_COLOUR;
}

namespace {
// The byte count comes from the array's type, so changing a buffer's size also changes how much is
// asked of its file.
template <std::size_t N>
interface_image image(int string_id, const char* name, std::array<std::uint8_t, N>& buffer) {
  return {string_id, name, buffer.data(), std::uint32_t(N)};
}
// A sheet of 16-bit pixels, read as its file's bytes (little-endian).
template <std::size_t N>
interface_image image(int string_id, const char* name, std::array<std::uint16_t, N>& buffer) {
  return {string_id, name, reinterpret_cast<std::uint8_t*>(buffer.data()), std::uint32_t(2 * N)};
}
// A sheet whose file holds fewer frames than its buffer: only the file's
// bytes are read.
template <std::uint32_t Frames, std::size_t N>
interface_image frames_of(int string_id, const char* name, std::array<std::uint8_t, N>& buffer) {
  // Asking for more frames than the buffer holds stops the build. For the axe, 8 frames are 5000
  // of the buffer's 5625 bytes.
  static_assert(Frames * SMALL_FRAME_BYTES <= N);
  return {string_id, name, buffer.data(), Frames * SMALL_FRAME_BYTES};
}
}  // namespace

// Copies no more than capacity entries but returns the full count, so a caller that walks its
// array by the result must have room for the whole list.
int interface_image_list(interface_image* out, int capacity) {
  // The panel picture has to stay first, because missing_interface_folder takes the folder's name
  // from entry 0.
  const interface_image list[] = {
    image(6, ".\\vgk\\panel.vgk", panel_picture),
#if KSN_PALETTE8
    {7, ".\\vgk\\stdbut.vgk", reinterpret_cast<std::uint8_t*>(standard_button_sheet.data()), standard_button_bytes()},
#else
    image(0, ".\\16bitvgk\\stdbut.vgk", standard_button_sheet),
#endif
    {0, ".\\vgk\\font16.vgk", font16_glyphs, font_sheet_size},
    {0, ".\\vgk\\stfont16.vgk", stfont16_glyphs, font_sheet_size},
    {0, ".\\vgk\\red16.vgk", red16_glyphs, font_sheet_size},
    {0, ".\\vgk\\calig.vgk", calig_glyphs, calig_sheet_size},
    image(11, ".\\vgk\\smallbut.vgk", small_button_sheet),
    image(3026, ".\\vgk\\listbox.vgk", list_box_sheet),
    image(0, ".\\vgk\\cambutt.vgk", camp_button_sheet),
    image(0, ".\\vgk\\attri.vgk", attribute_pictures),
    image(0, ".\\vgk\\capbuts.vgk", caption_button_sheet),
    image(0, ".\\vgk\\skill.vgk", skill_marks),
    image(0, ".\\vgk\\magic2.vgk", magic_frames),
    {3009, ".\\vgk\\objects.vgk", item_pictures.data(), 43750},
    {0, ".\\vgk\\objectsn.vgk", item_pictures.data() + 43750, 43750},
    {0, ".\\vgk\\objectni.vgk", item_pictures.data() + 87500, 43750},
    image(0, ".\\vgk\\headsel.vgk", leader_heads),
    image(0, ".\\vgk\\explosm.vgk", small_explosion_frames),
    image(0, ".\\vgk\\explobig.vgk", big_explosion_frames),
    frames_of<51>(3018, ".\\vgk\\cloud2.vgk", fog_tiles),
    image(3019, ".\\vgk\\smoke.vgk", smoke_sprites),
    image(0, ".\\vgk\\cansmoke.vgk", cannon_smoke_frames),
    image(5009, ".\\vgk\\can_ball.vgk", cannon_ball_picture),
    image(5010, ".\\vgk\\arrows.vgk", arrow_frames),
    frames_of<8>(0, ".\\vgk\\axe.vgk", axe_frames),
    frames_of<8>(0, ".\\vgk\\knife.vgk", knife_frames),
    image(0, ".\\vgk\\bones.vgk", bones_frames),
    frames_of<5>(0, ".\\vgk\\dynamite.vgk", dynamite_frames),
    image(0, ".\\vgk\\dynabutt.vgk", dynamite_button),
    image(0, ".\\vgk\\matchbut.vgk", match_button),
    image(0, ".\\vgk\\rock.vgk", rock_frames),
    image(0, ".\\vgk\\menu38.vgk", menu_pictures),
    image(5017, ".\\vgk\\skills.vgk", skill_buttons),
    image(0, ".\\vgk\\eggall2.vgk", hourglass_frames),
    image(0, ".\\vgk\\group.vgk", group_mark),
    image(0, ".\\vgk\\feet.vgk", footprint_marks),
    image(0, ".\\vgk\\titlelhs.vgk ", caption_left_strip),
    image(0, ".\\vgk\\titlerhs.vgk ", caption_right_strip),
  };
  const int count = int(sizeof list / sizeof list[0]);
  for (int i = 0; i < count && i < capacity; ++i) out[i] = list[i];
  return count;
}

namespace {
// The name an image is read under: its string-table text, else its own.
const char* file_name_of(const interface_image& img) {
  // An id of 0 skips the lookup. A missing or empty text falls back to the built-in name, so the
  // result is a usable name in either case.
  const char* s = img.string_id != 0 ? res::find_string(img.string_id) : nullptr;
  return s != nullptr && s[0] != 0 ? s : img.name;
}
}  // namespace

std::string missing_interface_folder() {
  // The 48 places exceed the 38 entries of the list, which keeps the loop by count inside the
  // array. A longer list needs a larger array here and in load_interface_images.
  interface_image list[48];
  const int count = interface_image_list(list, 48);
  const std::string first = file_name_of(list[0]);
  // Without a backslash rfind gives npos, npos + 1 wraps to 0 and the folder is empty.
  const std::string folder = first.substr(0, first.rfind('\\') + 1);  // ".\vgk\"
  for (int i = 0; i < count; ++i) {
    const std::string name = file_name_of(list[i]);
    // The prefix test passes over pictures kept elsewhere, such as the high-colour button sheet in
    // .\16bitvgk. One picture found is enough to end the search with an empty result.
    if (name.starts_with(folder) && data_file_found(name)) return {};
  }
  return folder.substr(0, folder.size() - 1);
}

void load_interface_images() {
  // These pictures are not in the list, so the folder check does not look for them.
  load_group_panel_pictures();
  interface_image list[48];
  const int count = interface_image_list(list, 48);
  for (int i = 0; i < count; ++i) {
    const interface_image& img = list[i];
    if (img.buffer == nullptr) continue;  // its memory block is missing
    read_data_file(file_name_of(img), img.buffer, img.bytes);
  }
#if !KSN_PALETTE8
  // The file holds the low byte first. A big-endian machine reads the bytes 34 12 as 0x3412, and
  // the swap makes 0x1234 of it. It must run once after each read, since a second swap would undo
  // it.
  if constexpr (std::endian::native == std::endian::big)
    for (std::uint16_t& p : standard_button_sheet) p = std::uint16_t((p >> 8) | (p << 8));
#endif
}
