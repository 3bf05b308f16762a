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
  // Nothing was given a way to draw on the picture since the desktop's fill
  // (plain) or since the windows were kept (kept); image_may_change clears both.
  bool image_plain = false;
  bool image_kept = false;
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
Window* top_level_of(Window* w);         // itself for top-level windows
bool is_visible_chain(const Window* w);  // visible and every ancestor visible
bool is_enabled_chain(const Window* w);
Rect window_rect_desktop(const Window* w);
Point client_origin_desktop(const Window* w);
Rect client_rect_local(const Window* w);  // client rectangle inside the window rectangle, window-relative
std::vector<Hwnd> all_windows();
Hwnd first_frame();  // the first top-level window created (the script's `close` goes there)
void reset_windows();
// Remembers every window (with its picture), the classes and the first
// frame as they stand; restore_kept_windows brings them back in place of
// reset_windows, windows made since going without messages. A full reset
// forgets them.
void keep_windows();
bool have_kept_windows();
void restore_kept_windows();
void image_may_change(Window* w);  // the picture may be drawn on from now on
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
// The real window gained or lost the keyboard (SDL focus, the script's
// activate and deactivate).
void set_real_focus(bool focused);
bool real_focus();
// Sends the application's activation or deactivation when its state changed:
// active while the real window has the keyboard and a message box or a shown
// top-level window of the program is active.
void update_app_activation();
void forget_window(Hwnd h);  // focus, capture, activation lose a window that goes
void mdi_activate(Hwnd client, Hwnd child);
void mdi_activate_next(Hwnd going);  // an active MDI child hides or goes: the next one takes over
void reset_focus();
// The activation, focus, capture and pointer as they stand, and back to them.
void keep_focus();
void restore_focus();
Hwnd key_target();

// ---- move and size loops (wm_movesize.cpp) ----
void move_size_loop(Hwnd h, int hit);

// ---- MDI (wm_mdi.cpp) ----
LResult mdi_client_proc(Hwnd, std::uint32_t msg, WParam, LParam);
bool is_mdi_client_class(const std::string& name);
std::shared_ptr<ClassRec> mdi_client_class();

// ---- painting (wm_paint.cpp) ----
void mark_dirty();  // something on screen changed: compose again
bool take_dirty();  // true once after a change
void add_invalid(Window* w, const Rect& r, bool erase);
Hwnd next_paint_window();                   // a visible window with an invalid area, null when none
void fill_image(Surface* img, ColorRef c);  // nearest palette entry on a palette display

// ---- messages (msg_queue.cpp) ----
void enqueue(const Msg& m);
// A mouse move replaces the last queued message when that is a move of the
// same window and kind.
void enqueue_mouse_move(const Msg& m);
// Makes a waiting wait_message return although no message came (a message
// box was answered by input the backend handed it directly).
void wake_waiting_loop();
bool queue_empty();
void reset_queue();
void remove_messages_for(Hwnd h);
void remove_timer_messages(Hwnd h, std::uintptr_t id);
// Runs the backend until something may be in the queue or until the clock
// reaches deadline (no deadline when has_deadline is false). `block` false:
// at most one small step, never sleeps.
void pump(bool block, bool has_deadline, std::uint32_t deadline);

// ---- timers (msg_timers.cpp) ----
// Queues the timer messages that are due (when nothing the retrieval takes waits).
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
// The window the last mouse message went to, whoever sent it: a press on
// another window under a pointer that stands still comes after a move.
void note_mouse_window(Hwnd h);
std::uint32_t mouse_button_bits();
Point clamp_to_desktop(Point p);
void set_pointer(Point p);  // the pointer as input moved it (no warp)

// ---- keys (input_keys.cpp) ----
void key_event(int vk, bool down);
void post_char(int ch);
int vk_from_sdl(
    int scancode, int keycode,
    bool num_lock);  // 0 for a key the layer does not know  // a character typed (SDL text input), Windows-1252
bool next_key_repeat_due(std::uint32_t* when);
// The toggle state of Num Lock and Caps Lock as the real keyboard has it.
void set_lock_keys(bool num_lock, bool caps_lock);
bool post_due_key_repeats();
void reset_keys();
int vk_from_name(const std::string& name);  // 0 when unknown

// ---- message boxes (msgbox.cpp) ----
struct BoxView {
  Rect rect{};
  std::string caption, text;
  std::vector<std::string> buttons;
  std::vector<Rect> button_rects;  // desktop pixels, one a button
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
// Every open box returns its default answer (the program is asked to end).
void end_open_boxes();
// Hands the oldest waiting answer to the program's own box (headless); true
// when it was taken.
bool offer_waiting_answer();

// ---- clock (clock.cpp) ----
void clock_reset(bool virtual_clock);
void clock_advance_to(std::uint32_t t);  // virtual clock only
void clock_follow_real();                // script exhausted: the virtual clock follows the real clock
void clock_stop_following();             // new script lines: back to stepping
bool clock_is_virtual();
// The calendar's seconds while the clock is virtual (false when it is not).
bool virtual_epoch_seconds(std::int64_t* seconds);
bool on_gui_thread();
void stop_periodic_timers();
std::size_t periodic_timer_count();  // timers started and not stopped
// The headless sound device mixes up to this time of the virtual clock
// (audio_device.cpp); nothing when it is not open.
void audio_render_to(std::uint32_t now);

// ---- compositor (compositor.cpp) ----
// Composes the desktop into screen_image() when something changed.
void compose();
// 5-5-5 copy of the composed desktop (the tests' view of it).
void composed_555(std::vector<std::uint16_t>* out, int* w, int* h);
// The composed desktop, 0x00RRGGBB, row after row (shots, the SDL texture).
const std::vector<std::uint32_t>& composed_pixels();
void reset_compositor();
void mark_compose();
// The screen device context drew into screen_image(): shown on top until the next composition.
void screen_drawn(const Rect& r);
void fill_rgb(std::uint32_t* out, int w, int h, const Rect& r, std::uint32_t colour, const Rect& clip);
// The open message boxes, drawn last (msgbox.cpp).
void draw_boxes_rgb(std::uint32_t* out, int w, int h);
// Composes and shows what changed, at most once a frame interval (force:
// whatever the time since the last). Message-loop passes, sleep_ms and
// window-DC drawing call it, so loops that draw without pumping messages
// (fades, pauses) show each step. The headless backend only counts frames.
void present_if_needed(bool force);
void set_frame_interval(std::uint32_t ms);
// A stop signal came: open boxes end, waiting loops wake, and
// end_session_requested() answers true from now on.
void request_end_session();  // the display's pace (SDL: its refresh rate)
std::uint64_t presented_frames();
// The composed desktop written as a PNG when the frames_ahead-th frame from
// now is shown (a change of the hardware palette shows one at once).
void shot_at_frame(const std::string& path, std::uint32_t frames_ahead);

// ---- text (msgbox_text.cpp) ----
// Windows-1252 text drawn into a 0x00RRGGBB buffer (anti-aliased over what is there).
int text_width(const std::string& cp1252, bool bold);
int unicode_to_cp1252(std::uint32_t code_point);
std::string cp1252_to_utf8(const std::string& cp1252);  // -1 when the character has no byte
int text_height();
void draw_text_rgb(std::uint32_t* dst, int dst_w, int dst_h, int x, int y, const std::string& cp1252,
                   std::uint32_t colour, bool bold, const Rect* clip = nullptr);

// ---- shots (shot.cpp) ----
// With cursor, the cursor the pointer shows is drawn at its place.
bool write_shot(const std::string& path, bool with_cursor = false);

// ---- cursors (cursors.cpp) ----
int cursor_resource(Hcursor h);  // -1 for an unknown handle
Hcursor current_cursor();
// 32 x 32 colour numbers, 0 transparent; cursor_colour gives each its ARGB.
std::vector<std::uint8_t> cursor_picture(int resource, int* hot_x, int* hot_y);
std::uint32_t cursor_colour(std::uint8_t v);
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
// Confines the real pointer to a desktop rectangle (null: frees it).
void sdl_confine(const Rect* desktop);
void* sdl_window_handle();                      // the SDL_Window (tests), null when none
void sdl_set_title(const std::string& cp1252);  // the real window carries the frame's title  // moves the real pointer
                                                // (set_cursor_pos)
// Headless script (headless_script.cpp): runs one step; false when no script remains.
bool script_step(bool block, bool has_deadline, std::uint32_t deadline);
void reset_script();
bool script_done();
// A script that cannot be carried out as written: logged; in test mode and in
// a KSN_SCRIPT run the run fails (abort, or exit status 3).
void script_error(const std::string& what);
bool test_mode();  // headless_reset was used: never block with nothing to do
// False, after a line on the error output, when path is not a file that can be read.
bool script_load_file(const std::string& path);
// Commands added by program modules (headless_commands.cpp).
bool hook_command(const std::string& cmd, const std::vector<std::string>& args, const std::string& line);
bool hook_pending();
void hook_step();
void reset_hook_commands();

}  // namespace plat::wm
