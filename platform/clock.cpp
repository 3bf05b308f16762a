// The millisecond clock (a wrapping 32-bit count) and the periodic callback
// timers on their own threads. The headless backend runs a virtual clock that
// moves only when told, until its script runs out; it then follows the real
// clock so that an idle program sleeps instead of spinning. While the virtual
// clock steps, each periodic callback runs only when the stepping thread hands
// it its due time, one after the other in time order, so that a run is the
// same every time; the headless sound device is mixed up to each due time
// before its callback runs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

constexpr std::uint32_t kVirtualStart = 1000000;

std::atomic<bool> g_virtual{false};
std::atomic<bool> g_following{false};
std::atomic<std::uint32_t> g_virtual_now{kVirtualStart};
std::atomic<std::uint32_t> g_follow_base_virtual{0};
std::atomic<std::uint64_t> g_follow_base_real{0};
// The calendar second at which the virtual clock started: the calendar moves
// on with the virtual clock, so that a day's play in a script lasts a day.
std::atomic<std::int64_t> g_virtual_epoch_base{0};
std::thread::id g_gui_thread;

std::mutex g_clock_mutex;  // guards the periodic timers and the follow bases
std::condition_variable g_cv;

struct Periodic {
  unsigned id = 0;
  unsigned period = 1;
  PeriodicProc proc = nullptr;
  void* user = nullptr;
  std::uint32_t next_due = 0;
  bool stop = false;
  bool running = false;  // inside the callback
  int granted = 0;       // stepping: callbacks the stepping thread handed over
  std::thread thread;
};
std::list<std::shared_ptr<Periodic>> g_periodic;  // in start order
unsigned g_next_periodic = 1;
// Threads of timers that stopped themselves from their own callback: they
// end on their own and are joined by the next start or stop.
std::vector<std::thread> g_finished;

std::uint64_t real_ms() {
  using namespace std::chrono;
  return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool clock_due(std::uint32_t when, std::uint32_t now) { return std::int32_t(now - when) >= 0; }

bool virtual_stepping() { return g_virtual && !g_following; }

std::uint32_t followed_now() { return g_follow_base_virtual + std::uint32_t(real_ms() - g_follow_base_real); }

// Joins a stopped timer's thread; its own thread cannot wait for itself, so
// that one is kept for a later join (g_mutex held by the caller).
void join_or_keep(std::thread&& t, std::unique_lock<std::mutex>& lock) {
  if (!t.joinable()) return;
  if (t.get_id() == std::this_thread::get_id()) {
    g_finished.push_back(std::move(t));
    return;
  }
  lock.unlock();
  t.join();
  lock.lock();
}

// Joins the threads of timers that stopped themselves, except the caller's.
void join_finished(std::unique_lock<std::mutex>& lock) {
  std::vector<std::thread> done;
  for (auto it = g_finished.begin(); it != g_finished.end();) {
    if (it->get_id() == std::this_thread::get_id()) {
      ++it;
      continue;
    }
    done.push_back(std::move(*it));
    it = g_finished.erase(it);
  }
  if (done.empty()) return;
  lock.unlock();
  for (auto& t : done) t.join();
  lock.lock();
}

void run_callback(const std::shared_ptr<Periodic>& p, std::unique_lock<std::mutex>& lock) {
  p->running = true;
  lock.unlock();
  p->proc(p->id, p->user);
  lock.lock();
  p->running = false;
  g_cv.notify_all();
}

void periodic_loop(std::shared_ptr<Periodic> p) {
  std::unique_lock<std::mutex> lock(g_clock_mutex);
  while (!p->stop) {
    if (virtual_stepping()) {
      if (p->granted > 0) {
        run_callback(p, lock);
        --p->granted;
        g_cv.notify_all();
        continue;
      }
      g_cv.wait(lock);
      continue;
    }
    std::uint32_t now = tick_count();
    if (clock_due(p->next_due, now)) {
      p->next_due += p->period;
      if (clock_due(p->next_due + p->period, now)) p->next_due = now + p->period;
      run_callback(p, lock);
      continue;
    }
    g_cv.wait_for(lock, std::chrono::milliseconds(std::max<std::int32_t>(1, std::int32_t(p->next_due - now))));
  }
  p->granted = 0;
  g_cv.notify_all();
}

// The timer with the earliest due time not after t; the first started wins a tie.
std::shared_ptr<Periodic> first_due(std::uint32_t t) {
  std::shared_ptr<Periodic> best;
  for (auto& p : g_periodic) {
    if (p->stop || !clock_due(p->next_due, t)) continue;
    if (!best || std::int32_t(p->next_due - best->next_due) < 0) best = p;
  }
  return best;
}

}  // namespace

void clock_reset(bool virtual_clock) {
  stop_periodic_timers();
  g_gui_thread = std::this_thread::get_id();
  g_virtual = virtual_clock;
  g_following = false;
  g_virtual_now = kVirtualStart;
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  g_virtual_epoch_base = std::int64_t(ts.tv_sec);
}

bool virtual_epoch_seconds(std::int64_t* seconds) {
  if (!g_virtual) return false;
  *seconds = g_virtual_epoch_base + std::int64_t((tick_count() - kVirtualStart) / 1000);
  return true;
}

bool clock_is_virtual() { return g_virtual; }
bool on_gui_thread() { return std::this_thread::get_id() == g_gui_thread; }

void clock_advance_to(std::uint32_t t) {
  if (!virtual_stepping()) return;
  std::unique_lock<std::mutex> lock(g_clock_mutex);
  // Every callback that virtual time passes runs before the caller goes on,
  // in time order, each at its own due time.
  while (std::shared_ptr<Periodic> p = first_due(t)) {
    if (std::int32_t(p->next_due - g_virtual_now.load()) > 0) g_virtual_now = p->next_due;
    lock.unlock();
    audio_render_to(g_virtual_now);
    lock.lock();
    if (p->stop) continue;
    p->next_due += p->period;
    ++p->granted;
    g_cv.notify_all();
    if (!g_cv.wait_for(lock, std::chrono::seconds(30), [&] { return p->granted == 0; })) {
      std::fprintf(stderr, "clock: a periodic callback did not return within 30 s\n");
      break;
    }
  }
  if (std::int32_t(t - g_virtual_now.load()) > 0) g_virtual_now = t;
  lock.unlock();
  audio_render_to(g_virtual_now);
}

void clock_follow_real() {
  if (!g_virtual || g_following) return;
  std::lock_guard<std::mutex> lock(g_clock_mutex);
  g_follow_base_virtual = g_virtual_now.load();
  g_follow_base_real = real_ms();
  g_following = true;  // last: readers on other threads see the bases first
  g_cv.notify_all();   // the periodic timers go by the clock again
}

void clock_stop_following() {
  if (!g_following) return;
  std::lock_guard<std::mutex> lock(g_clock_mutex);
  g_virtual_now = followed_now();
  g_following = false;
  g_cv.notify_all();
}

void stop_periodic_timers() {
  std::unique_lock<std::mutex> lock(g_clock_mutex);
  std::list<std::shared_ptr<Periodic>> gone;
  for (auto& p : g_periodic) p->stop = true;
  gone.splice(gone.end(), g_periodic);
  g_cv.notify_all();
  for (auto& p : gone) join_or_keep(std::move(p->thread), lock);
  join_finished(lock);
}

std::size_t periodic_timer_count() {
  std::lock_guard<std::mutex> lock(g_clock_mutex);
  return g_periodic.size();
}

}  // namespace wm

using namespace wm;

std::uint32_t tick_count() {
  if (!g_virtual) return std::uint32_t(real_ms());
  if (g_following) return followed_now();
  return g_virtual_now;
}

std::uint32_t time_get_time() { return tick_count(); }

void sleep_ms(std::uint32_t ms) {
  // What the GUI thread drew before sleeping shows now (a fade's step), and
  // once more after the sleep when the display's pace held it back.
  present_if_needed(false);
  if (virtual_stepping() && on_gui_thread()) {
    clock_advance_to(tick_count() + ms);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  present_if_needed(false);
}

unsigned start_periodic_timer(unsigned period_ms, PeriodicProc proc, void* user) {
  if (!proc) return 0;
  // Timers still running when the program ends are stopped before the
  // clock's own state goes away.
  static const bool stop_at_exit = std::atexit([] { stop_periodic_timers(); }) == 0;
  (void)stop_at_exit;
  std::unique_lock<std::mutex> lock(g_clock_mutex);
  join_finished(lock);
  auto p = std::make_shared<Periodic>();
  p->id = g_next_periodic++;
  p->period = std::max(1u, period_ms);
  p->proc = proc;
  p->user = user;
  p->next_due = tick_count() + p->period;
  g_periodic.push_back(p);
  p->thread = std::thread(periodic_loop, p);
  return p->id;
}

// Returns once no callback of the timer runs or will run; a timer stopped
// from its own callback ends when that callback returns.
bool stop_periodic_timer(unsigned id) {
  std::unique_lock<std::mutex> lock(g_clock_mutex);
  std::shared_ptr<Periodic> gone;
  for (auto it = g_periodic.begin(); it != g_periodic.end(); ++it) {
    if ((*it)->id != id) continue;
    gone = *it;
    gone->stop = true;
    g_periodic.erase(it);
    g_cv.notify_all();
    break;
  }
  if (!gone) return false;
  join_or_keep(std::move(gone->thread), lock);
  join_finished(lock);
  return true;
}

}  // namespace plat
