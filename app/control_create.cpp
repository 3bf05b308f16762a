// create_control: fills the next slot of the current range and works out the
// control's size and place from its type, its flags and the controls made
// just before it.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/control_table.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"

namespace {

constexpr std::uint32_t ANCHOR_BOTTOM_RIGHT = 0x1;
constexpr std::uint32_t CENTRE_ACROSS = 0x2;
constexpr std::uint32_t CENTRE_DOWN = 0x4;
// Takes precedence over the other placement flags; the caller's x and y are then ignored.
constexpr std::uint32_t COMPOSITE_PART = 0x8;
constexpr std::uint32_t X_FROM_PREVIOUS = 0x1000;
constexpr std::uint32_t Y_FROM_PREVIOUS = 0x2000;

// The owner's width and height (its client) and its surface size.
void owner_size(bool main_view, int* w, int* h, int* sw, int* sh) {
  // The main view reports its client size as its surface size too. The surface size matters only
  // to two-way sliders, the client size to placement by flags.
  if (main_view) {
    *w = *sw = view_client_width;
    *h = *sh = view_client_height;
    return;
  }
  *w = window_width(new_control_window);
  *h = window_height(new_control_window);
  *sw = surface_width(new_control_window);
  *sh = surface_height(new_control_window);
}

// Reads the final places of the two slots before this one, so it relies on the creation order
// list, top button, bottom button, track, thumb.
void place_composite_part(control_record& c, const control_record& prev, const control_record& two_back) {
  if (c.type == CONTROL_PICTURE_BUTTON && c.subtype == 1) {
    c.x = prev.x + prev.w;
    c.y = prev.y;
  } else if (c.type == CONTROL_PICTURE_BUTTON && c.subtype == 2) {
    c.x = prev.x;
    // Here two_back is the list: with y 50 and height 161, a 16-high button lands at 195, flush
    // with the list's bottom edge.
    c.y = two_back.y + two_back.h - c.h;
  } else if (c.type == CONTROL_SLIDER && c.subtype == SLIDER_VERTICAL) {
    // Centres the thumb across the track, which is the slot just before it.
    c.x = prev.x + (std::abs(prev.w - c.w) >> 1);
    c.y = prev.y;
  } else if (c.type == CONTROL_SCROLL_AREA) {
    // Here two_back is the top button, so the track starts right under it.
    c.x = two_back.x;
    c.y = two_back.y + two_back.h;
  } else {
    c.x = 0;
    c.y = 0;
  }
}

// Buttons, picture buttons and edit fields outside a composite.
void place_by_flags(control_record& c, const control_record& prev, int X, int Y, int W, int H) {
  const std::uint32_t f = c.flags;
  // Without flags the position is taken literally, zeros included. With any other flag set, even
  // one unrelated to placement, a zero in the last branch means the previous control's coordinate.
  if (f == 0) {
    c.x = X;
    c.y = Y;
  } else if (f & ANCHOR_BOTTOM_RIGHT) {
    // Keeps 10 pixels from the far edges, shifted by X and Y: in a client 640 wide, a control 96
    // wide with X 0 starts at 534 and ends at 630.
    c.x = W - (c.w + 10) + X;
    c.y = H - (c.h + 10) + Y;
  } else if ((f & CENTRE_ACROSS) && (f & CENTRE_DOWN)) {
    c.x = W / 2 - c.w / 2;
    c.y = H / 2 - c.h / 2;
  } else {
    // The sign of X picks the side. With the previous control at 100 and 64 wide, X 8 gives 172, X
    // 0 gives 100, and X -8 for a control 32 wide gives 60.
    if (f & X_FROM_PREVIOUS) c.x = X < 0 ? prev.x - c.w + X : (X == 0 ? prev.x : prev.x + prev.w + X);
    else if (f & CENTRE_ACROSS) c.x = W / 2 - c.w / 2;
    else c.x = X != 0 ? X : prev.x;
    if (f & Y_FROM_PREVIOUS) c.y = Y < 0 ? prev.y - c.h + Y : (Y == 0 ? prev.y : prev.y + prev.h + Y);
    else if (f & CENTRE_DOWN) c.y = H / 2 - c.h / 2;
    else c.y = Y != 0 ? Y : prev.y;
  }
}

void set_slider_values(control_record& c, const control_record& prev, int v1, int v2, int v3, int v4, int sw, int sh) {
  switch (c.subtype) {
    case SLIDER_HORIZONTAL:
    case SLIDER_SCROLLER_THUMB:
      c.value1 = v1;
      c.value3 = v3;
      c.value2 = c.value4 = 0;
      break;
    case SLIDER_VERTICAL:
      if (c.flags & COMPOSITE_PART) {
        // The thumb runs along the column before it.
        c.value2 = prev.y;
        // The last top position that keeps the thumb inside the track: a track at 66, 129 high,
        // with a 16-high thumb gives 179.
        c.value4 = prev.y + prev.h - c.h;
        c.value1 = v1;
        c.value3 = v3;
      } else {
        c.value2 = v2;
        c.value4 = v4;
        c.value1 = c.value3 = 0;
      }
      break;
    case SLIDER_TWO_WAY: {
      // A negative start is moved to 0 and the end moves with it, keeping the span, before the
      // surface limits it: -5 to 100 becomes 0 to 105.
      c.value2 = v2 < 0 ? 0 : v2;
      c.value4 = std::min(c.value2 - v2 + v4, sh - c.h);
      c.value1 = v1 < 0 ? 0 : v1;
      c.value3 = std::min(c.value1 - v1 + v3, sw - c.w);
      break;
    }
    default: break;  // the values keep what the slot held
  }
}

}  // namespace

int create_control(int user_id, int type, int subtype, int x, int y, int w, int h, const char* text, int hot_key,
                   void* picture, int colour, std::uint32_t flags, int value1, int value2, int value3, int value4) {
  (void)hot_key;  // every control gets the hot key no key matches
  const int slot = next_control_slot;
  // A full range, or a counter left in another window's range, would write
  // over the next window's controls: the creation is refused.
  const control_slot_range* range = range_of_window(new_control_window);
  if (range == nullptr || slot < range->first || slot > range->end - 1 || !control_slot_valid(slot)) return 0;
  control_record& c = control_table[std::size_t(slot)];
  const control_record& prev = control_at(slot - 1);
  const control_record& two_back = control_at(slot - 2);

  // Only edit fields get a state here; any other type keeps the state its slot already held.
  if (type == CONTROL_EDIT_FIELD) c.state = STATE_PRESSED;
  c.owner_window = new_control_window;
  c.owner_kind = current_owner_kind;
  c.type = type;
  c.subtype = subtype;
  c.user_id = user_id;
  c.flags = flags;

  if (type == CONTROL_BUTTON) {
    // Small buttons ignore the requested size, while text buttons count in cells: 5 by 1 becomes
    // 160 by 22. A button of any other subtype keeps the slot's old size.
    if (subtype >= SUBTYPE_SMALL_FIRST && subtype <= SUBTYPE_DROP_DOWN_HEADER) {
      c.w = c.h = 20;
    } else if (subtype >= SUBTYPE_TEXT && subtype <= SUBTYPE_CHECK) {
      c.w = std::int16_t(w * 32);
      c.h = std::int16_t(h * 22);
    }
  } else if (type == CONTROL_LABEL) {
    c.w = std::int16_t(text_width(text, 0));
    c.h = 13;
  } else {
    c.w = std::int16_t(w);
    c.h = std::int16_t(h);
  }

  const bool main_view = current_owner_kind == OWNER_MAIN_VIEW;
  int W = 0, H = 0, SW = 0, SH = 0;
  if (main_view || current_owner_kind == OWNER_WINDOW) {
    // The control's own size must be set before this point, since anchoring, centring and placing
    // to the left or above all subtract it.
    owner_size(main_view, &W, &H, &SW, &SH);
    if (flags & COMPOSITE_PART) place_composite_part(c, prev, two_back);
    else if (type == CONTROL_BUTTON || type == CONTROL_PICTURE_BUTTON || type == CONTROL_EDIT_FIELD)
      place_by_flags(c, prev, x, y, W, H);
    else {
      c.x = x;
      c.y = y;
    }
  }

  c.picture = picture;
  c.colour = std::int16_t(colour);
  c.capture = 0;
  c.text.fill(0);
  // The text was zeroed first and the copy stops one byte short, so a long text is cut but stays
  // terminated.
  if ((type == CONTROL_BUTTON || type == CONTROL_LABEL) && text != nullptr)
    std::memcpy(c.text.data(), text, std::min(std::strlen(text), c.text.size() - 1));
  c.hot_key = UNMATCHED_HOT_KEY;

  // Runs after placement, because slider limits use the final size and, for a composite thumb, the
  // place of the track. Labels leave all four values as the slot held them.
  if (type == CONTROL_SLIDER) set_slider_values(c, prev, value1, value2, value3, value4, SW, SH);
  else if (type != CONTROL_LABEL) {
    c.value1 = value1;
    c.value2 = value2;
    c.value3 = value3;
    c.value4 = value4;
  }

  // Moves controls below the window's own offset. Controls placed from a neighbour are left out
  // because that neighbour's y already includes any shift; those anchored to the bottom edge and
  // the minimise and close buttons are left out too.
  if (current_owner_kind != OWNER_MAIN_VIEW && user_id != MINIMISE_BUTTON_ID && user_id != CLOSE_BUTTON_ID &&
      (flags & (ANCHOR_BOTTOM_RIGHT | COMPOSITE_PART | X_FROM_PREVIOUS | Y_FROM_PREVIOUS)) == 0 &&
      new_control_window < window_y_offset.size())
    c.y += window_y_offset[new_control_window];

  // The counter advances only on success, so a refused creation leaves it where it was.
  next_control_slot = slot + 1;
  return slot;
}
