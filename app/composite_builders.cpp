/*
 * Builds drop-downs, list boxes and horizontal scrollers out of several create_control calls that
 * share one id. The parts must be made in the order written here, because they take consecutive
 * slots and some are placed from the one or two slots before them. The first refused part ends the
 * build with 0; otherwise the caller gets the first part's slot.
 */
#include "app/composite_builders.h"

#include <algorithm>
#include <cstring>

#include "app/control_table.h"
#include "app/interface_images.h"
#include "app/list_widgets.h"
#include "gfx/text.h"

namespace {

constexpr int MAX_CHOICES = 2000;  // keeps an open list's height within its field
constexpr std::uint32_t REPEATS = 0x20;
constexpr std::uint32_t ARROW_FLAGS = 0x28;  // repeat, no release event: the arrows scroll their list
constexpr std::uint32_t PART = 0x8;

// The width of the longest of n string-table texts (the box is 13 high), longest by characters
// (the first of equal ones).
int widest_string_resource_box(int first_id, int n, int font) {
  std::size_t longest = 0;
  int width = 0;
  for (int i = 0; i < n; ++i) {
    const char* s = string_resource(first_id + i);
    const std::size_t len = std::strlen(s);
    if (i == 0 || len > longest) {
      longest = len;
      width = text_width(s, font);
    }
  }
  return width;
}

}  // namespace

int create_list_box(int id, int x, int y, int box_x, int box_y, int first_string_id, int choices, int colour,
                    std::uint32_t flags) {
  choices = std::clamp(choices, 0, MAX_CHOICES);
  // Zero choices measure as width 0, which leaves a box 8 wide.
  const int width = widest_string_resource_box(first_string_id, choices, 0) + 8;
  const int header = create_control(id, CONTROL_BUTTON, SUBTYPE_DROP_DOWN_HEADER, x, y, 0, 0, "", 255,
                                    small_button_sheet.data(), 2, flags, first_string_id, choices, 0, 0);
  if (header == 0) return 0;
  if (create_control(id, CONTROL_LIST_PART, 4, box_x, box_y, width, 20, "", 255, nullptr, colour, 0, 0, 0, 0, 0) == 0)
    return 0;
  // The list is created with height 0, 30 below the top of the 20-high value box.
  const int list = create_control(id, CONTROL_LIST_PART, 4, box_x, box_y + 30, width, 0, "", 255, nullptr, colour, 0,
                                  0, 0, 0, 0);
  if (list == 0) return 0;
  control_record& part = control_table[std::size_t(list)];
  // create_control sets no state on a list part, so the value the slot held is kept here before
  // STATE_HIDDEN replaces it.
  part.saved_state = part.state;
  part.state = STATE_HIDDEN;  // shown while the drop-down is open
  return header;
}

int create_drop_list(int id, int x, int y, int rows, int page_rows, int colour, std::uint32_t flags,
                     const char* row_texts, int stride, int width, int text_x_offset) {
  rows = std::max(rows, 0);
  page_rows = std::clamp(page_rows, 1, 2000);
  const std::uint32_t list_flags = flags & (0x80 | 0x10000);
  if (flags & 0x10000) {
    x += 2;
    y += 2;
  }
  const int page_h = page_rows * LIST_ROW_HEIGHT;
  // The caller's rows are only read, never written.
  void* texts = const_cast<char*>(row_texts);
  // The width leaves room for the 16-wide scroll column: with width 200 the list takes 183 and the
  // column ends at x + 199.
  const int list = create_control(id, CONTROL_LIST_PART, 1, x, y, width - 17, page_h + 1, "", 255, texts, colour,
                                  list_flags, -1, rows, page_rows, 0);
  if (list == 0) return 0;
  void* sheet = list_box_sheet.data();
  // The zero positions are ignored, since a composite part is placed from its neighbours: list,
  // top arrow, bottom arrow, track, thumb. With page_h 160 the list is 161 high, the arrows take
  // 16 at each end and the track fills the 129 between them.
  if (create_control(id, CONTROL_PICTURE_BUTTON, 1, 0, 0, 16, 16, "", 255, sheet, 0, ARROW_FLAGS, 0, 0, 0, 0) == 0 ||
      create_control(id, CONTROL_PICTURE_BUTTON, 2, 0, 0, 16, 16, "", 255, sheet, 2, ARROW_FLAGS, 0, 0, 0, 0) == 0 ||
      create_control(id, CONTROL_SCROLL_AREA, 1, 0, 0, 16, std::max(page_h - 31, 0), "", 255, nullptr, colour, PART,
                     text_x_offset, 0, 0, 0) == 0 ||
      create_control(id, CONTROL_SLIDER, SLIDER_VERTICAL, 0, 0, 16, 16, "", 255, sheet, 4, LIST_THUMB, -1, 0,
                     stride & 0xFF, 0) == 0)
    return 0;
  return list;
}

int create_scrolling_list(int id, int x, int y, int arrow_w, int arrow_h, int track_w, int track_h, int positions,
                          int track_colour, void* sheet, std::uint32_t track_flags) {
  // At least one step, so the division below holds for 0 or 1 positions.
  const int steps = std::max(positions - 1, 1);
  const int last = std::max(std::min(steps, track_w), 1);
  // The left arrow carries the scroller's numbers: the last position in value1 and the pixels per
  // step in value3. With 11 positions, a track of 200 and arrows of 20 these are 10 and 18.
  const int left = create_control(id, CONTROL_PICTURE_BUTTON, SUBTYPE_SCROLLER_LEFT, x, y, arrow_w, arrow_h, "", 255,
                                  sheet, 0, REPEATS, last, 0, (track_w - arrow_w) / steps, 0);
  if (left == 0) return 0;
  // The thumb's left edge runs from x + arrow_w to x + track_w. With x 100, arrows of 20 and a
  // track of 200 that is 120 to 300, and at 300 its right edge meets the right arrow at 320.
  if (create_control(id, CONTROL_REPEAT_AREA, 0, x + arrow_w, y, track_w, track_h, "", 255, nullptr, track_colour,
                     track_flags, 0, 0, 0, 0) == 0 ||
      create_control(id, CONTROL_SLIDER, SLIDER_SCROLLER_THUMB, x + arrow_w, y, arrow_w, track_h, "", 255, sheet, 4, 0,
                     x + arrow_w, 0, x + track_w, 0) == 0 ||
      create_control(id, CONTROL_PICTURE_BUTTON, SUBTYPE_SCROLLER_RIGHT, x + arrow_w + track_w, y, arrow_w, arrow_h,
                     "", 255, sheet, 2, REPEATS, 0, 0, 0, 0) == 0)
    return 0;
  return left;
}
