/*
 * Looks up what a unit carries and tells the player when a newly gained item serves a skill the
 * unit already knows. Both functions read the unit's inventory slots, where 0 marks an empty one.
 * The announcement is driven by the skill_items table, which leads from the item kind to the
 * skill, the wave and the text.
 */
#include "combat/carried_items.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "combat/skill_fields.h"
#include "net/network.h"
#include "ui/skill_bar_redraw.h"
#include "ui/spoken_notice.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

struct skill_item {
  int item;
  int skill;
  const char* wave;  // null: the text is always shown
  int text;
};
// Kinds missing here are never announced. Kinds 26 and 27 share a skill, wave and text, while 19
// borrows the text of 17 without its wave.
constexpr std::array<skill_item, 9> skill_items{{
    {11, map_skill, ".\\waves\\IDS20907.wav", 20907},
    {13, trap_skill, ".\\waves\\IDS20913.wav", 20913},
    {14, trap_skill, ".\\waves\\IDS20910.wav", 20910},
    {15, telescope_skill, ".\\waves\\IDS20916.wav", 20916},
    {16, barricade_skill, ".\\waves\\IDS20919.wav", 20919},
    {17, deer_skill, ".\\waves\\IDS20922.wav", 20922},
    {19, beaver_skill, nullptr, 20922},
    {26, medicine_skill, ".\\waves\\IDS20928.wav", 20928},
    {27, medicine_skill, ".\\waves\\IDS20928.wav", 20928},
}};

}  // namespace

void announce_skill_item(int unit, int kind) {
  if (!valid_slot(unit)) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  const auto entry = std::find_if(skill_items.begin(), skill_items.end(),
                                  [&](const skill_item& e) { return e.item == kind; });
  if (entry == skill_items.end()) return;
  // A second copy is no news, except for the ointments and kits.
  const bool medicine = kind == 26 || kind == 27;
  // The new item must already be in the inventory when this runs: a count of 1 is the new item
  // itself, and 2 means an older copy.
  if (!medicine && std::count(std::begin(u.inventory), std::end(u.inventory), kind) > 1) return;
  if (network_mode != 0 && u.owner != own_player_slot()) return;
  if (u.skill_state[entry->skill] != skill_known) return;
  std::array<char, 21> item_name{};
  std::memcpy(item_name.data(), item_names[std::size_t(kind)].data(), item_names[std::size_t(kind)].size());
  say_formatted_notice(entry->wave, entry->text, 20908, name_of_unit(u).c_str(), item_name.data());
  redraw_skill_bar(1);
}

int has_item(int unit, int kind, int remove) {
  if (unit < 0 || unit >= unit_slots) return 0;
  for (std::int16_t& item : unit_table[std::size_t(unit)].inventory) {
    if (item != kind) continue;
    // Only the first match is emptied, so a second copy stays.
    if (remove) item = 0;
    return 1;
  }
  return 0;
}
