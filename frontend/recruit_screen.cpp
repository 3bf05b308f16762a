#include "frontend/recruit_screen.h"

#include <string>

#include "app/call_log.h"

int open_recruit_screen(int room, int side) {
  note_call("open_recruit_screen(" + std::to_string(room) + "," + std::to_string(side) + ")");
  return 0;
}
