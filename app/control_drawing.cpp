/*
 * Draws a control by its type, state and colour onto its owner's surface and, when asked, copies
 * it to the window. draw_control picks the routine for the type, and each result says whether
 * there is anything to present. Pictures and patterns go to the surface by its number, while
 * bevels and plain fills go through a device context. The colour field is a frame number for
 * buttons and a bevel table row for most other looks.
 */
#include "app/control_drawing.h"

#include <algorithm>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "app/interface_images.h"
#include "gfx/blitters.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"

namespace {

constexpr std::uint32_t THUMB_INVISIBLE = 0x1;
constexpr std::uint32_t CHECKERBOARD = 0x8;
constexpr std::uint32_t PIXEL_LOOK = 0x10000;
constexpr int BUTTON_TILE_W = 32, BUTTON_TILE_H = 22;
constexpr int CAPTION_COLOUR = 46;

const std::uint8_t* strip_of(const control_record& c) { return static_cast<const std::uint8_t*>(c.picture); }

// The device context platform drawing uses: the back buffer's for the main
// view, the front surface's of the owner window (null when it has none).
plat::Hdc control_dc(const control_record& c) {
  if (c.owner_kind == OWNER_WINDOW) return window_front_dc(c.owner_window);
  return back_buffer_dc;
}

const bevel_colours* row_of(const control_record& c) {
  // A colour outside the table gives null, and the callers then leave out the fills that need a
  // row.
  if (c.colour < 0 || c.colour >= bevel_colour_rows) return nullptr;
  return &bevel_colour_table[std::size_t(c.colour)];
}

void bevel_box(const control_record& c, int n) {
  // Without a device context the box is silently left out.
  if (plat::Hdc dc = control_dc(c)) draw_bevel_box_dc(dc, c.x, c.y, c.w, c.h, n, c.colour);
}

// One 32 x 22 tile of the standard-button sheet; frames outside the sheet
// are left out.
void button_tile(int surface, int frame, int x, int y) {
  constexpr int tiles = 24;
  if (frame < 0 || frame >= tiles) return;
#if KSN_PALETTE8
  blit_frame8_raw(surface, frame, x, y, BUTTON_TILE_W, BUTTON_TILE_H,
                  reinterpret_cast<const std::uint8_t*>(standard_button_sheet.data()));
#else
  blit_frame_direct_keyed(surface, frame, x, y, BUTTON_TILE_W, BUTTON_TILE_H, standard_button_sheet.data());
#endif
}

void button_row(int surface, const control_record& c, int y, int left, int middle, int right) {
  // A row 160 wide has 5 tiles: the left end, middles at 32, 64 and 96, and the right end at 128.
  // The right end never goes below offset 32, so it cannot cover the left one.
  const int n = c.w / BUTTON_TILE_W;
  button_tile(surface, left, c.x, y);
  for (int i = 1; i <= n - 2; ++i) button_tile(surface, middle, c.x + BUTTON_TILE_W * i, y);
  button_tile(surface, right, c.x + BUTTON_TILE_W * std::max(1, n - 1), y);
}

void draw_text_button(int slot, int surface, const control_record& c) {
  if (c.h == BUTTON_TILE_H) {
    // One-row buttons use three frames per look, pressed ones first: colour 0 shows 0 to 2 when
    // pressed and 3 to 5 when normal.
    const int base = c.state == STATE_NORMAL ? c.colour + 3 : c.colour;
    button_row(surface, c, c.y, base, base + 1, base + 2);
  } else {
    const int m = c.h / BUTTON_TILE_H;
    // Taller buttons use nine frames per look, and here colour names the normal set: colour 15
    // shows 15 to 23 when normal and 6 to 14 when pressed.
    const int base = c.state == STATE_NORMAL ? c.colour : c.colour - 9;
    button_row(surface, c, c.y, base, base + 1, base + 2);
    // Repeats the middle row between top and bottom: a height of 66 gives rows at 0, 22 and 44.
    for (int j = 1; j <= m - 2; ++j) button_row(surface, c, c.y + BUTTON_TILE_H * j, base + 3, base + 4, base + 5);
    button_row(surface, c, c.y + BUTTON_TILE_H * std::max(1, m - 1), base + 6, base + 7, base + 8);
  }
  // The caption comes last, since the tiles would cover it.
  draw_button_caption(slot);
}

// Returns whether the control was drawn (and is to be presented).
bool draw_button(int slot, int surface, const control_record& c) {
  // Any other state, hidden included, draws nothing, so nothing is presented either.
  if (c.state != STATE_NORMAL && c.state != STATE_PRESSED && c.state != STATE_DOWN) return false;
  if (c.subtype >= SUBTYPE_SMALL_FIRST && c.subtype <= SUBTYPE_DROP_DOWN_HEADER) {
    const int frame = c.state == STATE_NORMAL ? c.colour + 1 : c.colour;
    blit_frame8_raw(surface, frame, c.x, c.y, 20, 20, strip_of(c));
    return true;
  }
  if (c.subtype >= SUBTYPE_TEXT && c.subtype <= SUBTYPE_CHECK) {
    draw_text_button(slot, surface, c);
    return true;
  }
  return false;
}

bool draw_picture_button(int surface, const control_record& c) {
  int frame;
  // A hidden picture button still draws its normal frame, unlike the buttons above.
  if (c.state == STATE_NORMAL || c.state == STATE_HIDDEN) frame = c.colour + 1;
  else if (c.state == STATE_PRESSED || c.state == STATE_DOWN) frame = c.colour;
  else return false;
  blit_frame8_raw(surface, frame, c.x, c.y, c.w, c.h, strip_of(c));
  return true;
}

bool draw_hot_area(int surface, const control_record& c) {
  // Returning false also keeps the area from being copied to the window.
  if (c.colour >= NEVER_DRAWN_COLOUR) return false;
  if (c.subtype != 3 && (c.flags & PIXEL_LOOK)) draw_filled_inset_frame(surface, c.x, c.y, c.w, c.h);
  else bevel_box(c, 2);
  return true;
}

void draw_list_part_look(int surface, const control_record& c) {
  // These subtypes get the row-area look in a floating window too; in the main view every list
  // part gets it.
  const bool row_area = c.subtype == 1 || c.subtype == 2 || c.subtype == 7 || c.subtype == 8;
  if (c.owner_kind != OWNER_WINDOW || row_area) {
    if (c.flags & PIXEL_LOOK) {
      fill_rect_pattern(surface, c.x, c.y, c.w, c.h, 115, 1);
      draw_bevel_frame(surface, c.x, c.y, c.w + 20, c.h + 4);  // takes in the scroll column
    } else {
      bevel_box(c, 1);
    }
  } else if (c.flags & PIXEL_LOOK) {
    draw_filled_inset_frame(surface, c.x, c.y, c.w, c.h);
  } else {
    bevel_box(c, 1);
  }
}

void draw_scroll_area(int surface, const control_record& c) {
  const bevel_colours* row = row_of(c);
  // The checkerboard needs neither a table row nor a device context, so it is settled before
  // either is checked.
  if (c.owner_kind == OWNER_WINDOW && (c.flags & CHECKERBOARD)) {
    fill_rect_pattern(surface, c.x, c.y, c.w, c.h, 140, 9);
    return;
  }
  plat::Hdc dc = control_dc(c);
  if (dc != nullptr && row != nullptr) fill_rect_dc(dc, c.x, c.y, c.w, c.h, row->light);
}

}  // namespace

void draw_button_caption(int slot) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  // The old text colour is put back at the end, so later text is not affected.
  const int old = set_text_colour(CAPTION_COLOUR);
  // Centres the text: a button 160 wide with a text of 60 starts it at 50.
  const int left = (c.w >> 1) - (text_width(c.text.data(), 0) >> 1);
  // The caption sits one pixel lower while the button is not in its normal state: at height 22 it
  // starts at 2 when normal and at 3 when pressed.
  const int top = (c.h >> 1) - (c.state == STATE_NORMAL ? 7 : 6) - 2;
  draw_string_at_control(control_owner(slot), slot, c.text.data(), left, top, 0, 0);
  set_text_colour(old);
}

void draw_edit_box(int slot, int mode) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  // The pixel look ignores mode, so a field being typed into looks the same as an idle one.
  if (c.flags & PIXEL_LOOK) {
    draw_filled_bevel_frame(control_owner(slot), c.x, c.y, c.w, c.h);
    return;
  }
  plat::Hdc dc = control_dc(c);
  const bevel_colours* row = row_of(c);
  if (dc == nullptr || row == nullptr) return;
  // The fill must come before the bevel, or it would paint over the edges.
  fill_rect_dc(dc, c.x, c.y, c.w, c.h, row->fill);
  // An edit field being typed into shows the opposite bevel of an idle one.
  if (mode == 1) draw_bevel_dc(dc, c.x, c.y, c.w, c.h, 1, row->dark, row->light);
  else draw_bevel_dc(dc, c.x, c.y, c.w, c.h, 1, row->light, row->dark);
}

void draw_control(int slot, int flags) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  const int surface = control_owner(slot);
  bool drawn = false;
  switch (c.type) {
    case CONTROL_BUTTON: drawn = draw_button(slot, surface, c); break;
    case CONTROL_PICTURE_BUTTON: drawn = draw_picture_button(surface, c); break;
    case CONTROL_HOT_AREA:
    case CONTROL_DROP_TARGET: drawn = draw_hot_area(surface, c); break;
    case CONTROL_SLIDER:
      // An invisible thumb is neither drawn nor presented, though the slider itself still exists.
      if ((c.flags & THUMB_INVISIBLE) == 0) {
        draw_control_picture(slot);
        drawn = true;
      }
      break;
    case CONTROL_LABEL:
      draw_string_at_control(surface, slot, c.text.data(), 0, 0, 0, 0);
      drawn = true;
      break;
    case CONTROL_LIST_PART:
      draw_list_part_look(surface, c);
      drawn = true;
      break;
    case CONTROL_EDIT_FIELD:
      if (c.state == STATE_NORMAL || c.state == STATE_PRESSED) {
        // STATE_NORMAL is the typing look here. A new edit field starts in STATE_PRESSED, so it
        // first appears idle.
        draw_edit_box(slot, c.state == STATE_NORMAL ? 1 : 2);
        drawn = true;
      }
      break;
    case CONTROL_SCROLL_AREA:
      draw_scroll_area(surface, c);
      drawn = true;
      break;
    case CONTROL_REPEAT_AREA:
      // Only subtype 0 has a look of its own; other subtypes are neither drawn nor presented.
      if (c.subtype == 0) {
        if (c.flags & PIXEL_LOOK) fill_rect_pattern(surface, c.x, c.y, c.w, c.h, 240, 9);
        else fill_rect_pattern(surface, c.x, c.y, c.w, c.h, 0, 1);
        drawn = true;
      }
      break;
    default: break;
  }
  // Bit 0x1 asks for the copy to the window. Without it the caller has to present the result, and
  // a control that drew nothing is never copied.
  if (drawn && (flags & 0x1)) blit_control_to_window(slot);
}
