// A record of calls that tests read. Routines that are still stand-ins, and
// the few real ones whose order tests must see, note themselves here; while
// no test has pointed call_log at a list nothing is kept. A test can also
// set call_hook to act at the moment a call is noted (to end a mission in
// the middle of a world step, say).
#pragma once
#include <string>
#include <string_view>
#include <vector>

extern std::vector<std::string>* call_log;
extern void (*call_hook)(std::string_view name);

void note_call(std::string_view name);
// A call with one number: "name(value)".
void note_call(std::string_view name, long long value);
