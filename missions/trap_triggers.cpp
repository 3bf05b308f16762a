// The traps that catch a unit and hold it: quicksand, the laid mantrap, the
// twig pit (and its digging), the rope snare and the bog.
#include "combat/free_ring_cell.h"
#include "combat/skill_fields.h"
#include "combat/skill_learning.h"
#include "combat/trap_skill.h"
#include "missions/trigger_handlers.h"
#include "missions/trigger_steps.h"
#include "missions/tutorial_state.h"
#include "sound/sound_effects.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

map_trigger& trap_entry(int t) { return map_triggers[std::size_t(t)]; }
unit_record& trap_unit_of(int unit) { return unit_table[std::size_t(unit)]; }

// Stops at 255: a wrap to 0 would look like a first step, and the unit would be centred again.
void sink_one_more(unit_record& u) {
  if (u.sink_depth < 255) u.sink_depth = std::uint8_t(u.sink_depth + 1);
}

// Centred on its cell the first time, then one pixel deeper each step.
void sink(int unit) {
  if (trap_unit_of(unit).sink_depth == 0) centre_unit(unit);
  sink_one_more(trap_unit_of(unit));
}

void add_to_counter(map_trigger& e, int n) { e.counter = std::int8_t(e.counter + n); }

// The heights of the 3 x 3 cells round a cell go up or down.
void shift_heights_round(std::int64_t cell, int by) {
  if (!cell_in_map(cell)) return;
  const std::int64_t x = cell % map_width, y = cell / map_width;
  for (std::int64_t dy = -1; dy <= 1; ++dy)
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      // Column and row are tested apart, so at column 0 the left neighbour is skipped instead of
      // becoming the last cell of the row above.
      if (x + dx < 0 || x + dx >= map_width || y + dy < 0 || y + dy >= map_height) continue;
      const std::int64_t c = (y + dy) * map_width + x + dx;
      if (cell_in_map(c)) height_plane[c] = std::int8_t(height_plane[c] + by);
    }
}

}  // namespace

// Only wounds, sinks and holds the unit; draw_quicksand kills it once sink_depth passes 24.
bool quicksand_trigger(int t, int unit) {
  if (!claim_trigger(trap_entry(t), unit)) return false;
  wound_unit(unit, 50);
  sink(unit);
  stop_unit(unit);
  return true;
}

bool mantrap_trigger(int t, int unit) {
  map_trigger& e = trap_entry(t);
  // Read before the claim, which may change the occupant, so that the snap sounds only for a trap
  // that was empty.
  const bool was_empty = has_no_occupant(e);
  if (!claim_trigger(e, unit)) return false;
  if (was_empty) play_fx("FX_MTRAP.WAV");
  wound_unit(unit, 50);
  add_to_counter(e, 1);
  // Held at 11, which draw_mantrap shows as frame (11 - 1) / 3 = 3; from then on the unit sinks no
  // deeper.
  if (e.counter >= 12) {
    e.counter = 11;
  } else {
    sink(unit);
  }
  stop_unit(unit);
  return true;
}

// One digging step. With aux at 3, counter becomes 3 and aux 2; with aux at 1, aux reaches 0 and
// the rest runs once: counter is cleared and the digger let go. Without tell_others the same step
// sends no messages.
void advance_pit_digging(int t, bool tell_others) {
  map_trigger& e = trap_entry(t);
  e.counter = e.aux;  // the pit's drawing counts the digging down
  e.aux = std::int8_t(e.aux - 1);
  if (tell_others) send_trigger_message(163, {t});
  if (e.aux != 0) return;
  e.counter = 0;
  // The digger must be read before the occupant is cleared; the steps below still need it.
  const int digger = occupant_slot(e);
  set_occupant(e, -1);
  if (digger >= 0) {
    unit_record& u = trap_unit_of(digger);
    u.sink_depth = 0;
    u.skill_state[trap_skill] = 1;
    u.skill_active[trap_skill] = 0;
    move_unit_to_free_ring_cell(digger);
  }
  shift_heights_round(e.cell, 10);
  if (tutorial_mode == 1 && tutorial_step == 12) tutorial_step_done = 1;
  redraw_trigger_view();
  if (digger >= 0) teach_skill_to_onlookers(trap_skill, digger);
  if (tell_others) send_trap_message(157, e.cell, t, digger >= 0 ? digger : 255);
}

bool twig_pit_trigger(int t, int unit) {
  map_trigger& e = trap_entry(t);
  if (!claim_trigger(e, unit)) return false;
  // A non-zero aux means the pit is still being dug: the unit digs and is not held, hence false.
  if (e.aux != 0) {
    advance_pit_digging(t, true);
    return false;
  }
  wound_unit(unit, 50);
  set_occupant(e, unit);
  add_to_counter(e, 1);
  if (e.counter >= 18) {
    e.counter = 17;
    stop_unit(unit);
    return true;
  }
  unit_record& u = trap_unit_of(unit);
  // Depth 0 marks the first step, so the ground drops by 10 once per victim; this must come before
  // sink_one_more.
  if (u.sink_depth == 0) {
    if (cell_in_map(u.cell)) height_plane[u.cell] = std::int8_t(height_plane[u.cell] - 10);
    centre_unit(unit);
  }
  sink_one_more(u);
  send_trigger_message(161, {t, unit});
  stop_unit(unit);
  return true;
}

bool rope_snare_trigger(int t, int unit) {
  map_trigger& e = trap_entry(t);
  if (!claim_trigger(e, unit)) return false;
  wound_unit(unit, 50);
  add_to_counter(e, 1);
  if (e.counter > 9) {
    e.counter = 9;
    if (cell_in_map(e.cell)) height_plane[e.cell] = -10;
  }
  unit_record& u = trap_unit_of(unit);
  if (u.sink_depth == 0) {
    centre_unit(unit);
    u.selected = 0;
    realign_view_origin();
  }
  // Depth ends at 10, the value from which draw_hanging turns the body head down. Later steps send
  // no message.
  if (u.sink_depth < 10) {
    sink_one_more(u);
    send_trigger_message(162, {t, unit});
  }
  stop_unit(unit);
  return true;
}

bool bog_trigger(int t, int unit) {
  map_trigger& e = trap_entry(t);
  if (!claim_trigger(e, unit)) return false;
  wound_unit(unit, 50);
  add_to_counter(e, 1);
  // Steps 1 to 18 sink the unit; the 19th empties the entry, ready for another victim, and kills.
  if (e.counter < 19) {
    sink(unit);
    stop_unit(unit);
    return true;
  }
  set_occupant(e, -1);
  e.counter = 0;
  kill_unit(unit);
  return true;
}
