// The main view's back and save buffers and the DIB sections behind them.
#include "gfx/surfaces.h"

#include <algorithm>

#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "gfx/palette.h"

namespace {
// Entries 100 to 103 stay 0, so the main view's numbers can use the same lookup as the windows.
constexpr std::array<std::int32_t, 104> initial_y_offsets() {
  std::array<std::int32_t, 104> a{};
  for (int i = 0; i < 100; ++i) a[std::size_t(i)] = 18;
  return a;
}
}  // namespace

std::array<std::int32_t, 104> window_y_offset = initial_y_offsets();

std::uint16_t* back_buffer = nullptr;
std::uint16_t* save_buffer = nullptr;
std::uint16_t* draw_target = nullptr;
std::uint8_t* back_buffer8 = nullptr;
std::uint8_t* save_buffer8 = nullptr;
std::uint8_t* draw_target8 = nullptr;
// Starting size, used by create_back_buffers unless a resize has recorded another one first.
std::int32_t surface_pitch = 800;
std::int32_t buffer_height = 600;
std::int32_t buffer_pixels = 800 * 600;
plat::Hdc back_buffer_dc = nullptr;
plat::Hdc save_buffer_dc = nullptr;
// The bitmap each DC held before its first section was selected. Non-null also means that a
// section of ours is selected there now, which release and resize rely on.
plat::Hbitmap old_back_bitmap = nullptr;
plat::Hbitmap old_save_bitmap = nullptr;

namespace {

// A new pair of buffers, not yet selected anywhere.
struct buffer_pair {
  plat::Hbitmap back = nullptr, save = nullptr;
  void* back_bits = nullptr;
  void* save_bits = nullptr;
};

// Gives both sections or neither: when the second fails, the first is deleted, so the caller has
// nothing to free.
bool make_pair(int w, int h, buffer_pair* p) {
  p->back = CreateTDDIB(window_dc, dib_colour_table.data(), w, h, &p->back_bits);
  if (p->back == nullptr) return false;
  p->save = CreateTDDIB(window_dc, dib_colour_table.data(), w, h, &p->save_bits);
  if (p->save == nullptr) {
    plat::delete_object(p->back);
    p->back = nullptr;
    return false;
  }
  return true;
}

// Reads the recorded pitch and height, so a resize must store the new size before calling this.
void clear_buffers_black() {
  const int w = std::min(view_client_width, surface_pitch);
  const int h = std::min(view_client_height, buffer_height);
  plat::pat_blt(back_buffer_dc, 0, 0, w, h, plat::ROP_BLACKNESS);
  plat::pat_blt(save_buffer_dc, 0, 0, w, h, plat::ROP_BLACKNESS);
}

}  // namespace

plat::Hbitmap create_dib(plat::Hdc dc, const plat::RgbQuad* colours, int w, int h, int bit_count, bool top_down,
                         void** bits) {
  // Cleared first so that a refused size or depth leaves the caller with null rather than an old
  // pointer.
  if (bits) *bits = nullptr;
  if (w <= 0 || h <= 0 || (bit_count != 8 && bit_count != 16)) return nullptr;
  plat::BitmapInfo info;
  info.width = w;
  // A negative height asks for a top-down section, with row 0 first in memory.
  info.height = top_down ? -h : h;
  info.bit_count = std::uint16_t(bit_count);
  if (bit_count == 8) {
    // An 8-bit section shows its indices through its own 256 colours.
    info.colours_used = 256;
    if (colours != nullptr) std::copy(colours, colours + 256, info.colours.begin());
  }
  return plat::create_dib_section(dc, info, bits);
}

void* dib_bits(plat::Hbitmap dib) {
  plat::BitmapDesc desc;
  if (!plat::get_bitmap(dib, &desc)) return nullptr;
  return desc.bits;
}

// Stretches the whole bitmap from the DC's origin; rect.right and rect.bottom serve as width and
// height, so rect is expected to start at 0, 0, as a client rectangle does.
void stretch_bitmap_to_dc(plat::Hdc dc, plat::Hbitmap bitmap, const plat::Rect& rect) {
  plat::BitmapDesc desc;
  if (!plat::get_bitmap(bitmap, &desc)) return;
  plat::Hdc mem = plat::create_compatible_dc(dc);
  if (mem == nullptr) return;
  plat::Hgdiobj old = plat::select_object(mem, bitmap);
  plat::stretch_blt(dc, 0, 0, rect.right, rect.bottom, mem, 0, 0, desc.width, desc.height, plat::ROP_SRCCOPY);
  // The bitmap is taken out of the temporary DC before that goes, leaving it free to be selected
  // elsewhere.
  if (old) plat::select_object(mem, old);
  plat::delete_dc(mem);
}

// When the first DC fails, save_buffer_dc is left as it was.
plat::Hdc create_back_buffer_dcs() {
  back_buffer_dc = plat::create_compatible_dc(window_dc);
  if (back_buffer_dc == nullptr) return nullptr;
  save_buffer_dc = plat::create_compatible_dc(back_buffer_dc);
  return save_buffer_dc;
}

bool back_buffers_ready() {
  return (back_buffer != nullptr && save_buffer != nullptr) || (back_buffer8 != nullptr && save_buffer8 != nullptr);
}

void draw_into_back_buffer() {
  draw_target = back_buffer;
  draw_target8 = back_buffer8;
}

// Needs the DCs of create_back_buffer_dcs, into which the sections are selected. If the save
// section fails, the back buffer stays in place and release_back_buffers can still free it.
int create_back_buffers() {
  void* bits = nullptr;
  plat::Hbitmap back = CreateTDDIB(window_dc, dib_colour_table.data(), surface_pitch, buffer_height, &bits);
  if (back == nullptr) return 0;
  old_back_bitmap = plat::select_object(back_buffer_dc, back);
  adopt_section_pixels(bits, &back_buffer, &back_buffer8);
  draw_into_back_buffer();
  plat::Hbitmap save = CreateTDDIB(window_dc, dib_colour_table.data(), surface_pitch, buffer_height, &bits);
  if (save == nullptr) return 0;
  old_save_bitmap = plat::select_object(save_buffer_dc, save);
  adopt_section_pixels(bits, &save_buffer, &save_buffer8);
  buffer_pixels = surface_pitch * buffer_height;
  clear_buffers_black();
  return 1;
}

// Deletes the sections but keeps both DCs, so buffers can be made again. Works on a half-made pair
// too, as each half is tested by itself.
void release_back_buffers() {
  if (back_buffer_dc && old_back_bitmap) {
    // GDI does not delete a bitmap while it is selected in a DC, so the old one goes back first;
    // the call returns the section to delete.
    plat::Hgdiobj dib = plat::select_object(back_buffer_dc, old_back_bitmap);
    if (dib) plat::delete_object(dib);
    old_back_bitmap = nullptr;
  }
  if (save_buffer_dc && old_save_bitmap) {
    plat::Hgdiobj dib = plat::select_object(save_buffer_dc, old_save_bitmap);
    if (dib) plat::delete_object(dib);
    old_save_bitmap = nullptr;
  }
  // Must come before the buffer pointers are nulled, or the comparison would fail and leave a
  // dangling target. A target on a window's surface is kept.
  if (draw_target == back_buffer) draw_target = nullptr;
  if (draw_target8 == back_buffer8) draw_target8 = nullptr;
  back_buffer = nullptr;
  save_buffer = nullptr;
  back_buffer8 = nullptr;
  save_buffer8 = nullptr;
}

int resize_back_buffers(int pitch, int height) {
  buffer_pair pair;
  if (back_buffer_dc == nullptr || save_buffer_dc == nullptr) return 0;
  if (!make_pair(pitch, height, &pair)) {
    error_box("CreateTDDIB resize_back_buffers");
    return 0;
  }
  // Swap in the new sections; the ones they replace are the old pair (or the
  // DCs' own bitmaps when there was none yet).
  const bool redirect = draw_target == back_buffer && draw_target8 == back_buffer8;
  plat::Hgdiobj prev_back = plat::select_object(back_buffer_dc, pair.back);
  plat::Hgdiobj prev_save = plat::select_object(save_buffer_dc, pair.save);
  // Undoes whichever selection worked, so that both new sections are out of the DCs and can be
  // deleted; the pointers and size have not been touched yet.
  if (prev_back == nullptr || prev_save == nullptr) {
    if (prev_back) plat::select_object(back_buffer_dc, prev_back);
    if (prev_save) plat::select_object(save_buffer_dc, prev_save);
    plat::delete_object(pair.back);
    plat::delete_object(pair.save);
    error_box("SelectObject resize_back_buffers");
    return 0;
  }
  // With a saved old bitmap, what came out is a previous section and is deleted. Without one it is
  // the DC's own bitmap, kept for release_back_buffers to put back.
  if (old_back_bitmap) plat::delete_object(prev_back);
  else old_back_bitmap = prev_back;
  if (old_save_bitmap) plat::delete_object(prev_save);
  else old_save_bitmap = prev_save;
  adopt_section_pixels(pair.back_bits, &back_buffer, &back_buffer8);
  adopt_section_pixels(pair.save_bits, &save_buffer, &save_buffer8);
  // The redirect test was made before the pointers changed, since afterwards the old address would
  // match nothing. A target on a window stays where it is.
  if (redirect || (draw_target == nullptr && draw_target8 == nullptr)) draw_into_back_buffer();
  // Recorded only after every step that can fail, and before the clearing that reads it; 1024 x
  // 768 gives 786432 buffer_pixels.
  surface_pitch = pitch;
  buffer_height = height;
  buffer_pixels = pitch * height;
  clear_buffers_black();
  return 1;
}
