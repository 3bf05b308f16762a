// The character window's bag: the pictures of the eight slots and of the
// side's gold, dragged onto the ground or onto a nearby own character; and
// the network messages that repeat such moves on the other machines.
#include <cstdlib>

#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/interface_images.h"
#include "combat/skill_fields.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/map_triggers.h"
#include "net/cell_messages.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "net/word_messages.h"
#include "ui/character_window.h"
#include "ui/character_window_parts.h"
#include "ui/game_screen.h"
#include "ui/group_panel_pictures.h"
#include "ui/panel_openers.h"
#include "ui/pointer_cursor.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Control ids: 1 to 8 are the bag slots, 9 the coin, 26 the ground and 100 to 107 the receivers.
// They must stay clear of the tab ids 30 to 35, which character_window_command takes first.
constexpr int coin_id = 9;
constexpr int ground_id = 26;
constexpr int first_target_id = 100;
constexpr int gold_coin = 5;
constexpr int telescope = 15;
constexpr int last_item = 69;
// Kinds 62 to 69: when one of these leaves a character, by gift or onto the ground, his
// status_icon is set to 0.
constexpr int first_team_item = 62;
constexpr int coin_trigger = 20;

struct bag_point {
  int x, y;
};

// Two columns of four, filled downwards: id 2 lies at 343, 109 and id 6 beside it at 369, 109.
bag_point bag_place(int id) {
  return id <= 4 ? bag_point{343, 83 + 26 * (id - 1)} : bag_point{369, 83 + 26 * (id - 5)};
}
bag_point picture_place(int id) { return id == coin_id ? bag_point{477, 93} : bag_place(id); }
// Two rows of four: receiver 5 stands at 359, 303. Faces and drop targets both take their place
// from here, so they stay on top of each other.
bag_point target_place(int k) { return k < 4 ? bag_point{320 + 39 * k, 261} : bag_point{320 + 39 * (k - 4), 303}; }

bool valid_item(int kind) { return kind >= 1 && kind <= last_item; }

// Makes no range check; the callers have tested window_unit_valid first.
unit_record& shown() { return unit_table[std::size_t(character_window_unit)]; }

// Each player has a block of 25 unit slots, so player slot 2 starts at unit 50. That first unit
// also holds the side's gold.
int first_own_slot() { return 25 * own_player_slot(); }

// The own characters that can take an item from the shown one: present,
// on side 0, not the shown one, within 50 pixels both ways; k 0 to 7.
bool give_target(int k) {
  if (k < 0 || k > 7 || !window_unit_valid()) return false;
  const int slot = first_own_slot() + k;
  if (slot < 0 || slot >= unit_slots || slot == character_window_unit) return false;
  const unit_record& u = unit_table[std::size_t(slot)];
  const unit_record& me = shown();
  return u.status == 0 && u.side == 0 && std::llabs(std::int64_t(u.x) - me.x) <= 50 &&
         std::llabs(std::int64_t(u.y) - me.y) <= 50;
}

// Restoring the background under one picture can wipe parts of others it was dragged across, so
// every visible one is drawn again. Hidden ones are left out, or items already gone would
// reappear.
void redraw_pictures() {
  for (int id = 1; id <= coin_id; ++id) {
    const int slot = find_control(character_window_id, id);
    if (slot != 0 && control_state(slot) != STATE_HIDDEN) redraw_control(slot, 1);
  }
}

void snap_back(int id) {
  const int slot = find_control(character_window_id, id);
  if (slot == 0) return;
  // This has to come before the coordinates change, while the control still stands where it was
  // dropped; otherwise its image would be left behind there.
  restore_control_background(slot, 1);
  const bag_point p = picture_place(id);
  set_control_x(character_window_id, id, p.x);
  set_control_y(character_window_id, id, p.y);
  redraw_pictures();
}

void hide_picture(int id) { hide_control(character_window_id, id, 0x21); }

void draw_gold() {
  restore_rect(character_window_id, 430, 150, 100, 32, 0);
  char text[32];
  std::snprintf(text, sizeof text, string_resource(20162), side_gold());
  draw_string(character_window_id, text, 430, 150, 4, 0);
  present_rect(character_window_id, 430, 150, 100, 32);
}

// Stops at zero. The slot isn't checked here: callers look at side_gold first, which gives 0 for a
// slot outside the table.
void take_gold() {
  unit_record& purse = unit_table[std::size_t(first_own_slot())];
  if (purse.gold > 0) --purse.gold;
}

// After a coin moved: the picture goes with the last coin.
void after_coin_move() {
  if (side_gold() == 0) hide_picture(coin_id);
  else snap_back(coin_id);
}

// The bag slot's item left the shown character.
void item_left(int bag_slot, int kind) {
  unit_record& u = shown();
  // Cleared before the search below, so that the departing telescope isn't counted. With two in
  // the bag the skill stays active when the first leaves and ends with the second.
  u.inventory[bag_slot] = 0;
  if (kind == telescope) {
    bool still = false;
    for (std::int16_t k : u.inventory) still = still || k == telescope;
    if (!still) u.skill_active[telescope_skill] = 0;
  }
  unequip_item(character_window_unit, kind);
}

void redraw_skill_bar_of_shown() {
  if (character_window_unit == selected_unit && network_mode != 0) redraw_skill_bar(1);
}

// Lays the dragged item near the shown character. The bag or purse changes only after the drop has
// succeeded, so a failed drop loses nothing and the picture goes back.
void drop_on_ground(int id) {
  unit_record& u = shown();
  if (id == coin_id) {
    if (side_gold() == 0) return;
    const map_trigger* t = trigger_at_cell(u.cell);
    // On a trigger of this type the coin is used up: the unit's level_flag_b is set and no item is
    // laid on the map.
    if (t != nullptr && t->type == coin_trigger) {
      take_gold();
      u.level_flag_b = 1;
      redraw_floating_window(character_window_id, 1);
    } else {
      // The result is 0 when nothing was laid; otherwise it is one more than the cell, hence the
      // placed - 1 in the message.
      const int placed = drop_item_near(gold_coin, u.cell, character_window_unit, 0);
      if (placed != 0) {
        if (network_mode != 0) send_item_placed(gold_coin, placed - 1, character_window_unit);
        take_gold();
        draw_gold();
      }
    }
    after_coin_move();
    return;
  }
  const int bag_slot = id - 1, kind = u.inventory[bag_slot];
  // An empty or invalid slot is treated like a failed drop.
  const int placed = valid_item(kind) ? drop_item_near(kind, u.cell, character_window_unit, 0) : 0;
  if (placed == 0) {
    snap_back(id);
    return;
  }
  if (network_mode != 0) send_item_placed(kind, placed - 1, character_window_unit);
  if (kind >= first_team_item) u.status_icon = 0;
  hide_picture(id);
  // Zeroes the slot, so the kind had to be read and sent before this.
  item_left(bag_slot, kind);
  redraw_skill_bar_of_shown();
}

// Hands the item to receiver k. The move is carried out here at once; a machine other than number
// 0 also sends message 133, which the master handles in receive_item_given. The words go in the
// order receiver, kind, count, giver, bag slot.
void give_to(int k, int id) {
  const int receiver = first_own_slot() + k;
  const bool slave = network_mode != 0 && own_machine_index != 0;
  if (id == coin_id) {
    if (side_gold() > 0 && give_item(receiver, gold_coin, 1)) {
      take_gold();
      draw_gold();
      // A coin has no bag slot; -1 stands in its place, and the receiving side accepts a coin only
      // with that value.
      if (slave) send_word_message(133, 252, {receiver, gold_coin, 1, character_window_unit, -1});
    }
    after_coin_move();
    return;
  }
  unit_record& u = shown();
  const int bag_slot = id - 1, kind = u.inventory[bag_slot];
  // give_item can refuse, so it's called before anything leaves the giver's bag.
  if (!valid_item(kind) || !give_item(receiver, kind, 1)) {
    snap_back(id);
    return;
  }
  hide_picture(id);
  item_left(bag_slot, kind);
  if (slave) send_word_message(133, 252, {receiver, kind, 1, character_window_unit, bag_slot});
  if (kind >= first_team_item) u.status_icon = 0;
  redraw_skill_bar_of_shown();
}

void name_under_pointer(int id) {
  const int kind = id == coin_id ? gold_coin : shown().inventory[id - 1];
  // The pointer event can repeat while the mouse rests on a picture, so the name is redrawn only
  // when the kind differs from the last one shown.
  if (!valid_item(kind) || kind == hinted_item) return;
  char name[21] = {};
  // Copies at most 20 characters; the last byte of the zeroed array always ends the text.
  for (std::size_t i = 0; i < 20 && item_names[std::size_t(kind)][i] != 0; ++i)
    name[i] = item_names[std::size_t(kind)][i];
  draw_string_cleared(character_window_id, name, 29, 363, 160, 0, 1);
  hinted_item = kind;
}

}  // namespace

int side_gold() {
  const int slot = first_own_slot();
  return slot >= 0 && slot < unit_slots ? unit_table[std::size_t(slot)].gold : 0;
}

// Makes controls only for what is held when the window opens. Some ids therefore have no control,
// which is why the functions above check find_control for 0.
void create_bag_controls() {
  if (!window_unit_valid()) return;
  const unit_record& u = shown();
  for (int id = 1; id <= 8; ++id) {
    // A code that is no item kind shows nothing.
    const int kind = u.inventory[id - 1];
    if (!valid_item(kind)) continue;
    const bag_point p = bag_place(id);
    create_slider_2d(id, p.x, p.y, 25, 25, item_pictures.data(), kind, 0x80000, 0, 0, 544, 402);
  }
  if (side_gold() != 0)
    create_slider_2d(coin_id, 477, 93, 25, 25, item_pictures.data(), gold_coin, 0x80000, 0, 0, 544, 402);
  // The ground accepts drops only while the game screen is showing.
  if (screen_mode == GAME_SCREEN) create_drop_target(ground_id, 1116, 374, 213, 34, 34, 9999, 0);
  for (int k = 0; k < 8; ++k) {
    if (!give_target(k)) continue;
    const bag_point p = target_place(k);
    create_drop_target(first_target_id + k, 1116, p.x, p.y, 27, 30, 9999, 0);
  }
}

void show_bag_controls(bool shown_now) {
  for (int id = 1; id <= coin_id; ++id) {
    if (shown_now) show_control(character_window_id, id, 0);
    else hide_control(character_window_id, id, 0);
  }
}

void draw_give_target_faces(int surface) {
  for (int k = 0; k < 8; ++k) {
    if (!give_target(k)) continue;
    const unit_record& u = unit_table[std::size_t(first_own_slot() + k)];
    // An object gets no portrait.
    if (u.is_object == 1) continue;
    const bag_point p = target_place(k);
    draw_half_portrait(surface, u.roster_id, p.x, p.y);
  }
}

// For a picture, event 0x80000 names the item, 3 notes it as the one dragged and 2 puts it back.
// For a target, event 1 is a drop: user_id says where, so 102 means receiver 2, and
// dropped_control_id says which picture landed.
void bag_control_event(int user_id, int event) {
  if (!window_unit_valid()) return;
  if (user_id >= 1 && user_id <= coin_id) {
    if (event == 0x80000) {
      name_under_pointer(user_id);
    } else if (event == 3) {
      dragged_item = user_id == coin_id ? gold_coin : shown().inventory[user_id - 1];
      redraw_pictures();
    } else if (event == 2) {
      snap_back(user_id);
    }
    return;
  }
  if (event != 1 || dropped_control_id < 1 || dropped_control_id > coin_id) return;
  if (user_id == ground_id) {
    drop_on_ground(dropped_control_id);
  } else if (user_id >= first_target_id && user_id < first_target_id + 8) {
    give_to(user_id - first_target_id, dropped_control_id);
  }
}

bool receive_item_laid(int sender, const std::uint8_t* payload, std::uint32_t length) {
  if (length != 6 || sender < 0 || sender > 3) return false;
  word_slot_reader r(payload, length);
  const int word = r.word(0), unit = r.word(2);
  const int kind = word & 0xFF;
  // The cell's upper bits travel in the high byte of the kind word. Kind 12 on cell 70000 arrives
  // as 268 and 4464: 268 & 0xFF is 12, and (1 << 16) + 4464 is 70000.
  const std::int64_t cell = std::int64_t(r.word(1)) | (std::int64_t(word >> 8) << 16);
  if (!valid_item(kind) || !cell_in_map(cell) || unit >= unit_slots) return false;
  // A slave speaks only for the units of its own player.
  if (sender != 0 && unit / 25 != machine_table[std::size_t(sender)].slot) return false;
  place_item_networked(kind, std::int32_t(cell), unit);
  if (kind >= first_team_item) unit_table[std::size_t(unit)].status_icon = 0;
  return true;
}

bool receive_item_given(int sender, const std::uint8_t* payload, std::uint32_t length) {
  if (length != 10 || sender < 0 || sender > 3) return false;
  word_slot_reader r(payload, length);
  const int receiver = r.word(0), kind = r.word(1), giver = r.word(3), bag_slot = r.signed_word(4);
  if (receiver >= unit_slots || !valid_item(kind)) return false;
  // An item that arrives from outside the map (a pick-up the master
  // decided): only the master sends it.
  if (giver == 200) return sender == 0 && give_item(receiver, kind, 1);
  // A character's gift is the master's to repeat.
  if (giver >= unit_slots || own_machine_index != 0) return false;
  const int player = machine_table[std::size_t(sender)].slot;
  // Both units must lie in the sending player's block of 25: units 27 and 30 both belong to player
  // slot 1.
  if (receiver / 25 != player || giver / 25 != player) return false;
  if (kind == gold_coin) {
    // A coin between two characters of one player leaves the purse as it is.
    return bag_slot == -1;
  }
  if (bag_slot < 0 || bag_slot > 7) return false;
  unit_record& g = unit_table[std::size_t(giver)];
  // The giver must still hold this kind in this slot, and the slot is emptied only after the
  // receiver has taken the item. An emptied slot holds 0, which no valid kind equals, so a
  // repeated message can't give the item twice from it.
  if (g.inventory[bag_slot] != kind || !give_item(receiver, kind, 1)) return false;
  g.inventory[bag_slot] = 0;
  if (kind >= first_team_item) g.status_icon = 0;
  unequip_item(giver, kind);
  return true;
}
