#include "platform/faults.h"

#include <array>
#include <mutex>

namespace plat {
namespace {
struct FaultState {
  int skip = 0;
  int times = 0;  // 0: inactive, -1: forever
};
std::array<FaultState, static_cast<int>(Fault::count)> g_faults{};
std::mutex g_fault_lock;  // the file calls may come from the sound thread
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
  if (s.times == 0) return false;
  if (s.skip > 0) {
    --s.skip;
    return false;
  }
  if (s.times > 0) --s.times;
  return true;
}

}  // namespace plat
