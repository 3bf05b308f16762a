/*
 * Answers what the machine is called and what time it is, with both time readings replaceable by
 * fixed values. Each reading first looks for its own override under the shared mutex and otherwise
 * goes on to a running clock after the lock is released. The two overrides are independent, so
 * fixing one leaves the other running.
 */
#include "platform/system_info.h"

#include "platform/wm_internal.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace plat {
namespace {
std::mutex g_time_lock;
bool g_time_fixed = false;
LocalTime g_fixed_time;
bool g_epoch_fixed = false;
std::int64_t g_fixed_epoch = 0;
}  // namespace

std::string computer_name() {
  if (const char* n = std::getenv("KSN_COMPUTERNAME"); n && *n) return n;
  char buf[256] = {};
  // The held-back last byte stays zero, so a name cut to fit still ends there.
  if (::gethostname(buf, sizeof buf - 1) == 0 && buf[0] != 0) return buf;
  return "KSN";
}

LocalTime local_time() {
  {
    std::lock_guard<std::mutex> lock(g_time_lock);
    if (g_time_fixed) return g_fixed_time;
  }
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  std::time_t secs = tv.tv_sec;
  std::tm tm{};
  ::localtime_r(&secs, &tm);
  LocalTime t;
  t.year = std::uint16_t(tm.tm_year + 1900);
  t.month = std::uint16_t(tm.tm_mon + 1);
  t.day_of_week = std::uint16_t(tm.tm_wday);
  t.day = std::uint16_t(tm.tm_mday);
  t.hour = std::uint16_t(tm.tm_hour);
  t.minute = std::uint16_t(tm.tm_min);
  // A leap second can arrive as 60 and is reported as 59, keeping the field within 0 to 59.
  t.second = std::uint16_t(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  t.milliseconds = std::uint16_t(tv.tv_usec / 1000);
  return t;
}

std::int64_t epoch_seconds() {
  {
    std::lock_guard<std::mutex> lock(g_time_lock);
    if (g_epoch_fixed) return g_fixed_epoch;
  }
  // The headless backend's calendar keeps pace with its virtual clock.
  if (std::int64_t s = 0; wm::virtual_epoch_seconds(&s)) return s;
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return std::int64_t(ts.tv_sec);
}

void set_epoch_seconds_override(const std::int64_t* seconds) {
  std::lock_guard<std::mutex> lock(g_time_lock);
  g_epoch_fixed = seconds != nullptr;
  if (seconds) g_fixed_epoch = *seconds;
}

void set_local_time_override(const LocalTime* t) {
  std::lock_guard<std::mutex> lock(g_time_lock);
  g_time_fixed = t != nullptr;
  if (t) g_fixed_time = *t;
}

}  // namespace plat
