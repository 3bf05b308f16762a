// The bitmap-copy slots: making and freeing the sections behind them.
#include <array>

#include "app/error_boxes.h"
#include "app/panels.h"
#include "gfx/bitmap_copy_slots.h"
#include "gfx/palette.h"
#include "platform/gdi.h"

namespace {
std::array<bitmap_copy_slot, bitmap_copy_slots> slots{};
}  // namespace

bitmap_copy_slot* bitmap_copy_at(int slot) {
  return slot >= 0 && slot < bitmap_copy_slots ? &slots[std::size_t(slot)] : nullptr;
}

// With panel_depth 2, slot 0 becomes 2 and slot 3 becomes 5. copy_bitmap_area stores through this
// mapping, while draw_bitmap_copy and free_bitmap_copy take the number as it is, so their callers
// must add the depth themselves.
bitmap_copy_slot* bitmap_copy_for_area(int slot) {
  return bitmap_copy_at((slot == 0 || slot == 3) ? slot + panel_depth : slot);
}

// The slot must be empty on entry, because its old handles would be overwritten without being
// freed. Its fields are set only after the last step that can return false, so a failure leaves it
// empty.
bool open_bitmap_copy(bitmap_copy_slot* c, int w, int h) {
  plat::Hdc dc = plat::create_compatible_dc(back_buffer_dc);
  if (dc == nullptr) {
    error_box("CreateCompatibleDC copy_bitmap_area");
    return false;
  }
  void* bits = nullptr;
  plat::Hbitmap dib = CreateTDDIB(dc, dib_colour_table.data(), w, h, &bits);
  if (dib == nullptr) {
    error_box("CreateTDDIB copy_bitmap_area");
    plat::delete_dc(dc);
    return false;
  }
  // The DC's first bitmap is kept because free_bitmap_copy must select it back before the section
  // can be deleted.
  plat::Hgdiobj old = plat::select_object(dc, dib);
  if (old == nullptr) {
    error_box("SelectObject copy_bitmap_area");
    plat::delete_object(dib);
    plat::delete_dc(dc);
    return false;
  }
  plat::BitmapDesc desc;
  plat::get_bitmap(dib, &desc);
  c->dc = dc;
  c->dib = dib;
  c->old_bitmap = old;
  c->bits = bits;
  c->width = w;
  c->height = h;
  // Rows are padded to 4 bytes: 5 pixels of 16 bits take 10 bytes but are stored in 12.
  c->row_bytes = desc.width_bytes;
  return true;
}

// An empty slot gives 0 without a box, which lets free_all_bitmap_copies run over the whole table.
int free_bitmap_copy(int slot) {
  bitmap_copy_slot* c = bitmap_copy_at(slot);
  if (c == nullptr || c->dc == nullptr) return 0;
  if (plat::select_object(c->dc, c->old_bitmap) == nullptr) {
    error_box("free_bitmap_copy SelectObject");
    return 0;
  }
  if (!plat::delete_object(c->dib)) {
    error_box("free_bitmap_copy DeleteObject");
    return 0;
  }
  if (!plat::delete_dc(c->dc)) {
    error_box("free_bitmap_copy DeleteDC");
    return 0;
  }
  *c = bitmap_copy_slot{};
  return 1;
}

void free_all_bitmap_copies() {
  for (int i = 0; i < bitmap_copy_slots; ++i) free_bitmap_copy(i);
}
