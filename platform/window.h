// The window manager: classes, windows, messages, timers, focus, capture,
// painting, the frame / MDI client / MDI child arrangement, message boxes.
// One real window (or a memory desktop in the headless backend) stands for the
// desktop; everything inside it is managed here.
#pragma once
#include <cstdint>
#include <string>
#include "platform/messages.h"
#include "platform/types.h"

namespace plat {

using WndProc = LResult (*)(Hwnd, std::uint32_t msg, WParam, LParam);
using TimerProc = void (*)(Hwnd, std::uint32_t msg, std::uintptr_t id, std::uint32_t time);

struct Msg {
  Hwnd hwnd = nullptr;
  std::uint32_t message = 0;
  WParam wparam = 0;
  LParam lparam = 0;
  std::uint32_t time = 0;
  Point pt{};
};

struct WindowClass {
  std::uint32_t style = 0;  // CLASS_*
  WndProc proc = nullptr;
  int class_extra = 0;
  int window_extra = 0;  // bytes of window words (get/set_window_word)
  Hinstance instance = nullptr;
  int icon = 0;  // resource number, informational
  Hcursor cursor = nullptr;
  int background = 0;  // system colour index + 1, informational
  std::string class_name;
};

// The record of MSG_WINDOWPOSCHANGING / MSG_WINDOWPOSCHANGED (lParam points at it).
struct WindowPos {
  Hwnd hwnd = nullptr;
  Hwnd insert_after = nullptr;
  std::int32_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t flags = 0;  // SWP_*
};

// lParam of MSG_CREATE / MSG_NCCREATE points at it.
struct CreateStruct {
  void* create_params = nullptr;
  Hinstance instance = nullptr;
  Hwnd parent = nullptr;
  std::int32_t cy = 0, cx = 0, y = 0, x = 0;
  std::uint32_t style = 0;
  std::string name;
  std::string class_name;
};

// Creation parameter of an MDI client (passed as create_params).
struct ClientCreateStruct {
  void* window_menu = nullptr;
  unsigned first_child_id = 0;
};

struct MinMaxInfo {
  Point reserved, max_size, max_position, min_track_size, max_track_size;
};

struct PaintStruct {
  Hdc hdc = nullptr;
  bool erase = false;
  Rect paint{};
};

// ---- classes and windows ----
bool register_class(const WindowClass& wc);  // false when the name exists or injected failure
bool unregister_class(const std::string& name, Hinstance instance);
// A class named "MDICLIENT" (case-insensitive) is built in: the MDI client.
Hwnd create_window(std::uint32_t ex_style, const std::string& class_name, const std::string& title,
                   std::uint32_t style, int x, int y, int w, int h, Hwnd parent, int menu_or_id, Hinstance instance,
                   void* create_params);
// Creates an MDI child of the client (the client's parent frame is told as on the desktop system).
Hwnd create_mdi_window(const std::string& class_name, const std::string& title, std::uint32_t style, int x, int y,
                       int w, int h, Hwnd mdi_client, Hinstance instance, LParam param);
bool destroy_window(Hwnd);
bool is_window(Hwnd);
bool is_window_visible(Hwnd);
bool is_iconic(Hwnd);
bool show_window(Hwnd, int show_command);  // previous visibility
bool move_window(Hwnd, int x, int y, int w, int h, bool repaint);
bool set_window_pos(Hwnd, Hwnd insert_after, int x, int y, int w, int h, std::uint32_t flags);
bool bring_window_to_top(Hwnd);
bool get_window_rect(Hwnd, Rect* out);  // screen (desktop) coordinates
bool get_client_rect(Hwnd, Rect* out);  // (0, 0, client width, client height)
bool client_to_screen(Hwnd, Point* p);
bool screen_to_client(Hwnd, Point* p);
bool adjust_window_rect(Rect* r, std::uint32_t style, bool menu);
Hwnd get_parent(Hwnd);
Hwnd get_desktop_window();
Hwnd window_from_point(Point screen);
long get_window_long(Hwnd, int index);              // WL_STYLE, WL_EXSTYLE, WL_ID
long set_window_long(Hwnd, int index, long value);  // returns previous
WndProc get_window_proc(Hwnd);
WndProc set_window_proc(Hwnd, WndProc proc);  // subclassing: returns the previous procedure
std::uint16_t get_window_word(Hwnd, int offset);
std::uint16_t set_window_word(Hwnd, int offset, std::uint16_t value);
bool set_window_text(Hwnd, const std::string& text);
std::string get_window_text(Hwnd);
std::string get_class_name(Hwnd);
bool set_class_cursor(Hwnd, Hcursor);
bool enable_window(Hwnd, bool enable);
bool is_window_enabled(Hwnd);

// ---- default procedures ----
LResult def_window_proc(Hwnd, std::uint32_t msg, WParam, LParam);
LResult def_frame_proc(Hwnd frame, Hwnd mdi_client, std::uint32_t msg, WParam, LParam);
LResult def_mdi_child_proc(Hwnd, std::uint32_t msg, WParam, LParam);
LResult call_window_proc(WndProc proc, Hwnd, std::uint32_t msg, WParam, LParam);

// ---- messages ----
LResult send_message(Hwnd, std::uint32_t msg, WParam, LParam);
bool post_message(Hwnd, std::uint32_t msg, WParam, LParam);  // null hwnd: thread message
void post_quit_message(int exit_code);
bool peek_message(Msg* out, Hwnd filter, std::uint32_t min, std::uint32_t max, std::uint32_t remove);
// Waits (running timers and the backend) until a message arrives; false for the quit message.
bool get_message(Msg* out, Hwnd filter, std::uint32_t min, std::uint32_t max);
// Waits until a message is queued, or at most timeout_ms of clock time (-1: no limit).
bool wait_message(std::int32_t timeout_ms = -1);
bool translate_message(const Msg*);
LResult dispatch_message(const Msg*);

// ---- timers ----
std::uintptr_t set_timer(Hwnd, std::uintptr_t id, std::uint32_t period_ms, TimerProc proc);  // 0 on failure
bool kill_timer(Hwnd, std::uintptr_t id);

// ---- focus, activation, capture, cursor ----
Hwnd set_focus(Hwnd);  // previous focus
Hwnd get_focus();
Hwnd get_active_window();
Hwnd set_capture(Hwnd);
bool release_capture();
Hwnd get_capture();
bool clip_cursor(const Rect* r);  // null frees the clip
bool get_cursor_pos(Point* p);
bool set_cursor_pos(int x, int y);
Hcursor load_cursor(Hinstance, int resource);  // 0 instance + standard id, or a program cursor number
inline constexpr int arrow_cursor_id = 32512;  // the standard arrow
Hcursor set_cursor(Hcursor);
bool is_app_active();
// True once a stop signal (SIGINT or SIGTERM to the real window's program)
// asked the program to end: open message boxes have returned their default
// answer, new ones return it at once, and the program's outermost loop ends
// the program through its normal shutdown without asking.
bool end_session_requested();

// ---- painting ----
bool invalidate_rect(Hwnd, const Rect* r, bool erase);  // null rect: whole client
bool validate_rect(Hwnd, const Rect* r);
bool update_window(Hwnd);  // sends MSG_PAINT now when there is something invalid
Hdc begin_paint(Hwnd, PaintStruct* ps);
bool end_paint(Hwnd, const PaintStruct* ps);
Hdc get_dc(Hwnd);           // null hwnd: the screen
int release_dc(Hwnd, Hdc);  // 1 on success
bool redraw_frame(Hwnd);    // the non-client area after a style change

// ---- system metrics ----
// Fixed values, those of a classic desktop, so that tests can rely on them:
// screen and full-screen width = the virtual desktop's width; screen height =
// its height, full-screen height = its height - 18 (one caption); thin border
// 1 x 1; dialog frame 3 x 3; sizing frame 4 x 4; caption 18; menu bar 18;
// scroll bars 16; icons and cursors 32 x 32; caption buttons 18 x 18;
// minimum window and minimum tracking size 112 x 27; double-click area 4 x 4;
// minimised window 160 x 24. The double-click time is 500 ms; a held key
// repeats after 500 ms, then every 33 ms.
enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CYCAPTION = 4,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXDLGFRAME = 7,
  SM_CYDLGFRAME = 8,
  SM_CXICON = 11,
  SM_CYICON = 12,
  SM_CXCURSOR = 13,
  SM_CYCURSOR = 14,
  SM_CYMENU = 15,
  SM_CXFULLSCREEN = 16,
  SM_CYFULLSCREEN = 17,
  SM_CXMIN = 28,
  SM_CYMIN = 29,
  SM_CXSIZE = 30,
  SM_CYSIZE = 31,
  SM_CXFRAME = 32,
  SM_CYFRAME = 33,
  SM_CXMINTRACK = 34,
  SM_CYMINTRACK = 35,
  SM_CXDOUBLECLK = 36,
  SM_CYDOUBLECLK = 37,
  SM_CXMINIMIZED = 57,
  SM_CYMINIMIZED = 58,
};
int get_system_metrics(int index);

// ---- keyboard ----
short get_key_state(int vk);        // bit 15 down, bit 0 toggled
short get_async_key_state(int vk);  // bit 15 down
short char_to_vk(char c);           // low byte the key, high byte shift state; -1 when no key
bool message_beep(unsigned type);
unsigned message_beep_count();  // beeps since the program started

// ---- message boxes ----
// Drawn by the layer inside the desktop, with a modal loop that keeps
// dispatching the program's messages. An owner's top-level window is disabled
// while the box is up. Answers ID_OK, ID_YES, ID_NO...
int message_box(Hwnd owner, const std::string& text, const std::string& caption, std::uint32_t type);
// A question or notice the program draws itself, recorded as a box once it
// is answered: the box log and KSN_BOX_LOG take it like a box of the layer.
void record_program_box(const std::string& caption, const std::string& text, std::uint32_t type, int answer);
// Scripted answers (`answer`, headless_answer_box) reach such a window
// through this taker while no box of the layer is up: it answers 1 when it
// took the answer, 0 when no window of its own is open (the answer then
// waits for the next box or window), -1 when its window has no such button
// (refusal names it; the script fails as for a box).
using BoxAnswerTaker = int (*)(int answer, std::string* refusal);
void set_box_answer_taker(BoxAnswerTaker taker);

// ---- clock ----
std::uint32_t tick_count();       // milliseconds, wraps
std::uint32_t time_get_time();    // the multimedia clock, milliseconds, wraps
void sleep_ms(std::uint32_t ms);  // in the headless backend advances the virtual clock

// A periodic callback on its own thread (the sound fades use it).
using PeriodicProc = void (*)(unsigned id, void* user);
unsigned start_periodic_timer(unsigned period_ms, PeriodicProc proc, void* user);  // 0 on failure
bool stop_periodic_timer(unsigned id);

}  // namespace plat
