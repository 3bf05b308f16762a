#include "frontend/leader_choice.h"

#include "app/startup.h"
#include "gfx/pcx.h"
#include "world/begin_play.h"
#include "world/level_start.h"
#include "world/level_state.h"

int open_leader_choice() {
  load_pcx_picture(100, ".\\pcx\\summaryb.pcx", 0, 0, 4);
  level_number = command_line_level;
  single_mission_mode = 1;
  if (start_level() != 1) return 0;
  return begin_play(1);
}
