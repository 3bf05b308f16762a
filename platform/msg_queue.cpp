// The message queue: post and send, peek, get and wait, translate and
// dispatch, the quit message. Input, paint and timer messages are made as the
// desktop system makes them: paint and timers only when nothing else waits.
#include <algorithm>
#include <deque>
#include "platform/gui_calls.h"
#include "platform/dialog_internal.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

std::deque<Msg> g_queue;
bool g_quit = false;
int g_quit_code = 0;
bool g_wake = false;  // something a waiting loop must see happened without a message

bool belongs_to(Hwnd h, Hwnd filter) {
  if (!filter) return true;
  for (Window* w = find(h); w; w = find(w->parent))
    if (w->handle == filter) return true;
  return false;
}

bool in_range(std::uint32_t m, std::uint32_t lo, std::uint32_t hi) {
  if (lo == 0 && hi == 0) return true;
  return m >= lo && m <= hi;
}

Msg make(Hwnd h, std::uint32_t message, WParam wp, LParam lp) {
  Msg m;
  m.hwnd = h;
  m.message = message;
  m.wparam = wp;
  m.lparam = lp;
  m.time = tick_count();
  get_cursor_pos(&m.pt);
  return m;
}

bool retrieve(Msg* out, Hwnd filter, std::uint32_t lo, std::uint32_t hi, bool remove) {
  run_gui_calls();  // every loop of the GUI thread passes here
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
      if (!in_range(it->message, lo, hi)) continue;
      if (filter && !belongs_to(it->hwnd, filter)) continue;
      Msg m = *it;
      if (remove) {
        g_queue.erase(it);
        if (m.message == MSG_TIMER) timer_message_taken(m.hwnd, m.wparam);
      }
      if (out) *out = m;
      return true;
    }
    if (g_quit && !filter && in_range(MSG_QUIT, lo, hi)) {
      if (out) *out = make(nullptr, MSG_QUIT, WParam(g_quit_code), 0);
      if (remove) g_quit = false;
      return true;
    }
    if (in_range(MSG_PAINT, lo, hi)) {
      Hwnd p = next_paint_window();
      if (p && belongs_to(p, filter)) {
        if (out) *out = make(p, MSG_PAINT, 0, 0);
        return true;
      }
    }
    if (pass == 0) {
      // Timers come when nothing that this retrieval takes is waiting, even
      // when other windows' messages are queued; key repeats are input and
      // keep their place behind what is queued.
      bool made = post_due_timers();
      if (g_queue.empty()) made = post_due_key_repeats() || made;
      if (!made) break;
    }
  }
  return false;
}

// The punctuation keys' characters on a US layout (the headless keyboard).
int punctuation_char(int vk, bool shift) {
  static const struct {
    int vk;
    char plain, shifted;
  } keys[] = {{VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
              {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
              {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},    {VK_OEM_102, '<', '>'}};
  for (const auto& k : keys)
    if (k.vk == vk) return shift ? k.shifted : k.plain;
  return 0;
}

}  // namespace

void enqueue(const Msg& m) { g_queue.push_back(m); }

void enqueue_mouse_move(const Msg& m) {
  // Only a move that is the last message queued is merged: a press or any
  // other message after it keeps the moves on either side of it apart.
  if (!g_queue.empty() && g_queue.back().message == m.message && g_queue.back().hwnd == m.hwnd) {
    g_queue.back() = m;
    return;
  }
  g_queue.push_back(m);
}

void wake_waiting_loop() { g_wake = true; }

void remove_timer_messages(Hwnd h, std::uintptr_t id) {
  g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                               [&](const Msg& m) { return m.message == MSG_TIMER && m.hwnd == h && m.wparam == id; }),
                g_queue.end());
}

bool queue_empty() { return g_queue.empty(); }

void reset_queue() {
  g_queue.clear();
  g_quit = false;
  g_quit_code = 0;
  g_wake = false;
}

void remove_messages_for(Hwnd h) {
  g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [h](const Msg& m) { return m.hwnd == h; }),
                g_queue.end());
}

}  // namespace wm

using namespace wm;

LResult send_message(Hwnd h, std::uint32_t msg, WParam wp, LParam lp) {
  Window* w = find(h);
  if (!w || !w->proc) return 0;
  return w->proc(h, msg, wp, lp);
}

bool post_message(Hwnd h, std::uint32_t msg, WParam wp, LParam lp) {
  if (h && !find(h)) return false;
  enqueue(make(h, msg, wp, lp));
  return true;
}

void post_quit_message(int code) {
  g_quit = true;
  g_quit_code = code;
}

bool peek_message(Msg* out, Hwnd filter, std::uint32_t lo, std::uint32_t hi, std::uint32_t remove) {
  present_if_needed(false);  // once per pass of the program's loop, at most
  bool rm = (remove & PEEK_REMOVE) != 0;
  if (retrieve(out, filter, lo, hi, rm)) return true;
  pump(false, false, 0);
  return retrieve(out, filter, lo, hi, rm);
}

bool get_message(Msg* out, Hwnd filter, std::uint32_t lo, std::uint32_t hi) {
  present_if_needed(false);
  Msg m;
  while (!retrieve(&m, filter, lo, hi, true)) pump(true, false, 0);
  if (out) *out = m;
  return m.message != MSG_QUIT;
}

bool wait_message(std::int32_t timeout_ms) {
  g_wake = false;
  if (retrieve(nullptr, nullptr, 0, 0, false)) return true;
  std::uint32_t deadline = tick_count() + std::uint32_t(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    pump(true, timeout_ms >= 0, deadline);
    if (retrieve(nullptr, nullptr, 0, 0, false)) return true;
    // Input a message box took (its answer), or a stop request: the loop
    // that waits goes round to look at its own state.
    if (g_wake) {
      g_wake = false;
      return true;
    }
    if (timeout_ms >= 0 && std::int32_t(tick_count() - deadline) >= 0) return false;
  }
}

bool translate_message(const Msg* m) {
  if (!m || (m->message != MSG_KEYDOWN && m->message != MSG_SYSKEYDOWN)) return false;
  int vk = int(m->wparam);
  bool shift = (get_key_state(VK_SHIFT) & 0x8000) != 0;
  bool caps = (get_key_state(VK_CAPITAL) & 1) != 0;
  bool numlock = (get_key_state(VK_NUMLOCK) & 1) != 0;
  if (get_key_state(VK_CONTROL) & 0x8000) {
    if (vk >= 'A' && vk <= 'Z') {
      post_message(m->hwnd, MSG_CHAR, WParam(vk - 'A' + 1), m->lparam);
      return true;
    }
    return false;
  }
  int ch = 0;
  if (vk >= 'A' && vk <= 'Z') ch = (shift != caps) ? vk : vk + 32;
  else if (vk >= '0' && vk <= '9') ch = shift ? ")!@#$%^&*("[vk - '0'] : vk;
  else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9 && numlock) ch = '0' + (vk - VK_NUMPAD0);
  else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB) ch = vk;
  else if (vk == VK_MULTIPLY) ch = '*';
  else if (vk == VK_ADD) ch = '+';
  else if (vk == VK_SUBTRACT) ch = '-';
  else if (vk == VK_DIVIDE) ch = '/';
  else if (vk == VK_DECIMAL && numlock) ch = '.';
  else ch = punctuation_char(vk, shift);
  if (!ch) return false;
  // With a real keyboard the printable characters come from its layout
  // (text input events); only the control characters are made here.
  if (!headless() && ch >= 32) return false;
  post_message(m->hwnd, m->message == MSG_SYSKEYDOWN ? MSG_SYSCHAR : MSG_CHAR, WParam(ch), m->lparam);
  return true;
}

LResult dispatch_message(const Msg* m) {
  if (!m) return 0;
  if (m->message == MSG_TIMER && m->lparam) {
    // Only a live timer's own procedure is called, never a posted pointer.
    TimerProc proc = live_timer_proc(m->hwnd, m->wparam);
    if (!proc || LParam(proc) != m->lparam) return 0;
    proc(m->hwnd, MSG_TIMER, m->wparam, tick_count());
    return 0;
  }
  if (!m->hwnd) {
    if (m->message == MSG_DIALOG_COMMAND) deliver_dialog_command(m->wparam, m->lparam);
    return 0;
  }
  const bool mouse = (m->message >= MSG_MOUSEMOVE && m->message <= MSG_RBUTTONDBLCLK) ||
                     (m->message >= MSG_NCMOUSEMOVE && m->message <= MSG_NCRBUTTONUP);
  if (mouse) note_mouse_window(m->hwnd);
  return send_message(m->hwnd, m->message, m->wparam, m->lparam);
}

}  // namespace plat
