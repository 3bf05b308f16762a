// Window timers: a timer message is made only when the queue is empty and
// at most one is pending per timer, so a slow handler never sees a burst.
#include <vector>
#include "platform/faults.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

// Turns elapsed periods into MSG_TIMER messages for windows and for timers without one.
// post_due_timers queues a message for each due timer and marks it pending; it then stays silent
// until timer_message_taken clears the mark, so the two calls must pair up. next_timer_due gives
// the earliest time a further message can arise. All of them work on the one list that set_timer
// and kill_timer change.
struct Timer {
  Hwnd hwnd = nullptr;
  std::uintptr_t id = 0;
  std::uint32_t period = 0;
  std::uint32_t due = 0;
  TimerProc proc = nullptr;
  bool pending = false;
};

std::vector<Timer> g_timers;
std::uintptr_t g_next_thread_timer = 1;

// The signed difference survives the wrap of the 32-bit tick count: due 0xFFFFFFF0 and now 0x10
// differ by 0x20, so the timer is due. Both must lie within 2^31 ticks of each other.
bool is_due(std::uint32_t due, std::uint32_t now) { return std::int32_t(now - due) >= 0; }

}  // namespace

bool post_due_timers() {
  std::uint32_t now = tick_count();
  bool made = false;
  for (Timer& t : g_timers) {
    if (t.pending || !is_due(t.due, now)) continue;
    t.pending = true;
    // Counting from the old due time keeps the rhythm. With due 100 and period 50, now 120 gives
    // 150; at now 170 that is past as well, so the next line restarts at 220 and drops the missed
    // beats.
    t.due += t.period;
    if (is_due(t.due, now)) t.due = now + t.period;
    Msg m;
    m.hwnd = t.hwnd;
    m.message = MSG_TIMER;
    m.wparam = t.id;
    m.lparam = LParam(t.proc);
    m.time = now;
    get_cursor_pos(&m.pt);
    enqueue(m);
    made = true;
  }
  return made;
}

bool next_timer_due(std::uint32_t* when) {
  std::uint32_t now = tick_count();
  bool any = false;
  std::uint32_t best = 0;
  for (const Timer& t : g_timers) {
    if (t.pending) continue;
    // An overdue timer counts as due now, so the result never lies in the past.
    std::uint32_t d = is_due(t.due, now) ? now : t.due;
    if (!any || std::int32_t(d - best) < 0) best = d;
    any = true;
  }
  if (any && when) *when = best;
  return any;
}

void kill_timers_of(Hwnd h) {
  std::erase_if(g_timers, [h](const Timer& t) { return t.hwnd == h; });
}

// Null means either that the timer is gone or that it was set without a proc.
TimerProc live_timer_proc(Hwnd h, std::uintptr_t id) {
  for (const Timer& t : g_timers)
    if (t.hwnd == h && t.id == id) return t.proc;
  return nullptr;
}

void timer_message_taken(Hwnd h, std::uintptr_t id) {
  for (Timer& t : g_timers)
    if (t.hwnd == h && t.id == id) t.pending = false;
}

void reset_timers() {
  g_timers.clear();
  g_next_thread_timer = 1;
}

}  // namespace wm

using namespace wm;

std::uintptr_t set_timer(Hwnd h, std::uintptr_t id, std::uint32_t period, TimerProc proc) {
  if (fault_hit(Fault::set_timer)) return 0;
  if (h && !find(h)) return 0;
  if (!h && !proc) return 0;
  if (period < 1) period = 1;
  // The caller's id is ignored without a window; the counter supplies one.
  if (!h) id = g_next_thread_timer++;
  for (Timer& t : g_timers) {
    if (t.hwnd == h && t.id == id) {
      t.period = period;
      t.due = tick_count() + period;
      t.proc = proc;
      // Zero reports failure, so a window timer with id 0 returns 1 while the list keeps 0.
      return h ? (id ? id : 1) : id;
    }
  }
  Timer t;
  t.hwnd = h;
  t.id = id;
  t.period = period;
  t.due = tick_count() + period;
  t.proc = proc;
  g_timers.push_back(t);
  return h ? (id ? id : 1) : id;
}

bool kill_timer(Hwnd h, std::uintptr_t id) {
  auto n = std::erase_if(g_timers, [&](const Timer& t) { return t.hwnd == h && t.id == id; });
  // Messages already queued go with the timer.
  if (n) remove_timer_messages(h, id);
  return n > 0;
}

}  // namespace plat
