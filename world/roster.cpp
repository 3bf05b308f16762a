#include "world/roster.h"

#include <cstdio>
#include <cstring>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/folders.h"
#include "frontend/score_counters.h"
#include "net/network.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "ui/mission_end.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/save_stream_io.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

const std::array<std::uint8_t, roster_size> roster_side = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1,
                                                           1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
                                                           1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1};
std::array<std::uint8_t, 23> party_list{};
std::array<std::uint8_t, 8> roster_death_flags{};

namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < unit_slots; }

std::string numbered(const char* format, int id) {
  char name[64];
  std::snprintf(name, sizeof name, format, id);
  return name;
}

// Reads one whole record; false when the file is missing or short. A file
// that is there but cannot be read whole (emptied, cut, unreadable) gets the
// data-file message when told is set, and a missing one too when
// missing_told is: a character must not vanish from the game unsaid.
bool read_record(const std::string& path, unit_record& out, bool told = true, bool missing_told = false) {
  plat::clear_file_error();
  plat::Hfile f = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (!f) {
    if (told && (missing_told || plat::file_exists(path))) report_unreadable_data_file(path);
    return false;
  }
  std::uint8_t image[unit_record_size];
  std::uint32_t done = 0;
  const bool ok = plat::file_read(f, image, sizeof image, &done) && done == sizeof image;
  plat::file_close(f);
  if (ok) {
    decode_unit(image, out);
  } else if (told) {
    report_unreadable_data_file(path);
  }
  return ok;
}

int local_player() {
  if (network_mode == 0) return 0;
  const int p = player_sides[std::size_t(own_machine_index >= 0 && own_machine_index < 4 ? own_machine_index : 0)][0];
  return p < 4 ? p : 0;
}

// The slot of a player's own character: the first of the player's 25 (the
// leader, slot 0, in single play).
int own_character_slot(int owner) { return 25 * owner; }

// A roster file's characteristics held to their ranges: a store and the
// intelligence 0 to 100, a training 0 to its store, experience and morale
// at most 100. Out-of-range bytes would wrap the caps that use them.
void clamp_characteristics(unit_record& u) {
  auto clamp = [](int v, int low, int high) { return v < low ? low : (v > high ? high : v); };
  u.strength_store = std::int8_t(clamp(u.strength_store, 0, 100));
  u.shooting_store = std::int8_t(clamp(u.shooting_store, 0, 100));
  u.strength_training = std::int8_t(clamp(u.strength_training, 0, u.strength_store));
  u.shooting_training = std::int8_t(clamp(u.shooting_training, 0, u.shooting_store));
  u.intelligence = std::uint8_t(clamp(u.intelligence, 0, 100));
  u.experience = std::int8_t(clamp(u.experience, 0, 100));
  u.morale = std::uint8_t(clamp(u.morale, 0, 100));
}

constexpr std::size_t pristine_file_limit = 1 << 20;

void report_copy_failure(const std::string& path) {
  error_box_text(with_file_and_error(res::find_string(20217), path));
}

std::int16_t roster_health(const unit_record& u) {
  const int h = 1800 - 10 * u.strength_store;
  return std::int16_t(h);
}

void bonus_roll(int slot) {
  const unit_record& u = unit_table[std::size_t(slot)];
  int bonus = intelligence_bonus[std::size_t(slot)] + 1 + random_below(5);
  if (u.intelligence + bonus > 100) bonus = 100 - u.intelligence;
  intelligence_bonus[std::size_t(slot)] = std::int8_t(bonus);
}

void grow(int slot) {
  unit_record& u = unit_table[std::size_t(slot)];
  if (u.roster_id >= 43) return;
  const int r = random_below(3);
  if (r == 0) {
    const int t = u.strength_training + 1 + random_below(5);
    u.strength_training = std::int8_t(t > u.strength_store ? u.strength_store : t);
  } else if (r == 1) {
    const int t = u.shooting_training + 1 + random_below(5);
    u.shooting_training = std::int8_t(t > u.shooting_store ? u.shooting_store : t);
  } else {
    bonus_roll(slot);
  }
  u.hidden = 0;
  const int e = u.experience + random_below(5);
  u.experience = std::int8_t(e > 100 ? 100 : e);
  u.health = u.max_health;
  u.morale = 100;
  for (std::int16_t& item : u.inventory) {
    if ((item == 8 || item == 12) && level_number != 2) {
      item = 0;
    } else if (item == 9) {
      item = 0;
      bonus_roll(slot);
    } else if (item == 10) {
      bonus_roll(slot);
    }
  }
}

}  // namespace

std::string roster_file_name(int id) { return numbered(".\\man_data\\man%d.dat", id); }
std::string roster_backup_name(int id) { return numbered(".\\man_data\\backup2\\man%d.dat", id); }

unit_record roster_scratch{};

namespace {

// A roster file's record, its characteristics held to their ranges.
bool read_roster_record(const std::string& path, unit_record& out, bool told, bool missing_told) {
  if (!read_record(path, out, told, missing_told)) return false;
  clamp_characteristics(out);
  return true;
}

// The fields a character keeps from his file; all others stay.
void copy_persistent_fields(const unit_record& from, unit_record& u) {
  u.strength_store = from.strength_store;
  u.strength_training = from.strength_training;
  u.shooting_store = from.shooting_store;
  u.shooting_training = from.shooting_training;
  u.intelligence = from.intelligence;
  u.stat_129 = from.stat_129;
  u.stat_130 = from.stat_130;
  u.health = from.health;
  if (u.health <= 0) u.status = 1;
  u.max_health = from.max_health;
  u.stat_136 = from.stat_136;
  u.stat_137 = from.stat_137;
  u.experience = from.experience;
  u.action_timer = from.action_timer;
  u.morale = from.morale;
  u.roster_id = from.roster_id;
  u.sprite_code = from.sprite_code;
  std::memcpy(u.name, from.name, sizeof u.name);
  std::memcpy(u.skill_state, from.skill_state, sizeof u.skill_state);
  std::memcpy(u.skill_progress, from.skill_progress, sizeof u.skill_progress);
  u.status_icon = 0;
  for (int i = 0; i < inventory_slots; ++i) {
    const std::int16_t item = from.inventory[i];
    u.inventory[i] = (item >= 1 && item <= 61) ? item : 0;
  }
  // A purse never holds more than 200, whatever a file says.
  if (network_mode == 0) u.gold = from.gold > 200 ? 200 : from.gold;
  u.campaign_status = from.campaign_status;
  u.formation_pref = from.formation_pref;
}

// The file is read into a record of its own: no slot of the table, the
// level's last one included, ever holds a character the level did not put
// there.
int load_character_told(int slot, int roster_id, int mode, bool missing_told) {
  if (!valid_slot(slot)) return 0;
  unit_record& u = unit_table[std::size_t(slot)];
  const bool fresh = mode != 0 && (u.task == 53 || u.task == 57 || u.task == 58);
  unit_record from;
  // Mode 2 is the new campaign's restore, which tells of a bad copy itself.
  if (!read_roster_record(fresh ? roster_backup_name(roster_id) : roster_file_name(roster_id), from, mode != 2,
                          missing_told))
    return 0;
  copy_persistent_fields(from, u);
  if (mode == 1 && u.roster_id != unit_table[0].roster_id) save_character(slot, u.roster_id);
  return 1;
}

}  // namespace

int load_character(int slot, int roster_id, int mode) { return load_character_told(slot, roster_id, mode, false); }

int load_character_into_play(int slot, int roster_id, int mode) {
  // Only the campaign's characters have files; the others are the level's own.
  return load_character_told(slot, roster_id, mode, roster_id >= 0 && roster_id < roster_size);
}

int read_character(int roster_id, bool told) {
  unit_record from;
  if (!read_roster_record(roster_file_name(roster_id), from, told, false)) return 0;
  // The whole record as the file holds it, then its persistent fields taken
  // as a slot takes them (unknown items dropped, the purse held to 200).
  roster_scratch = from;
  copy_persistent_fields(from, roster_scratch);
  return 1;
}

int save_character(int slot, int roster_id) {
  if (!valid_slot(slot)) return 0;
  return write_character(unit_table[std::size_t(slot)], roster_id);
}

int write_character(const unit_record& u, int roster_id) {
  const std::string path = roster_file_name(roster_id);
  // Only an existing roster file is written.
  if (!plat::file_exists(path)) return 0;
  const bool empty_name = u.name[0] == 0;
  if (developer_mode == 2) {
    bool all_learnable = true;
    for (std::int16_t s : u.skill_state) all_learnable = all_learnable && s == 99;
    const char* text = res::find_string(20233);
    if (all_learnable) error_box(text ? text : "");
    if (empty_name) error_box(text ? text : "");
  }
  if (empty_name) return 0;
  std::uint8_t image[unit_record_size];
  encode_unit(u, image);
  if (write_whole_file(path, image, sizeof image)) return 1;
  report_unsaved(22007, path);
  return 0;
}

void load_character_name(int slot, int roster_id) {
  if (!valid_slot(slot)) return;
  unit_record from;
  const std::string path = roster_backup_name(roster_id);
  if (!read_record(path, from) && (install_folder.empty() || !read_record(install_folder + path, from))) return;
  std::memcpy(unit_table[std::size_t(slot)].name, from.name, sizeof from.name);
}

void restore_roster_from_backup() {
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  const std::string base = game_folder.empty() ? std::string(".") : game_folder;
  for (int id = 0; id < roster_size; ++id) {
    const std::string from = base + numbered("\\man_data\\backup2\\man%d.dat", id);
    const std::string to = base + numbered("\\man_data\\man%d.dat", id);
    std::vector<std::uint8_t> pristine;
    const bool read = read_whole_file(from, pristine_file_limit, pristine);
    const bool copied = read && write_whole_file(to, pristine.data(), pristine.size());
    if (!copied) report_copy_failure(read ? to : from);
    // A character that was not read is not written: the scratch record
    // would still hold the one before it.
    if (read_character(id, false) == 0) {
      if (copied) report_copy_failure(to);
      continue;
    }
    unit_record& u = roster_scratch;
    u.strength_training = 0;
    u.shooting_training = 0;
    u.max_health = u.health = roster_health(u);
    write_character(u, id);
  }
  reset_party_list();
}

void reset_party_list() {
  party_list.fill(0xFF);
  const std::uint8_t side = local_side();
  if (single_mission_mode) {
    std::size_t n = 0;
    for (int id = 0; id < roster_size && n < party_list.size(); ++id) {
      if (roster_side[std::size_t(id)] == side) party_list[n++] = std::uint8_t(id);
    }
  } else if (side == 0) {
    for (int i = 1; i <= 5; ++i) party_list[std::size_t(i)] = std::uint8_t(i + 1);
  } else {
    for (int i = 0; i <= 5; ++i) party_list[std::size_t(i)] = std::uint8_t(11 + i);
  }
}

void grow_characters_after_mission() {
  roster_death_flags.fill(0);
  auto& score = score_counters[std::size_t(local_player())];
  for (int slot = 0; slot < people_count && slot < unit_slots; ++slot) {
    unit_record& u = unit_table[std::size_t(slot)];
    if (u.status == 1) continue;
    if (u.status == 2 || u.status == 3) {
      if (slot >= first_npc_slot) {
        ++score[u.roster_id < 43 ? 0 : 1];
      } else if (u.side == 0 && u.roster_id < 43 && u.owner >= 0 && u.owner < 8 &&
                 slot == own_character_slot(u.owner)) {
        // The player's own character fell: the flag of its owner (only
        // owners 0..7 have one). A fallen companion raises none.
        roster_death_flags[std::size_t(u.owner)] = 1;
      }
      if (u.campaign_status <= 0) {
        u.status = 3;
        continue;
      }
      u.status = 0;
    } else if (u.status == 0) {
      if (u.side == 0) ++score[2];
      else if (u.side == 3) ++score[3];
      else if (u.ai_mode == 1) ++score[4];
    } else {
      continue;
    }
    grow(slot);
  }
}

std::uint8_t check_side_wiped_out() {
  if (unit_table[0].campaign_status <= 0) {
    mission_end_code = 99;
    return 1;
  }
  const std::uint8_t side = local_side();
  for (int id = 0; id < roster_size; ++id) {
    if (roster_side[std::size_t(id)] != side) continue;
    // A character whose file cannot be read counts as out of the campaign.
    if (read_character(id) != 0 && roster_scratch.campaign_status > 0) return 0;
  }
  mission_end_code = 99;
  char text[256];
  res::load_string(20229, text, sizeof text);
  set_message_text(text);
  res::load_string(20228, text, sizeof text);
  set_message_title(text);
  show_message_box(10);
  return 1;
}

void save_party() {
  for (int slot = 0; slot < people_count && slot < unit_slots; ++slot) {
    unit_record& u = unit_table[std::size_t(slot)];
    if (u.status == 1 || u.side != 0) continue;
    if (u.name[0] == 0) {
      u.status = 1;
    } else if (u.roster_id < 43) {
      save_character(slot, u.roster_id);
    } else {
      u.status = 1;
      u.task = 1;
    }
  }
}

void reload_roster_units(std::uint8_t from_npcs) {
  for (int slot = from_npcs ? first_npc_slot : 0; slot < people_count && slot < unit_slots; ++slot) {
    const unit_record& u = unit_table[std::size_t(slot)];
    if (u.status == 0 && u.roster_id < 43) load_character(slot, u.roster_id, 0);
  }
}
