// The list box: rows of fixed-length strings with a selection, a visible
// page and a scroll bar whose thumb follows the first visible row.
#include <algorithm>
#include <cstring>

#include "app/control_drawing.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "gfx/colour_table.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"

namespace {

control_record& list_box_rec(int slot) { return control_table[std::size_t(slot)]; }

// The operations below start with this test, so a slot that is absent or holds another kind of
// control is ignored.
bool is_list(int slot) {
  if (!control_present(slot)) return false;
  const control_record& c = list_box_rec(slot);
  return c.type == CONTROL_LIST_PART && (c.subtype == 1 || c.subtype == 2 || c.subtype == 7 || c.subtype == 8);
}

// A list with its four scroll-bar parts after it.
bool has_scroll_bar(int list) {
  // The track (+3) and the thumb (+4) are checked because their sizes and positions are used
  // below; the arrows are not looked at.
  return control_present(list + 4) && list_box_rec(list + 3).type == CONTROL_SCROLL_AREA &&
         list_box_rec(list + 4).type == CONTROL_SLIDER && list_box_rec(list + 4).subtype == SLIDER_VERTICAL;
}

// Counts as the operations use them: a page holds at least one row, and a
// list whose rows fit on one page never scrolls.
struct list_counts {
  int rows, page, shown, last_first;
  bool scrolls;
};
// With 30 rows and a page of 8, shown is 8 and last_first 22; with 5 rows, shown is 5, last_first
// 0 and nothing scrolls. The page is never below 1, so dividing by it is possible.
list_counts counts_of(const control_record& c) {
  list_counts n{};
  n.rows = std::max(c.value2, 0);
  n.page = std::max(c.value3, 1);
  n.shown = std::min(n.page, n.rows);
  n.last_first = std::max(n.rows - n.page, 0);
  n.scrolls = n.rows > n.page;
  return n;
}

// Thumb pixels per row of scrolling, 0 when the thumb cannot travel.
double thumb_pixels_per_row(int list) {
  const list_counts n = counts_of(list_box_rec(list));
  if (!n.scrolls || !has_scroll_bar(list)) return 0;
  // The thumb travels the track's height less its own: a track of 100, a thumb of 20, 30 rows and
  // a page of 10 give 80 / 20 = 4 pixels a row.
  const double per_row = double(list_box_rec(list + 3).h - list_box_rec(list + 4).h) / double(n.rows - n.page);
  return per_row > 0 ? per_row : 0;
}

void present_list(int list) {
  const control_record& c = list_box_rec(list);
  const int surface = control_owner(list);
  present_rect(surface, c.x, c.y - caption_offset(surface), c.w, c.h);
}

// Puts the thumb where the first visible row says; returns its old y.
int place_thumb(int list) {
  if (!has_scroll_bar(list)) return 0;
  const int old_y = list_box_rec(list + 4).y;
  // The clamp serves the thumb alone; value4 in the record is left as it is.
  const int first = std::clamp(list_box_rec(list).value4, 0, counts_of(list_box_rec(list)).last_first);
  const int offset = int(thumb_pixels_per_row(list) * first);
  set_slider_slot_position(list + 4, 0, offset);
  redraw_control(list + 3, 4);
  redraw_control(list + 4, 4);
  return old_y;
}

void present_thumb_move(int list, int old_y) {
  if (!has_scroll_bar(list)) return;
  const control_record& t = list_box_rec(list + 4);
  const int surface = control_owner(list);
  // Covers the old and the new place in one rectangle, or the old thumb would stay on the screen.
  // From y 40 to 60 with a height of 20, rows 40 to 79 are presented.
  const int top = std::min(old_y, t.y), bottom = std::max(old_y, t.y) + t.h;
  present_rect(surface, t.x, top - caption_offset(surface), t.w, bottom - top);
}

// The order matters: drawing the rows wipes the highlight, so one toggle afterwards puts it on.
// place_thumb then supplies the old y that the final present needs.
void scroll_to(int list, int first) {
  list_box_rec(list).value4 = first;
  draw_list_rows(list, first, 1);
  highlight_list_selection(list);
  present_thumb_move(list, place_thumb(list));
}

void select_row_under_pointer(int list) {
  control_record& c = list_box_rec(list);
  const list_counts n = counts_of(c);
  // A pointer 37 pixels below the top is 37 / 16 = 2 rows down, so with first row 5 it means row
  // 7. Below the last row the last one is taken; an empty list gives a negative row, which counts
  // as no selection.
  long long under = (long long)c.value4 + (mouse_y - c.y) / LIST_ROW_HEIGHT;
  int row = int(std::min<long long>(under, n.rows - 1));
  if (n.rows > 0) row = std::max(row, 0);
  if (row != c.value1) {
    highlight_list_selection(list);  // takes the old row's highlight away
    c.value1 = row;
    highlight_list_selection(list);
    present_list(list);
  }
  // Sent even when the row was already selected, so a repeated press is noticed too.
  notify_control(list, 3);
}

// A new first row from the thumb's offset (slider_offset).
void follow_thumb(int list, bool downward) {
  control_record& c = list_box_rec(list);
  const list_counts n = counts_of(c);
  const double per_row = thumb_pixels_per_row(list);
  if (per_row <= 0) return;
  const control_record& thumb = list_box_rec(list + 4);
  int first;
  // On the way down, the end of the travel goes straight to the last page, because cutting the
  // quotient to a whole row could stop short of it. Elsewhere an offset of 22 at 4 pixels a row
  // gives row 5.
  if (downward && slider_offset == thumb.value4 - thumb.value2) first = n.last_first;
  else first = int(std::clamp(slider_offset / per_row, 0.0, double(n.last_first)));
  if (first == c.value4) return;
  c.value4 = first;
  draw_list_rows(list, first, 1);
  highlight_list_selection(list);
}

int text_colour_of(const control_record& c) {
  return c.colour >= 0 && c.colour < bevel_colour_rows ? bevel_colour_table[std::size_t(c.colour)].text_colour
                                                       : text_colour;
}

}  // namespace

void list_box_input(int list, int operation, int flags) {
  if (!is_list(list)) return;
  control_record& c = list_box_rec(list);
  const list_counts n = counts_of(c);
  switch (operation) {
    case 1:
      // The bound matters when the list has become shorter: a first row of 40 with last_first 22
      // goes to 22, not 39.
      if (n.scrolls && c.value4 > 0) scroll_to(list, std::min(c.value4 - 1, n.last_first));
      break;
    case 2:
      if (n.scrolls && c.value4 < n.last_first) scroll_to(list, std::max(c.value4 + 1, 0));
      break;
    case 3: select_row_under_pointer(list); break;
    case 4:
    case 5:
      if (n.scrolls) follow_thumb(list, operation == 4);
      break;
    case 7:
      if (c.value2 < 0) break;
      // Flag 4 lacks the present bit, so the list as a whole reaches the screen in the step below,
      // and just when the caller set bit 0.
      draw_list_rows(list, c.value4, 4);
      highlight_list_selection(list);
      place_thumb(list);
      if (flags & 0x1) {
        const int surface = control_owner(list);
        present_rect(surface, c.x, c.y - caption_offset(surface), c.w + 17, c.h + 1);
      }
      break;
    default: break;
  }
}

void draw_list_rows(int list, int first_row, int flags) {
  if (!is_list(list)) return;
  const int old = set_text_colour(text_colour_of(list_box_rec(list)));
  draw_control(list, 4);
  notify_control(list, 6);
  // The notification runs other code that may change or remove the control. The list is therefore
  // tested again, and its record and counts are read only now; the text colour is put back on this
  // exit too.
  if (!is_list(list)) {
    set_text_colour(old);
    return;
  }
  const control_record& c = list_box_rec(list);
  const list_counts n = counts_of(c);
  const int surface = control_owner(list);
  const bool bar = has_scroll_bar(list);
  const int text_x = (bar ? list_box_rec(list + 3).value1 : 0) + 5;
  // The row length is the low byte of the thumb's value3, so at most 255, which leaves a closing
  // zero in text. Without a scroll bar it is 0 and no row text is drawn here.
  const int stride = bar ? list_box_rec(list + 4).value3 & 0xFF : 0;
  const char* rows = static_cast<const char*>(c.picture);
  // Rows of fixed-length strings; only rows 0 to rows - 1 are ever read.
  if (c.subtype == 1 && rows != nullptr && stride > 0) {
    for (int i = 0; i < n.shown; ++i) {
      const long long row = (long long)first_row + i;
      if (row < 0) continue;
      if (row >= n.rows) break;
      char text[256] = {};
      const char* at = rows + std::ptrdiff_t(row) * stride;
      // Stops at the row's zero or at its full length, so a string that fills its row needs no
      // terminator.
      std::memcpy(text, at, strnlen(at, std::size_t(stride)));
      draw_string_at_control(surface, list, text, text_x, i * LIST_ROW_HEIGHT + 1, 0, 0);
    }
  }
  if (flags & 0x1) present_list(list);
  set_text_colour(old);
}

// This toggles: a second call for the same row and page takes the highlight away. A selection off
// the visible page changes nothing.
void highlight_list_selection(int list) {
  if (!is_list(list)) return;
  const control_record& c = list_box_rec(list);
  const list_counts n = counts_of(c);
  const long long selected = c.value1, first = c.value4;
  if (selected < 0 || selected < first || selected > first + n.shown - 1) return;
  const int surface = control_owner(list);
  const int y = c.y + int(selected - first) * LIST_ROW_HEIGHT + 1;
  toggle_list_highlight(surface, c.x, y, c.w, LIST_ROW_HEIGHT);
  present_rect(surface, c.x, y - caption_offset(surface), c.w, LIST_ROW_HEIGHT);
}

int list_selection(int surface, int user_id) {
  const int list = find_control(surface, user_id);
  return control_present(list) ? list_box_rec(list).value1 : 0;
}

void set_list_selection(int surface, int user_id, int row) {
  const int list = find_control(surface, user_id);
  if (!control_present(list)) return;
  control_record& c = list_box_rec(list);
  const list_counts n = counts_of(c);
  if (row > n.rows - 1) row = n.rows - 1;
  if (row < 0) row = -1;
  c.value1 = row;
  // With 30 rows and a page of 8, row 19 shows the page from 16; row 29 would start at 24 and is
  // held to 22, so the last page stays full.
  const int page_start = row < 0 ? 0 : row / n.page * n.page;
  c.value4 = n.rows < n.page ? 0 : std::min(page_start, n.last_first);
}
