/*
 * Turns the short argument lists of screens into full create_control calls, filling in the type,
 * the subtype and the zero values that a kind of control does not use. Most builders only forward
 * and pass the slot or the refusal 0 straight back. The edit field does more: it checks the
 * caller's buffer before the call and records the buffer's size in the new slot after it.
 */
#include "app/control_builders.h"

#include <algorithm>
#include <cstring>

#include "app/control_table.h"
#include "app/edit_field.h"
#include "app/interface_images.h"
#include "gfx/text.h"

namespace {
void* button_sheet() { return standard_button_sheet.data(); }
// A text 100 pixels wide gives 100 / 32 + 2 = 5 cells, which create_control turns into 160 pixels.
int fitted_cells(int cells, const char* text) { return cells != 0 ? cells : text_width(text, 0) / 32 + 2; }
}  // namespace

int create_text_button(int id, int x, int y, int cells, const char* text, int hot_key, int value1,
                       std::uint32_t flags) {
  return create_control(id, CONTROL_BUTTON, SUBTYPE_TEXT, x, y, fitted_cells(cells, text), 1, text, hot_key,
                        button_sheet(), 0, flags, value1, 0, 0, 0);
}

int create_radio_button(int id, int x, int y, int cells, const char* text, int hot_key, int value1, int group,
                        std::uint32_t flags) {
  // The group number travels in value4; image radios keep it in the same place.
  return create_control(id, CONTROL_BUTTON, SUBTYPE_RADIO, x, y, fitted_cells(cells, text), 1, text, hot_key,
                        button_sheet(), 0, flags, value1, 0, 0, group);
}

int create_image_button(int id, int x, int y, int w, int h, int subtype, void* picture, int colour, int hot_key,
                        std::uint32_t flags) {
  return create_control(id, CONTROL_PICTURE_BUTTON, subtype, x, y, w, h, "", hot_key, picture, colour, flags, 0, 0, 0,
                        0);
}

int create_image_radio(int id, int x, int y, int w, int h, void* picture, int colour, int hot_key, int group,
                       std::uint32_t flags) {
  return create_control(id, CONTROL_PICTURE_BUTTON, SUBTYPE_RADIO, x, y, w, h, "", hot_key, picture, colour, flags, 0,
                        0, 0, group);
}

int create_image_check(int id, int x, int y, int w, int h, void* picture, int colour, int hot_key,
                       std::uint32_t flags) {
  return create_control(id, CONTROL_PICTURE_BUTTON, SUBTYPE_CHECK, x, y, w, h, "", hot_key, picture, colour, flags, 0,
                        0, 0, 0);
}

int create_hot_area(int id, int subtype, int x, int y, int w, int h, int colour, std::uint32_t flags) {
  return create_control(id, CONTROL_HOT_AREA, subtype, x, y, w, h, "", 255, nullptr, colour, flags, 0, 0, 0, 0);
}

int create_drop_target(int id, int subtype, int x, int y, int w, int h, int colour, std::uint32_t flags) {
  // The added 0x6 holds the two centring bits, but create_control applies those only to buttons,
  // picture buttons and edit fields, so the target keeps the given x and y.
  return create_control(id, CONTROL_DROP_TARGET, subtype, x, y, w, h, "", 255, nullptr, colour, flags | 0x6, 0, 0, 0,
                        0);
}

int create_slider(int id, int subtype, int x, int y, int w, int h, void* picture, int colour, std::uint32_t flags,
                  int value1, int value2, int value3, int value4) {
  // What the four values mean depends on the subtype: create_control may clear, shift or limit
  // them.
  return create_control(id, CONTROL_SLIDER, subtype, x, y, w, h, "", 255, picture, colour, flags, value1, value2,
                        value3, value4);
}

int create_slider_2d(int id, int x, int y, int w, int h, void* picture, int colour, std::uint32_t flags, int left,
                     int top, int right, int bottom) {
  return create_slider(id, SLIDER_TWO_WAY, x, y, w, h, picture, colour, flags, left, top, right, bottom);
}

namespace {
// Only the digits and letters subtypes can fail; with another subtype every text passes. The
// letters filter rejects digits alone, so spaces and signs are accepted.
bool breaks_filter(int subtype, const char* text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if ((subtype == EDIT_DIGITS && !digit) || (subtype == EDIT_LETTERS && digit)) return true;
  }
  return false;
}
}  // namespace

int create_edit_field(int id, int subtype, int x, int y, int w, int h, int max_length, int colour, char* text,
                      int text_size, int font, int x_offset, int y_offset, std::uint32_t flags) {
  if (text_size < 1) text = nullptr;  // a buffer of no known size is never written
  int limit = std::clamp(max_length, 0, EDIT_MAX_LENGTH);
  if (text != nullptr) {
    // One byte stays free for the terminator: max_length 120 with a 32-byte buffer is first cut to
    // 99, then to 31.
    limit = std::min(limit, text_size - 1);
    // strnlen keeps the scan inside a buffer that has no terminator. A text such as "12a" in a
    // digits field clears the whole buffer, not just its first byte.
    if (breaks_filter(subtype, text, strnlen(text, std::size_t(text_size))))
      std::memset(text, 0, std::size_t(text_size));
  }
  // The buffer itself goes into the picture field, so it must outlive the control. Offsets and
  // font are cut to their low byte, so an offset of -1 is stored as 255.
  const int slot = create_control(id, CONTROL_EDIT_FIELD, subtype, x, y, w, h, "", 255, text, colour, flags,
                                  x_offset & 0xFF, y_offset & 0xFF, font & 0xFF, limit);
  // Slot 0 means the creation was refused, so nothing may be written there. A field without a
  // buffer records size 0.
  if (slot != 0) control_table[std::size_t(slot)].text_size = text != nullptr ? text_size : 0;
  return slot;
}

int create_control_plain(int id, int type, int subtype, int x, int y, int w, int h, const char* text, int hot_key,
                         void* picture, int colour, std::uint32_t flags) {
  return create_control(id, type, subtype, x, y, w, h, text, hot_key, picture, colour, flags, 0, 0, 0, 0);
}
