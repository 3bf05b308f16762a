#include "app/call_log.h"

std::vector<std::string>* call_log = nullptr;

void note_call(std::string_view name, long long value) {
  if (call_log == nullptr) return;
  std::string s(name);
  s += '(';
  s += std::to_string(value);
  s += ')';
  call_log->push_back(std::move(s));
}
