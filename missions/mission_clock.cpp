/*
 * Advances the mission time and the countdown by one world step. Each update first books a
 * finished pause, then works out the elapsed seconds, then runs either the fort's raid timer or
 * the level's countdown rule. Both rules share mission_countdown and can end the mission, in which
 * case the update stops at once. set_mission_time_limit has to run with reset before a new
 * mission's first update, as it sets the start time and the countdown.
 */
#include "missions/mission_clock.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/call_log.h"
#include "app/interface_images.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "missions/base_raids.h"
#include "missions/level_countdowns.h"
#include "movement/path_requests.h"
#include "platform/system_info.h"
#include "ui/mission_end.h"
#include "view/view_geometry.h"
#include "world/level_state.h"
#include "world/unit_table.h"

std::int32_t mission_time_limit = -1;
std::int64_t mission_start_time = 0;
double paused_seconds = 0;
double carried_seconds = 0;
double mission_elapsed_seconds = 0;
std::uint8_t clock_pause_pending = 0;
std::int64_t pause_start_time = 0;

namespace {

constexpr std::int32_t fort_limit = 5000;
constexpr std::int64_t frozen_above = 1000000;

std::int32_t level_limit() {
  switch (level_number) {
    case 2: return 2000;
    case 5: return 5000;
    case 7: return 10000;
    case 8: return 4000;
    case 11: return 5000;
    case 14: return 8000;
    case 20: return 5000;
    case 21: return 7000;
    case 36: return 10000;
    // No limit: the countdown starts at -1, which level 28's rule relies on to tell that its timed
    // part has not begun.
    default: return -1;
  }
}

// The fort's guards waiting with task 56 stop where they stand and join.
void release_fort_guards() {
  const int people = people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count;
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.task != 56) continue;
    // A path planned to the unit's own cell ends where it stands.
    path_target_cell = u.cell;
    plan_unit_path(s);
    // With task 56 gone, a later call passes this unit over.
    u.task = 1;
    u.side = 3;
    u.is_object = 0;
  }
}

// The fort's raid timer; false when the mission ended.
bool fort_step() {
  if (mission_countdown > 0) {
    --mission_countdown;
    // The messenger goes out on the step that reaches 0; the raid is tried on the next one.
    if (mission_countdown == 0) send_base_messenger();
    return true;
  }
  if (fort_lost != 0 && mission_time_limit == 100) {
    end_mission(1);
    return false;
  }
  // If no raid could start, another try follows after 100 steps.
  mission_countdown = start_base_raid(-1) ? countdown_after_raid() : 100;
  return true;
}

}  // namespace

std::int64_t calendar_seconds() { return plat::epoch_seconds(); }

std::int32_t countdown_after_raid() {
  // In 64 bits: a level number from outside the game cannot overflow it.
  const std::int64_t level = local_side() == 1 ? std::int64_t(level_number) - 18 : std::int64_t(level_number);
  // With a limit of 5000, level 10 gives 5000 - 1380 = 3620. For side 1, level 28 counts as 10 and
  // gives the same.
  const std::int64_t next = std::int64_t(mission_time_limit) - 138 * level;
  return std::int32_t(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX));
}

void set_mission_time_limit(int reset) {
  if (base_mode != 0) {
    mission_time_limit = fort_limit;
    release_fort_guards();
  } else {
    mission_time_limit = level_limit();
  }
  // Without reset only the limit is renewed; the running countdown and the times stay.
  if (!reset) return;
  mission_countdown = mission_time_limit;
  mission_elapsed_seconds = paused_seconds = carried_seconds = 0;
  mission_start_time = calendar_seconds();
  clock_pause_pending = 0;
}

void mark_clock_paused() {
  // Later calls in the same pause must not move its start, or the time already paused would count
  // as play.
  if (clock_pause_pending != 0) return;
  pause_start_time = calendar_seconds();
  clock_pause_pending = 1;
  note_call("mark_clock_paused");
}

void update_mission_clock() {
  note_call("update_mission_clock");
  const std::int64_t now = calendar_seconds();
  if (clock_pause_pending != 0) {
    paused_seconds += double(now - pause_start_time);
    clock_pause_pending = 0;
  }
  // Started at 1000, now 1300, with 60 paused and 500 carried in: 300 - 60 + 500 = 740 seconds.
  const std::int64_t elapsed = now - mission_start_time - std::int64_t(std::trunc(paused_seconds)) +
                               std::int64_t(std::trunc(carried_seconds));
  // A clock set back, or a time beyond reason: this step leaves the clocks be.
  if (elapsed < 0 || elapsed > frozen_above) return;
  if (base_mode != 0) {
    if (!fort_step()) return;
  } else if (!run_level_countdown(double(elapsed))) {
    return;
  } else {
    draw_hourglass();
  }
  mission_elapsed_seconds = double(elapsed);
}

int hourglass_frame(std::int32_t countdown, std::int32_t limit) {
  if (countdown == -1 || countdown == 0 || limit <= 0) return 14;
  // With a limit of 5000, a countdown of 5000 gives frame 0 and 2500 gives 15 - 7 = 8. At 100 the
  // result is 15, held to 14. The 64-bit product cannot overflow.
  const std::int64_t frame = 15 - std::int64_t(countdown) * 15 / limit;
  return int(frame < 0 ? 0 : frame > 14 ? 14 : frame);
}

void draw_hourglass() {
  if (mission_end_code != 0) return;
  const int y = view_height + 4;
  // The background is restored first so the previous frame does not show through.
  restore_rect(100, 212, y, 25, 25, 0);
  blit_frame8(100, hourglass_frame(mission_countdown, mission_time_limit), 212, y + 2, 25, 25,
              hourglass_frames.data());
  present_rect(100, 212, y, 25, 25);
}
