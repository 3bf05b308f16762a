// Presenting, restoring and picturing one control of the control table on
// the surface that owns it.
#include <cstddef>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/panels.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"

int caption_offset(int surface) {
  // A surface number outside the table counts as having no caption, so callers can subtract the
  // result without testing the kind of surface first.
  return surface >= 0 && surface < int(window_y_offset.size()) ? window_y_offset[std::size_t(surface)] : 0;
}

void present_control(int slot) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  const int surface = control_owner(slot);
  present_rect(surface, c.x, c.y - caption_offset(surface), c.w, c.h);
}

void restore_control_background(int slot, int flags) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  if (c.owner_kind == OWNER_PANEL) {
    const panel_record& p = current_panel();
    // The last two arguments are the control's place relative to the panel: a control at x 110 on
    // a panel at x 100 gives 10.
    draw_bitmap_copy(surface_panel, 3, c.x, c.y, c.w, c.h, c.x - p.x, c.y - p.y);
    // Only flag bit 0 shows the result, and it does so on the main view; the other two branches
    // hand the flags to restore_rect instead.
    if (flags & 1) present_rect(surface_main_view, c.x, c.y, c.w, c.h);
  } else if (c.owner_kind == OWNER_WINDOW) {
    const int window = c.owner_window;
    restore_rect(window, c.x, c.y - caption_offset(window), c.w, c.h, flags);
  } else {
    restore_rect(surface_main_view, c.x, c.y, c.w, c.h, flags);
  }
}

void draw_control_picture(int slot) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  blit_frame8_raw(control_owner(slot), c.colour, c.x, c.y, c.w, c.h, static_cast<const std::uint8_t*>(c.picture));
}

int draw_string_at_control(int surface, int slot, const char* text, int x, int y, int font, int flags) {
  if (!control_slot_valid(slot)) return 0;
  const control_record& c = control_table[std::size_t(slot)];
  // The offset is that of the surface passed in, not of the control's owner, so the caller must
  // name the surface the text belongs on.
  const int left = c.x + x, top = c.y - caption_offset(surface) + y;
  // Drawn with flags 0 because bit 0 is handled below, where just the text's width by 16 rows is
  // presented.
  const int result = draw_string(surface, text, left, top, font, 0);
  if (flags & 1) present_rect(surface, left, top, text_width(text, font), 16);
  return result;
}

int draw_string_resource_at_control(int surface, int slot, int id, int x, int y, int font, int flags) {
  return draw_string_at_control(surface, slot, string_resource(id), x, y, font, flags);
}
