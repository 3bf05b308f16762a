// The campaign levels' countdowns: a time to hold out, to leave or to rescue
// somebody, and the events at their end.
#include "missions/level_countdowns.h"

#include <algorithm>

#include "combat/damage.h"
#include "combat/reinforcements.h"
#include "missions/mission_clock.h"
#include "missions/scripted_speech.h"
#include "movement/boats.h"
#include "net/network.h"
#include "ui/mission_end.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int countdown_captive_task = 53;
constexpr int won = 0, lost = 1, lost_with_report = 11;

bool is_captive(int slot) { return unit_table[std::size_t(slot)].task == countdown_captive_task; }
int people() { return std::clamp<std::int32_t>(people_count, 0, unit_slots); }

void count_down() {
  if (mission_countdown > 0) --mission_countdown;
}

bool end_with(int outcome, double elapsed) {
  mission_elapsed_seconds = elapsed;
  end_mission(outcome);
  return false;
}

// A present own person stands inside the cell rectangle.
bool own_person_within(int first, int last, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  if (map_width <= 0) return false;
  for (int s = first; s <= last; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.is_object != 0 || u.side != 0 || !cell_in_map(u.cell)) continue;
    const std::int32_t x = u.cell % map_width, y = u.cell / map_width;
    if (x >= x0 && x <= x1 && y >= y0 && y <= y1) return true;
  }
  return false;
}

// The settlers' woman is killed out of sight when help comes too late.
bool level8(double elapsed) {
  count_down();
  unit_record& woman = unit_table[7];
  if (mission_countdown == 20 && is_captive(7) && woman.draw_state == 0) {
    speak_line(20948, 20949);
    mission_countdown = -1;
    woman.health = 0;
    damage_unit(7, 201);
  } else if (mission_countdown == 0 && is_captive(7)) {
    return end_with(lost, elapsed);
  }
  return true;
}

// At dawn the canoe is the way out.
void level11() {
  count_down();
  if (mission_countdown != 0) return;
  speak_line(20952, 20953);
  mission_countdown = -1;
  boat_records[0].hold = 0;
}

// The farm of level 5 is lost once its people (slots 8 and 9) have fallen,
// neither of them left standing: the level, whose orders are to hold it,
// is lost with it.
bool farm_lost() {
  bool fallen = false;
  for (const int s : {8, 9}) {
    const std::uint8_t status = unit_table[std::size_t(s)].status;
    if (status == 0) return false;
    fallen = fallen || status == 2;
  }
  return fallen;
}

// The church is held from the first entry into the village's corner.
bool level20(double elapsed) {
  if (mission_countdown >= mission_time_limit && !own_person_within(0, 7, 0, 0, 43, 32)) return true;
  if (mission_countdown <= 0) return end_with(is_captive(5) ? lost : won, elapsed);
  --mission_countdown;
  return true;
}

// Entering the prisoners' camp brings the garrison back for 2000 steps.
bool level28(double elapsed) {
  if (!is_captive(4) && mission_countdown == -1 && own_person_within(0, people() - 1, 19, 33, 52, 53)) {
    mission_countdown = 2000;
    for (int s = 0; s < people(); ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.side == 1 && u.status == 2 && u.is_object == 0 && u.roster_id > 42) respawn_unit_at_map_edge(s);
    }
  }
  count_down();
  if (mission_countdown == 0) return end_with(won, elapsed);
  return true;
}

}  // namespace

bool run_level_countdown(double elapsed) {
  if (network_mode != 0 || underground != 0) return true;
  switch (level_number) {
    case 2:
    case 7: count_down(); return true;
    case 5:
      if (farm_lost()) return end_with(lost, elapsed);
      if (mission_countdown <= 0) return end_with(won, elapsed);
      --mission_countdown;
      return true;
    case 8: return level8(elapsed);
    case 10:
      if (mission_countdown == 0) return end_with(won, elapsed);
      count_down();
      return true;
    case 11: level11(); return true;
    case 14:
    case 30:
    case 31:
    case 36:
      count_down();
      if (mission_countdown == 0) return end_with(won, elapsed);
      return true;
    case 20: return level20(elapsed);
    case 21:
      count_down();
      if (mission_countdown == 0) return end_with(level_counter_6 < level_counter_4 ? won : lost_with_report, elapsed);
      return true;
    case 28: return level28(elapsed);
    default: return true;
  }
}
