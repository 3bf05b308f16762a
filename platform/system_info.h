// Facts about the machine: its name and the local date and time.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// KSN_COMPUTERNAME when set (several test machines share one host), else
// the host name; never empty.
std::string computer_name();

struct LocalTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;        // 1 to 12
  std::uint16_t day_of_week = 0;  // 0 Sunday
  std::uint16_t day = 0;          // 1 to 31
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;
};
LocalTime local_time();
// Tests fix the time that local_time reports; null returns to the clock.
void set_local_time_override(const LocalTime* t);

// Whole seconds since 1970-01-01 00:00 UTC: a count that daylight saving
// and time zones leave alone.
std::int64_t epoch_seconds();
// Tests fix what epoch_seconds reports; null returns to the clock.
void set_epoch_seconds_override(const std::int64_t* seconds);

}  // namespace plat
