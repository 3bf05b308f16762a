/*
 * Limits how many animals a unit may control, starts the calling of one, and repeats that start
 * when another machine reports it. Local and received commands both end in begin_animal_control,
 * which checks only that the slots are in range, so the network path tests presence, ownership and
 * skill first. It then passes send 0, which keeps a received command from being sent out again.
 */
#include "ui/animal_control.h"

#include <algorithm>

#include "combat/companions.h"
#include "movement/unit_side_record.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "ui/map_clicks.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Position (when asked), destination and pixel goal on the top-left pixel
// of the unit's cell.
void stop_on_cell(unit_record& u, bool position) {
  // The width is tested before the divisions below; with no map or a cell outside it, the unit is
  // left as it was.
  if (map_width <= 0 || !cell_in_map(u.cell)) return;
  // Cells are 25 pixels wide and high: on a map 100 cells wide, cell 203 is column 3, row 2, so x
  // = 75 and y = 50.
  const std::int32_t x = (u.cell % map_width) * 25, y = (u.cell / map_width) * 25;
  if (position) {
    u.x = x;
    u.y = y;
  }
  u.dest_x = u.step_x = x;
  u.dest_y = u.step_y = y;
}

}  // namespace

bool can_control_more_animals(int unit) {
  if (unit < 0 || unit >= unit_slots || animal_control_skill >= skill_count) return false;
  const int last = std::clamp(unit_count, 0, unit_slots);
  int controlled = 0;
  // Only tamed animals of the skill's kind: a wild animal's byte is 0, which
  // would otherwise name the unit in slot 0.
  for (int s = std::max(people_count, 0); s < last; ++s) {
    const unit_record& a = unit_table[std::size_t(s)];
    const companion_kind* k = companion_of(a);
    // For a tamed animal, skill_active at this skill holds its controller's slot, so the
    // comparison counts this unit's own animals.
    if (a.status == 0 && k != nullptr && k->skill == animal_control_skill &&
        a.skill_active[animal_control_skill] == unit)
      ++controlled;
  }
  const unit_record& u = unit_table[std::size_t(unit)];
  // With intelligence 2 and bonus 1, a unit controlling two animals may take a third but not a
  // fourth.
  return controlled < int(u.intelligence) + intelligence_bonus[std::size_t(unit)];
}

void begin_animal_control(int hero, int animal, int skill, int send) {
  if (hero < 0 || hero >= unit_slots || animal < 0 || animal >= unit_slots) return;
  unit_side_record& r = unit_side_records[std::size_t(hero)];
  r.pending_skill = std::uint8_t(skill + 1);
  r.skill_target = std::uint8_t(animal);
  unit_record& h = unit_table[std::size_t(hero)];
  h.selected = 0;
  h.anim_counter = 0;
  stop_on_cell(h, true);
  h.moving = 0;
  stop_on_cell(unit_table[std::size_t(animal)], false);
  if (send == 0 || network_mode == 0) return;
  std::uint8_t m[6];
  const int words[3] = {hero, animal, skill};
  for (int i = 0; i < 3; ++i) {
    // Low byte first: 300 goes out as 2C, 01.
    m[2 * i] = std::uint8_t(words[i]);
    m[2 * i + 1] = std::uint8_t(std::uint32_t(words[i]) >> 8);
  }
  send_game_message(165, DEST_OTHERS, m, sizeof m);
}

bool receive_animal_control(const std::uint8_t* payload, std::uint32_t length, int sender) {
  word_slot_reader r(payload, length);
  if (length != 6 || sender < 0 || sender > 3) return false;
  const int hero = r.word(0), animal = r.word(1), skill = r.signed_word(2);
  const int people = std::clamp(people_count, 0, unit_slots), units = std::clamp(unit_count, 0, unit_slots);
  // People fill the slots below people_count and animals those from there up to unit_count.
  if (hero >= people || animal < people || animal >= units || companion_for_skill(skill) == nullptr) return false;
  const unit_record& h = unit_table[std::size_t(hero)];
  if (h.status != 0 || h.owner != machine_table[std::size_t(sender)].slot) return false;
  if (unit_table[std::size_t(animal)].status != 0) return false;
  begin_animal_control(hero, animal, skill, 0);
  return true;
}
