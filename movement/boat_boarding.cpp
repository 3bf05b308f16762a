/*
 * Logs the call with its unit and returns false for every unit.
 */
#include "app/call_log.h"
#include "movement/boats.h"

bool board_boat(int unit) {
  note_call("board_boat", unit);
  return false;
}
