/*
 * Builds barricades in two stages that hand over through the builder's unit record.
 * use_barricade_skill tests the conditions, marks the skill active and empties its charge;
 * finish_barricade, meant for the moment the charge is full again, writes the piece to item_plane
 * and lowers height_plane. Message 155 carries cell and item to the other machines, where
 * receive_barricade_message makes the same two plane changes but touches no gold and no unit.
 */
#include "combat/barricade.h"

#include "combat/carried_items.h"
#include "combat/free_ring_cell.h"
#include "combat/skill_fields.h"
#include "combat/skill_switches.h"
#include "missions/tutorial_state.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "net/word_messages.h"
#include "sound/sound_effects.h"
#include "sound/speech_lines.h"
#include "ui/selection.h"
#include "ui/skill_bar.h"
#include "ui/spoken_notice.h"
#include "ui/string_notice.h"
#include "view/view_renderer.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

constexpr int axe = 16;
constexpr int price = 5;
constexpr int barricade_title = 21947;

// The fort's yards, in cells, by side.
struct cell_box {
  int x0, x1, y0, y1;
};
constexpr cell_box british_fort[] = {{62, 102, 117, 141}, {102, 113, 127, 141}};
constexpr cell_box french_fort[] = {{67, 99, 88, 118}, {84, 99, 118, 128}, {83, 99, 82, 91}};

// The team's purse: the first unit of the local player's slots.
unit_record& team_purse() { return unit_table[std::size_t(25 * own_player_slot())]; }

// The charge goes back to full because use_barricade_skill takes anything less for a building in
// progress and would answer the next press with another cancel.
void stop_building(unit_record& u) {
  u.skill_active[barricade_skill] = 0;
  u.ambush_wait = 0;
  u.skill_charge[barricade_skill] = full_charge;
}

// A piece lies on the item plane, one value a cell: a cell that holds an
// item (a body, a marker) takes none.
bool cell_takes_piece(std::int32_t cell) { return cell_in_map(cell) && item_plane[cell] == 0; }

void say_cannot_build_here() { say_notice(20554, barricade_title); }

}  // namespace

bool is_barricade_item(std::uint16_t item) { return item >= barricade_item_base && item <= barricade_item_base + 11; }

int barricade_piece(int unit) {
  if (!valid_slot(unit)) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  // At 25 pixels a cell, x 1575 is column 63, odd, so a unit facing 0 there gets piece 1; x 1550
  // is column 62 and gives piece 0.
  const bool odd_column = ((u.x / 25) & 1) != 0, odd_row = ((u.y / 25) & 1) != 0;
  const int f = u.facing & 15;
  if (f == 0) return odd_column ? 1 : 0;
  if (f <= 3) return 2;
  if (f == 4) return odd_row ? 4 : 3;
  if (f <= 7) return 5;
  if (f == 8) return odd_column ? 7 : 6;
  if (f <= 11) return 8;
  if (f == 12) return odd_row ? 10 : 9;
  return 11;
}

bool inside_own_fort(const unit_record& u) {
  const std::int64_t col = u.x / 25, row = u.y / 25;
  auto inside = [&](const cell_box& b) { return col >= b.x0 && col <= b.x1 && row >= b.y0 && row <= b.y1; };
  if (local_side() == 0) {
    for (const cell_box& b : british_fort)
      if (inside(b)) return true;
  } else {
    for (const cell_box& b : french_fort)
      if (inside(b)) return true;
  }
  return false;
}

int use_barricade_skill() {
  const int unit = selected_unit_slot();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  // Tested before gold, fort and axe, so a building under way can be cancelled even where a new
  // one would be refused.
  if (u.skill_charge[barricade_skill] < full_charge) {
    stop_building(u);
    return 0;
  }
  if (u.skill_active[swim_skill] >= 2) return 0;
  if (base_mode != 0) {
    // Gold is only checked here; finish_barricade takes it when the piece is laid, so a cancelled
    // building costs nothing.
    if (team_purse().gold < price) {
      show_string_notice(21951, barricade_title);
      return 0;
    }
    if (inside_own_fort(u)) {
      show_string_notice(21948, barricade_title);
      return 0;
    }
  }
  if (!has_item(unit, axe, 0)) return 0;
  if (!cell_takes_piece(u.cell)) {
    say_cannot_build_here();
    return 0;
  }
  u.ambush_wait = 8;  // stands still while it builds
  cancel_active_skills(unit);
  // Marked after the active skills are cancelled, so that the cancelling cannot take this new mark
  // with it.
  u.skill_active[barricade_skill] = 2;
  play_fx("FX_CHOP.WAV");
  play_unit_line(u.roster_id, "v", 0, unit);
  u.skill_charge[barricade_skill] = 0;
  return 1;
}

void finish_barricade(int unit) {
  if (!valid_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // Something came to lie on the cell while it was built: the piece would
  // lose it, so the building ends unpaid, and the player is told.
  if (!cell_takes_piece(u.cell)) {
    stop_building(u);
    if (unit == selected_unit) update_skill_button_states();
    if (u.side == 0 && (network_mode == 0 || u.owner == own_player_slot())) say_cannot_build_here();
    return;
  }
  u.skill_active[barricade_skill] = 0;
  if (unit == selected_unit) update_skill_button_states();
  if (base_mode != 0 && underground == 0) {
    unit_record& purse = team_purse();
    // The purse may have shrunk since the button was pressed. The test keeps the byte from
    // wrapping (3 - 5 would become 254); the piece is then laid without payment.
    if (purse.gold >= price) purse.gold = std::uint8_t(purse.gold - price);
  }
  // Facing and position choose the piece, so it is worked out and laid before the builder is moved
  // off the cell.
  const std::uint16_t item = std::uint16_t(barricade_item_base + barricade_piece(unit));
  const std::int32_t cell = u.cell;
  item_plane[cell] = item;
  height_plane[cell] = std::int8_t(height_plane[cell] - 10);
  send_barricade_message(cell, item);
  move_unit_to_free_ring_cell(unit);
  redraw_game_view(1);
  u.ambush_wait = 0;
  if (tutorial_mode == 1 && tutorial_step == 11) tutorial_step_done = 1;
}

void send_barricade_message(std::int32_t cell, std::uint16_t item) {
  if (network_mode == 0) return;
  // Cell 70000 goes out as 4464 and 1, since 1 x 65536 + 4464 = 70000.
  send_word_message(155, DEST_OTHERS, {cell & 0xFFFF, item, (cell >> 16) & 0xFFFF});
}

bool receive_barricade_message(const std::uint8_t* payload, std::uint32_t length) {
  word_slot_reader r(payload, length);
  if (payload == nullptr || length != 6) return false;
  const std::int64_t cell = std::int64_t(r.word(0)) | (std::int64_t(r.word(2)) << 16);
  const std::uint16_t item = r.word(1);
  // Both values are tested before either plane is written, so a refused message changes nothing.
  if (!is_barricade_item(item) || !cell_in_map(cell)) return false;
  item_plane[cell] = item;
  height_plane[cell] = std::int8_t(height_plane[cell] - 10);
  return true;
}
