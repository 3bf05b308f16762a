#include "combat/trap_skill.h"

#include "app/call_log.h"

bool set_trap(int unit) {
  note_call("set_trap", unit);
  return false;
}
