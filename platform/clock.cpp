// The millisecond clock (a wrapping 32-bit count) and the periodic callback
// timers on their own threads. The headless backend runs a virtual clock that
// moves only when told, until its script runs out; it then follows the real
// clock so that an idle program sleeps instead of spinning.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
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
std::thread::id g_gui_thread;

std::mutex g_mutex;  // guards the periodic timers and the follow bases
std::condition_variable g_cv;

struct Periodic {
  unsigned id = 0;
  unsigned period = 1;
  PeriodicProc proc = nullptr;
  void* user = nullptr;
  std::uint32_t next_due = 0;
  bool stop = false;
  bool running = false;  // inside the callback
  std::thread thread;
};
std::list<std::shared_ptr<Periodic>> g_periodic;
unsigned g_next_periodic = 1;


bool virtual_stepping() { return g_virtual && !g_following; }

std::uint32_t followed_now() { return g_follow_base_virtual + std::uint32_t(real_ms() - g_follow_base_real); }

void join_or_detach(std::thread& t) {
  if (!t.joinable()) return;
  if (t.get_id() == std::this_thread::get_id())
    t.detach();
  else
    t.join();
}

void periodic_loop(std::shared_ptr<Periodic> p) {
  std::unique_lock<std::mutex> lock(g_mutex);
  while (!p->stop) {
    std::uint32_t now = tick_count();
    if (due(p->next_due, now)) {
      p->next_due += p->period;
      if (!virtual_stepping() && due(p->next_due + p->period, now)) p->next_due = now + p->period;
      p->running = true;
      lock.unlock();
      p->proc(p->id, p->user);
      lock.lock();
      p->running = false;
      g_cv.notify_all();
      continue;
    }
    if (virtual_stepping())
      g_cv.wait_for(lock, std::chrono::milliseconds(50));
    else
      g_cv.wait_for(lock, std::chrono::milliseconds(std::max<std::int32_t>(1, std::int32_t(p->next_due - now))));
  }
}

}  // namespace

std::uint64_t real_ms() {
  using namespace std::chrono;
  return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void clock_reset(bool virtual_clock) {
  stop_periodic_timers();
  g_gui_thread = std::this_thread::get_id();
  g_virtual = virtual_clock;
  g_following = false;
  g_virtual_now = kVirtualStart;
}

bool clock_is_virtual() { return g_virtual; }
bool on_gui_thread() { return std::this_thread::get_id() == g_gui_thread; }

void clock_advance_to(std::uint32_t t) {
  if (!virtual_stepping()) return;
  std::unique_lock<std::mutex> lock(g_mutex);
  if (std::int32_t(t - g_virtual_now.load()) > 0) g_virtual_now = t;
  g_cv.notify_all();
  // The periodic callbacks catch up before the caller goes on, so that tests
  // see every tick that virtual time has passed.
  g_cv.wait_for(lock, std::chrono::seconds(10), [] {
    for (auto& p : g_periodic)
      if (!p->stop && (p->running || due(p->next_due, g_virtual_now))) return false;
    return true;
  });
}

void clock_follow_real() {
  if (!g_virtual || g_following) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_follow_base_virtual = g_virtual_now.load();
  g_follow_base_real = real_ms();
  g_following = true;  // last: readers on other threads see the bases first
}

void clock_stop_following() {
  if (!g_following) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_virtual_now = followed_now();
  g_following = false;
}

void stop_periodic_timers() {
  std::list<std::shared_ptr<Periodic>> gone;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& p : g_periodic) p->stop = true;
    gone.splice(gone.end(), g_periodic);
    g_cv.notify_all();
  }
  for (auto& p : gone) join_or_detach(p->thread);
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
  if (virtual_stepping() && on_gui_thread()) {
    clock_advance_to(tick_count() + ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

unsigned start_periodic_timer(unsigned period_ms, PeriodicProc proc, void* user) {
  if (!proc) return 0;
  std::lock_guard<std::mutex> lock(g_mutex);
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

bool stop_periodic_timer(unsigned id) {
  std::list<std::shared_ptr<Periodic>> gone;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto it = g_periodic.begin(); it != g_periodic.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->stop = true;
      gone.splice(gone.end(), g_periodic, it);
      g_cv.notify_all();
      break;
    }
  }
  if (gone.empty()) return false;
  join_or_detach(gone.front()->thread);
  return true;
}

}  // namespace plat
