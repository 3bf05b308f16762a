/*
 * Keeps a skip count and a failure count for each fault, and one countdown for a simulated crash,
 * all behind a single lock. Tests arm them, and a platform call asks fault_hit or crash_due on
 * entry. Asking is not free of effect: it uses up one count, so a call must ask once.
 */
#include "platform/faults.h"

#include <unistd.h>

#include <array>
#include <mutex>

namespace plat {
namespace {
struct FaultState {
  int skip = 0;
  int times = 0;  // 0: inactive, -1: forever
};
std::array<FaultState, static_cast<int>(Fault::count)> g_faults{};
std::mutex g_fault_lock;    // the file calls may come from the sound thread
int g_crash_countdown = 0;  // 0: off
int g_crash_status = 86;
}  // namespace

void fault_set(Fault f, int skip, int times) {
  std::lock_guard<std::mutex> lock(g_fault_lock);
  g_faults[static_cast<int>(f)] = FaultState{skip < 0 ? 0 : skip, times};
}

void fault_clear(Fault f) {
  std::lock_guard<std::mutex> lock(g_fault_lock);
  g_faults[static_cast<int>(f)] = FaultState{};
}

void fault_clear_all() {
  std::lock_guard<std::mutex> lock(g_fault_lock);
  g_faults.fill(FaultState{});
}

bool fault_hit(Fault f) {
  std::lock_guard<std::mutex> lock(g_fault_lock);
  FaultState& s = g_faults[static_cast<int>(f)];
  // With skip 2 and times 1, two calls pass, the third fails and the fourth passes again. A times
  // of -1 is not counted down, so it does not run out.
  if (s.times == 0) return false;
  if (s.skip > 0) {
    --s.skip;
    return false;
  }
  if (s.times > 0) --s.times;
  return true;
}

void crash_at_file_call(int n, int status) {
  std::lock_guard<std::mutex> lock(g_fault_lock);
  g_crash_countdown = n < 0 ? 0 : n;
  g_crash_status = status;
}

bool crash_due() {
  std::lock_guard<std::mutex> lock(g_fault_lock);
  // Without this test a countdown that is off would drop below zero.
  if (g_crash_countdown == 0) return false;
  return --g_crash_countdown == 0;
}

void crash_now() { ::_exit(g_crash_status); }

}  // namespace plat
