// Window properties: styles, ids, procedures (subclassing), window words,
// titles, class cursors and enabling.
#include "platform/wm_internal.h"

namespace plat {

using namespace wm;

// Reads and changes what a window record holds: styles, id, user data, procedure, extra bytes,
// title, class cursor and the disabled state. Each call looks the handle up with find and returns
// zero, null, false or an empty string for an unknown one. The setters for longs, words and the
// procedure return the previous value, which a subclassing caller needs to pass messages on. A
// style change or enabling also sends messages, so the window's procedure may run before the call
// returns.
long get_window_long(Hwnd h, int index) {
  Window* w = find(h);
  if (!w) return 0;
  switch (index) {
    case WL_STYLE: return long(std::int32_t(w->style));
    case WL_EXSTYLE: return long(std::int32_t(w->ex_style));
    case WL_ID: return w->id;
    case WL_USERDATA: return w->userdata;
    default: return 0;
  }
}

long set_window_long(Hwnd h, int index, long value) {
  Window* w = find(h);
  if (!w || h == desktop_handle()) return 0;
  long prev = get_window_long(h, index);
  switch (index) {
    case WL_STYLE: {
      Rect before = client_rect_local(w);
      // Visibility and enabling keep their own calls; the frame follows the new style.
      std::uint32_t keep = w->style & (STYLE_VISIBLE | STYLE_DISABLED);
      // The visible and disabled bits of the given value are ignored: writing a style without
      // STYLE_VISIBLE to a shown window leaves it shown.
      w->style = (std::uint32_t(value) & ~(STYLE_VISIBLE | STYLE_DISABLED)) | keep;
      sync_image(w);
      mark_dirty();
      Rect after = client_rect_local(w);
      // The borders depend on the style, so the client area may change size while the window does
      // not; the procedure is told only then.
      if (before.width() != after.width() || before.height() != after.height())
        send_message(h, MSG_SIZE, 0, make_lparam(after.width(), after.height()));
      break;
    }
    case WL_EXSTYLE: w->ex_style = std::uint32_t(value); break;
    case WL_ID: w->id = value; break;
    case WL_USERDATA: w->userdata = value; break;
    default: return 0;
  }
  return prev;
}

WndProc get_window_proc(Hwnd h) {
  Window* w = find(h);
  return w ? w->proc : nullptr;
}

WndProc set_window_proc(Hwnd h, WndProc proc) {
  Window* w = find(h);
  if (!w || !proc || h == desktop_handle()) return nullptr;
  WndProc prev = w->proc;
  w->proc = proc;
  return prev;
}

std::uint16_t get_window_word(Hwnd h, int offset) {
  Window* w = find(h);
  // Both bytes must fit: with 4 extra bytes the offsets 0 to 2 are valid, odd ones included, and 3
  // gives 0.
  if (!w || offset < 0 || size_t(offset) + 2 > w->words.size()) return 0;
  return std::uint16_t(w->words[size_t(offset)] | (w->words[size_t(offset) + 1] << 8));
}

std::uint16_t set_window_word(Hwnd h, int offset, std::uint16_t value) {
  Window* w = find(h);
  if (!w || offset < 0 || size_t(offset) + 2 > w->words.size()) return 0;
  std::uint16_t prev = get_window_word(h, offset);
  // Low byte first, as get_window_word reads it: 0x1234 is stored as 0x34, 0x12.
  w->words[size_t(offset)] = std::uint8_t(value & 0xFF);
  w->words[size_t(offset) + 1] = std::uint8_t(value >> 8);
  return prev;
}

bool set_window_text(Hwnd h, const std::string& text) {
  Window* w = find(h);
  if (!w) return false;
  w->title = text;
  mark_dirty();
  if (h == first_frame() && !headless()) sdl_set_title(text);
  return true;
}

std::string get_window_text(Hwnd h) {
  Window* w = find(h);
  return w ? w->title : std::string();
}

std::string get_class_name(Hwnd h) {
  Window* w = find(h);
  return w && w->cls ? w->cls->wc.class_name : std::string();
}

bool set_class_cursor(Hwnd h, Hcursor c) {
  Window* w = find(h);
  if (!w || !w->cls) return false;
  // The class record is shared, so the cursor changes for every window of the class.
  w->cls->wc.cursor = c;
  return true;
}

bool enable_window(Hwnd h, bool enable) {
  Window* w = find(h);
  if (!w) return false;
  bool was_disabled = (w->style & STYLE_DISABLED) != 0;
  // The result is the earlier disabled state, not success: enabling a window that is already
  // enabled returns false and sends nothing.
  if (enable == !was_disabled) return was_disabled;
  if (enable) w->style &= ~STYLE_DISABLED;
  else w->style |= STYLE_DISABLED;
  if (!enable) {
    // A disabled window does not keep the mouse capture.
    if (get_capture() == h) release_capture();
  }
  send_message(h, MSG_ENABLE, enable ? 1 : 0, 0);
  return was_disabled;
}

bool is_window_enabled(Hwnd h) {
  Window* w = find(h);
  return w && !(w->style & STYLE_DISABLED);
}

}  // namespace plat
