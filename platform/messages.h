// Message numbers, style bits, hit-test codes, system commands and key
// codes. The values are facts the game logic tests against; the names are
// this layer's own.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace plat {

// ---- messages ----
enum : std::uint32_t {
  MSG_NULL = 0x0000,
  MSG_CREATE = 0x0001,
  MSG_DESTROY = 0x0002,
  MSG_MOVE = 0x0003,
  MSG_SIZE = 0x0005,
  MSG_ACTIVATE = 0x0006,
  MSG_SETFOCUS = 0x0007,
  MSG_KILLFOCUS = 0x0008,
  MSG_ENABLE = 0x000A,
  MSG_SETTEXT = 0x000C,
  // Never taken out of the queue by retrieve's own step: it is made afresh while next_paint_window
  // names a window, so PEEK_REMOVE does not end it.
  MSG_PAINT = 0x000F,
  MSG_CLOSE = 0x0010,
  // Kept as a flag beside the queue, so messages already waiting that fit the range come out
  // first. A retrieval with a window filter does not see it.
  MSG_QUIT = 0x0012,
  MSG_ERASEBKGND = 0x0014,
  MSG_SHOWWINDOW = 0x0018,
  MSG_ACTIVATEAPP = 0x001C,
  MSG_SETCURSOR = 0x0020,
  // In route, an answer of 3 or 4 skips activation, and 2 or 4 drops the press; any other answer
  // activates and lets the press through.
  MSG_MOUSEACTIVATE = 0x0021,
  MSG_GETMINMAXINFO = 0x0024,
  MSG_WINDOWPOSCHANGING = 0x0046,
  MSG_WINDOWPOSCHANGED = 0x0047,
  MSG_NCCREATE = 0x0081,
  MSG_NCDESTROY = 0x0082,
  MSG_NCCALCSIZE = 0x0083,
  MSG_NCHITTEST = 0x0084,
  MSG_NCPAINT = 0x0085,
  MSG_NCACTIVATE = 0x0086,
  // The non-client mouse numbers must run in the same order as the client ones, because route
  // converts by offset: 0x0201 - 0x0200 + 0x00A0 gives 0x00A1, the left press.
  MSG_NCMOUSEMOVE = 0x00A0,
  MSG_NCLBUTTONDOWN = 0x00A1,
  MSG_NCLBUTTONUP = 0x00A2,
  MSG_NCLBUTTONDBLCLK = 0x00A3,
  MSG_NCRBUTTONDOWN = 0x00A4,
  MSG_NCRBUTTONUP = 0x00A5,
  MSG_KEYDOWN = 0x0100,
  MSG_KEYUP = 0x0101,
  MSG_CHAR = 0x0102,
  MSG_SYSKEYDOWN = 0x0104,
  MSG_SYSKEYUP = 0x0105,
  MSG_SYSCHAR = 0x0106,
  MSG_SYSCOMMAND = 0x0112,
  // A nonzero lparam is a timer procedure, which dispatch_message calls only if it matches the
  // live timer's; with zero the message goes to the window.
  MSG_TIMER = 0x0113,
  MSG_MOUSEMOVE = 0x0200,
  MSG_LBUTTONDOWN = 0x0201,
  MSG_LBUTTONUP = 0x0202,
  // Must stay two above the press, since route adds 2 to turn a press into a double click: 0x0201
  // becomes 0x0203, and 0x0204 becomes 0x0206.
  MSG_LBUTTONDBLCLK = 0x0203,
  MSG_RBUTTONDOWN = 0x0204,
  MSG_RBUTTONUP = 0x0205,
  MSG_RBUTTONDBLCLK = 0x0206,
  MSG_MDICREATE = 0x0220,
  MSG_MDIDESTROY = 0x0221,
  MSG_MDIACTIVATE = 0x0222,
  MSG_MDIRESTORE = 0x0223,
  MSG_MDIGETACTIVE = 0x0229,
  MSG_ENTERSIZEMOVE = 0x0231,
  MSG_EXITSIZEMOVE = 0x0232,
  MSG_QUERYNEWPALETTE = 0x030F,
  MSG_PALETTEISCHANGING = 0x0310,
  MSG_PALETTECHANGED = 0x0311,
  MSG_USER = 0x0400,
  MSG_MCINOTIFY = 0x03B9,
};

// ---- mouse key-state bits (wParam of mouse messages) ----
enum : std::uint32_t {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// ---- window styles ----
enum : std::uint32_t {
  STYLE_OVERLAPPED = 0x00000000,
  STYLE_POPUP = 0x80000000,
  STYLE_CHILD = 0x40000000,
  STYLE_MINIMIZE = 0x20000000,
  STYLE_VISIBLE = 0x10000000,
  STYLE_DISABLED = 0x08000000,
  STYLE_CLIPSIBLINGS = 0x04000000,
  STYLE_CLIPCHILDREN = 0x02000000,
  STYLE_MAXIMIZE = 0x01000000,
  // Both bits together, so a plain nonzero test also succeeds for a window with STYLE_BORDER
  // alone; compare the masked value with the whole constant.
  STYLE_CAPTION = 0x00C00000,  // border | dialog frame
  STYLE_BORDER = 0x00800000,
  STYLE_DLGFRAME = 0x00400000,
  STYLE_VSCROLL = 0x00200000,
  STYLE_HSCROLL = 0x00100000,
  STYLE_SYSMENU = 0x00080000,
  STYLE_THICKFRAME = 0x00040000,  // sizing frame
  STYLE_MINIMIZEBOX = 0x00020000,
  STYLE_MAXIMIZEBOX = 0x00010000,
  STYLE_MDI_ALLCHILDSTYLES = 0x0001,  // MDI client
};

// ---- class styles ----
enum : std::uint32_t {
  CLASS_VREDRAW = 0x0001,
  CLASS_HREDRAW = 0x0002,
  // Needed only for double clicks in the client area; route makes non-client ones without it.
  CLASS_DBLCLKS = 0x0008,
  CLASS_BYTEALIGNCLIENT = 0x1000,
};

// ---- get/set window long indexes ----
enum : int {
  WL_WNDPROC = -4,
  WL_ID = -12,
  WL_STYLE = -16,
  WL_EXSTYLE = -20,
  WL_USERDATA = -21,
};

// ---- show commands ----
enum : int {
  SHOW_HIDE = 0,
  SHOW_NORMAL = 1,
  SHOW_MINIMIZED = 2,
  SHOW_MAXIMIZED = 3,
  SHOW_NOACTIVATE = 4,
  SHOW_SHOW = 5,
  SHOW_MINIMIZE = 6,
  SHOW_RESTORE = 9,
};

// ---- set_window_pos flags ----
enum : std::uint32_t {
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
  SWP_NOREDRAW = 0x0008,
  SWP_NOACTIVATE = 0x0010,
  SWP_FRAMECHANGED = 0x0020,
  SWP_SHOWWINDOW = 0x0040,
  SWP_HIDEWINDOW = 0x0080,
  SWP_NOCOPYBITS = 0x0100,
  SWP_NOOWNERZORDER = 0x0200,
};

// Special insert-after values for set_window_pos.
inline WindowTag* const HWND_TOP = nullptr;
// This and HWND_TOPMOST are marker values, not windows: compare them, never dereference them.
inline WindowTag* const HWND_BOTTOM = reinterpret_cast<WindowTag*>(std::uintptr_t(1));
inline WindowTag* const HWND_TOPMOST = reinterpret_cast<WindowTag*>(~std::uintptr_t(0));

// ---- hit-test codes (result of MSG_NCHITTEST) ----
enum : int {
  HT_ERROR = -2,
  // route drops the event here just as for HT_NOWHERE; it does not try the window beneath.
  HT_TRANSPARENT = -1,
  HT_NOWHERE = 0,
  // Also what route assumes under capture, where no hit test is sent. This code gives key bits and
  // client coordinates; other codes that get through travel in wparam with desktop coordinates.
  HT_CLIENT = 1,
  HT_CAPTION = 2,
  HT_SYSMENU = 3,
  HT_MINBUTTON = 8,
  HT_MAXBUTTON = 9,
  HT_LEFT = 10,
  HT_RIGHT = 11,
  HT_TOP = 12,
  HT_TOPLEFT = 13,
  HT_TOPRIGHT = 14,
  HT_BOTTOM = 15,
  HT_BOTTOMLEFT = 16,
  HT_BOTTOMRIGHT = 17,
  HT_BORDER = 18,
  HT_CLOSE = 20,
};

// ---- system commands (wParam of MSG_SYSCOMMAND, low 4 bits ignored) ----
enum : std::uint32_t {
  SC_SIZE = 0xF000,
  // Mask before comparing: 0xF012 & 0xFFF0 is 0xF010, still a move.
  SC_MOVE = 0xF010,
  SC_MINIMIZE = 0xF020,
  SC_MAXIMIZE = 0xF030,
  SC_CLOSE = 0xF060,
  SC_MOUSEMENU = 0xF090,
  SC_RESTORE = 0xF120,
};

// ---- peek flags ----
enum : std::uint32_t {
  // Zero, so it cannot be tested as a bit; peek_message looks for PEEK_REMOVE instead.
  PEEK_NOREMOVE = 0x0000,
  PEEK_REMOVE = 0x0001,
};

// ---- virtual keys ----
enum : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  // Its toggle is the low bit of the key state, while held keys show in 0x8000. Shift and caps
  // lock cancel out for letters: with both, 'A' (65) becomes 97, 'a'.
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  // '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A
  VK_NUMPAD0 = 0x60,
  // The digits must stay contiguous, as translate_message subtracts VK_NUMPAD0: 0x65 gives '5',
  // and only with num lock on.
  VK_NUMPAD9 = 0x69,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_F12 = 0x7B,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  // Punctuation keys, named by their US characters: ; = , - . / ` [ \ ] '
  VK_OEM_1 = 0xBA,
  VK_OEM_PLUS = 0xBB,
  VK_OEM_COMMA = 0xBC,
  VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE,
  VK_OEM_2 = 0xBF,
  VK_OEM_3 = 0xC0,
  VK_OEM_4 = 0xDB,
  VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD,
  VK_OEM_7 = 0xDE,
  VK_OEM_102 = 0xE2,  // the extra key beside the left shift (< > on European keyboards)
};

// ---- message box types and answers ----
enum : std::uint32_t {
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_YESNO = 0x0004,
  MB_ICONQUESTION = 0x0020,
  // Shares bit 0x0020 with MB_ICONQUESTION, so icons must be compared as a whole field, not bit by
  // bit.
  MB_ICONEXCLAMATION = 0x0030,
  MB_ICONINFORMATION = 0x0040,
  MB_SYSTEMMODAL = 0x1000,
  MB_TASKMODAL = 0x2000,
};
// Answers overlap the type values above: ID_OK and MB_OKCANCEL are both 1, and both enums convert
// silently to integers, so a mix-up compiles.
enum : int {
  ID_OK = 1,
  ID_CANCEL = 2,
  ID_YES = 6,
  ID_NO = 7,
};

}  // namespace plat
