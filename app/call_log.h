// A record of calls that tests read. Routines that are still stand-ins, and
// the few real ones whose order tests must see, note themselves here; while
// no test has pointed call_log at a list nothing is kept.
#pragma once
#include <string>
#include <string_view>
#include <vector>

extern std::vector<std::string>* call_log;

inline void note_call(std::string_view name) {
  if (call_log != nullptr) call_log->emplace_back(name);
}
// A call with one number: "name(value)".
void note_call(std::string_view name, long long value);
