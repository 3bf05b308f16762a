#include "combat/unit_update.h"

#include "app/call_log.h"
#include "ui/mission_end.h"

bool update_units() {
  note_call("update_units");
  return mission_end_code == 0;
}
