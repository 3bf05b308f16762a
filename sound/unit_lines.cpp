#include "sound/unit_lines.h"

#include <string>

#include "app/call_log.h"

bool play_unit_line(int roster_id, const char* suffix, int kind, int unit) {
  if (call_log != nullptr) note_call("play_unit_line(" + std::to_string(unit) + "," + (suffix ? suffix : "") + ")");
  return true;
}
