/*
 * Appends each noted call to the list a test supplies, then hands the stored name to the hook;
 * without a list neither happens.
 */
#include "app/call_log.h"

std::vector<std::string>* call_log = nullptr;
void (*call_hook)(std::string_view name) = nullptr;

void note_call(std::string_view name) {
  if (call_log == nullptr) return;
  call_log->emplace_back(name);
  if (call_hook != nullptr) call_hook(call_log->back());
}

void note_call(std::string_view name, long long value) {
  if (call_log == nullptr) return;
  std::string s(name);
  s += '(';
  s += std::to_string(value);
  s += ')';
  note_call(s);
}
