/*
 * Moves items between the ground, the units' bags and their equipment bits. item_plane holds one
 * code per cell: the plain kind, the kind plus 128 for a level's own item, or plus 0x4000 for a
 * flagged object. Taking an item strips the 128 and returns the kind, which give_item turns into
 * gold, a lesson or a bag entry. drop_inventory goes the other way, through drop_item_near and
 * place_ground_item.
 */
#include "world/items.h"

#include <cstdio>
#include <cstring>

#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "combat/carried_items.h"
#include "combat/weapon_range.h"
#include "frontend/shop_state.h"
#include "frontend/weapon_classes.h"
#include "missions/fort_buildings.h"
#include "missions/map_triggers.h"
#include "net/message_transport.h"
#include "net/cell_messages.h"
#include "net/word_messages.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "resources/string_table.h"
#include "sound/speech_lines.h"
#include "ui/character_window.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "ui/spoken_notice.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "view/item_cell.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/caves.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::array<std::array<char, 20>, 70> item_names{};

namespace {

constexpr int gold_coin = 5, trap_item = 6, treasure_map = 12, dynamite = 24;
constexpr int clean_clothes = 36, french_method = 38, tactics_booklet = 39;
constexpr std::uint32_t silver_cross_bit = 0x400000;
constexpr int level_item = 128;

bool valid_unit(int unit) { return unit >= 0 && unit < unit_slots; }
bool valid_kind(int kind) { return kind >= 1 && kind <= 69; }

// Cells from a network message or a 16-bit table: read unsigned, on the map.
bool items_valid_cell(std::int64_t cell) { return cell >= 0 && cell < map_cell_count && cell_in_map(cell); }

// Most names lie at 20559 + kind (kind 5 at 20564). The exceptions: 6 and 7 share 20555, 12 takes
// 20559, 41 takes 20441, 47 to 56 share 20606, and from 57 on the base is 20550.
int name_string(int kind) {
  if (kind <= 5) return 20559 + kind;
  if (kind <= 7) return 20555;
  if (kind <= 11) return 20559 + kind;
  if (kind == 12) return 20559;
  if (kind <= 40) return 20559 + kind;
  if (kind == 41) return 20441;
  if (kind <= 46) return 20559 + kind;
  if (kind <= 56) return 20606;
  return 20550 + kind;
}

bool single_play() { return network_mode == 0; }
bool network_master() { return network_mode != 0 && own_machine_index == 0; }
bool network_slave() { return network_mode != 0 && own_machine_index != 0; }
int own_player() { return own_player_slot(); }

// A unit this machine plays (every unit of side 0 in single play).
bool own_unit(const unit_record& u) { return u.side == 0 && (single_play() || u.owner == own_player()); }

// A spoken line, or its text in the message window when it cannot be played
// or subtitles are on. format may take the unit's and the skill's names.
void items_say(const char* wave, int text_id, int title_id, const char* name = "", const char* skill = "") {
  say_formatted_notice(wave, text_id, title_id, name, skill);
}

// Whether the cell shows in the view.
bool in_view(std::int32_t cell) {
  if (map_width <= 0) return false;
  const std::int64_t x = cell % map_width - scroll_x, y = cell / map_width - scroll_y;
  return x >= 0 && y >= 0 && x * 25 < view_width && y * 25 < view_height;
}

void redraw_cell(std::int32_t cell, int unit) {
  if (sight_owner_plane[cell] != 0 && in_view(cell)) redraw_item_cell(cell, unit);
  // 2 becomes 73 and 70 becomes 141, both past the tested range, so a second call does not raise
  // the mark again.
  if (visibility_plane[cell] >= 2 && visibility_plane[cell] <= 70)
    visibility_plane[cell] = std::uint8_t(visibility_plane[cell] + 71);
}

int free_slot(const unit_record& u) {
  for (int i = 0; i < inventory_slots; ++i) {
    if (u.inventory[i] == 0) return i;
  }
  return -1;
}

void change_morale(unit_record& u, int by) {
  const int m = u.morale + by;
  u.morale = std::uint8_t(m > 100 ? 100 : m < 0 ? 0 : m);
}

// The skill a book teaches is learnt: its message for the own player.
void announce_learnt(int unit, int skill, const char* wave, int text_id) {
  const unit_record& u = unit_table[std::size_t(unit)];
  if (!own_unit(u) && !single_play()) return;
  char skill_name[64] = {};
  res::load_string(10000 + skill, skill_name, int(sizeof skill_name));
  // One byte longer than the field and zeroed, so the text ends even when the name fills the whole
  // field.
  char name[sizeof u.name + 1] = {};
  std::memcpy(name, u.name, sizeof u.name);
  items_say(wave, text_id, 20621, name, skill_name);
}

// The character sheet open on the bag page of one of this machine's units
// shows what it carries and the side's purse: a gift shows there by the
// sheet being closed and opened again.
void refresh_bag_page(int unit, int quiet) {
  const unit_record& u = unit_table[std::size_t(unit)];
  if (quiet != 0 || !own_unit(u) || !window_exists(character_window_id)) return;
  if (character_page != 3 || character_window_unit != unit) return;
  close_floating_window(character_window_id, 1);
  open_character_window();
}

void learn(unit_record& u, int skill) {
  // The sum is capped at 255, since 200 + 100 would wrap to 44 in the byte.
  const int p = u.skill_progress[skill] + 100;
  u.skill_progress[skill] = std::uint8_t(p > 255 ? 255 : p);
}

}  // namespace

// Empties the ground as well, two bytes per cell, so it must come before a level's items are laid;
// load_item_names alone refreshes the names and leaves the plane.
void init_item_names() {
  if (item_plane) std::memset(item_plane, 0, std::size_t(plane_cell_capacity) * 2);
  load_item_names();
}

void load_item_names() {
  item_names[0] = {};
  for (int kind = 1; kind < int(item_names.size()); ++kind) {
    auto& name = item_names[std::size_t(kind)];
    name = {};
    res::load_string(name_string(kind), name.data(), int(name.size()));
  }
}

// 0 means the kind has no equipment bit. Kinds 27 to 40 follow 1 << (kind - 26), so 27 gives 0x2
// and 40 gives 0x4000. No two kinds may share a bit, or unequip_item would clear the other's.
std::uint32_t item_equip_bit(int kind) {
  switch (kind) {
    case 2: return silver_cross_bit;
    case 21: return 0x80000;
    case 27: return 0x2;
    case 28: return 0x4;
    case 29: return 0x8;
    case 30: return 0x10;
    case 31: return 0x20;
    case 32: return 0x40;
    case 33: return 0x80;
    case 34: return 0x100;
    case 35: return 0x200;
    case 36: return 0x400;
    case 37: return 0x800;
    case 38: return 0x1000;
    case 39: return 0x2000;
    case 40: return 0x4000;
    case 43: return 0x8000;
    case 57: return 0x10000;
    case 58: return 0x20000;
    case 59: return 0x40000;
    case 60: return 0x100000;
    case 61: return 0x200000;
    default: return 0;
  }
}

bool has_equip_bit(int unit, int kind) {
  const std::uint32_t bit = item_equip_bit(kind);
  return valid_unit(unit) && bit != 0 && (unit_table[std::size_t(unit)].equip_bits & bit) != 0;
}

bool equip_item(int unit, int kind) {
  const std::uint32_t bit = item_equip_bit(kind);
  if (!valid_unit(unit) || bit == 0 || weapon_class_check(unit, kind) == 1) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  // The bonus goes with the change of the bit, so a second silver cross adds nothing.
  if ((u.equip_bits & bit) == 0) {
    u.equip_bits |= bit;
    if (bit == silver_cross_bit) {
      change_morale(u, 20);
      u.stat_130 = std::uint8_t(u.stat_130 + 20);
    }
  }
  u.weapon_range = std::uint8_t(weapon_range(unit));
  return true;
}

// Call it after the item has left the bag: another of the same kind in the inventory keeps the bit
// and gives false.
bool unequip_item(int unit, int kind) {
  const std::uint32_t bit = item_equip_bit(kind);
  if (!valid_unit(unit) || !valid_kind(kind) || bit == 0) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  for (std::int16_t item : u.inventory) {
    if (item == kind) return false;
  }
  if (u.equip_bits & bit) {
    u.equip_bits &= ~bit;
    if (bit == silver_cross_bit) {
      change_morale(u, -20);
      u.stat_130 = std::uint8_t(u.stat_130 - 20);
    }
    if (network_slave()) send_word_message(126, 252, {unit, kind});
  }
  u.weapon_range = std::uint8_t(weapon_range(unit));
  return true;
}

// A kind 7 that is not sold becomes 0x4007 and thereby misses the second test; otherwise it
// becomes 135, except in base mode 1. Marked codes lie above 61, so a second pass leaves them
// alone.
void mark_items_at_load() {
  if (!item_plane) return;
  for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
    std::uint16_t& code = item_plane[c];
    // Only shop kinds have a stock entry.
    if (code >= 1 && code <= 61 && shop_stock_entry[code].not_sold == 1) code = std::uint16_t(code + 0x4000);
    if (base_mode != 1 && code >= 1 && code <= 61) code = std::uint16_t(code + level_item);
  }
}

bool place_ground_item(int kind, std::int32_t cell, int unit, int keep_trap) {
  if (!items_valid_cell(cell) || map_width <= 0 || cell % map_width == 0 || cell < map_width) return false;
  if (is_cell_blocked(cell) || item_plane[cell] != 0) return false;
  item_plane[cell] = std::uint16_t(kind);
  redraw_cell(cell, unit);
  if (kind == trap_item && !keep_trap && !add_trap_trigger(cell, unit)) {
    items_say(".\\waves\\IDS20554.wav", 20554, 20555);
    return false;
  }
  if (base_mode != 0) send_guard_to_cell(cell);
  return true;
}

// Gathers the cells in a fixed order and lets place_ground_item take the first it accepts. The
// result is cell + 1, so that 0 can mean failure: an item on cell 205 gives 206, and callers take
// 1 off again.
int drop_item_near(int kind, std::int32_t cell, int unit, int keep_trap) {
  if (!items_valid_cell(cell)) return 0;
  const int tile = tile_plane[cell];
  const bool water = underground ? (tile >= 473 && tile <= 521) : (tile >= 797 && tile <= 834);
  if (water) return 0;
  const std::int32_t w = map_width, x = cell % w, y = cell / w;
  std::int32_t tries[9];
  int n = 0;
  if (item_plane[cell] == 0) tries[n++] = cell;
  if (x >= 2) {
    tries[n++] = cell - 1;
    if (y < w - 2) tries[n++] = cell + w - 1;
  }
  if (y >= 2) {
    tries[n++] = cell - w + 1;
    tries[n++] = cell - w;
  }
  if (x < w - 2) {
    tries[n++] = cell - w - 1;
    tries[n++] = cell + 1;
    tries[n++] = cell + w + 1;
  }
  if (y < map_height - 2) tries[n++] = cell + w;
  for (int i = 0; i < n; ++i) {
    if (place_ground_item(kind, tries[i], unit, keep_trap)) return tries[i] + 1;
  }
  return 0;
}

// Puts the code down without the blocked-cell test, trap trigger or guard of place_ground_item; it
// needs the game screen open and the cell empty.
bool place_item_networked(int kind, std::int32_t cell, int unit) {
  if (!valid_kind(kind) || !valid_unit(unit) || !items_valid_cell(cell)) return false;
  if (screen_mode != GAME_SCREEN || item_plane[cell] != 0) return false;
  item_plane[cell] = std::uint16_t(kind);
  redraw_cell(cell, unit);
  if (kind != gold_coin) redraw_skill_bar(1);
  return true;
}

// Codes from 300 up are refused, which keeps 0x4000 objects on the ground. A level's item loses
// its mark: 135 comes back as kind 7. 0 means that no item was taken.
int take_item_from_tile(std::int32_t cell, int unit) {
  if (!valid_unit(unit) || !items_valid_cell(cell)) return 0;
  const int code = item_plane[cell];
  if (code >= 300) return 0;
  const int kind = code >= level_item ? code - level_item : code;
  const bool flag = points_only_mode != 0 && kind >= 62 && kind <= 65;
  if (flag) unit_table[std::size_t(unit)].status_icon = std::uint8_t(kind);
  item_plane[cell] = 0;
  if (in_view(cell)) redraw_item_cell(cell, unit);
  // Byte 3 carries the cell's bits 16 and up (the large maps).
  if (network_master())
    send_word_message(124, 254, {cell, unit | std::int64_t((std::uint32_t(cell) >> 16) & 0xFF) << 8, flag ? kind : 0});
  return kind;
}

// False means nothing was taken in: a bad unit, a purse at 200 or a full bag. Gold is settled
// before a free slot is looked for, so a full bag still takes a coin. quiet skips the messages and
// the reading of books.
bool give_item(int unit, int kind, int quiet) {
  if (!valid_unit(unit)) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  if (kind == gold_coin) {
    // A player's gold lies with the first of that player's 25 slots: player 2's purse is slot 50,
    // whichever unit is given the coin.
    unit_record& purse = unit_table[std::size_t(25 * own_player())];
    if (purse.gold >= 200) return false;
    ++purse.gold;
    refresh_bag_page(unit, quiet);
    return true;
  }
  const int slot = free_slot(u);
  if (slot < 0) return false;
  if (!quiet) {
    if (kind == dynamite) {
      u.inventory[slot] = std::int16_t(kind);
      if (u.side != 0) return true;
      if (level_number == 3 && single_play()) items_say(".\\waves\\IDS20556.wav", 20556, 20378);
      if (single_play() || own_unit(u)) update_dynamite_button(selected_unit);
      return true;
    }
    // A book that teaches or cheers is used up here; one that read_book refuses goes on into the
    // bag like other items.
    if ((kind == clean_clothes || kind == french_method || kind == tactics_booklet) && read_book(unit, kind))
      return true;
  }
  u.inventory[slot] = std::int16_t(kind);
  refresh_bag_page(unit, quiet);
  if (u.side == 0 && !quiet) announce_skill_item(unit, kind);
  equip_item(unit, kind);
  if (u.side != 0) return true;
  if (!quiet && single_play() && kind == treasure_map) {
    items_say(".\\waves\\IDS20558.wav", 20558, 20559);
    reveal_level_items();
  }
  return true;
}

void drop_inventory(int unit) {
  if (!valid_unit(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  for (int i = 0; i < inventory_slots; ++i) {
    const int kind = u.inventory[i];
    if (!valid_kind(kind)) continue;
    if (kind == 2 && u.side == 1) {
      u.inventory[i] = 0;
      continue;
    }
    // The slot's number picks the neighbour to try first; drop_item_near may move on from there,
    // so an item can land two cells from the unit.
    const auto& d = neighbour_offsets[std::size_t(i)];
    const int placed = drop_item_near(kind, u.cell + d[1] * map_width + d[0], unit, 0);
    if (placed && network_mode != 0) send_item_placed(kind, placed - 1, unit);
  }
  // The draw replaces the gold: it becomes 0 unless the first draw gives 0, when the second draw
  // decides.
  if (u.side == 1 && u.roster_id > 42) u.gold = std::uint8_t(random_below(10) != 0 ? 0 : random_below(2));
  // The gold falls while the count rises and the loop ends where they meet, so half the gold,
  // rounded up, leaves the purse: 5 coins give 3 passes and keep 2. A coin that finds no cell is
  // gone all the same.
  for (int dropped = 0; dropped < u.gold;) {
    --u.gold;
    const int placed = drop_item_near(gold_coin, u.cell, unit, 0);
    // The level mark makes the coin 133, so take_item_from_tile still returns 5 and
    // reveal_level_items can show it.
    if (placed && u.side == 1) item_plane[placed - 1] = std::uint16_t(gold_coin + level_item);
    if (placed && network_mode != 0) send_item_placed(gold_coin, placed - 1, unit);
    ++dropped;
  }
}

// State 99 stands for a skill that can be learnt and 1 for one that has been; the list's order
// decides which comes first, and -1 means none is left.
int first_learnable_skill(int unit) {
  if (!valid_unit(unit)) return -1;
  for (int s : {3, 4, 5, 8, 13, 14, 15}) {
    if (unit_table[std::size_t(unit)].skill_state[s] == 99) return s;
  }
  return -1;
}

// True means that the book is used up, and give_item then leaves it out of the bag; false changes
// nothing.
bool read_book(int unit, int kind) {
  if (!valid_unit(unit)) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  if (single_play() && u.side != 0) return false;
  if (kind == clean_clothes) {
    change_morale(u, 30);
    return true;
  }
  if (kind == tactics_booklet) {
    const int s = first_learnable_skill(unit);
    if (s < 0) return false;
    learn(u, s);
    if (u.skill_progress[s] < 100) return true;
    u.skill_state[s] = 1;
    announce_learnt(unit, s, ".\\waves\\IDS20620.wav", 20620);
  } else if (kind == french_method) {
    if (u.skill_state[6] != 99) return false;
    u.skill_progress[6] = 100;
    u.skill_state[6] = 1;
    announce_learnt(unit, 6, ".\\waves\\IDS20624.wav", 20624);
  } else {
    return false;
  }
  if (unit == selected_unit) redraw_skill_bar(1);
  return true;
}

// Units other than the selected one are refused at once, so that their items do not change the
// buttons shown for it.
bool update_dynamite_button(int unit) {
  if (unit != selected_unit || !valid_unit(unit)) return false;
  show_control(100, 52, 0x21);
  for (std::int16_t item : unit_table[std::size_t(unit)].inventory) {
    if (item == dynamite) {
      show_control(100, 51, 0x21);
      return true;
    }
  }
  hide_control(100, 51, 0x21);
  return false;
}

void show_help_message(int n) {
  if (n == 0) return;
  prompt_subject = std::uint8_t(n);
  show_message_box(24);
}

void reveal_level_items() {
  if (!item_plane || !visibility_plane) return;
  for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
    // Codes 128 to 299 are marked level items, so plain kinds laid down by units stay hidden, as
    // do 0x4000 objects. Cells whose visibility is not 0 keep their value.
    if (item_plane[c] >= 128 && item_plane[c] <= 299 && visibility_plane[c] == 0) visibility_plane[c] = 72;
  }
}
