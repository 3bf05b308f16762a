// Internal state of the window manager, shared by the wm_*, msg_*, input_*,
// msgbox_*, compositor and backend files. Not for game code.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/backend.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace plat::wm {

// Milliseconds of the host's steady clock.
std::uint64_t real_ms();
// Whether the time `when` of a wrapping millisecond clock has come at `now`.
inline bool due(std::uint32_t when, std::uint32_t now) { return std::int32_t(now - when) >= 0; }
// The 5-5-5 pixel of a colour given 8 bits a channel.
constexpr std::uint16_t c555(int r, int g, int b) { return colour_to_555(rgb(r, g, b)); }

struct ClassRec {
  WindowClass wc;
  std::string key;  // lower-case name
};

struct Window {
  Hwnd handle = nullptr;
  std::shared_ptr<ClassRec> cls;
  WndProc proc = nullptr;
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  long id = 0;
  long userdata = 0;
  Hwnd parent = nullptr;  // the desktop for top-level windows; null for the desktop itself
  Hwnd owner = nullptr;
  std::vector<Hwnd> children;  // front to back
  Rect rect{};                 // window rectangle in the parent's client coordinates
  std::string title;
  std::vector<std::uint8_t> words;
  Surface image;  // client image, display format
  bool has_invalid = false;
  bool erase_pending = false;
  Rect invalid{};
  bool iconic = false;
  Rect restore_rect{};
  bool destroying = false;
  bool is_mdi_client = false;
  Hwnd mdi_active = nullptr;  // MDI client: its active child
};

// ---- window table (wm_windows.cpp) ----
Window* find(Hwnd h);  // null for stale, bogus or null handles
Window* desktop();
Hwnd desktop_handle();
bool is_top_level(const Window* w);
Window* top_level_of(Window* w);  // itself for top-level windows
bool is_visible_chain(const Window* w);  // visible and every ancestor visible
bool is_enabled_chain(const Window* w);
Rect window_rect_desktop(const Window* w);
Point client_origin_desktop(const Window* w);
Rect client_rect_local(const Window* w);  // client rectangle inside the window rectangle, window-relative
std::vector<Hwnd> all_windows();
Hwnd first_frame();   // the first top-level window created (the script's `close` goes there)
void reset_windows();
// Resizes the client image to the current client size, keeping what overlaps.
void sync_image(Window* w);
// Deepest visible window at a desktop point (children before parents); null: the desktop.
Window* window_at(Point p);

// ---- frames and metrics (wm_frames.cpp) ----
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0, caption = 0;
};
Insets frame_insets(std::uint32_t style, bool top_level);
int default_hit_test(Window* w, Point screen);

// ---- position changes (wm_windows.cpp) ----
// Sends WINDOWPOSCHANGING, applies the record as the procedure changed it,
// sends WINDOWPOSCHANGED.
bool apply_window_pos(Hwnd h, WindowPos pos);

// ---- focus and activation (wm_focus.cpp) ----
void activate_top_level(Hwnd h);
void set_app_active(bool active);
void forget_window(Hwnd h);  // focus, capture, activation lose a window that goes
void mdi_activate(Hwnd client, Hwnd child);
void mdi_activate_next(Hwnd going);  // an active MDI child hides or goes: the next one takes over
void reset_focus();
Hwnd key_target();

// ---- move and size loops (wm_movesize.cpp) ----
void move_size_loop(Hwnd h, int hit);

// ---- MDI (wm_mdi.cpp) ----
LResult mdi_client_proc(Hwnd, std::uint32_t msg, WParam, LParam);
bool is_mdi_client_class(const std::string& name);
std::shared_ptr<ClassRec> mdi_client_class();

// ---- painting (wm_paint.cpp) ----
void mark_dirty();         // something on screen changed: compose again
bool take_dirty();         // true once after a change
void add_invalid(Window* w, const Rect& r, bool erase);
Hwnd next_paint_window();  // a visible window with an invalid area, null when none
void fill_image(Surface* img, ColorRef c);  // nearest palette entry on a palette display

// ---- messages (msg_queue.cpp) ----
void enqueue(const Msg& m);
// A mouse move replaces a pending one of the same window and kind.
void enqueue_mouse_move(const Msg& m);
bool queue_empty();
void reset_queue();
void remove_messages_for(Hwnd h);
void remove_timer_messages(Hwnd h, std::uintptr_t id);
// Runs the backend until something may be in the queue or until the clock
// reaches deadline (no deadline when has_deadline is false). `block` false:
// at most one small step, never sleeps.
void pump(bool block, bool has_deadline, std::uint32_t deadline);

// ---- timers (msg_timers.cpp) ----
// Queues the timer messages that are due (only when the queue is empty).
bool post_due_timers();
// Earliest due time of any timer, false when there is none.
bool next_timer_due(std::uint32_t* when);
void kill_timers_of(Hwnd h);
TimerProc live_timer_proc(Hwnd h, std::uintptr_t id);
void timer_message_taken(Hwnd h, std::uintptr_t id);
void reset_timers();

// ---- mouse (msg_mouse.cpp) ----
enum class MouseEvent { move, left_down, left_up, right_down, right_up };
void mouse_event(MouseEvent e, Point desktop);
void reset_mouse();
std::uint32_t mouse_button_bits();
Point clamp_to_desktop(Point p);
void set_pointer(Point p);  // the pointer as input moved it (no warp)

// ---- keys (input_keys.cpp) ----
void key_event(int vk, bool down);
void post_char(int ch);
int vk_from_sdl(int scancode, int keycode, bool num_lock);  // 0 for a key the layer does not know  // a character typed (SDL text input), Windows-1252
bool next_key_repeat_due(std::uint32_t* when);
bool post_due_key_repeats();
void reset_keys();
int vk_from_name(const std::string& name);  // 0 when unknown

// ---- message boxes (msgbox.cpp) ----
struct BoxView {
  Rect rect{};
  std::string caption, text;
  std::vector<std::string> buttons;
  int pressed = -1;
};
bool box_open();
const BoxView* current_box();
// A mouse press or release at a desktop point while a box is up; true when the box took it.
bool box_mouse(Point p, bool down);
bool box_key(int vk);
void reset_boxes();
// Headless: answer for the open box (or the next one).
void queue_box_answer(int answer);

// ---- clock (clock.cpp) ----
void clock_reset(bool virtual_clock);
void clock_advance_to(std::uint32_t t);  // virtual clock only
void clock_follow_real();  // script exhausted: the virtual clock follows the real clock
void clock_stop_following();  // new script lines: back to stepping
bool clock_is_virtual();
bool on_gui_thread();
void stop_periodic_timers();

// ---- compositor (compositor.cpp) ----
// Composes the desktop into screen_image() when something changed.
void compose();
// 5-5-5 copy of the composed desktop (shots, SDL texture).
void composed_555(std::vector<std::uint16_t>* out, int* w, int* h);
const std::vector<std::uint16_t>& composed_pixels();
void reset_compositor();
void mark_compose();
// The screen device context drew into screen_image(): shown on top until the next composition.
void screen_drawn(const Rect& r);
void fill_555(std::uint16_t* out, int w, int h, const Rect& r, std::uint16_t colour, const Rect& clip);
// The open message boxes, drawn last (msgbox.cpp).
void draw_boxes_555(std::uint16_t* out, int w, int h);
// SDL backend: composes and shows when something changed (force: whatever the time since the last).
void present_if_needed(bool force);

// ---- text (msgbox_text.cpp) ----
// Windows-1252 text drawn into a 5-5-5 buffer (anti-aliased over what is there).
int text_width(const std::string& cp1252, bool bold);
int unicode_to_cp1252(std::uint32_t code_point);
std::string cp1252_to_utf8(const std::string& cp1252);  // -1 when the character has no byte
int text_height();
void draw_text_555(std::uint16_t* dst, int dst_w, int dst_h, int x, int y, const std::string& cp1252,
                   std::uint16_t colour, bool bold, const Rect* clip = nullptr);

// ---- shots (shot.cpp) ----
bool write_shot(const std::string& path);

// ---- cursors (cursors.cpp) ----
int cursor_resource(Hcursor h);  // -1 for an unknown handle
Hcursor current_cursor();
std::vector<std::uint8_t> cursor_picture(int resource, int* hot_x, int* hot_y);  // 32 x 32, 0/1/2
void reset_cursors();

// ---- backends ----
bool headless();
// SDL backend (sdl_backend.cpp).
bool sdl_start(const PlatformConfig& cfg);
void sdl_stop();
// Waits for SDL events up to timeout_ms (0: poll) and turns them into input.
void sdl_pump(int timeout_ms);
void sdl_present();
void sdl_minimize(bool minimized);
void sdl_cursor_changed();
void sdl_warp(Point desktop);
void* sdl_window_handle();  // the SDL_Window (tests), null when none
void sdl_set_title(const std::string& cp1252);  // the real window carries the frame's title  // moves the real pointer (set_cursor_pos)
// Headless script (headless_script.cpp): runs one step; false when no script remains.
bool script_step(bool block, bool has_deadline, std::uint32_t deadline);
void reset_script();
bool script_done();
bool test_mode();  // headless_reset was used: never block with nothing to do
void script_load_file(const std::string& path);

}  // namespace plat::wm
